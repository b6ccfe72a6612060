// The mask grid's editing rules as key sequences, and saving its edits to MASCARAS.DAT.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "Dialogos.h"
#include "app/gui/GrillaMascaras.h"
#include "app/gui/VentanaImportar.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::gui {
namespace {

using comercial::FilaMascara;

// Three mask rows of 14 columns: one purchase row and two sales rows.
std::vector<FilaMascara> Filas() {
  return {{"Compras", "   1 - VARIAS", "FC", "H", "13101", "13101", "11203", "11203", "11203",
           "11208", "11209", "11210", "", "FCC"},
          {"Ventas", "   1 - CONTADO", "FV", "D", "43101", "43101", "21201", "21201", "21203",
           "21204", "21205", "", "", "FC"},
          {"Ventas", "   1 - CONTADO", "NV", "H", "43101", "43101", "21201", "21201", "21203",
           "21204", "21205", "", "", "NC"}};
}

// A key: a character (typed) or a key without text.
struct Tecla {
  // Implicit constructors let characters and Qt::Key values be mixed in one brace list of keys.
  Tecla(char c) : letra(c) {}
  Tecla(Qt::Key k) : tecla(k) {}
  char letra = 0;
  Qt::Key tecla = Qt::Key_unknown;
};

struct CasoTeclas {
  const char* que;
  int fila, columna;  // the current cell before the keys
  std::vector<Tecla> teclas;
  int filaCelda, columnaCelda;  // the cell checked
  const char* texto;            // its text after the keys
  int filaFinal, columnaFinal;  // the current cell after the keys
  bool editorVisible;
};

// A traced case is "Enter guarda y pasa a la derecha". At (0,4), '9' opens the editor and replaces
// "13101", '8' gives "98", and Return saves it and moves to (0,5) with the editor closed. Space
// instead keeps the text, so '7' yields "131017". Return in column 13 wraps to column 1 of the
// next row. Seventeen digits keep only the first 15.
const CasoTeclas kCasos[] = {
    {"letra en Motivo no abre el editor", 0, 1, {'X'}, 0, 1, "   1 - VARIAS", 0, 1, false},
    {"letra en Comprobante tampoco", 0, 2, {'X'}, 0, 2, "FC", 0, 2, false},
    {"letra reemplaza el texto", 0, 4, {'9'}, 0, 4, "13101", 0, 4, true},
    {"Enter guarda y pasa a la derecha", 0, 4, {'9', '8', Qt::Key_Return}, 0, 4, "98", 0, 5, false},
    {"espacio conserva el texto",
     0,
     4,
     {Qt::Key_Space, '7', Qt::Key_Return},
     0,
     4,
     "131017",
     0,
     5,
     false},
    {"tecla de control conserva el texto",
     0,
     5,
     {Qt::Key_Backspace, Qt::Key_Return},
     0,
     5,
     "13101",
     0,
     6,
     false},
    {"Escape descarta", 0, 4, {'5', Qt::Key_Escape}, 0, 4, "13101", 0, 4, false},
    {"Enter en la última columna va a la columna 1 de la fila siguiente",
     0,
     13,
     {'X', Qt::Key_Return},
     0,
     13,
     "X",
     1,
     1,
     false},
    {"Abajo guarda y baja", 0, 4, {'1', Qt::Key_Down}, 0, 4, "1", 1, 4, false},
    {"Arriba en la primera fila no sube", 0, 4, {'2', Qt::Key_Up}, 0, 4, "2", 0, 4, false},
    {"Abajo en la última fila no baja", 2, 4, {'3', Qt::Key_Down}, 2, 4, "3", 2, 4, false},
    {"Arriba sube", 1, 6, {'4', Qt::Key_Up}, 1, 6, "4", 0, 6, false},
    {"quince caracteres como máximo",
     0,
     4,
     {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7',
      Qt::Key_Return},
     0,
     4,
     "123456789012345",
     0,
     5,
     false},
    {"Debe-Haber admite un carácter", 0, 3, {'D', 'X', Qt::Key_Return}, 0, 3, "D", 0, 4, false},
    {"blancos recortados", 0, 4, {'1', ' ', ' ', Qt::Key_Return}, 0, 4, "1", 0, 5, false},
};

class Grilla : public ::testing::Test {
 protected:
  void SetUp() override {
    grilla.Carga(Filas());
    grilla.resize(900, 300);
    grilla.show();
  }
  // Keys go to the editor while it is visible and otherwise to the grid, so the first key of a
  // case opens the editor and the later ones type into it.
  void Teclea(const Tecla& t) {
    QWidget* destino =
        grilla.TxtEdit->isVisible() ? static_cast<QWidget*>(grilla.TxtEdit) : &grilla;
    if (t.letra) {
      QTest::keyClick(destino, t.letra);
    } else {
      QTest::keyClick(destino, t.tecla);
    }
  }
  std::string Celda(int f, int c) { return grilla.item(f, c)->text().toStdString(); }
  GrillaMascaras grilla;
};

TEST_F(Grilla, ReglasDeEdicion) {
  for (const CasoTeclas& c : kCasos) {
    SCOPED_TRACE(c.que);
    // Each case reloads the rows so that earlier edits and cell positions don't carry over.
    grilla.Carga(Filas());
    grilla.setCurrentCell(c.fila, c.columna);
    for (const Tecla& t : c.teclas) Teclea(t);
    EXPECT_EQ(Celda(c.filaCelda, c.columnaCelda), c.texto);
    EXPECT_EQ(grilla.currentRow(), c.filaFinal);
    EXPECT_EQ(grilla.currentColumn(), c.columnaFinal);
    EXPECT_EQ(grilla.TxtEdit->isVisible(), c.editorVisible);
  }
}

TEST_F(Grilla, SoloLosCambiosQuedanParaGuardar) {
  grilla.setCurrentCell(1, 5);
  // Backspace then Return opens the editor and stores the unchanged text, which must not count as
  // a modification.
  for (Tecla t : {Tecla(Qt::Key_Backspace), Tecla(Qt::Key_Return)}) Teclea(t);
  EXPECT_FALSE(grilla.Modificada());
  for (Tecla t : {Tecla('4'), Tecla('2'), Tecla(Qt::Key_Return)}) Teclea(t);
  // The edit at grid row 1, column 5 is recorded as registro 2, campo 6: both are one more than
  // the grid's indices.
  ASSERT_EQ(grilla.Ediciones().size(), 1u);
  EXPECT_EQ(grilla.Ediciones()[0].registro, 2u);
  EXPECT_EQ(grilla.Ediciones()[0].campo, 6);
  EXPECT_EQ(grilla.Ediciones()[0].texto, "42");
}

TEST_F(Grilla, DobleClicAbreConElTextoYSalirDeLaCeldaLoGuarda) {
  grilla.setCurrentCell(0, 7);
  QRect r = grilla.visualItemRect(grilla.item(0, 7));
  // A double click opens the editor with the cell's current text, unlike a typed character, which
  // replaces it.
  QTest::mouseDClick(grilla.viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_TRUE(grilla.TxtEdit->isVisible());
  EXPECT_EQ(grilla.TxtEdit->text().toStdString(), "11203");
  QTest::keyClick(grilla.TxtEdit, '0');
  // Moving the current cell closes the editor and commits what was typed.
  grilla.setCurrentCell(2, 2);  // a click on another cell
  EXPECT_FALSE(grilla.TxtEdit->isVisible());
  EXPECT_EQ(Celda(0, 7), "112030");
}

TEST_F(Grilla, DobleClicEnColumnaDeSoloLecturaNoAbre) {
  grilla.setCurrentCell(0, 0);
  QRect r = grilla.visualItemRect(grilla.item(0, 0));
  // Column 0 is read-only, so a double click there must not open the editor.
  QTest::mouseDClick(grilla.viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_FALSE(grilla.TxtEdit->isVisible());
}

// The wizard with a MASCARAS.DAT of the three rows above in its data directory.
class GrillaDelAsistente : public prueba::ConDirectorioTemporal {
 protected:
  // Writes MASCARAS.DAT from the three rows: each field is padded to its design width, and each
  // record ends in CR LF.
  void SetUp() override {
    std::string contenido;
    for (const FilaMascara& f : Filas()) {
      std::string r;
      for (int i = 0; i < comercial::kColumnasMascara; ++i) {
        std::string c = f[i];
        // resize pads with spaces, and it would also cut a value longer than the field.
        c.resize(static_cast<size_t>(comercial::kDisenoMascara[i].largo), ' ');
        r += c;
      }
      contenido += r + "\r\n";
    }
    prueba::EscribeArchivo(Archivo(), contenido);
    v.UsaOperador(&guion);
    v.TxtDir->setText(QString::fromStdString(dir.Ruta().string()));
    v.show();  // the first showing loads the grid
  }
  std::filesystem::path Archivo() const { return dir / "DATOS" / "MASCARAS.DAT"; }
  // A character on the grid opens the editor with that character, and Return in the editor commits
  // it.
  void Edita(int fila, int columna, char c) {
    v.MSflexGrid1->setCurrentCell(fila, columna);
    QTest::keyClick(v.MSflexGrid1, c);
    QTest::keyClick(v.MSflexGrid1->TxtEdit, Qt::Key_Return);
  }
  // `registro` is 1-based, and at() throws if the file has fewer records. The field index is the
  // grid's column number, and the error text is not checked.
  std::string Campo(size_t registro, int campo) {
    std::string error;
    return comercial::LeeFilasMascaras(Archivo(), error).at(registro - 1)[campo];
  }
  VentanaImportar v{InicioVentana{}};
  OperadorGuion guion;
};

TEST_F(GrillaDelAsistente, GuardarEscribeLasEdicionesEnElArchivo) {
  ASSERT_EQ(v.MSflexGrid1->rowCount(), 3);
  // Grid row 2 is record 3 of the file.
  Edita(2, 12, '7');
  v.CmdGuardarMascaras->click();
  EXPECT_EQ(Campo(3, 12), "7");
  // An untouched field of the same record keeps its value after the save.
  EXPECT_EQ(Campo(3, 4), "43101");
  EXPECT_FALSE(v.MSflexGrid1->Modificada());
  EXPECT_TRUE(guion.llamadas.empty());
}

TEST_F(GrillaDelAsistente, GuardaEnElArchivoCargadoAunqueCambieElDirectorio) {
  Edita(1, 12, '5');
  // The save goes to the file loaded at show time, not to the directory now typed in the box.
  v.TxtDir->setText("/otro/sistema");
  v.CmdGuardarMascaras->click();
  EXPECT_EQ(Campo(2, 12), "5");
  EXPECT_TRUE(guion.llamadas.empty());
}

TEST_F(GrillaDelAsistente, RecargarConEdicionesPendientesPregunta) {
  Edita(0, 4, '1');
  // The answers for the next two prompts, used in this order.
  guion.respuestasBotones = {kCancelar, kNo};
  v.CmdMascaras->click();  // Cancelar: the edit stays in the grid
  EXPECT_EQ(v.MSflexGrid1->item(0, 4)->text().toStdString(), "1");
  EXPECT_TRUE(v.MSflexGrid1->Modificada());
  v.CmdMascaras->click();  // No: reloaded from the file, edit dropped
  EXPECT_EQ(v.MSflexGrid1->item(0, 4)->text().toStdString(), "13101");
  EXPECT_EQ(Campo(1, 4), "13101");
  Edita(0, 4, '2');
  // With Sí the edit is saved first and then the file is reloaded, so both the file and the grid
  // show "2".
  guion.respuestasBotones = {kSi};
  v.CmdMascaras->click();  // Sí: saved, then reloaded
  EXPECT_EQ(Campo(1, 4), "2");
  EXPECT_EQ(v.MSflexGrid1->item(0, 4)->text().toStdString(), "2");
  // Three reloads were asked for, and each asked once because edits were pending.
  ASSERT_EQ(guion.llamadas.size(), 3u);
  EXPECT_EQ(guion.llamadas[0].texto,
            "Las máscaras de la grilla fueron modificadas.\r¿Desea guardarlas en MASCARAS.DAT?");
}

}  // namespace
}  // namespace orba::gui
