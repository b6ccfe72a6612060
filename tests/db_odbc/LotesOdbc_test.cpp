// Rows sent in batches on the ODBC path, through the converter core: the same rows as one by
// one, a refused row rejects exactly its record with the engine's reason, and a transaction the
// server lost counts nothing as written. Peers: the SQLite ODBC driver, and the simulated server.
#include <gtest/gtest.h>

#include "ServidorSimulado.h"
#include "conversion/Convertidor.h"
#include "corrida/Contexto.h"
#include "corrida/Informe.h"
#include "db/EscritorPorClave.h"
#include "soporte/Registros.h"
#include "util/Utilidades.h"

namespace orba::prueba {
namespace {

using odbc::ModoLote;

// Records: key at 1 (4 characters), name at 5 (20), amount at 25 (8).
std::string Archivo(const std::vector<std::array<std::string, 3>>& registros) {
  std::string r;
  for (const auto& [codigo, nombre, importe] : registros)
    r += Linea(Cuerpo({{1, codigo}, {5, nombre}, {25, importe}}, 32));
  return r;
}

template <class Base>
class Lotes : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->Ejecuta(
        "CREATE TABLE prueba_l (codigo VARCHAR(4) NOT NULL UNIQUE, "
        "nombre VARCHAR(20) CHECK (length(nombre) <= 12), importe REAL, numero INTEGER)");
  }
  // Converts PRUEBA.SEC into prueba_l, emptied first, with `escribe` writing each record's row.
  using Escritura = std::function<std::optional<ErrorDB>(
      const std::string& codigo, std::optional<Valor> nombre, Valor importe, Valor numero)>;
  void Convierte(const Escritura& escribe) {
    auto fuente = conversion::EnLineas("ImportaPrueba", "PRUEBA.SEC", {"DELETE FROM prueba_l"});
    conversion::Convierte(
        ctx, this->dir.Ruta(), fuente,
        [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
          std::string codigo = Utilidades::Trim(std::string(cuerpo.substr(0, 4)));
          std::string nombre = Utilidades::Trim(std::string(cuerpo.substr(4, 20)));
          std::string importe = Utilidades::Trim(std::string(cuerpo.substr(24, 8)));
          r.Clave(codigo);
          std::optional<Valor> n;
          if (!nombre.empty()) n = Valor(nombre);
          Valor m(Moneda::DesdeDiezmilesimos(std::stoll(importe) * 25));
          Valor numero(static_cast<int64_t>(r.Numero()));
          r.Escribe([&] { return escribe(codigo, n, m, numero); });
        });
  }
  // Each record by a plain prepared INSERT.
  void ConvierteConInsert() {
    std::optional<ErrorDB> error;
    auto s = this->db.Prepara(
        "INSERT INTO prueba_l (codigo, nombre, importe, numero) VALUES (?, ?, ?, ?)", error);
    ASSERT_TRUE(s) << error->descripcion;
    Convierte([&](const std::string& codigo, std::optional<Valor> nombre, Valor importe,
                  Valor numero) -> std::optional<ErrorDB> {
      std::optional<ErrorDB> e;
      s->Vincula(1, Valor(codigo));
      s->Vincula(2, nombre.value_or(Valor()));
      s->Vincula(3, importe);
      s->Vincula(4, numero);
      s->Paso(e);
      s->Reinicia();
      return e;
    });
  }
  std::string Filas() {
    Recordset rs;
    std::string sql = "SELECT codigo, nombre, importe, numero FROM prueba_l ORDER BY numero";
    this->db.AbrirRecordset(sql, rs);
    std::string r;
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext())
      for (int i = 0; i < 4; ++i) r += rs.Campo(i).Texto() + (i < 3 ? "|" : "\n");
    return r;
  }
  const ResumenConvertidor& Resumen() const { return informe.Convertidores().back(); }
  // A refused row inside a batch (the third record's): exactly its record is rejected, with the
  // engine's reason and its error-file line; the others are stored, whichever way the batch went.
  void UnaFilaRechazada(const std::string& clave3, const std::string& nombre3,
                        const std::string& motivo) {
    for (ModoLote modo : {ModoLote::Arreglos, ModoLote::Valores}) {
      this->con->Modo(modo);
      EscribeArchivo(this->dir / "PRUEBA.SEC", Archivo({{"1", "uno", "1"},
                                                        {"2", "dos", "2"},
                                                        {clave3, nombre3, "3"},
                                                        {"4", "cuatro", "4"},
                                                        {"5", "cinco", "5"}}));
      ConvierteConInsert();
      const ResumenConvertidor& r = Resumen();
      EXPECT_EQ(r.leidos, 5u);
      EXPECT_EQ(r.escritos, 4u);
      ASSERT_EQ(r.rechazados, 1u);
      EXPECT_NE(r.motivosRechazo.begin()->first.find(motivo), std::string::npos)
          << r.motivosRechazo.begin()->first;
      EXPECT_EQ(Filas(), "1|uno|0.0025|1\n2|dos|0.005|2\n4|cuatro|0.01|4\n5|cinco|0.0125|5\n");
      std::string errores = LeeArchivo(r.archivoErrores);
      EXPECT_NE(errores.find(clave3 + "\t"), std::string::npos) << errores;
      EXPECT_EQ(errores.find("cuatro"), std::string::npos) << errores;
    }
  }

  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{this->db, this->operador, progreso, informe};
};

using LotesSQLite = Lotes<BaseOdbc>;
using LotesServidor = Lotes<BaseServidor>;

// The keyed writer over 1,500 records (keys written twice, empty names, letters outside ASCII):
// each way of sending stores the same rows, and a batch carries hundreds of rows per round trip.
TEST_F(LotesSQLite, LosLotesGuardanLasMismasFilasQueFilaPorFila) {
  EXPECT_EQ(con->Modo(), ModoLote::Arreglos);  // the driver says it takes arrays
  std::vector<std::array<std::string, 3>> registros;
  for (int i = 0; i < 1500; ++i) {
    std::string codigo = std::to_string(i % 300 == 7 ? i - 1 : i);  // a key seen just before
    std::string nombre = i % 11 == 0 ? "" : (i % 5 == 0 ? "Peña " : "N") + std::to_string(i);
    registros.push_back({codigo, nombre, std::to_string(i * 7)});
  }
  EscribeArchivo(dir / "PRUEBA.SEC", Archivo(registros));
  struct Caso {
    ModoLote modo;
    uint64_t viajesMaximos;
  };
  const Caso casos[] = {
      {ModoLote::Ninguno, 5000}, {ModoLote::Arreglos, 60}, {ModoLote::Valores, 100}};
  std::string esperadas;
  for (const Caso& c : casos) {
    con->Modo(c.modo);
    EscritorPorClave escritor(db, "prueba_l", {"codigo"}, {"nombre", "importe", "numero"});
    uint64_t antes = odbc::Api().IdasYVueltas();
    Convierte(
        [&](const std::string& codigo, std::optional<Valor> nombre, Valor importe, Valor numero) {
          const Valor clave[] = {Valor(codigo)};
          const std::optional<Valor> valores[] = {nombre, importe, numero};
          return escritor.Escribe(clave, valores);
        });
    uint64_t viajes = odbc::Api().IdasYVueltas() - antes;
    EXPECT_LE(viajes, c.viajesMaximos) << static_cast<int>(c.modo);
    EXPECT_EQ(Resumen().escritos, 1500u) << static_cast<int>(c.modo);
    std::string filas = Filas();
    if (c.modo == ModoLote::Ninguno) esperadas = filas;
    EXPECT_EQ(filas, esperadas) << static_cast<int>(c.modo);
  }
  EXPECT_EQ(std::count(esperadas.begin(), esperadas.end(), '\n'), 1495);
  EXPECT_NE(esperadas.find("Peña 5|"), std::string::npos);
}

TEST_F(LotesSQLite, UnaClaveRepetidaRechazaSoloSuRegistro) {
  UnaFilaRechazada("1", "repetida", "UNIQUE");
}

TEST_F(LotesServidor, UnValorDemasiadoLargoRechazaSoloSuRegistro) {
  UnaFilaRechazada("3", "nombre muy largo", "CHECK");
}

// Rows written all or nothing (a voucher and its lines) are not kept for a batch: a refused row
// undoes its group at once, and the records around it still go in batches.
TEST_F(LotesSQLite, UnGrupoTodoONadaSeDeshaceEntero) {
  EscribeArchivo(dir / "PRUEBA.SEC",
                 Archivo({{"1", "uno", "1"}, {"2", "dos", "2"}, {"3", "tres", "3"}}));
  std::optional<ErrorDB> error;
  auto s = db.Prepara("INSERT INTO prueba_l (codigo, nombre) VALUES (?, ?)", error);
  ASSERT_TRUE(s);
  auto inserta = [&](const std::string& codigo, const std::string& nombre) {
    std::optional<ErrorDB> e;
    s->Vincula(1, Valor(codigo));
    s->Vincula(2, Valor(nombre));
    s->Paso(e);
    s->Reinicia();
    return e;
  };
  auto fuente = conversion::EnLineas("ImportaPrueba", "PRUEBA.SEC", {"DELETE FROM prueba_l"});
  conversion::Convierte(ctx, dir.Ruta(), fuente, [&](std::string_view cuerpo, auto& r) {
    std::string codigo(cuerpo.substr(0, 1));
    r.Clave(codigo);
    if (codigo != "2") return (void)r.Escribe([&] { return inserta(codigo, "solo"); });
    r.TodoONada([&] {  // its second row repeats the first record's key
      return r.Escribe([&] { return inserta("2a", "cabecera"); }) &&
             r.Escribe([&] { return inserta("1", "linea"); }) && !r.Rechazado();
    });
  });
  EXPECT_EQ(Resumen().escritos, 2u);
  EXPECT_EQ(Resumen().rechazados, 1u);
  EXPECT_EQ(Uno("SELECT group_concat(codigo || '=' || nombre) FROM prueba_l"), "1=solo,3=solo");
}

// A driver that takes an array but runs only its first set: the batch is undone and sent again
// row by row, every row is stored once, and the connection sends multi-row INSERTs from then on.
TEST_F(LotesServidor, UnControladorQueIgnoraElArregloNoPierdeFilas) {
  sim.arregloSoloPrimera = true;
  con->Modo(ModoLote::Arreglos);
  EscribeArchivo(dir / "PRUEBA.SEC",
                 Archivo({{"1", "uno", "1"}, {"2", "dos", "2"}, {"3", "tres", "3"}}));
  ConvierteConInsert();
  EXPECT_EQ(Resumen().escritos, 3u);
  EXPECT_EQ(Filas(), "1|uno|0.0025|1\n2|dos|0.005|2\n3|tres|0.0075|3\n");
  EXPECT_EQ(con->Modo(), ModoLote::Valores);
}

// The server rolls the whole transaction back on the batch (a deadlock victim): the rows sent
// again after it are not committed, nothing counts as written, the table keeps its rows.
TEST_F(LotesServidor, UnaTransaccionPerdidaEnElLoteNoCuentaNadaComoEscrito) {
  Ejecuta("INSERT INTO prueba_l (codigo, nombre) VALUES ('9', 'anterior')");
  EscribeArchivo(dir / "PRUEBA.SEC", Archivo({{"1", "uno", "1"}, {"2", "dos", "2"}}));
  // executions: the emptying, the batch's savepoint, the batch
  sim.FallaEjecucion(3, {"40001", 1205, "La transacción quedó en interbloqueo"}, true);
  ConvierteConInsert();
  EXPECT_EQ(Resumen().escritos, 0u);
  EXPECT_EQ(Resumen().rechazados, 2u);
  EXPECT_NE(informe.Estado(), 0);
  EXPECT_EQ(Filas(), "9|anterior||\n");
}

}  // namespace
}  // namespace orba::prueba
