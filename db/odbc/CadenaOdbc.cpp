// Building and reading connection strings.
#include "db/odbc/CadenaOdbc.h"

#include <cstdlib>

#include "db/Texto.h"

namespace orba::odbc {
namespace {

// An unset variable and one set to an empty string both give the default, so a driver name can
// never come out empty from here.
std::string Ajuste(const char* variable, const char* defecto) {
  const char* v = std::getenv(variable);
  return v && *v ? v : defecto;
}

// Writes "name=value;" with only the value quoted by ValorItem. The name goes in as given, so
// callers pass names that need no quoting.
void Agrega(std::string& cadena, std::string_view nombre, std::string_view valor) {
  cadena += nombre;
  cadena += '=';
  cadena += ValorItem(valor);
  cadena += ';';
}

std::string Driver(const std::string& nombre) { return "DRIVER={" + nombre + "};"; }

// Matches PWD and PASSWORD in any letter case only. OcultaClave also masks any name that merely
// contains "Password".
bool EsClave(std::string_view nombre) {
  for (const char* c : {"PWD", "PASSWORD"})
    if (IgualesSinCaso(nombre, c)) return true;
  return false;
}

// Reads one value starting at `i` (after "="), braces honoured; `i` ends after the ";".
std::string LeeValor(std::string_view c, size_t& i) {
  while (i < c.size() && c[i] == ' ') ++i;
  std::string v;
  // A braced value runs to the first single "}", and "}}" gives one "}". For example, "{a}}b};x"
  // reads as a}b. Any text between the closing brace and the ";" is skipped.
  if (i < c.size() && c[i] == '{') {
    for (++i; i < c.size(); ++i) {
      if (c[i] == '}') {
        if (i + 1 < c.size() && c[i + 1] == '}') {
          v += '}';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      v += c[i];
    }
    while (i < c.size() && c[i] != ';') ++i;
  } else {
    // An unbraced value runs to the next ";" or to the end of the string. Leading blanks are
    // already skipped, but trailing blanks stay in the value.
    size_t fin = c.find(';', i);
    if (fin == std::string_view::npos) fin = c.size();
    v = std::string(c.substr(i, fin - i));
    i = fin;
  }
  // Steps past the ";" so the caller's next search starts at the following item. At the end of the
  // string, i stays at size().
  if (i < c.size()) ++i;
  return v;
}

// The value of the first of the names that carries one.
std::string Primero(std::string_view cadena, std::initializer_list<const char*> nombres) {
  // A name present with an empty value is passed over like an absent one, so "UId=;User Id=sa"
  // gives sa.
  for (const char* n : nombres)
    if (auto v = Item(cadena, n); v && !v->empty()) return *v;
  return {};
}

}  // namespace

// The environment is read on every call, so a changed variable takes effect on the next string
// built.
std::string DriverSqlServer() { return Ajuste("ORBAMIG_ODBC_SQLSERVER", "FreeTDS"); }
std::string DriverOracle() { return Ajuste("ORBAMIG_ODBC_ORACLE", "Oracle"); }
std::string DriverArchivo() {
  return Ajuste("ORBAMIG_ODBC_ACCESS", "Microsoft Access Driver (*.mdb)");
}

// A value needing no quoting is returned unchanged, and an empty value stays empty. "a;b" becomes
// "{a;b}", " x" becomes "{ x}", and "x}" becomes "{x}}}".
std::string ValorItem(std::string_view valor) {
  bool llaves = !valor.empty() && (valor.front() == ' ' || valor.back() == ' ');
  for (char c : valor) llaves = llaves || c == ';' || c == '{' || c == '}';
  if (!llaves) return std::string(valor);
  std::string r = "{";
  for (char c : valor) {
    r += c;
    if (c == '}') r += '}';
  }
  return r + "}";
}

std::vector<std::pair<std::string, std::string>> Items(std::string_view c) {
  std::vector<std::pair<std::string, std::string>> r;
  size_t i = 0;
  while (i < c.size()) {
    size_t igual = c.find('=', i);
    size_t pyc = c.find(';', i);
    // When no "=" remains, or a ";" comes before the next "=", the text up to that ";" is skipped.
    // The loop ends when no ";" is left either.
    if (igual == std::string_view::npos || (pyc != std::string_view::npos && pyc < igual)) {
      if (pyc == std::string_view::npos) break;
      i = pyc + 1;  // an item without "=" carries nothing
      continue;
    }
    // The name is trimmed, and LeeValor moves i past the item's ";". Items with empty names are
    // dropped. Repeated names are all kept in order.
    std::string nombre = RecortaBlancos(c.substr(i, igual - i));
    i = igual + 1;
    std::string valor = LeeValor(c, i);
    if (!nombre.empty()) r.emplace_back(std::move(nombre), std::move(valor));
  }
  return r;
}

// Each call parses the whole string again. The first matching item wins even when its value is
// empty, so "DSN=" still counts as present for EsCadenaOdbc.
std::optional<std::string> Item(std::string_view cadena, std::string_view nombre) {
  for (auto& [n, v] : Items(cadena))
    if (IgualesSinCaso(n, RecortaBlancos(nombre))) return v;
  return std::nullopt;
}

bool EsCadenaOdbc(std::string_view cadena) {
  for (const char* n : {"DRIVER", "DSN", "FILEDSN"})
    if (Item(cadena, n)) return true;
  return false;
}

// When the driver name contains "FreeTDS" (any case), "host,1433" is split into SERVER=host and
// PORT=1433. Other drivers receive the comma form unchanged.
std::string CadenaSqlServer(const DatosServidor& d) {
  std::string driver = DriverSqlServer();
  std::string c = Driver(driver);
  std::string servidor = d.servidor;
  size_t coma = servidor.find(',');
  bool freetds = ContieneSinCaso(driver, "FreeTDS");
  Agrega(c, "SERVER", freetds && coma != std::string::npos ? servidor.substr(0, coma) : servidor);
  if (freetds && coma != std::string::npos) Agrega(c, "PORT", servidor.substr(coma + 1));
  Agrega(c, "DATABASE", d.base);
  Agrega(c, "UID", d.usuario);
  Agrega(c, "PWD", d.password);
  // extendido is appended raw after the last ";", without quoting.
  return c + d.extendido;
}

std::string CadenaOracle(const DatosServidor& d) {
  std::string c = Driver(DriverOracle());
  Agrega(c, "DBQ", d.base);
  Agrega(c, "UID", d.usuario);
  Agrega(c, "PWD", d.password);
  return c + d.extendido;
}

std::string CadenaArchivo(const DatosServidor& d) {
  std::string c = Driver(DriverArchivo());
  Agrega(c, "DBQ", d.base);
  // Unlike the server forms, which always write UID and PWD, the file form leaves them out when
  // they are empty.
  if (!d.usuario.empty()) Agrega(c, "UID", d.usuario);
  if (!d.password.empty()) Agrega(c, "PWD", d.password);
  return c + d.extendido;
}

namespace {

// Items of an ADO string other than the ones mapped: the program's extra items (gExtended).
std::string Extras(std::string_view cadena) {
  // These are the names TraduceCadena maps itself, compared in any letter case, so "User ID" is
  // also left out. Every other item is copied through to the ODBC string.
  static constexpr std::string_view kConocidos[] = {
      "Provider", "Server",  "Data Source", "Database", "Initial Catalog",
      "UId",      "User Id", "Pwd",         "Password", "Jet OLEDB:Database Password"};
  std::string r;
  for (const auto& [n, v] : Items(cadena)) {
    bool conocido = false;
    for (auto k : kConocidos) conocido = conocido || IgualesSinCaso(n, k);
    if (!conocido) Agrega(r, n, v);
  }
  return r;
}

}  // namespace

// An ODBC string passes through unchanged only when it has no Provider item.
// "Provider=SQLOLEDB;DSN=x" is translated instead. Providers are tested in order: SQLOLEDB exactly
// or anything containing SQLNCLI, then ORACLE, then Jet.OLEDB.
std::optional<std::string> TraduceCadena(std::string_view cadena) {
  if (EsCadenaOdbc(cadena) && !Item(cadena, "Provider")) return std::string(cadena);
  std::string proveedor = Item(cadena, "Provider").value_or("");
  auto item = [&](std::initializer_list<const char*> nombres) { return Primero(cadena, nombres); };
  DatosServidor d;
  d.extendido = Extras(cadena);
  d.usuario = item({"UId", "User Id", "User ID"});
  d.password = item({"Pwd", "Password", "Jet OLEDB:Database Password"});
  if (IgualesSinCaso(proveedor, "SQLOLEDB") || ContieneSinCaso(proveedor, "SQLNCLI")) {
    d.servidor = item({"Server", "Data Source"});
    d.base = item({"Database", "Initial Catalog"});
    return CadenaSqlServer(d);
  }
  if (ContieneSinCaso(proveedor, "ORACLE")) {
    d.base = item({"Data Source"});
    return CadenaOracle(d);
  }
  if (ContieneSinCaso(proveedor, "Jet.OLEDB")) {
    d.base = item({"Data Source"});
    return CadenaArchivo(d);
  }
  return std::nullopt;
}

// Only the values are quoted. The two key names are written raw. Items trims the blank in "Data
// Source =", so it reads back as Data Source.
std::string CadenaLocal(std::string_view proveedor, std::string_view base,
                        std::string_view claveUsuario, std::string_view usuario,
                        std::string_view claveClave, std::string_view clave,
                        std::string_view extendido) {
  std::string c = "PROVIDER=" + ValorItem(proveedor) + ";Data Source =" + ValorItem(base) + ";";
  c += std::string(claveUsuario) + "=" + ValorItem(usuario) + ";";
  c += std::string(claveClave) + "=" + ValorItem(clave) + ";";
  return c + std::string(extendido);
}

// The leading blank becomes part of the item name's text, and Items trims it away when the string
// is read.
std::string AgregaClaveArchivo(std::string_view cadena, std::string_view clave) {
  return std::string(cadena) + " Jet OLEDB:Database Password=" + ValorItem(clave) + ";";
}

namespace {

constexpr std::initializer_list<const char*> kServidor = {"SERVER"};
constexpr std::initializer_list<const char*> kUsuario = {"UID", "User Id"};
constexpr std::initializer_list<const char*> kClave = {"PWD", "Password"};

// The item names of the database: a server's catalog, or a file database's own path.
std::initializer_list<const char*> NombresBase(std::string_view cadena) {
  // The choice depends only on whether a SERVER item exists, even an empty one. With a server,
  // Data Source and DBQ are never taken as the database.
  static constexpr std::initializer_list<const char*> kCatalogo = {"DATABASE", "Initial Catalog"};
  static constexpr std::initializer_list<const char*> kArchivo = {"DATABASE", "Data Source", "DBQ"};
  return Item(cadena, "SERVER") ? kCatalogo : kArchivo;
}

// Sets the first of `nombres` the string has, or adds the first name when the value is given.
void Pon(std::vector<std::pair<std::string, std::string>>& items,
         std::initializer_list<const char*> nombres, const std::string& valor) {
  // Names are tried in the order listed, so the first listed name the string has is the one set.
  // An empty value still overwrites an existing item, but it never adds a new one.
  for (const char* n : nombres)
    for (auto& [nombre, v] : items)
      if (IgualesSinCaso(nombre, n)) {
        v = valor;
        return;
      }
  if (!valor.empty()) items.emplace_back(*nombres.begin(), valor);
}

}  // namespace

// extendido is left empty here; only the four named values are read.
DatosServidor DatosDeCadena(std::string_view cadena) {
  DatosServidor d;
  d.servidor = Primero(cadena, kServidor);
  d.base = Primero(cadena, NombresBase(cadena));
  d.usuario = Primero(cadena, kUsuario);
  d.password = Primero(cadena, kClave);
  return d;
}

// The database names are chosen from the original string, before Pon may add a SERVER item. A file
// string therefore keeps its Data Source or DBQ.
std::string ConDatos(std::string_view cadena, const DatosServidor& d) {
  auto items = Items(cadena);
  std::initializer_list<const char*> base = NombresBase(cadena);
  Pon(items, kServidor, d.servidor);
  Pon(items, base, d.base);
  Pon(items, kUsuario, d.usuario);
  Pon(items, kClave, d.password);
  std::string r;
  for (const auto& [n, v] : items) {
    // DRIVER is always written between braces, as Driver() writes it, rather than through
    // ValorItem.
    if (IgualesSinCaso(n, "DRIVER"))
      r += n + "={" + v + "};";  // as drivers are written
    else
      Agrega(r, n, v);
  }
  return r;
}

// The output is rebuilt from Items, so nameless pieces are dropped, names are written raw and
// values are quoted afresh.
std::string OcultaClave(std::string_view cadena) {
  std::string r;
  for (const auto& [n, v] : Items(cadena)) {
    r += n + "=" +
         (EsClave(n) || ContieneSinCaso(n, "Password") ? std::string("****") : ValorItem(v)) + ";";
  }
  return r;
}

}  // namespace orba::odbc
