// orbamig-gui capturas DIR: a PNG of every window and dialog, drawn without a display (the
// offscreen platform), with sample contents, so the windows can be looked at anywhere.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <iostream>

#include "app/gui/FrmAcceso.h"
#include "app/gui/OperadorQt.h"
#include "app/gui/Principal.h"
#include "app/gui/VentanaCambioVersion.h"
#include "app/gui/VentanaImporta.h"
#include "app/gui/VentanaImportar.h"
#include "app/gui/VentanaProgreso.h"

namespace orba::gui {

namespace {

// Height in pixels of the title bar painted above each capture.
constexpr int kAltoTitulo = 24;

class Capturas {
 public:
  explicit Capturas(QString dir) : dir_(std::move(dir)) {}

  // The widget under a plain title bar with its caption (the offscreen platform draws no frame).
  void Guarda(QWidget& w, const char* nombre) {
    // Showing and processing events lets the widget lay out and paint before grab.
    w.show();
    QApplication::processEvents();
    QPixmap contenido = w.grab();
    QImage imagen(contenido.width(), contenido.height() + kAltoTitulo, QImage::Format_RGB32);
    imagen.fill(QColor(0x3c, 0x5a, 0x8c));
    QPainter p(&imagen);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, imagen.width() - 16, kAltoTitulo), Qt::AlignVCenter, w.windowTitle());
    p.drawPixmap(0, kAltoTitulo, contenido);
    p.end();
    QString ruta = dir_ + "/" + nombre + ".png";
    // A failed save is counted and the next capture still runs.
    if (!imagen.save(ruta)) {
      std::cerr << "orbamig-gui: no se pudo escribir " << ruta.toStdString() << '\n';
      ++fallas_;
    }
    // Hidden again so one window's capture does not leave it open during the next.
    w.hide();
  }
  // GuardaCapturas returns 1 when this is above 0.
  int Fallas() const { return fallas_; }

 private:
  QString dir_;
  int fallas_ = 0;
};

std::vector<comercial::FilaMascara> MascarasEjemplo() {
  return {{"Compras", "   1 - COMPRAS VARIAS", "FC", "H", "13101", "13101", "11203", "11203",
           "11203", "11208", "11209", "11210", "", "FCC"},
          {"Ventas", "   1 - VENTAS CONTADO", "FV", "D", "43101", "43101", "21201", "21201",
           "21203", "21204", "21205", "", "", "FC"},
          {"Ventas", "   1 - VENTAS CONTADO", "NV", "H", "43101", "43101", "21201", "21201",
           "21203", "21204", "21205", "", "", "NC"}};
}

Informe InformeEjemplo() {
  // Two stages, the first with 2 rejected records, so the summary shows a rejection and an error
  // file.
  Informe i;
  i.Comienza("ImportaTablasComerciales", "/datos/ORBA/DATOS/AR_TABLA.SEC");
  i.ArchivoErrores("/datos/ORBA/DATOS/AR_TABLA.ERR");
  i.Leido(120);
  i.Escrito(118);
  i.Rechazado("código vacío", 2);
  i.Termina();
  i.Comienza("ImportaArticulos", "/datos/ORBA/DATOS/AR_ARTIC.SEC");
  i.Leido(1500);
  i.Escrito(1500);
  i.Termina();
  i.Mensaje("FINALIZADO");
  return i;
}

// The wizard as a run shows it: its progress and the run buttons disabled.
void Corriendo(VentanaImportar& v) {
  // Disabled as a run leaves them; they are not re-enabled, so this capture comes after the plain
  // one.
  for (QPushButton* b : {v.CmdEjecutar, v.CmdMascaras, v.CmdPrecios, v.CmdGuardarMascaras})
    b->setEnabled(false);
  v.ChkTablas[comercial::kClientes]->setChecked(true);
  v.Avance()->Empieza();
  ProgresoQt& p = v.Progreso_();
  // 1250 of 4000 gives the panel a part-way bar and a detail text.
  p.Comienza("ImportaMaestros", 4000);
  p.Detalle("Registros: 1250 de 4000 CL0012  FERRETERIA EL SOL");
  p.Avance(1250);
  v.Avance()->Refresca();
}

void Ventanas(Capturas& c) {
  InicioVentana inicio;
  VentanaImportar importar(inicio);
  // The sample masks are loaded after the first show, so the load that show triggers does not
  // replace them.
  importar.show();  // its first showing loads the grid from the (absent) default directory
  importar.MSflexGrid1->Carga(MascarasEjemplo());
  c.Guarda(importar, "importar");
  Corriendo(importar);
  c.Guarda(importar, "importar-corriendo");
  FrmCambioVersion sueldos(inicio);
  c.Guarda(sueldos, "cambio-version");
  FrmImporta importa(inicio);
  c.Guarda(importa, "importa");
}

void Dialogos(Capturas& c) {
  FrmAcceso acceso(DatosAcceso{"servidor", "ORBAPLUS", "sa", "secreto", 0});
  c.Guarda(acceso, "acceso");
  // The message boxes are captured by dereference and are not deleted here.
  c.Guarda(*CajaMensaje(nullptr, "FINALIZADO", "Importación de Datos", 0), "mensaje-finalizado");
  c.Guarda(*CajaMensaje(nullptr,
                        " Estado de Sql: 08001\rNumero de Error: -2147467259\rDescripcion: no "
                        "se pudo conectar\rCodigo Nativo: 0\r - Desea Intentarlo Nuevamente??? ",
                        " Error de Conexion a Base de Datos", 4 + 16),
           "pregunta-conexion");
  c.Guarda(*CajaMensaje(nullptr,
                        "Error en asignacion de Datos, Registro CL   1 CLIENTE DE PRUEBA\r\r  "
                        "Error: restricción UNIQUE / -2147217873",
                        " Atencion!", 2 + 16),
           "mensaje-anular-reintentar-omitir");
  ErrorEjecucion e{-2147217873, "la columna Codigo no admite NULL", 19, "23000", "SQLite"};
  auto r = std::make_shared<RegistroSenalado>();
  *r = {"AR_MAES.SEC", 12, "CL 0012", "FERRETERIA EL SOL", "CL0012  FERRETERIA EL SOL", 1, 2};
  e.registro = r;
  c.Guarda(*DialogoError(nullptr, e, "ImportaMaestros"), "dialogo-error");
  // Status 1 matches the sample's rejected records.
  DialogoResumen resumen(InformeEjemplo(), 1);
  c.Guarda(resumen, "resumen");
  VentanaProgreso progreso;
  progreso.Comienza("Generando Subdiarios", 400);
  progreso.Caption("Generando el Listaje ");
  progreso.Detalle("Asiento 08-0000123");
  progreso.Avance(130);
  c.Guarda(progreso, "progreso");
}

void Avance(Capturas& c) {
  ProgresoQt p;
  // Only its height follows the size hint; the width is fixed at 640 so the detail text has room.
  PanelAvance panel(p, "LblDetalle", "...");
  panel.resize(640, panel.sizeHint().height());
  p.Comienza("ImportaMaestros", 4000);
  p.Detalle("Registros: 1250 de 4000 CL0012  FERRETERIA EL SOL");
  p.Avance(1250);
  panel.Refresca();
  c.Guarda(panel, "avance");
}

}  // namespace

int GuardaCapturas(const std::string& directorio) {
  QString dir = QString::fromStdString(directorio);
  // mkpath also creates missing parent directories, and succeeds when the directory already
  // exists.
  if (!QDir().mkpath(dir)) {
    std::cerr << "orbamig-gui: no se pudo crear " << directorio << '\n';
    return 1;
  }
  Capturas c(dir);
  Ventanas(c);
  Dialogos(c);
  Avance(c);
  // The success message is printed only when every capture was written.
  if (c.Fallas() == 0) std::cout << "Capturas guardadas en " << directorio << '\n';
  return c.Fallas() == 0 ? 0 : 1;
}

}  // namespace orba::gui
