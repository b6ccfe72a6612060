// Files the reader must refuse: features it does not support (named in the message) and
// damaged or truncated files (never a crash, never records read from outside the file).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Construye.h"
#include "legacy/btrieve/Lector.h"

namespace orba::legacy::btrieve {
namespace {
using namespace orba::prueba;

// The refusal's text; empty when the file was read.
std::string Rechazo(const std::string& bytes) {
  // Only ErrorBtrieve is turned into a message. Any other exception escapes and fails the test.
  try {
    auto datos = reinterpret_cast<const uint8_t*>(bytes.data());
    LeeRegistrosBtrieve(std::span<const uint8_t>(datos, bytes.size()), Orden::Clave0);
    return "";
  } catch (const ErrorBtrieve& e) {
    return e.what();
  }
}

// Eight bytes, matching the default record length of 8 in Antiguo and Nuevo.
std::string Reg(char c) { return std::string(1, c) + std::string(7, '.'); }

std::string AntiguoBase() {
  Antiguo a;
  a.ranuras = {Reg('b'), Reg('a')};
  a.registros = 2;
  return a.Bytes();
}

// Record 1 with a two-fragment tail on page 2 (fragment 0 continues into fragment 1).
Antiguo AntiguoVariable() {
  // largoFisico is 12: the 8-byte record plus a 4-byte pointer to its tail. Page 0 is the control
  // record and page 1 the single data page, so the appended variable page really is page 2.
  Antiguo a;
  a.variable = true;
  a.largoFisico = 12;
  a.ranuras = {Reg('a') + PunteroCola(2, 0)};
  a.registros = 1;
  // Fragment 0 holds a pointer to fragment 1 followed by "xy", and fragment 1 holds "z".
  a.paginasExtra = {PaginaVariableAntigua(2, {PunteroCola(2, 1) + "xy", "z"}, {true, false})};
  return a;
}

std::string NuevoBase() {
  Nuevo n;
  n.registros = {Reg('b'), Reg('a')};
  return n.Bytes();
}

constexpr size_t kFcrVigente = kTam;  // 6.x: page 1 holds the current control record

struct Caso {
  const char* nombre;
  std::function<std::string()> archivo;
  const char* motivo;  // part of the expected message
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

template <typename F>
std::function<std::string()> Con(std::string (*base)(), F cambio) {
  // Each call rebuilds the base and applies a single change, so no case sees another case's edit.
  return [=] {
    std::string b = base();
    cambio(b);
    return b;
  };
}

// Each case edits one field of a readable base: the option word at 0x106, the byte at 0x38, the
// version byte 7 or the 6.x version word at 0x4A, the key type byte at 0x110 + 0x1C, and 0x22.
const Caso kNoSoportados[] = {
    {"Comprimido", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x106, 0x0008); }),
     "usa registros comprimidos"},
    {"SoloClaves", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x106, 0x0010); }),
     "usa el formato de solo claves"},
    {"TruncadoPorMarca", Con(AntiguoBase, [](std::string& b) { b[0x38] = '\xFD'; }),
     "usa truncado de blancos"},
    {"TruncadoPorOpcion", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x106, 0x0003); }),
     "usa truncado de blancos"},
    {"Inconsistente", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x22, 0xFFFF); }),
     "inconsistente"},
    {"VersionAntiguaDesconocida", Con(AntiguoBase, [](std::string& b) { b[7] = 6; }),
     "versión de formato desconocida"},
    {"VersionNuevaDesconocida",
     Con(NuevoBase, [](std::string& b) { PonU16(b, kFcrVigente + 0x4A, 0x0900); }),
     "versión de formato desconocida"},
    {"TablasDeColas", Con(NuevoBase, [](std::string& b) { PonU16(b, kFcrVigente + 0x106, 0x801); }),
     "(VAT)"},
    {"ClaveNumeric", Con(AntiguoBase, [](std::string& b) { b[0x110 + 0x1C] = 8; }),
     "clave 0 de tipo numeric"},
    {"ClaveFloatDe2Bytes", Con(AntiguoBase, [](std::string& b) { b[0x110 + 0x1C] = 2; }),
     "float de 2 bytes"},
};

// These files must be refused with the given text. The expected texts below name a truncated page,
// a length out of range, a key beyond the record, an allocation table pointing outside the file, a
// stale page or a broken pointer chain, never a crash.
const Caso kDanados[] = {
    {"Vacio", [] { return std::string(); }, "dañado"},
    {"NoEsBtrieve", [] { return std::string(600, 'x'); }, "no es un archivo de datos Btrieve"},
    {"Truncado", [] { return AntiguoBase().substr(0, kTam + 100); }, "páginas"},
    {"TamanoDePagina", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x08, 700); }),
     "tamaño de página"},
    {"RanuraMayorQueLaPagina", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x18, 600); }),
     "largo de registro"},
    {"RanuraMenorQueUnPuntero",
     Con(AntiguoBase,
         [](std::string& b) {
           // Record and slot both shrink to 2 bytes, and the key length is reduced to 1 so that
           // only the slot size is wrong.
           PonU16(b, 0x16, 2);
           PonU16(b, 0x18, 2);
           PonU16(b, 0x110 + 0x16, 1);
         }),
     "largo de registro"},
    {"ClaveDemasiadoLarga",
     Con(AntiguoBase,
         [](std::string& b) {
           PonU16(b, 0x16, 200);
           PonU16(b, 0x18, 200);
           // Segments sit 30 bytes apart from 0x110. The first five carry the extra flag 0x0010
           // and the last does not, so all six together form key 0 of 6 × 200 = 1200 bytes.
           for (int i = 0; i < 6; ++i) {  // 6 segments of 200 bytes over the same bytes
             size_t s = 0x110 + 30 * i;
             PonU16(b, s + 0x08, i < 5 ? 0x0110 : 0x0100);
             PonU16(b, s + 0x16, 200);
           }
         }),
     "clave 0 de 1200 bytes"},
    {"ClaveFueraDelRegistro", Con(AntiguoBase, [](std::string& b) { PonU16(b, 0x110 + 0x14, 7); }),
     "fuera del registro"},
    {"PaginaConOtroNumero", Con(AntiguoBase, [](std::string& b) { PonCruzado(b, kTam, 9); }),
     "lleva otro número"},
    {"CadenaDeBorradosCircular",
     Con(AntiguoBase,
         [](std::string& b) {
           // The first deleted slot is slot 0 (file offset 518), and that slot's first four bytes
           // point back to itself.
           PonCruzado(b, 0x10, kTam + 6);
           PonCruzado(b, kTam + 6, kTam + 6);
         }),
     "borrados rota"},
    {"BorradoFueraDelArchivo",
     Con(AntiguoBase, [](std::string& b) { PonCruzado(b, 0x10, 1u << 30); }), "borrados rota"},
    {"ColaFueraDelArchivo",
     [] {
       Antiguo a = AntiguoVariable();
       // Bytes 8–11 of the slot hold the tail pointer, after the 8-byte record. Here they point to
       // page 999 of a three-page file.
       a.ranuras[0].replace(8, 4, PunteroCola(999, 0));
       return a.Bytes();
     },
     "fuera del archivo"},
    {"ColaCircular",
     [] {
       Antiguo a = AntiguoVariable();
       // The single fragment points to itself, so following the chain reaches it twice.
       a.paginasExtra = {PaginaVariableAntigua(2, {PunteroCola(2, 0) + "xy"}, {true})};
       return a.Bytes();
     },
     "dos veces"},
    {"FragmentoInexistente",
     [] {
       Antiguo a = AntiguoVariable();
       // Fragment 7 is requested, but the page has only two.
       a.ranuras[0].replace(8, 4, PunteroCola(2, 7));
       return a.Bytes();
     },
     "inexistente"},
    {"FragmentoSobreElDirectorio",
     [] {
       std::string b = AntiguoVariable().Bytes();
       // Page 2 starts at 2 × kTam, and its directory entry 2 marks the end of the last fragment.
       // Setting it to kTam - 2 (510) makes that fragment end inside the directory.
       PonU16(b, 3 * kTam - 2 - 2 * 2, kTam - 2);  // end of the last fragment inside the directory
       return b;
     },
     "límites no válidos"},
    {"ColaEnPaginaDeDatos",
     [] {
       Antiguo a = AntiguoVariable();
       // Page 1 holds fixed slots, not variable fragments.
       a.ranuras[0].replace(8, 4, PunteroCola(1, 0));
       return a.Bytes();
     },
     "no es una página de partes variables"},
    {"SinTablaDeAsignacion",
     Con(NuevoBase,
         [](std::string& b) {
           // Both 'P' signatures of the allocation tables, pages 2 and 3, are overwritten.
           b[2 * kTam] = 'X';
           b[3 * kTam] = 'X';
         }),
     "falta la tabla de asignación"},
    {"TablaApuntaFueraDelArchivo", Con(NuevoBase, [](std::string& b) { b[3 * kTam + 8] = 1; }),
     "fuera del archivo"},
    {"PaginaNoEsLaCopiaVigente", Con(NuevoBase, [](std::string& b) { b[4 * kTam + 2] = 2; }),
     "no es la copia"},
    {"DemasiadasPaginasLogicas",
     Con(NuevoBase, [](std::string& b) { PonCruzado(b, kFcrVigente + 0x26, 100000); }),
     "páginas lógicas"},
};

class BtrieveNoSoportado : public ::testing::TestWithParam<Caso> {};
class BtrieveDanado : public ::testing::TestWithParam<Caso> {};

TEST_P(BtrieveNoSoportado, SeRechazaNombrandoLaCaracteristica) {
  std::string motivo = Rechazo(GetParam().archivo());
  EXPECT_NE(motivo.find(GetParam().motivo), std::string::npos) << motivo;
}

TEST_P(BtrieveDanado, SeRechazaSinLeerFueraDelArchivo) {
  std::string motivo = Rechazo(GetParam().archivo());
  EXPECT_NE(motivo.find(GetParam().motivo), std::string::npos) << motivo;
}

// A generic lambda, so both suites can use it to name their cases.
auto Nombre = [](const auto& info) { return std::string(info.param.nombre); };
INSTANTIATE_TEST_SUITE_P(Casos, BtrieveNoSoportado, ::testing::ValuesIn(kNoSoportados), Nombre);
INSTANTIATE_TEST_SUITE_P(Casos, BtrieveDanado, ::testing::ValuesIn(kDanados), Nombre);

// The bases themselves are sound: every refusal above comes from the one change made.
TEST(BtrieveBases, SeLeenSinCambios) {
  // If a base were refused, the cases above could match their text for an unrelated reason.
  EXPECT_EQ(Rechazo(AntiguoBase()), "");
  EXPECT_EQ(Rechazo(AntiguoVariable().Bytes()), "");
  EXPECT_EQ(Rechazo(NuevoBase()), "");
}

}  // namespace
}  // namespace orba::legacy::btrieve
