#include "commercial/CuentasMaestros.h"

#include <ostream>
#include <vector>

#include "commercial/NuevosCodigos.h"
#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

enum Indice {
  kCodigo,
  kNombre,
  kCalle,
  kLocalidad,
  kPostal,
  kProvincia,
  kTelefono,
  kDocumento,
  kIva,
  kTipoDoc,
  kClase,
  kRetencion,
  kLimite,
  kBaja,
  kTipo,
  kContacto,
  kVendedor,
  kNroIB,
  kPrincipal,
  kComVenta,
  kComCobranza,
  kMotivo,
  kObservaciones,
  kCalleFiscal,
};

// Record layout of AR_maes.sec; "as is" fields are kept untrimmed, cleaned fields pass
// through the text clean-up.
constexpr legacy::Campo kLayout[] = {
    {1, 6, "codigo legado", Conv::Crudo},
    {7, 40, "nombre", Conv::TextoDOS},
    {47, 30, "calle", Conv::TextoDOS},
    {77, 20, "localidad", Conv::TextoDOS},
    {97, 4, "codigo postal", Conv::Crudo},
    {101, 2, "provincia", Conv::Crudo},
    {103, 30, "telefono", Conv::TextoDOS},
    {133, 15, "documento", Conv::Crudo},
    {148, 2, "condicion iva", Conv::Crudo},
    {152, 2, "tipo documento", Conv::Crudo},
    {158, 3, "clase", Conv::Crudo},
    {161, 1, "retencion ib", Conv::Crudo},
    {174, 10, "limite credito", Conv::Crudo},
    {194, 1, "dado de baja", Conv::Crudo},
    {195, 2, "tipo registro", Conv::Crudo},
    {198, 30, "contacto", Conv::TextoDOS},
    {228, 6, "vendedor", Conv::Crudo},
    {266, 12, "inscripcion ib", Conv::Crudo},
    {272, 6, "cuenta principal", Conv::TextoDOS},
    {332, 8, "comision venta", Conv::Crudo},
    {340, 8, "comision cobranza", Conv::Crudo},
    {354, 4, "motivo", Conv::Crudo},
    {359, 300, "observaciones", Conv::TextoDOS},
    {706, 8, "calle fiscal", Conv::Crudo},
};

constexpr size_t kLargoObservaciones = 200;

std::string T(std::string_view s) { return U::Trim(s); }
std::string Ancho4(std::string_view s) { return U::FormatoCodigo(T(s), 4); }
double Numero(std::string_view s) { return U::ValorInicial(T(s)); }

// The first `n` characters of UTF-8 text.
std::string Primeros(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; i < s.size() && k < n; ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

std::vector<std::string> Nombres(std::initializer_list<const char*> l) {
  return std::vector<std::string>(l.begin(), l.end());
}

}  // namespace

struct EscritorMaestros::Campos {
  std::vector<std::string> v;
  const std::string& operator[](Indice i) const { return v[i]; }
};

EscritorMaestros::EscritorMaestros(DB_Dll& db, IndiceCuentas indice,
                                   const OpcionesMaestros& opciones, std::ostream& nuevos)
    : db_(db),
      indice_(std::move(indice)),
      opciones_(opciones),
      nuevos_(nuevos),
      vendedores_(db, "V_TA_VENDEDORES", {"IdVendedor"},
                  Nombres({"Nombre", "Domicilio", "Localidad", "IdProvincia", "CodigoPostal",
                           "IdTipoDocumento", "NumeroDocumento", "IdCondIva", "Telefono",
                           "Porc_Venta", "Porc_Cobranza"})),
      contactos_(db, "MA_CONTACTOS", {"Nombre_y_Apellido"},
                 Nombres({"Domicilio", "Localidad", "Provincia", "C_Postal", "Telefono",
                          "Observaciones"})),
      cuentas_(db, "MA_CUENTAS", {"Codigo"},
               Nombres({"dv", "descripcion", "titulo", "Libro_iva_compras", "Libro_iva_ventas",
                        "TipoVista", "CuentaPrincipal", "Dada_de_baja"})),
      adicionales_(db, "MA_CUENTASADIC", {"Codigo"},
                   Nombres({"Contacto",
                            "CALLE",
                            "Localidad",
                            "CPOSTAL",
                            "Provincia",
                            "Telefono",
                            "NUMERO_DOCUMENTO",
                            "Iva",
                            "Documento_Tipo",
                            "Limite_Credito",
                            "idcond_cpra_Vta",
                            "Observaciones",
                            "IdVendedor",
                            "Clase",
                            "pais",
                            "RETIBR_NROINS",
                            "RETIBR_IdRetencion",
                            "IdMotivoCpra",
                            "IdMotivoVta",
                            "Calle_Fis"})) {}

void EscritorMaestros::Convierte(std::string_view cuerpo, std::string_view tipo, Desenlace& d) {
  if (U::Mayusculas(legacy::ConvierteTexto(cuerpo, kLayout[kTipo])) != tipo) {
    d.Omite("otro tipo de registro");
    return;
  }
  Campos c;
  c.v.reserve(std::size(kLayout));
  for (const auto& campo : kLayout) c.v.push_back(legacy::ConvierteTexto(cuerpo, campo));
  std::optional<std::string> escrito = T(c[kCodigo]);
  if (tipo == "VE")
    Vendedor(c, d);
  else if (tipo == "PE")
    Contacto(c, d);
  else
    escrito = Cuenta(c, tipo, d);
  if (escrito && !T(c[kCodigo]).empty())
    nuevos_ << plataforma::HaciaLegado(LineaNuevoCodigo(tipo, c[kCodigo], *escrito)) << "\r\n";
  if (!d.Rechazado()) d.Hecho();
}

void EscritorMaestros::Vendedor(const Campos& c, Desenlace& d) {
  std::vector<Valor> clave = {Valor(Ancho4(c[kCodigo]))};
  std::vector<std::optional<Valor>> v = {Valor(c[kNombre]),
                                         Valor(c[kCalle]),
                                         Valor(c[kLocalidad]),
                                         Valor(Ancho4(c[kProvincia])),
                                         Valor(T(c[kPostal])),
                                         Valor(Ancho4(c[kTipoDoc])),
                                         Valor(T(c[kDocumento])),
                                         Valor(Ancho4(c[kIva])),
                                         Valor(c[kTelefono]),
                                         Valor(Numero(c[kComVenta])),
                                         Valor(Numero(c[kComCobranza]))};
  if (auto e = vendedores_.Escribe(clave, v)) Falla(*e, c, T(c[kCodigo]), d);
}

void EscritorMaestros::Contacto(const Campos& c, Desenlace& d) {
  std::vector<Valor> clave = {Valor(c[kNombre])};
  std::vector<std::optional<Valor>> v = {
      Valor(c[kCalle]),     Valor(c[kLocalidad]), Valor(Ancho4(c[kProvincia])),
      Valor(T(c[kPostal])), Valor(c[kTelefono]),  Valor(c[kObservaciones])};
  if (auto e = contactos_.Escribe(clave, v)) Falla(*e, c, T(c[kCodigo]), d);
}

EscritorMaestros::Codigos EscritorMaestros::CodigoCuenta(std::string_view tipo,
                                                         std::string_view codigoLegado,
                                                         std::string_view principal) const {
  std::string titulo = T(tipo == "CL" ? opciones_.tituloCliente : opciones_.tituloProveedor);
  double valor = U::ValorInicial(codigoLegado);
  Codigos r;
  auto nuevo = [&] {
    std::string codigo = indice_.NuevoCodigo(titulo);
    r.ocupado = indice_.Contiene(codigo);
    return codigo;
  };
  if (valor != 0 && T(codigoLegado).size() <= 4)
    r.codigo = titulo + FormatoCuatroDigitos(valor);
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
  Codigos k = CodigoCuenta(tipo, c[kCodigo], c[kPrincipal]);
  if (k.ocupado) {
    ErrorEjecucion e;
    e.numero = kErrGeneral;
    e.descripcion = "no queda un código de cuenta libre bajo el título " +
                    T(tipo == "CL" ? opciones_.tituloCliente : opciones_.tituloProveedor);
    e.origen = "ImportaMaestros";
    Falla(e, c, k.codigo, d);
    return std::nullopt;
  }
  bool proveedor = tipo == "PR";
  std::vector<Valor> clave = {Valor(k.codigo)};
  std::vector<std::optional<Valor>> cuenta = {
      Valor(0),          Valor(c[kNombre]),        Valor(false),       Valor(proveedor),
      Valor(!proveedor), Valor(std::string(tipo)), Valor(k.principal), std::nullopt};
  if (c[kBaja] == "1") cuenta[7] = Valor(true);
  if (auto e = cuentas_.Escribe(clave, cuenta))
    Falla(*e, c, k.codigo, d);
  else
    indice_.Agrega(k.codigo);

  std::string prov = Ancho4(c[kProvincia]);
  Valor provincia = CodigoONulo(c[kProvincia]);
  if (!provincia.EsNulo() && !Existe("TA_ESTADOS", prov)) provincia = Valor();
  Valor iva = CodigoONulo(c[kIva]);
  if (!Existe("TA_CONDIVA", c[kIva]) && !Existe("TA_CONDIVA", Ancho4(c[kIva]))) iva = Valor();
  std::string motivo = T(c[kMotivo]).empty() ? "1" : c[kMotivo];
  Valor vendedor = CodigoONulo(c[kVendedor]);
  std::vector<std::optional<Valor>> adic = {Valor(c[kContacto]),
                                            Valor(c[kCalle]),
                                            Valor(c[kLocalidad]),
                                            Valor(T(c[kPostal])),
                                            provincia,
                                            Valor(c[kTelefono]),
                                            Valor(T(c[kDocumento])),
                                            iva,
                                            CodigoONulo(c[kTipoDoc]),
                                            Valor(Numero(c[kLimite])),
                                            Valor(Ancho4("1")),
                                            Valor(Primeros(c[kObservaciones], kLargoObservaciones)),
                                            vendedor,
                                            Valor(std::string(Numero(c[kClase]) != 0 ? "1" : "0")),
                                            Valor(Ancho4("1")),
                                            Valor(T(c[kNroIB])),
                                            CodigoONulo(c[kRetencion]),
                                            CodigoONulo(motivo),
                                            CodigoONulo(motivo),
                                            Valor(T(c[kCalleFiscal]))};
  if (auto e = adicionales_.Escribe(clave, adic)) Falla(*e, c, k.codigo, d);
  return k.codigo;
}

void EscritorMaestros::Falla(const ErrorEjecucion& e, const Campos& c, std::string_view escrito,
                             Desenlace& d) {
  d.Rechaza(e, {T(c[kTipo]), T(c[kCodigo]), escrito, e.descripcion});
}

bool EscritorMaestros::Existe(const std::string& tabla, const std::string& valor) {
  std::string clave = tabla + "|" + valor;
  auto it = existentes_.find(clave);
  if (it != existentes_.end()) return it->second;
  bool hay = db_.ExisteEnTabla(tabla, valor, "codigo");
  existentes_.emplace(clave, hay);
  return hay;
}

}  // namespace orba::comercial
