// The two reference loads the whole-run harness (bench/run.sh) sets beside each converter. Both
// read the final rows of the given tables from a converted database and write them into another
// database of the same schema, after emptying those tables there (not timed):
//   crudo    one prepared INSERT per table, values bound, every row in one transaction: the
//            engine's own limit for these rows;
//   ingenuo  the access pattern of the legacy tool: per row, in autocommit, a SELECT by the
//            table's unique key and then an UPDATE or an INSERT, each statement's text built
//            for that row with its values as literals. Only the first --maximo rows of each
//            table are written (the pattern is slow); the rate is per row written.
// Prints one line "filas=N segundos=S cpu=C" (the timed load alone: wall and processor seconds).
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using Dato = std::variant<std::monostate, int64_t, double, std::string>;

struct Tabla {
  std::string nombre;
  std::vector<std::string> columnas;
  std::vector<std::vector<Dato>> filas;
};

struct Base {
  sqlite3* h = nullptr;
  explicit Base(const std::string& ruta) {
    // Opened as orbamig opens its databases, so that both sides run the same engine setup.
    if (sqlite3_open_v2(ruta.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
      throw std::runtime_error("abrir " + ruta);
  }
  ~Base() { sqlite3_close(h); }
  void Ejecuta(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string texto = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(texto + " en: " + sql.substr(0, 200));
    }
  }
  sqlite3_stmt* Prepara(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(h)) + " en: " + sql.substr(0, 200));
    }
    return s;
  }
};

std::string Nombre(const std::string& id) {
  std::string r = "\"";
  for (char c : id) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

Dato Lee(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(s, i);
    case SQLITE_NULL:
      return std::monostate{};
    default:
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
  }
}

Tabla LeeTabla(Base& origen, const std::string& nombre, size_t maximo) {
  Tabla t{nombre, {}, {}};
  sqlite3_stmt* s = origen.Prepara("SELECT * FROM " + Nombre(nombre));
  int n = sqlite3_column_count(s);
  for (int i = 0; i < n; ++i) t.columnas.push_back(sqlite3_column_name(s, i));
  while (t.filas.size() < maximo && sqlite3_step(s) == SQLITE_ROW) {
    std::vector<Dato> fila;
    fila.reserve(n);
    for (int i = 0; i < n; ++i) fila.push_back(Lee(s, i));
    t.filas.push_back(std::move(fila));
  }
  sqlite3_finalize(s);
  return t;
}

void Vincula(sqlite3_stmt* s, int i, const Dato& d) {
  if (auto* e = std::get_if<int64_t>(&d)) sqlite3_bind_int64(s, i, *e);
  if (auto* r = std::get_if<double>(&d)) sqlite3_bind_double(s, i, *r);
  if (auto* t = std::get_if<std::string>(&d)) {
    sqlite3_bind_text(s, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
  }
  if (std::holds_alternative<std::monostate>(d)) sqlite3_bind_null(s, i);
}

std::string ListaColumnas(const Tabla& t) {
  std::string r;
  for (const auto& c : t.columnas) r += (r.empty() ? "" : ",") + Nombre(c);
  return r;
}

size_t Crudo(Base& destino, const std::vector<Tabla>& tablas) {
  size_t filas = 0;
  destino.Ejecuta("BEGIN");
  for (const Tabla& t : tablas) {
    std::string marcas = "?";
    for (size_t i = 1; i < t.columnas.size(); ++i) marcas += ",?";
    sqlite3_stmt* s = destino.Prepara("INSERT INTO " + Nombre(t.nombre) + " (" + ListaColumnas(t) +
                                      ") VALUES (" + marcas + ")");
    for (const auto& fila : t.filas) {
      for (size_t i = 0; i < fila.size(); ++i) Vincula(s, static_cast<int>(i) + 1, fila[i]);
      if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(destino.h));
      sqlite3_reset(s);
      ++filas;
    }
    sqlite3_finalize(s);
  }
  destino.Ejecuta("COMMIT");
  return filas;
}

// --- the legacy access pattern ---

std::string Literal(const Dato& d) {
  if (auto* e = std::get_if<int64_t>(&d)) return std::to_string(*e);
  if (auto* r = std::get_if<double>(&d)) return fmt::format("{:.17g}", *r);
  if (auto* t = std::get_if<std::string>(&d)) {
    std::string r = "'";
    for (char c : *t) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
  }
  return "NULL";
}

// The columns of the table's first unique index (or its primary key), as positions in t.
std::vector<size_t> Clave(Base& b, const Tabla& t) {
  sqlite3_stmt* s = b.Prepara(
      "SELECT ii.name FROM pragma_index_list(?1) il, pragma_index_info(il.name) ii "
      "WHERE il.\"unique\" = 1 AND il.seq = (SELECT MAX(seq) FROM pragma_index_list(?1) "
      "WHERE \"unique\" = 1) ORDER BY ii.seqno");
  sqlite3_bind_text(s, 1, t.nombre.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<size_t> r;
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string col = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    for (size_t i = 0; i < t.columnas.size(); ++i) {
      if (sqlite3_stricmp(t.columnas[i].c_str(), col.c_str()) == 0) r.push_back(i);
    }
  }
  sqlite3_finalize(s);
  if (r.empty()) r.push_back(0);
  return r;
}

bool Existe(Base& b, const std::string& sql) {
  sqlite3_stmt* s = b.Prepara(sql);
  bool hay = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return hay;
}

void EscribeIngenuo(Base& b, const Tabla& t, const std::vector<size_t>& clave,
                    const std::vector<Dato>& fila) {
  std::string donde;
  for (size_t k : clave) {
    donde += (donde.empty() ? "" : " AND ") + Nombre(t.columnas[k]) + "=" + Literal(fila[k]);
  }
  if (Existe(b, "SELECT * FROM " + Nombre(t.nombre) + " WHERE " + donde)) {
    std::string pone;
    for (size_t i = 0; i < fila.size(); ++i) {
      pone += (pone.empty() ? "" : ",") + Nombre(t.columnas[i]) + "=" + Literal(fila[i]);
    }
    b.Ejecuta("UPDATE " + Nombre(t.nombre) + " SET " + pone + " WHERE " + donde);
    return;
  }
  std::string valores;
  for (const Dato& d : fila) valores += (valores.empty() ? "" : ",") + Literal(d);
  b.Ejecuta("INSERT INTO " + Nombre(t.nombre) + " (" + ListaColumnas(t) + ") VALUES (" + valores +
            ")");
}

size_t Ingenuo(Base& destino, const std::vector<Tabla>& tablas) {
  size_t filas = 0;
  for (const Tabla& t : tablas) {
    std::vector<size_t> clave = Clave(destino, t);
    for (const auto& fila : t.filas) {
      EscribeIngenuo(destino, t, clave, fila);
      ++filas;
    }
  }
  return filas;
}

double Procesador() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

int Uso() {
  std::fputs("uso: bench_harness_carga crudo|ingenuo ORIGEN.db DESTINO.db [--maximo N] TABLA...\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Uso();
  std::string modo = argv[1];
  if (modo != "crudo" && modo != "ingenuo") return Uso();
  size_t maximo = SIZE_MAX;
  int primera = 4;
  if (std::string(argv[4]) == "--maximo" && argc > 6) {
    maximo = std::stoul(argv[5]);
    primera = 6;
  }
  try {
    Base origen(argv[2]);
    Base destino(argv[3]);
    std::vector<Tabla> tablas;
    for (int i = primera; i < argc; ++i) tablas.push_back(LeeTabla(origen, argv[i], maximo));
    destino.Ejecuta("BEGIN");
    for (const Tabla& t : tablas) destino.Ejecuta("DELETE FROM " + Nombre(t.nombre));
    destino.Ejecuta("COMMIT");
    auto t0 = std::chrono::steady_clock::now();
    double c0 = Procesador();
    size_t filas = modo == "crudo" ? Crudo(destino, tablas) : Ingenuo(destino, tablas);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fmt::print("filas={} segundos={:.4f} cpu={:.4f}\n", filas, s, Procesador() - c0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_harness_carga: %s\n", e.what());
    return 1;
  }
  return 0;
}
