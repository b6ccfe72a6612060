/*
 * Builds platform-style message boxes and the error dialog from a numeric button-and-icon code. It
 * runs these, the access dialog and the input box through EnHiloVentana, so a call from the worker
 * thread blocks until the window's thread has shown the dialog. EleccionDe turns each pressed
 * button into an Eleccion. MuestraError and Botones also raise the shared abandono_ flag that the
 * run reads through Abandono.
 */
#include "app/gui/OperadorQt.h"

#include <fmt/format.h>

#include <QAbstractButton>
#include <QInputDialog>

#include "app/gui/FrmAcceso.h"
#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

using B = QMessageBox::StandardButton;

struct BotonTexto {
  B boton;
  const char* texto;
};

// The buttons of each platform set, with the texts a Spanish system shows on them.
const std::vector<BotonTexto>& Conjunto(int botones) {
  // Indexed by the low four bits of the code.
  static const std::vector<BotonTexto> kConjuntos[] = {
      {{B::Ok, "Aceptar"}},
      {{B::Ok, "Aceptar"}, {B::Cancel, "Cancelar"}},
      {{B::Abort, "&Anular"}, {B::Retry, "&Reintentar"}, {B::Ignore, "&Omitir"}},
      {{B::Yes, "&Sí"}, {B::No, "&No"}, {B::Cancel, "Cancelar"}},
      {{B::Yes, "&Sí"}, {B::No, "&No"}},
      {{B::Retry, "&Reintentar"}, {B::Cancel, "Cancelar"}},
  };
  // Codes 6 to 15 in the low bits have no set and fall back to OK alone. For example, 18 gives 18
  // & 0xF = 2, which selects Abort/Retry/Ignore.
  int i = botones & 0xF;
  return kConjuntos[i < 6 ? i : 0];
}

QMessageBox::Icon Icono(int botones) {
  // Bits 0x70 pick the icon: 18 & 0x70 = 16 gives critical and 36 & 0x70 = 32 gives question.
  // Values outside the four cases show no icon.
  switch (botones & 0x70) {
    case 16:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case 48:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The record an error belongs to, in a fixed-width font with a caret under the field to blame.
QString TextoRegistro(const RegistroSenalado& r) {
  std::string t = fmt::format("Archivo {}, registro {}", r.archivo, r.numero);
  if (!r.clave.empty()) t += ": " + r.clave;
  if (!r.nombre.empty()) t += " " + r.nombre;
  std::string registro = r.texto;
  // campoPosicion is 1-based. Position 5 with length 3 puts four blanks and then "^^^" under the
  // record. A length below 1 still draws one caret, and a position of 0 or less draws no caret
  // line.
  if (r.campoPosicion > 0) {
    registro += "\n" + std::string(static_cast<size_t>(r.campoPosicion - 1), ' ') +
                std::string(static_cast<size_t>(std::max(r.campoLargo, 1)), '^');
  }
  QString html = "<p>" + Q(t).toHtmlEscaped() + "</p>";
  // Both parts are HTML-escaped. The pre block keeps blanks and a fixed-width font, so the caret
  // lines up with the field.
  if (!registro.empty()) html += "<pre>" + Q(registro).toHtmlEscaped() + "</pre>";
  return html;
}

}  // namespace

std::unique_ptr<QMessageBox> CajaMensaje(QWidget* padre, std::string_view texto,
                                         std::string_view titulo, int botones) {
  auto caja = std::make_unique<QMessageBox>(padre);
  QString t = Q(titulo);
  if (t.isEmpty() && padre) t = padre->window()->windowTitle();
  caja->setWindowTitle(t);
  // "\r\n" is replaced before a lone "\r", so a CR-LF pair becomes one line break, not two.
  caja->setText(Q(texto).replace("\r\n", "\n").replace('\r', '\n'));
  caja->setIcon(Icono(botones));
  caja->setWindowModality(Qt::WindowModal);
  for (const BotonTexto& b : Conjunto(botones)) {
    caja->addButton(b.boton)->setText(QString::fromUtf8(b.texto));
  }
  // The first button of the set is the default, for example Yes for Yes/No.
  caja->setDefaultButton(Conjunto(botones).front().boton);
  return caja;
}

int EleccionDe(int boton) {
  switch (boton) {
    case B::Ok:
      return kAceptar;
    case B::Abort:
      return kAbortar;
    case B::Retry:
      return kReintentar;
    case B::Ignore:
      return kIgnorar;
    case B::Yes:
      return kSi;
    case B::No:
      return kNo;
    default:
      // Cancel lands here, as does any value exec() returns when the box was closed without one of
      // the listed buttons.
      return kCancelar;
  }
}

std::unique_ptr<QMessageBox> DialogoError(QWidget* padre, const ErrorEjecucion& error,
                                          std::string_view rutina) {
  std::string texto =
      fmt::format("Error en {}:\n{}\nNúmero: {}", rutina, error.descripcion, error.numero);
  // 2 + 16 gives Abort/Retry/Ignore with the critical icon. Abort and Ignore are then relabelled,
  // and Retry is made the default.
  auto caja = CajaMensaje(padre, texto, fmt::format("Error en {}", rutina), 2 + 16);
  // Plain text keeps the error's description from being read as HTML; the record part goes in the
  // informative text, which is built as HTML.
  caja->setTextFormat(Qt::PlainText);
  if (error.registro) caja->setInformativeText(TextoRegistro(*error.registro));
  caja->button(B::Abort)->setText("&Abandonar");
  caja->button(B::Ignore)->setText("&Ignorar");
  caja->setDefaultButton(B::Retry);
  return caja;
}

OperadorQt::OperadorQt(QWidget* ventana) : ventana_(ventana) {}

int OperadorQt::Muestra(std::string_view texto, std::string_view titulo, int botones) {
  std::string t(texto);
  std::string ti(titulo);
  return EnHiloVentana([&] { return EleccionDe(CajaMensaje(ventana_, t, ti, botones)->exec()); });
}

int OperadorQt::MuestraError(const ErrorEjecucion& error, std::string_view rutina) {
  std::string r(rutina);
  int e = EnHiloVentana([&] { return EleccionDe(DialogoError(ventana_, error, r)->exec()); });
  // Only Retry and Ignore let the run go on; Abort or any other answer marks it abandoned.
  if (e != kReintentar && e != kIgnorar) abandono_ = true;
  return e;
}

// A failed connection asks with the critical icon, questions on the data with the question one.
bool OperadorQt::Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) {
  // For example, a data question uses 4 + 32 = 36, which gives Yes/No with the question icon. Only
  // Yes returns true.
  return Muestra(texto, titulo, 4 + (tipo == TipoPregunta::Conexion ? 16 : 32)) == kSi;
}

void OperadorQt::Mensaje(std::string_view texto, std::string_view titulo) {
  Muestra(texto, titulo, 0);
}

int OperadorQt::Botones(std::string_view texto, std::string_view titulo, int botones) {
  int e = Muestra(texto, titulo, botones);
  // Unlike MuestraError, only Abort marks the run abandoned here; Cancel or No are ordinary
  // answers.
  if (e == kAbortar) abandono_ = true;
  return e;
}

bool OperadorQt::PideAcceso(DatosAcceso& datos) {
  return EnHiloVentana([&] {
    // The dialog is created inside the window's thread. datos is overwritten only when the
    // operator accepted; otherwise it keeps what the caller passed.
    FrmAcceso dialogo(datos);
    dialogo.exec();
    if (dialogo.Aceptar) datos = dialogo.Datos();
    return dialogo.Aceptar;
  });
}

std::string OperadorQt::PideTexto(std::string_view texto, std::string_view titulo) {
  std::string t(texto);
  std::string ti(titulo);
  return EnHiloVentana([&] {
    bool ok = false;
    QString r = QInputDialog::getText(ventana_, Q(ti), Q(t), QLineEdit::Normal, {}, &ok);
    // Cancel gives an empty string, the same as an empty entry.
    return ok ? r.toStdString() : std::string();
  });
}

}  // namespace orba::gui
