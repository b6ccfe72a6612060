#include "commercial/Precios.h"

#include <charconv>
#include <fstream>

#include "commercial/Comun.h"
#include "commercial/Importar.h"
#include "db/DB_Dll.h"
#include "db/LiteralUnicode.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/ConvencionError.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

constexpr const char* kRutina = "ImportaPrecios";

void SaltaBlancos(std::istream& in) {
  while (in.peek() == ' ' || in.peek() == '\t') in.get();
}

// After a field: skips to the separator (a comma or a line end) and consumes it.
void ConsumeSeparador(std::istream& in) {
  int c;
  while ((c = in.get()) != EOF) {
    if (c == ',') return;
    if (c == '\n') return;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      return;
    }
  }
}

}  // namespace

std::optional<std::string> LectorCampos::Siguiente() {
  SaltaBlancos(in_);
  // Blank lines between records are not fields.
  while (in_.peek() == '\r' || in_.peek() == '\n') {
    in_.get();
    SaltaBlancos(in_);
  }
  if (in_.peek() == EOF) return std::nullopt;
  std::string campo;
  if (in_.peek() == '"') {
    in_.get();
    int c;
    while ((c = in_.get()) != EOF && c != '"') campo.push_back(static_cast<char>(c));
    ConsumeSeparador(in_);
    return plataforma::DesdeLegado(campo);
  }
  int c;
  while ((c = in_.peek()) != EOF && c != ',' && c != '\r' && c != '\n') {
    campo.push_back(static_cast<char>(in_.get()));
  }
  ConsumeSeparador(in_);
  return U::Trim(plataforma::DesdeLegado(campo));
}

std::optional<RegistroPrecio> LectorCampos::Registro() {
  auto a = Siguiente();
  if (!a) return std::nullopt;
  RegistroPrecio r{*a, {}, {}};
  if (auto b = Siguiente()) r.articulo = *b;
  if (auto c = Siguiente()) r.precio = *c;
  return r;
}

std::optional<double> PrecioNumerico(const std::string& texto) {
  std::string t = U::Trim(texto);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool digitos = false, punto = false;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j] >= '0' && t[j] <= '9')
      digitos = true;
    else if (t[j] == '.' && !punto)
      punto = true;
    else
      return std::nullopt;
  }
  if (!digitos) return std::nullopt;
  double v = 0;
  std::from_chars(t.data() + i, t.data() + t.size(), v);
  return t[0] == '-' ? -v : v;
}

namespace {

// The INSERT of one price row; every value a literal of the database layer.
std::string Sentencia(const DB_Dll& db, const RegistroPrecio& r, double precio) {
  std::string lista = LiteralUnicode(db, Valor(U::FormatoCodigo(r.lista, 4)));
  return "INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, IDARTICULO, PRECIO1, TIPOLISTA) VALUES (" +
         lista + "," + lista + "," + LiteralUnicode(db, Valor(U::FormatoCodigo(r.articulo, 25))) +
         "," + db.SQLValue(Valor(precio), "@") + "," + LiteralUnicode(db, Valor("V")) + ")";
}

std::optional<ErrorEjecucion> Ejecuta(DB_Dll& db, std::string sql) {
  db.LimpiaErrores();
  int64_t filas = 0;
  db.EjecutaConsultaSQL(sql, filas);
  if (db.Errores().empty()) return std::nullopt;
  return db.Errores().front();
}

// Imports one record; false when the operator left the routine.
bool Importa(Contexto& ctx, const RegistroPrecio& r) {
  ctx.informe.Leido();
  auto precio = PrecioNumerico(r.precio);
  if (!precio) {
    ctx.informe.Rechazado("precio no numérico");
    return true;
  }
  std::string sql = Sentencia(ctx.db, r, *precio);
  std::string motivo;
  auto res = EjecutaConConvencion(
      ctx.operador, kRutina, [&] { return Ejecuta(ctx.db, sql); },
      [&](const ErrorEjecucion& e) { motivo = MotivoRechazo(e); });
  if (res == Resultado::Hecho)
    ctx.informe.Escrito();
  else if (res == Resultado::Ignorado)
    ctx.informe.Rechazado(motivo);
  else
    ctx.informe.Rechazado("abandonado por el operador");
  return res != Resultado::Abandonar;
}

}  // namespace

int ImportaPrecios(Contexto& ctx, const std::string& lista) {
  ctx.informe.Comienza(kRutina, lista);
  std::ifstream in;
  for (;;) {
    in.open(lista, std::ios::binary);
    if (in) break;
    ErrorEjecucion e;
    e.numero = 53;
    e.descripcion = "No existe el archivo " + lista;
    e.origen = kRutina;
    if (ctx.operador.MuestraError(e, kRutina) != kReintentar) break;
  }
  if (!in) {
    ctx.informe.FaltaArchivo();
  } else {
    ctx.progreso.Comienza(kRutina, 0);
    LectorCampos lector(in);
    DB_Dll::Lote lote(ctx.db);
    bool sigue = true;
    uint64_t n = 0;
    while (sigue) {
      auto r = lector.Registro();
      if (!r) break;
      ctx.progreso.Detalle(r->lista + "," + r->articulo + "," + r->precio);
      ctx.progreso.Avance(++n);
      sigue = Importa(ctx, *r);
    }
    if (!sigue) ctx.informe.Abandonado();
    ctx.progreso.Termina();
  }
  ctx.informe.Termina();
  return ctx.informe.Estado();
}

}  // namespace orba::comercial
