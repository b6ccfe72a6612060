// The embedded database file before a run uses it: what is refused (and left untouched), what
// a failed creation leaves behind (nothing), and the notice while another program holds a lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "db/sqlite/ArchivoBase.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {
namespace fs = std::filesystem;

// Fixture whose helper builds a complete database file inside the temporary directory `dir` that
// the base fixture provides.
class ArchivoBase : public ConDirectorioTemporal {
 protected:
  // A database with the whole schema, closed.
  fs::path Base(const char* nombre) {
    fs::path ruta = dir / nombre;
    auto e = DB_Dll::CreaBase(ruta.string(), "admin");
    // Google Test builds the streamed message only when the expectation fails, so `e` is
    // dereferenced only when it holds an error.
    EXPECT_FALSE(e) << e->descripcion;
    return ruta;
  }
};

TEST_F(ArchivoBase, LoQueNoEsUnaBaseSanaYEscribibleSeRechazaIntacto) {
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> prepara;
    const char* motivo;
  };
  // Each case turns the path into something that is not a usable database; the damaged one copies
  // a real database that Base first writes as buena.db in the same directory.
  const Caso casos[] = {
      {"carpeta.db", [](const fs::path& p) { fs::create_directory(p); }, "es un directorio"},
      {"texto.db", [](const fs::path& p) { EscribeArchivo(p, std::string(3000, 'x')); },
       "no es una base SQLite"},
      {"danada.db",
       [&](const fs::path& p) {
         fs::copy_file(Base("buena.db"), p);
         std::string b = LeeArchivo(p);
         // The damage starts at byte 4096, so SQLite's file header at the start survives; the file
         // is still recognised as a database and must be refused as damaged, not as foreign.
         for (size_t i = 4096; i < b.size(); i += 7) b[i] = '\x5A';  // every page past the first
         EscribeArchivo(p, b);
       },
       "dañada"},
  };
  for (const Caso& c : casos) {
    const fs::path ruta = dir / c.nombre;
    c.prepara(ruta);
    // A directory has no bytes to read, so it is snapshotted and compared by the same rule on both
    // sides.
    const std::string antes = fs::is_regular_file(ruta) ? LeeArchivo(ruta) : "";
    ErrorDB error;
    // Opening must fail, name both the reason and the file, and leave the bytes on disk unchanged:
    // no repair, schema or truncation.
    auto cnn = AbreConexion(DB_Dll::CadenaSQLite(ruta.string()), "admin", error);
    EXPECT_FALSE(cnn) << c.nombre;
    EXPECT_NE(error.descripcion.find(c.motivo), std::string::npos)
        << c.nombre << ": " << error.descripcion;
    EXPECT_NE(error.descripcion.find(c.nombre), std::string::npos) << error.descripcion;
    EXPECT_EQ(fs::is_regular_file(ruta) ? LeeArchivo(ruta) : "", antes) << c.nombre;
    // crear-base refuses it the same way
    auto e = DB_Dll::CreaBase(ruta.string(), "admin");
    // ASSERT ends the loop at the first case CreaBase accepts, because the next line reads the
    // error.
    ASSERT_TRUE(e) << c.nombre;
    EXPECT_NE(e->descripcion.find(c.motivo), std::string::npos) << e->descripcion;
  }
}

// Unlike the refused files, an empty file is taken as a new database and receives the schema when
// opened; p_ma_empresas stands for the whole schema.
TEST_F(ArchivoBase, UnArchivoVacioRecibeElEsquema) {
  const fs::path ruta = dir / "vacia.db";
  EscribeArchivo(ruta, "");
  ErrorDB error;
  auto cnn = AbreConexion(DB_Dll::CadenaSQLite(ruta.string()), "admin", error);
  ASSERT_TRUE(cnn) << error.descripcion;
  auto tablas = cnn->Tablas();
  EXPECT_NE(std::find(tablas.begin(), tablas.end(), "p_ma_empresas"), tablas.end());
}

TEST_F(ArchivoBase, UnaBaseQueNoSePuedeEscribirSeRechaza) {
  // The superuser ignores permission bits, so the read-only refusal cannot be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "el administrador escribe aun en archivos de sólo lectura";
  fs::path ruta = Base("lectura.db");
  // Every write bit is removed, so the file can be opened only for reading.
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read);
  ErrorDB error;
  EXPECT_FALSE(AbreConexion(DB_Dll::CadenaSQLite(ruta.string()), "admin", error));
  EXPECT_NE(error.descripcion.find("sólo lectura"), std::string::npos) << error.descripcion;
  // a writable file in a directory where its journal cannot be created
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
  // With read and execute only, the file stays openable but its journal cannot be created beside
  // it.
  fs::permissions(dir.Ruta(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string antes = LeeArchivo(ruta);
  auto cnn = AbreConexion(DB_Dll::CadenaSQLite(ruta.string()), "admin", error);
  // Permissions come back straight after the attempt so the directory can still be emptied when
  // the test ends.
  fs::permissions(dir.Ruta(), fs::perms::owner_all);
  EXPECT_FALSE(cnn);
  EXPECT_NE(error.descripcion.find("no se puede escribir"), std::string::npos) << error.descripcion;
  EXPECT_EQ(LeeArchivo(ruta), antes);
}

// A file-size limit makes every write past it fail as a full disk would (EFBIG).
class LimiteDeTamano {
 public:
  // Saves the current limit and SIGXFSZ handler, then ignores the signal so an oversized write
  // fails with EFBIG instead of ending the process. Only the soft limit is lowered.
  explicit LimiteDeTamano(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &anterior_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit nuevo = anterior_;
    nuevo.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &nuevo);
  }
  // Restores the saved limit and handler, so the limit lasts only as long as this object.
  ~LimiteDeTamano() {
    setrlimit(RLIMIT_FSIZE, &anterior_);
    std::signal(SIGXFSZ, senal_);
  }

 private:
  rlimit anterior_{};
  void (*senal_)(int) = SIG_DFL;
};

TEST_F(ArchivoBase, CrearSinLugarNoDejaArchivo) {
  const fs::path ruta = dir / "nueva.db";
  std::optional<ErrorDB> e;
  {
    // The limit covers only this block, so the checks below run under the previous limit.
    LimiteDeTamano limite(16 * 1024);
    e = DB_Dll::CreaBase(ruta.string(), "admin");
  }
  ASSERT_TRUE(e);
  // A failed creation must remove both the partial file and its rollback journal.
  EXPECT_FALSE(fs::exists(ruta)) << e->descripcion;
  EXPECT_FALSE(fs::exists(ruta.string() + "-journal"));
}

TEST_F(ArchivoBase, EsperarUnaBaseBloqueadaSeAvisaUnaVez) {
  const fs::path ruta = Base("ocupada.db");
  sqlite3* otro = nullptr;
  sqlite3* propia = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &otro), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &propia), SQLITE_OK);
  // A second handle holds an exclusive lock, so `propia` must wait for it.
  ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite::EsperaOcupada espera(ruta.string(), 1300);
  // Only `propia` gets the waiting handler, so only its statements wait and warn.
  espera.Instala(propia);
  std::vector<std::string> avisos;
  AsignaAvisos([&](std::string_view t) { avisos.emplace_back(t); });
  int rc = sqlite3_exec(propia, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // The callback is cleared before any assertion, so no later notice reaches a lambda that refers
  // to this test's local vector.
  AsignaAvisos(nullptr);
  sqlite3_close(propia);
  sqlite3_close(otro);
  EXPECT_EQ(rc, SQLITE_BUSY);  // it waited, then gave up as the engine's time-out does
  // Exactly one notice is expected, however long the wait went on.
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_NE(avisos[0].find("ocupada por otro programa"), std::string::npos) << avisos[0];
  EXPECT_NE(avisos[0].find("ocupada.db"), std::string::npos) << avisos[0];
}

}  // namespace
}  // namespace orba::prueba
