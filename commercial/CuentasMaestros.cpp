/*
 * Converts master-file records (salespeople, contacts, and client or supplier accounts) into
 * target rows and writes each account's new code to the new-codes stream. Convierte checks the
 * record's type, wraps the body in Campos, which decodes fields only when asked, and dispatches to
 * Vendedor, Contacto or Cuenta; each builds a Fila and hands it to an EscritorFilas, which
 * prepares its writer from the first row it is given. For accounts, CodigoCuenta derives the code
 * from a short numeric legacy code, a previous run's code or the index's next free code, and
 * Conflicto refuses a code already given to another record this run. indice_ and dadas_ grow only
 * as account rows are written, and Existe caches lookups of the code tables.
 */
#include "commercial/CuentasMaestros.h"

#include <array>
#include <bitset>
#include <ostream>

#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

// Record layout of AR_maes.sec, each field named once; "as is" fields are kept untrimmed,
// cleaned fields pass through the text clean-up.
constexpr legacy::Campo kLayout[] = {
    {1, 6, "codigo", Conv::Crudo},
    {7, 40, "nombre", Conv::TextoDOS},
    {47, 30, "calle", Conv::TextoDOS},
    {77, 20, "localidad", Conv::TextoDOS},
    {97, 4, "postal", Conv::Crudo},
    {101, 2, "provincia", Conv::Crudo},
    {103, 30, "telefono", Conv::TextoDOS},
    {133, 15, "documento", Conv::Crudo},
    {148, 2, "iva", Conv::Crudo},
    {152, 2, "tipo documento", Conv::Crudo},
    {158, 3, "clase", Conv::Crudo},
    {161, 1, "retencion", Conv::Crudo},
    {174, 10, "limite", Conv::Crudo},
    {194, 1, "baja", Conv::Crudo},
    {195, 2, "tipo", Conv::Crudo},
    {198, 30, "contacto", Conv::TextoDOS},
    {228, 6, "vendedor", Conv::Crudo},
    {266, 12, "inscripcion ib", Conv::Crudo},
    {272, 6, "principal", Conv::TextoDOS},
    {332, 8, "comision venta", Conv::Crudo},
    {340, 8, "comision cobranza", Conv::Crudo},
    {354, 4, "motivo", Conv::Crudo},
    {359, 300, "observaciones", Conv::TextoDOS},
    {706, 8, "calle fiscal", Conv::Crudo},
};

// A field by its name in the layout, found when the program is compiled.
struct CampoMaestro {
  // Index into kLayout; the layout's size stands for "not found" while searching.
  size_t i;
  // Runs only at compile time, so the throw turns a misspelt field name into a compile error; if a
  // name appeared twice, the last match would win.
  consteval CampoMaestro(const char* nombre) : i(std::size(kLayout)) {
    for (size_t k = 0; k < std::size(kLayout); ++k)
      if (std::string_view(kLayout[k].columna) == nombre) i = k;
    if (i == std::size(kLayout)) throw "campo fuera del formato";
  }
};

// Observations are written at most 200 characters long, though the field is 300 wide.
constexpr size_t kLargoObservaciones = 200;

std::string T(std::string_view s) { return U::Trim(s); }
std::string Ancho4(std::string_view s) { return U::FormatoCodigo(s, 4); }  // trims itself
double Numero(std::string_view s) { return U::ValorInicial(U::Recortada(s)); }
// Identity of a legacy record, e.g. "CL 123": the value in dadas_ and the name in conflict
// messages.
std::string Identidad(std::string_view tipo, std::string_view codigo) {
  return std::string(tipo) + " " + T(codigo);
}

// The first `n` characters of UTF-8 text.
std::string Primeros(const std::string& s, size_t n) {
  // Counts characters, not bytes: each step passes one lead byte and its 10xxxxxx continuation
  // bytes, so "ñab" with n = 2 gives "ña" (3 bytes).
  size_t i = 0;
  for (size_t k = 0; i < s.size() && k < n; ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

}  // namespace

// The fields of one record, each decoded the first time it is asked for: a pass decodes only
// the fields it writes.
class EscritorMaestros::Campos {
 public:
  explicit Campos(std::string_view cuerpo) : cuerpo_(cuerpo) {}
  const std::string& operator[](CampoMaestro k) const {
    // hecho_ marks the decoded slots; the mutable members let const reads fill the cache.
    if (!hecho_[k.i]) {
      v_[k.i] = legacy::ConvierteTexto(cuerpo_, kLayout[k.i]);
      hecho_[k.i] = true;
    }
    return v_[k.i];
  }
  // The field's text trimmed (the cleaned fields are already).
  const std::string& Recortado(CampoMaestro k) const {
    // Cleaned fields come out of ConvierteTexto already trimmed, so their decoded text serves both
    // forms.
    if (kLayout[k.i].conv != Conv::Crudo) return (*this)[k];
    if (!recortado_[k.i]) {
      // Raw fields are decoded a second time with trimming into r_, so v_ keeps the untrimmed text
      // that operator[] returns.
      r_[k.i] = legacy::DecodificaTexto(
          legacy::Corta(cuerpo_, kLayout[k.i].pos, kLayout[k.i].largo), false, true);
      recortado_[k.i] = true;
    }
    return r_[k.i];
  }

 private:
  std::string_view cuerpo_;
  mutable std::array<std::string, std::size(kLayout)> v_, r_;
  mutable std::bitset<std::size(kLayout)> hecho_, recortado_;
};

std::string TipoMaestro(std::string_view cuerpo) {
  // Upper-cased so the comparison in Convierte ignores the case of the type field.
  return U::Mayusculas(legacy::ConvierteTexto(cuerpo, kLayout[CampoMaestro("tipo").i]));
}

std::vector<std::string> AvisosTablasVacias(DB_Dll& db) {
  std::vector<std::string> avisos;
  if (TablaVacia(db, "TA_ESTADOS"))
    avisos.emplace_back("TA_ESTADOS está vacía: la provincia de cada cuenta queda en NULL");
  if (TablaVacia(db, "TA_CONDIVA"))
    avisos.emplace_back("TA_CONDIVA está vacía: la condición de IVA de cada cuenta queda en NULL");
  return avisos;
}

// No statement is prepared here; the columns are not known until the first row.
EscritorFilas::EscritorFilas(DB_Dll& db, std::string tabla, std::string clave)
    : db_(db), tabla_(std::move(tabla)), clave_(std::move(clave)) {}

std::optional<ErrorDB> EscritorFilas::Escribe(const Valor& clave, Fila fila) {
  // The column list comes from the first row only; later rows supply just their values in order,
  // so every Fila for this table must list the same columns in the same order.
  if (!escritor_) {
    std::vector<std::string> columnas;
    for (const auto& [columna, valor] : fila) columnas.emplace_back(columna);
    escritor_.emplace(db_, tabla_, std::vector<std::string>{clave_}, columnas);
  }
  valores_.clear();
  for (auto& [columna, valor] : fila) valores_.push_back(std::move(valor));
  // The table has a single key column, so the key goes as a one-element span.
  return escritor_->Escribe(std::span<const Valor>(&clave, 1), valores_);
}

EscritorMaestros::EscritorMaestros(DB_Dll& db, IndiceCuentas indice,
                                   const OpcionesMaestros& opciones, NuevosCodigos anteriores,
                                   std::ostream& nuevos)
    : db_(db),
      indice_(std::move(indice)),
      opciones_(opciones),
      anteriores_(std::move(anteriores)),
      nuevos_(nuevos),
      vendedores_(db, "V_TA_VENDEDORES", "IdVendedor"),
      contactos_(db, "MA_CONTACTOS", "Nombre_y_Apellido"),
      cuentas_(db, "MA_CUENTAS", "Codigo"),
      adicionales_(db, "MA_CUENTASADIC", "Codigo") {}

void EscritorMaestros::Convierte(std::string_view cuerpo, std::string_view tipo, Desenlace& d) {
  // Records of other types are left out, so each pass converts a single type.
  if (TipoMaestro(cuerpo) != tipo) {
    d.Omite("otro tipo de registro");
    return;
  }
  Campos c(cuerpo);
  // VE and PE records keep the trimmed legacy code as written; Cuenta replaces it with the account
  // code, or with nothing on a conflict.
  std::optional<std::string> escrito = c.Recortado("codigo");
  if (tipo == "VE")
    Vendedor(c, d);
  else if (tipo == "PE")
    Contacto(c, d);
  else
    escrito = Cuenta(c, tipo, d);
  // No line for a blank legacy code or a conflict; Cuenta returns its code even when a row write
  // failed, so that case still writes a line.
  if (escrito && !c.Recortado("codigo").empty())
    nuevos_ << plataforma::HaciaLegado(LineaNuevoCodigo(tipo, c["codigo"], *escrito)) << "\r\n";
  // Marked done only when no step rejected it.
  if (!d.Rechazado()) d.Hecho();
}

void EscritorMaestros::Vendedor(const Campos& c, Desenlace& d) {
  Fila fila = {{"Nombre", Valor(c["nombre"])},
               {"Domicilio", Valor(c["calle"])},
               {"Localidad", Valor(c["localidad"])},
               {"IdProvincia", Valor(Ancho4(c["provincia"]))},
               {"CodigoPostal", Valor(c.Recortado("postal"))},
               {"IdTipoDocumento", Valor(Ancho4(c["tipo documento"]))},
               {"NumeroDocumento", Valor(c.Recortado("documento"))},
               {"IdCondIva", Valor(Ancho4(c["iva"]))},
               {"Telefono", Valor(c["telefono"])},
               {"Porc_Venta", Valor(Numero(c["comision venta"]))},
               {"Porc_Cobranza", Valor(Numero(c["comision cobranza"]))}};
  // Salespeople are keyed by their code at width 4.
  if (auto e = vendedores_.Escribe(Valor(Ancho4(c["codigo"])), std::move(fila)))
    Falla(*e, c, c.Recortado("codigo"), d);
}

void EscritorMaestros::Contacto(const Campos& c, Desenlace& d) {
  Fila fila = {{"Domicilio", Valor(c["calle"])},
               {"Localidad", Valor(c["localidad"])},
               {"Provincia", Valor(Ancho4(c["provincia"]))},
               {"C_Postal", Valor(c.Recortado("postal"))},
               {"Telefono", Valor(c["telefono"])},
               {"Observaciones", Valor(c["observaciones"])}};
  // Contacts are keyed by their name, so two records with the same name share a key.
  if (auto e = contactos_.Escribe(Valor(c["nombre"]), std::move(fila)))
    Falla(*e, c, c.Recortado("codigo"), d);
}

std::string EscritorMaestros::Titulo(std::string_view tipo) const {
  // Any type other than CL takes the supplier title.
  return T(tipo == "CL" ? opciones_.tituloCliente : opciones_.tituloProveedor);
}

std::string EscritorMaestros::Nuevo(std::string_view tipo, std::string_view codigoLegado,
                                    const std::string& titulo) const {
  // A previous run's code is reused only when it is not blank, begins with the title (case
  // ignored), is in the index and has not been given this run; otherwise the index yields a new
  // code under the title.
  std::string anterior = anteriores_.Busca(tipo, codigoLegado);
  bool libre = !anterior.empty() && U::Mayusculas(anterior).starts_with(U::Mayusculas(titulo)) &&
               indice_.Contiene(anterior) && !dadas_.contains(U::Mayusculas(anterior));
  return libre ? anterior : indice_.NuevoCodigo(titulo);
}

std::string EscritorMaestros::Conflicto(std::string_view tipo, std::string_view codigoLegado,
                                        const std::string& codigo, bool escaneado) const {
  auto dada = dadas_.find(U::Mayusculas(codigo));
  // The same code already given this run to a different identity is a conflict; the same identity
  // getting it again is not.
  if (dada != dadas_.end() && dada->second != Identidad(tipo, codigoLegado))
    return "el código de cuenta " + codigo + " ya se dio en esta corrida a " + dada->second;
  bool anterior = anteriores_.Busca(tipo, codigoLegado) == codigo;
  // For a code taken from the index, the index already holding it, when it is not the record's
  // previous code, is reported as no free code left under the title.
  if (escaneado && !anterior && indice_.Contiene(codigo))
    return "no queda un código de cuenta libre bajo el título " + Titulo(tipo);
  return {};
}

EscritorMaestros::Codigos EscritorMaestros::CodigoCuenta(std::string_view tipo,
                                                         std::string_view codigoLegado,
                                                         std::string_view principal) const {
  std::string titulo = Titulo(tipo);
  double valor = U::ValorInicial(codigoLegado);
  // Nonzero numeric value and at most 4 trimmed characters: "12" builds the code from the title
  // and the number; "ABC" (value 0) and "12345" (too long) take the index path.
  bool numerico = valor != 0 && T(codigoLegado).size() <= 4;
  Codigos r;
  r.codigo = numerico ? titulo + FormatoCuatroDigitos(valor) : Nuevo(tipo, codigoLegado, titulo);
  bool escaneado = !numerico;
  // A client with a main account gets the derived code as its main account and a code from the
  // index for itself.
  if (tipo == "CL" && !T(principal).empty()) {
    r.principal = r.codigo;
    r.codigo = Nuevo(tipo, codigoLegado, titulo);
    escaneado = true;
  }
  r.conflicto = Conflicto(tipo, codigoLegado, r.codigo, escaneado);
  return r;
}

// The same derivation without this run's state; ocupado says the index already held the last code
// it produced.
CodigosCuenta CodigoCuenta(const IndiceCuentas& indice, std::string_view titulo,
                           std::string_view tipo, std::string_view codigoLegado,
                           std::string_view principal) {
  std::string t = T(titulo);
  double valor = U::ValorInicial(codigoLegado);
  CodigosCuenta r;
  auto nuevo = [&] {
    std::string codigo = indice.NuevoCodigo(t);
    r.ocupado = indice.Contiene(codigo);
    return codigo;
  };
  if (valor != 0 && T(codigoLegado).size() <= 4)
    r.codigo = t + FormatoCuatroDigitos(valor);
  else
    r.codigo = nuevo();
  if (tipo == "CL" && !T(principal).empty()) {
    r.principal = r.codigo;
    r.codigo = nuevo();
  }
  return r;
}

std::optional<std::string> EscritorMaestros::Cuenta(const Campos& c, std::string_view tipo,
                                                    Desenlace& d) {
  Codigos k = CodigoCuenta(tipo, c["codigo"], c["principal"]);
  // A conflict rejects the record before any row is written, and returns nothing so no new-code
  // line follows.
  if (!k.conflicto.empty()) {
    ErrorEjecucion e;
    e.numero = kErrGeneral;
    e.descripcion = k.conflicto;
    e.origen = "ImportaMaestros";
    Falla(e, c, k.codigo, d);
    return std::nullopt;
  }
  bool proveedor = tipo == "PR";
  Fila cuenta = {{"dv", Valor(0)},
                 {"descripcion", Valor(c["nombre"])},
                 {"titulo", Valor(false)},
                 {"Libro_iva_compras", Valor(proveedor)},
                 {"Libro_iva_ventas", Valor(!proveedor)},
                 {"TipoVista", Valor(std::string(tipo))},
                 {"CuentaPrincipal", Valor(k.principal)},
                 {"Dada_de_baja", c["baja"] == "1" ? std::optional(Valor(true)) : std::nullopt}};
  if (auto e = cuentas_.Escribe(Valor(k.codigo), std::move(cuenta))) {
    Falla(*e, c, k.codigo, d);
  } else {
    // The index and dadas_ record a code only after its row is written, so a code whose write
    // failed can be given again.
    indice_.Agrega(k.codigo);
    dadas_[U::Mayusculas(k.codigo)] = Identidad(tipo, c["codigo"]);
  }
  // The additional row is written under the same code even when the account row failed.
  if (auto e = adicionales_.Escribe(Valor(k.codigo), Adicionales(c))) Falla(*e, c, k.codigo, d);
  return k.codigo;
}

Fila EscritorMaestros::Adicionales(const Campos& c) {
  Valor provincia = CodigoONulo(c["provincia"]);
  // A province not in TA_ESTADOS at width 4 becomes NULL instead of being written.
  if (!provincia.EsNulo() && !Existe("TA_ESTADOS", Ancho4(c["provincia"]))) provincia = Valor();
  Valor iva = CodigoONulo(c["iva"]);
  // The code is kept when either its text as read or its width-4 form is in TA_CONDIVA; the value
  // written is the width-4 form.
  if (!Existe("TA_CONDIVA", c["iva"]) && !Existe("TA_CONDIVA", Ancho4(c["iva"]))) iva = Valor();
  // A blank motive becomes "1" and fills both the purchase and the sales motive.
  std::string motivo = c.Recortado("motivo").empty() ? "1" : c["motivo"];
  return {{"Contacto", Valor(c["contacto"])},
          {"CALLE", Valor(c["calle"])},
          {"Localidad", Valor(c["localidad"])},
          {"CPOSTAL", Valor(c.Recortado("postal"))},
          {"Provincia", provincia},
          {"Telefono", Valor(c["telefono"])},
          {"NUMERO_DOCUMENTO", Valor(c.Recortado("documento"))},
          {"Iva", iva},
          {"Documento_Tipo", CodigoONulo(c["tipo documento"])},
          {"Limite_Credito", Valor(Numero(c["limite"]))},
          {"idcond_cpra_Vta", Valor(Ancho4("1"))},
          {"Observaciones", Valor(Primeros(c["observaciones"], kLargoObservaciones))},
          {"IdVendedor", CodigoONulo(c["vendedor"])},
          {"Clase", Valor(std::string(Numero(c["clase"]) != 0 ? "1" : "0"))},
          {"pais", Valor(Ancho4("1"))},
          {"RETIBR_NROINS", Valor(c.Recortado("inscripcion ib"))},
          {"RETIBR_IdRetencion", CodigoONulo(c["retencion"])},
          {"IdMotivoCpra", CodigoONulo(motivo)},
          {"IdMotivoVta", CodigoONulo(motivo)},
          {"Calle_Fis", Valor(c.Recortado("calle fiscal"))}};
}

void EscritorMaestros::Falla(const ErrorEjecucion& e, const Campos& c, std::string_view escrito,
                             Desenlace& d) {
  // The report line holds the record type, the legacy code, the code it was written under and the
  // reason.
  d.Rechaza(e, {c.Recortado("tipo"), c.Recortado("codigo"), escrito, e.descripcion});
}

bool EscritorMaestros::Existe(const std::string& tabla, const std::string& valor) {
  // Found and not-found results are both cached under "table|value", so each distinct value is
  // queried once per run.
  std::string clave = tabla + "|" + valor;
  auto it = existentes_.find(clave);
  if (it != existentes_.end()) return it->second;
  bool hay = db_.ExisteEnTabla(tabla, valor, "codigo");
  existentes_.emplace(clave, hay);
  return hay;
}

}  // namespace orba::comercial
