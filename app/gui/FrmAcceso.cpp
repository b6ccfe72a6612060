/*
 * Builds the modal access dialog, which collects server, database, user, password and a platform
 * index and reports the operator's choice through the public flag Aceptar. The caller constructs
 * it with the current DatosAcceso, runs exec(), then reads Aceptar and, when it is set, Datos()
 * for the edited values. showEvent centers the dialog on the primary screen each time it appears.
 */
#include "app/gui/FrmAcceso.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QVBoxLayout>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

// The password is shown as "*", whatever the platform's style shows.
class EstiloAsterisco : public QProxyStyle {
 public:
  // Only the password-character hint is overridden; every other hint goes to the wrapped platform
  // style.
  int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, opcion, widget, retorno);
  }
};

}  // namespace

FrmAcceso::FrmAcceso(const DatosAcceso& datos, QWidget* padre) : QDialog(padre) {
  setObjectName("frmAcceso");
  setWindowTitle("Control de Acceso");
  setModal(true);
  framAcceso = new QGroupBox;
  framAcceso->setObjectName("framAcceso");
  auto* f = new QFormLayout(framAcceso);
  CboPlataformaDB = new QComboBox;
  CboPlataformaDB->setObjectName("CboPlataformaDB");
  // The position in this list is the platform index that Datos() returns: 0 for "SQL Server", 1
  // for "ORACLE". The dialog always starts at index 0.
  CboPlataformaDB->addItems({"SQL Server", "ORACLE"});
  CboPlataformaDB->setCurrentIndex(0);
  f->addRow(CboPlataformaDB);
  TxtServidor = CampoTexto(f, "TxtServidor", "&Servidor", datos.servidor);
  TxtDbName = CampoTexto(f, "TxtDbName", "&Base de Datos", datos.base);
  TxtUserId = CampoTexto(f, "TxtUserId", "&Usuario", datos.usuario);
  TxtUserPassword = CampoTexto(f, "TxtUserPassword", "&Contraseña", datos.password);
  TxtUserPassword->setEchoMode(QLineEdit::Password);
  // setStyle does not take ownership of the style, so the style is parented to the dialog and is
  // deleted with it.
  auto* estilo = new EstiloAsterisco;
  estilo->setParent(this);
  TxtUserPassword->setStyle(estilo);
  bcAceptar = Boton("bcAceptar", "Aceptar");
  bcAceptar->setDefault(true);
  bcCancelar = Boton("bcCancelar", "Cancelar");
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(bcAceptar);
  botones->addWidget(bcCancelar);
  auto* v = new QVBoxLayout(this);
  v->addWidget(framAcceso);
  v->addLayout(botones);
  // The flag is set before accept() so it is already valid when exec() returns. Escape or the
  // close box call reject() without these lambdas, which leaves Aceptar false on a new dialog.
  connect(bcAceptar, &QPushButton::clicked, this, [this] {
    Aceptar = true;
    accept();
  });
  connect(bcCancelar, &QPushButton::clicked, this, [this] {
    Aceptar = false;
    reject();
  });
  TxtServidor->setFocus();
}

DatosAcceso FrmAcceso::Datos() const {
  return {S(TxtServidor->text()), S(TxtDbName->text()), S(TxtUserId->text()),
          S(TxtUserPassword->text()), CboPlataformaDB->currentIndex()};
}

void FrmAcceso::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog's own rectangle is final only once it is shown. For example, an available area of
  // 1920x1040 at the origin and a 400x300 dialog give centers (959, 519) and (199, 149), so the
  // dialog moves to (760, 370).
  if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

}  // namespace orba::gui
