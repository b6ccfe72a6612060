// The reader on small files built byte by byte: which slots hold records, the order of equal
// keys, variable tails, and 6.x shadow copies.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Construye.h"
#include "legacy/btrieve/Lector.h"

namespace orba::legacy::btrieve {
namespace {
using namespace orba::prueba;
using Registros = std::vector<std::string>;

// The records, or the refusal's text.
std::variant<Registros, std::string> Lee(const std::string& bytes, Orden orden = Orden::Clave0) {
  try {
    auto datos = reinterpret_cast<const uint8_t*>(bytes.data());
    return LeeRegistrosBtrieve(std::span<const uint8_t>(datos, bytes.size()), orden);
  } catch (const ErrorBtrieve& e) {
    return std::string(e.what());
  }
}

Registros LeeBien(const std::string& bytes, Orden orden = Orden::Clave0) {
  auto r = Lee(bytes, orden);
  if (auto* error = std::get_if<std::string>(&r)) ADD_FAILURE() << *error;
  return std::holds_alternative<Registros>(r) ? std::get<Registros>(r) : Registros{};
}

// An 8-byte record whose key 0 (16-bit integer at 0) is `clave`, then a tag of up to 6 bytes.
std::string Reg(int16_t clave, const std::string& marca) {
  std::string r(8, ' ');
  r[0] = static_cast<char>(clave & 0xFF);
  r[1] = static_cast<char>((clave >> 8) & 0xFF);
  r.replace(2, marca.size(), marca);
  return r;
}

TEST(BtrieveAntiguo, SaltaRanurasBorradasYSinUsar) {
  Antiguo a;
  a.ranuras = {Reg(3, "c"), Reg(1, "a"), Reg(9, "borr"), Reg(2, "b")};
  // the deleted slot keeps old bytes: only the chain from the control record says it is free
  a.borrados = a.Direccion(2);
  a.ranuras[2].replace(0, 4, "\xFF\xFF\xFF\xFF");
  a.registros = 3;
  EXPECT_EQ(LeeBien(a.Bytes()), (Registros{Reg(1, "a"), Reg(2, "b"), Reg(3, "c")}));
  EXPECT_EQ(LeeBien(a.Bytes(), Orden::Fisico), (Registros{Reg(3, "c"), Reg(1, "a"), Reg(2, "b")}));
}

// A freed slot missing from the chain (pointer to another slot, zeros after it) is dropped only
// when keeping it would not match the engine's record count; otherwise it is a record.
TEST(BtrieveAntiguo, RanuraDeCerosTrasUnPunteroSegunLaCuenta) {
  Antiguo a;
  a.ranuras = {Reg(1, "a"), std::string(8, '\0'), Reg(2, "b")};
  a.ranuras[1].replace(0, 4, std::string("\0\0\0\0", 4));
  PonCruzado(a.ranuras[1], 0, a.Direccion(0));
  a.registros = 2;
  EXPECT_EQ(LeeBien(a.Bytes()).size(), 2u);
  a.registros = 3;
  EXPECT_EQ(LeeBien(a.Bytes()).size(), 3u);
}

TEST(BtrieveAntiguo, CuentaDistintaDeLaCabeceraSeRechaza) {
  Antiguo a;
  a.ranuras = {Reg(1, "a"), Reg(2, "b")};
  a.registros = 5;
  auto r = Lee(a.Bytes());
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_NE(std::get<std::string>(r).find("se encontraron 2 registros y la cabecera indica 5"),
            std::string::npos);
}

// Equal key-0 values come in insertion order, which the duplicate chain records, not in the
// order of the slots (a reused slot puts a late record early in the file).
TEST(BtrieveAntiguo, DuplicadosEnOrdenDeInsercion) {
  Antiguo a;
  a.largoFisico = 16;
  a.clave.flags = 0x0101;
  a.clave.posDuplicados = 8;
  a.ranuras = {Reg(5, "3ro"), Reg(5, "1ro"), Reg(1, "menor"), Reg(5, "2do")};
  auto enlaza = [&](size_t i, uint32_t anterior, uint32_t siguiente) {
    a.ranuras[i].resize(16, '\0');
    PonCruzado(a.ranuras[i], 8, anterior);
    PonCruzado(a.ranuras[i], 12, siguiente);
  };
  enlaza(1, 0xFFFFFFFF, a.Direccion(3));
  enlaza(3, a.Direccion(1), a.Direccion(0));
  enlaza(0, a.Direccion(3), 0xFFFFFFFF);
  enlaza(2, 0xFFFFFFFF, 0xFFFFFFFF);
  a.registros = 4;
  EXPECT_EQ(LeeBien(a.Bytes()),
            (Registros{Reg(1, "menor"), Reg(5, "1ro"), Reg(5, "2do"), Reg(5, "3ro")}));
}

// A long variable part continues from fragment to fragment (and page to page).
TEST(BtrieveAntiguo, ColaVariableEncadenada) {
  Antiguo a;
  a.variable = true;
  a.largoFisico = 12;
  a.ranuras = {Reg(1, "x") + PunteroCola(2, 0), Reg(2, "y") + PunteroCola(0xFFFFFF, 0xFF)};
  a.registros = 2;
  a.paginasExtra = {PaginaVariableAntigua(2, {PunteroCola(3, 0) + "abc"}, {true}),
                    PaginaVariableAntigua(3, {"def\r\n\x1A"}, {false})};
  EXPECT_EQ(LeeBien(a.Bytes()), (Registros{Reg(1, "x") + "abcdef\r\n\x1A", Reg(2, "y")}));
}

TEST(BtrieveNuevo, LeeLaCopiaVigenteYSaltaRanurasLibres) {
  Nuevo n;
  n.registros = {Reg(2, "b"), "", Reg(1, "a")};
  n.obsoletos = {Reg(7, "viejo"), Reg(8, "viejo")};
  EXPECT_EQ(LeeBien(n.Bytes()), (Registros{Reg(1, "a"), Reg(2, "b")}));
}

// The control record and allocation table in use are those with the larger usage count.
TEST(BtrieveNuevo, EligeLasCopiasConMasUsos) {
  Nuevo n;
  n.registros = {Reg(2, "b")};
  n.obsoletos = {Reg(7, "viejo")};
  std::string b = n.Bytes();
  PonU32(b, 2 * kTam + 4, 3);  // the table naming the stale page becomes the current one
  EXPECT_EQ(LeeBien(b), (Registros{Reg(7, "viejo")}));
  PonU32(b, 0 * kTam + 4, 3);  // the control record of page 0 (count 0) becomes current
  EXPECT_TRUE(std::holds_alternative<std::string>(Lee(b)));
}

}  // namespace
}  // namespace orba::legacy::btrieve
