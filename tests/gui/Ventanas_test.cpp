// Each window as the system drew it: caption, every control with its text or caption, its label
// and its default, check boxes with their index; and the access dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "Dialogos.h"
#include "app/gui/FrmAcceso.h"
#include "app/gui/Principal.h"
#include "app/gui/VentanaImportar.h"

namespace orba::gui {
namespace {

// Sentinel for Control::marcada meaning the control is not a check box, so CompruebaControl skips
// the checked-state test; -1 cannot be confused with the 0 and 1 used for real check boxes.
constexpr int kNo = -1;  // not a check box

// One expected control. CompruebaControl finds it by object name and compares its text. Only when
// marcada is not kNo does it also require a QCheckBox with that checked state. Only when etiqueta
// is non-null does it look for a QLabel named "Lbl" plus nombre, check that label's text, and
// check that its buddy is this control.
struct Control {
  // Must equal the widget's objectName exactly; for example, ChkTablas_3 is the fourth box of the
  // ChkTablas array.
  const char* nombre;              // object name (check-box arrays: ChkTablas_<index>)
  const char* texto;               // text, caption or default value
  // Entries that give only a name and a text, such as buttons and plain labels, keep the kNo
  // default.
  int marcada = kNo;               // check boxes: 1 ticked, 0 clear
  // Null skips the label check; a non-null string, even an empty one, makes the label required.
  const char* etiqueta = nullptr;  // text boxes: their label
};

// One window to build: the name handed to CreaVentana, its expected caption, and the controls
// checked in table order.
struct CasoVentana {
  const char* ventana;
  const char* titulo;
  std::vector<Control> controles;
};

// State of each window right after creation with an empty argument list. Texts are compared byte
// for byte, so trailing blanks such as in "Sobre NT " or "Tablas " are part of the expectation.
// Defaults differ per window; for example, "cambio-version" starts with some boxes ticked while
// "importar" starts with none.
const CasoVentana kVentanas[] = {
    {"importar",
     "Importación de Datos - Origen ORBA LINE D.O.S. Destino ORBA LINE PLUS",
     {{"TxtDir", "C:\\ORBA", kNo, "Directorio del Sistema"},
      {"TxtPathDatos", "DATOS", kNo, "Directorio del Datos"},
      {"TxtFhDesde", "01/08/2006", kNo, "Fh.Desde"},
      {"TxtTituloCliente", "11201", kNo, "Titulo Clientes"},
      {"TxtTituloProveedor", "21101", kNo, "Proveedores"},
      {"TxtCheque", "111010002", kNo, "Cheques"},
      {"TxtEfectivo", "111010001", kNo, "Efectivo"},
      {"TxtDocumento", "111010002", kNo, "Documentos"},
      {"TxtDescuento", "42101", kNo, "Dto.Otorgado"},
      {"TxtAnticipo", "21209", kNo, "Anticipo Cliente"},
      {"txtMotivo", "", kNo, "Motivo Stock"},
      {"txtDeposito", "", kNo, "Deposito Default"},
      {"ChkSecuencializar", "Secuencializar", 0},
      {"ChkPausar", "Pausar", 0},
      {"ChkNT", "Sobre NT ", 0},
      {"ChkTablas_0", "Tablas", 0},
      {"ChkTablas_1", "Articulos", 0},
      {"ChkTablas_2", "Clientes", 0},
      {"ChkTablas_3", "Asientos Ventas y Cobranzas", 0},
      {"ChkTablas_4", "Asientos Compras y Pagos", 0},
      {"ChkTablas_5", "Cheques en Cartera", 0},
      {"ChkTablas_6", "Proveedores", 0},
      {"ChkTablas_7", "Vendedores", 0},
      {"ChkTablas_8", "Contactos", 0},
      {"ChkTablas_9", "Saldos de Stock", 0},
      {"LblDetalle", "..."},
      {"CmdEjecutar", "&Ejecutar"},
      {"CmdMascaras", "&Mascaras"},
      {"CmdPrecios", "&PRECIOS"},
      {"CmdSalir", "&Cancelar"}}},
    {"cambio-version",
     "Asistente para Actualizar Versios LEG-NOM ",
     {{"TxtDir", "C:\\DAROROVU", kNo, "Directorio del Sistema"},
      {"TxtPathDatos", "", kNo, "Directorio del Datos"},
      {"ChkSecuencializar", "Secuencializar", 1},
      {"ChkPausar", "Pausar", 0},
      {"ChkNT", "Sobre NT", 0},
      {"ChkTablas_0", "TABLAS DE REFERENCIA", 1},
      {"ChkTablas_1", "CONCEPTOS Y FORMULAS", 1},
      {"ChkTablas_2", "SINDICATOS (Convenios)", 1},
      {"ChkTablas_3", "LEGAJOS", 0},
      {"ChkTablas_4", "FAMILIARES", 0},
      {"ChkTablas_5", "EMPRESAS", 0},
      {"ChkTablas_6", "LIQUIDACIONES", 1},
      {"ChkTablas_7", "CONCEPTOS FIJOS (Recibos Modelo)", 1},
      {"Label1",
       "IMPORTANTE: ESTE PROCESO BORRA LOS DATOS EXISTENTES EN EL SISTEMA NUEVO, ANTES DE TOMAR "
       "LOS DATOS DEL SISTEMA EN DOS"},
      {"LblDetalle", "..."},
      {"CmdEjecutar", "&Ejecutar"},
      {"CmdSalir", "&Cancelar"}}},
    {"importa",
     "Importar Datos del Orba D.O.S.",
     {{"TxtTablas", "g:\\AR_TABLA.SEC", kNo, "Tablas "},
      {"TxtMaestros", "g:\\AR_MAES.SEC", kNo, "Maestros"},
      {"TxtArticulos", "g:\\AR_ARTIC.SEC", kNo, "Articulos"},
      {"txtPrecios", "g:\\AR_PRECI.SEC", kNo, "Listas de Precios"},
      {"TxtImpPagos", "g:\\AR_PRMOV.SEC", kNo, "Imputacion pAGOS prmov"},
      {"TxtImpCobranzas", "g:\\AR_FCMOV.SEC", kNo, "Imputacion Cobranzas FCMOV"},
      {"Text1", "g:\\AR_FRMOV.SEC", kNo, "Asientos de Ventas"},
      {"Text2", "g:\\AR_PRMOV.SEC", kNo, "Asientos de Compras"},
      {"TxtTituloCliente", "11201", kNo, "CuentaTitulo Clientes"},
      {"TxtTituloProveedor", "21101", kNo, "CuentaTitulo Proveedores"},
      {"CmdTablas", "Iniciar Tablas"},
      {"CmdMaestros", "Iniciar Maestros"},
      {"CmdArticulos", "Iniciar Articulos"},
      {"CmdPrecios", "Iniciar Precios"},
      {"CmdImpPagos", "Imp.Pagos"},
      {"ImpCobranzas", "Imp.Cobranzas"},
      {"Command1", "Asientos Ventas"},
      {"Command2", "Asientos Compras"},
      {"Command3", "CONFIGURACION"},
      {"LblLeido", "Leidos:"},
      {"LblConexion", "Conexion Activa"},
      {"Label2",
       "ATENCION: Si existen datos almacenados serán ELIMINADOS para reemplazarlo por los datos "
       "exportados"}}},
};

// Reads the visible text from whichever widget kind was found. QAbstractButton covers both check
// boxes and push buttons. Any other class yields its class name in angle brackets, for example
// "<QComboBox>", so a mismatch shows what was actually found instead of an empty string.
QString Texto(const QWidget* w) {
  if (auto* t = qobject_cast<const QLineEdit*>(w)) return t->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  return "<" + QString(w->metaObject()->className()) + ">";
}

// findChild searches all descendants by object name. An ASSERT failure here returns only from this
// helper, so the caller goes on checking the remaining controls.
void CompruebaControl(const QWidget& ventana, const Control& c) {
  SCOPED_TRACE(c.nombre);
  auto* w = ventana.findChild<QWidget*>(c.nombre);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Texto(w).toStdString(), c.texto);
  if (c.marcada != kNo) {
    // A named control that exists but is not a check box fails here instead of being read as
    // unticked.
    auto* chk = qobject_cast<QCheckBox*>(w);
    ASSERT_NE(chk, nullptr);
    EXPECT_EQ(chk->isChecked(), c.marcada == 1);
  }
  if (c.etiqueta) {
    // The label name is built from the control name; for example, TxtDir needs LblTxtDir.
    auto* l = ventana.findChild<QLabel*>(QString("Lbl") + c.nombre);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text().toStdString(), c.etiqueta);
    EXPECT_EQ(l->buddy(), w);
  }
}

// Every window in kVentanas is built and checked in turn. A null window stops the whole test,
// because later windows would only repeat the same failure.
TEST(Ventanas, TituloControlesYValoresPorDefecto) {
  for (const CasoVentana& caso : kVentanas) {
    SCOPED_TRACE(caso.ventana);
    std::unique_ptr<VentanaCorrida> v = CreaVentana(caso.ventana, {});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle().toStdString(), caso.titulo);
    for (const Control& c : caso.controles) CompruebaControl(*v, c);
  }
}

// LeeInicio must return true exactly when it leaves error empty. The cases expect "--base" to
// require a following value, "@" arguments to be joined with one blank into parametros, and
// "--base" mixed with an "@" argument to be rejected. On failure the parsed fields are not
// checked.
TEST(Ventanas, ArgumentosDeInicio) {
  struct Caso {
    std::vector<std::string> args;
    bool ok;
    const char* parametros;
    const char* base;
  } casos[] = {
      {{}, true, "", ""},
      {{"--base", "empresa.db"}, true, "", "empresa.db"},
      {{"@Server=srv;", "@DbName=ORBA;"}, true, "@Server=srv; @DbName=ORBA;", ""},
      {{"--base"}, false, "", ""},
      {{"--base", "empresa.db", "@Server=srv;"}, false, "", ""},
  };
  for (const Caso& c : casos) {
    // The trace is the argument count, so the two cases with two arguments share a trace value.
    SCOPED_TRACE(c.args.size());
    InicioVentana inicio;
    std::string error;
    EXPECT_EQ(LeeInicio(c.args, inicio, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(inicio.parametros, c.parametros);
    EXPECT_EQ(inicio.base, c.base);
  }
}

// A name that only extends a known one ("importar") must not match, so window names are compared
// whole.
TEST(Ventanas, NombreDesconocidoNoAbreNinguna) { EXPECT_EQ(CreaVentana("importar2", {}), nullptr); }

// The window is built directly rather than through CreaVentana. The mask grid must carry these
// fourteen header titles in this order, compared exactly, including the trailing blank in
// "Percipcion IVA ".
TEST(Ventanas, GrillaDeMascarasConSusCatorceTitulos) {
  VentanaImportar v({});
  const char* titulos[] = {"C o V",        "Motivo",          "Comprobante", "Debe-Haber",
                           "Neto Gravado", "Neto no Gravado", "IVA RI",      "IVA Adicional",
                           "IVA RNI",      "Percipcion IVA ", "Ing. Brutos", "Ganancias",
                           "SubDiario",    "Nuevo Cpte."};
  // Asserting the column count first keeps the loop's indexes 0 to 13 valid for both the header
  // and titulos.
  ASSERT_EQ(v.MSflexGrid1->columnCount(), 14);
  for (int c = 0; c < 14; ++c) {
    EXPECT_EQ(v.MSflexGrid1->horizontalHeaderItem(c)->text().toStdString(), titulos[c]);
  }
  EXPECT_EQ(v.SSTab1->objectName(), "SSTab1");
  EXPECT_EQ(v.MSflexGrid1->TxtEdit->objectName(), "TxtEdit");
}

// The dialog is filled from the DatosAcceso given to its constructor. The platform combo must hold
// exactly two entries in this order.
TEST(Ventanas, DialogoDeAccesoLlenoConLosDatosDados) {
  FrmAcceso d(DatosAcceso{"srv", "ORBAPLUS", "ana", "clave", 1});
  EXPECT_EQ(d.windowTitle().toStdString(), "Control de Acceso");
  ASSERT_EQ(d.CboPlataformaDB->count(), 2);
  EXPECT_EQ(d.CboPlataformaDB->itemText(0).toStdString(), "SQL Server");
  EXPECT_EQ(d.CboPlataformaDB->itemText(1).toStdString(), "ORACLE");
  EXPECT_EQ(d.CboPlataformaDB->currentIndex(), 0);
  // Label texts keep their '&' mnemonic markers, because QLabel::text returns them unchanged.
  const Control controles[] = {{"TxtServidor", "srv", kNo, "&Servidor"},
                               {"TxtDbName", "ORBAPLUS", kNo, "&Base de Datos"},
                               {"TxtUserId", "ana", kNo, "&Usuario"},
                               {"TxtUserPassword", "clave", kNo, "&Contraseña"},
                               {"bcAceptar", "Aceptar"},
                               {"bcCancelar", "Cancelar"}};
  for (const Control& c : controles) CompruebaControl(d, c);
  EXPECT_EQ(d.TxtUserPassword->echoMode(), QLineEdit::Password);
  // Besides the Password echo mode, the style must report '*' as the masking character.
  EXPECT_EQ(d.TxtUserPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), '*');
  EXPECT_TRUE(d.findChild<QWidget*>("framAcceso"));
}

// Edits made after construction must show up in Datos() once Aceptar is clicked. A later Cancelar
// on the same dialog must clear the Aceptar flag that the earlier click set.
TEST(Ventanas, AceptarYCancelarDelAcceso) {
  FrmAcceso d(DatosAcceso{});
  d.TxtServidor->setText("otro");
  d.CboPlataformaDB->setCurrentIndex(1);
  d.bcAceptar->click();
  EXPECT_TRUE(d.Aceptar);
  EXPECT_EQ(d.Datos().servidor, "otro");
  EXPECT_EQ(d.Datos().plataforma, 1);
  d.bcCancelar->click();
  EXPECT_FALSE(d.Aceptar);
}

}  // namespace
}  // namespace orba::gui
