// The per-file window's "Iniciar Maestros": suppliers, then clients, from the masters file at
// the path typed, as the wizard writes them but for the differences of this window: deactivated
// accounts are not imported, a six-character code is first reduced to four, texts are only
// trimmed, MA_CUENTASADIC gets a reduced set of columns, and an error goes to the window's own
// Abort/Retry/Ignore box. No NEWCOD.TXT and no error file are written.
#include <map>
#include <optional>
#include <vector>

#include "commercial/Comun.h"
#include "commercial/CuentasMaestros.h"
#include "commercial/Importa.h"
#include "commercial/PorArchivo.h"
#include "db/DB_Dll.h"
#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

// Serves as the report name of each pass, as the source's routine and as the origin of the error
// that SinCodigoLibre builds.
constexpr const char* kRutina = "CmdMaestros_Click";

// Positions of kLayout, in the same order: v[kX] is the text of field kX, so a field added to
// kLayout needs its name here at the same place.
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
  kLimite,
  kBaja,
  kTipo,
  kContacto,
  kVendedor,
  kPrincipal,
  kMotivo,
  kObservaciones,
};

// The masters file after its four dropped characters; texts trimmed only.
constexpr legacy::Campo kLayout[] = {
    {1, 6, "codigo legado", Conv::Crudo},
    {7, 40, "descripcion", Conv::Texto},
    {47, 30, "CALLE", Conv::Texto},
    {77, 20, "Localidad", Conv::Texto},
    {97, 4, "CPOSTAL", Conv::Crudo},
    {101, 2, "Provincia", Conv::Crudo},
    {103, 30, "Telefono", Conv::Texto},
    {133, 15, "NUMERO_DOCUMENTO", Conv::Crudo},
    {148, 2, "Iva", Conv::Crudo},
    {152, 2, "Documento_Tipo", Conv::Crudo},
    {158, 3, "Clase", Conv::Crudo},
    {174, 10, "Limite_Credito", Conv::Crudo},
    {194, 1, "dado de baja", Conv::Crudo},
    {195, 2, "TipoVista", Conv::Crudo},
    {198, 30, "Contacto", Conv::Texto},
    {224, 6, "IdVendedor", Conv::Crudo},
    {272, 6, "CuentaPrincipal", Conv::Texto},
    {354, 4, "IdMotivoCpra", Conv::Crudo},
    {359, 300, "Observaciones", Conv::Texto},
};

}  // namespace

// Only a code that is six characters after trimming is reduced, to its first character plus its
// last three: " A12345 " gives "A" + "345" = "A345". Any other length comes back as given,
// untrimmed.
std::string CodigoReducido(std::string_view codigo) {
  std::string t = U::Trim(codigo);
  return t.size() == 6 ? t.substr(0, 1) + t.substr(3, 3) : std::string(codigo);
}

namespace {

// Both passes share indice_, loaded from MA_CUENTAS once per click, so codes given to suppliers
// are already taken when clients get theirs; existentes_ caches the lookups of the code tables for
// the same span.
class MaestrosArchivo {
 public:
  MaestrosArchivo(Contexto& ctx, const ControlesImporta& c)
      : ctx_(ctx),
        c_(c),
        indice_(CargaIndice(ctx.db)),
        cuentas_(ctx.db, "MA_CUENTAS", {"Codigo"},
                 std::vector<std::string>({"dv", "descripcion", "titulo", "Libro_iva_compras",
                                           "Libro_iva_ventas", "TipoVista", "CuentaPrincipal"})),
        adicionales_(
            ctx.db, "MA_CUENTASADIC", {"Codigo"},
            std::vector<std::string>({"Contacto", "CALLE", "Localidad", "CPOSTAL", "Provincia",
                                      "Telefono", "NUMERO_DOCUMENTO", "Iva", "Documento_Tipo",
                                      "Limite_Credito", "idcond_cpra_Vta", "Observaciones",
                                      "IdVendedor", "Clase", "IdMotivoCpra"})) {}

  // One pass for `tipo`; false when the operator aborted.
  bool Pasada(std::string_view tipo) {
    // The 4 matches the four characters that kLayout's positions leave out.
    conversion::Fuente f = conversion::SinPrefijo(kRutina, "", 4);
    f.informe = std::string(kRutina) + " (" + std::string(tipo) + ")";
    // Passes on ConvierteRuta's answer, which CmdMaestros_Click uses to skip the client pass after
    // an abort.
    return ConvierteRuta(ctx_, c_.TxtMaestros, f, "",
                         [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
                           Convierte(cuerpo, tipo, r);
                         });
  }

 private:
  using Campos = std::vector<std::string>;

  // Every record of the file reaches each pass. The steps run in a fixed order: type filter,
  // deactivation filter, code choice, then the MA_CUENTAS row, and the MA_CUENTASADIC row only
  // when that first write went through.
  void Convierte(std::string_view cuerpo, std::string_view tipo, conversion::RegistroEnCurso& r) {
    Campos v;
    for (const auto& campo : kLayout) v.push_back(legacy::ConvierteTexto(cuerpo, campo));
    // Trimmed and upper-cased, so "cl" in the file still counts for the "CL" pass.
    if (U::Mayusculas(U::Trim(v[kTipo])) != tipo) return r.Omite("otro tipo de registro");
    // Only the exact text "1" marks a deactivated account; any other value is imported.
    if (v[kBaja] == "1") return r.Omite("cuenta dada de baja: no se importa");
    std::string titulo = tipo == "CL" ? c_.TxtTituloCliente : c_.TxtTituloProveedor;
    CodigosCuenta k =
        CodigoCuenta(indice_, titulo, tipo, CodigoReducido(v[kCodigo]), v[kPrincipal]);
    // Key and name are set before the rejection, so a record without a free code is still reported
    // under the code it was given.
    r.Clave(k.codigo);
    r.Nombre(v[kNombre]);
    if (k.ocupado) return r.Rechaza(SinCodigoLibre(titulo));
    auto dialogo = [&](const ErrorEjecucion& e) { return Dialogo(cuerpo, e); };
    std::vector<Valor> clave = {Valor(k.codigo)};
    auto cuenta = FilaCuenta(v, tipo, k);
    if (!r.Escribe(
            [&]() -> std::optional<ErrorEjecucion> { return cuentas_.Escribe(clave, cuenta); },
            dialogo))
      return;
    // The index gains a code only once its account row is written, so it keeps matching MA_CUENTAS
    // for the records that follow.
    indice_.Agrega(k.codigo);
    auto adic = FilaAdicional(v, tipo);
    r.Escribe([&]() -> std::optional<ErrorEjecucion> { return adicionales_.Escribe(clave, adic); },
              dialogo);
  }

  // Values in the order of the cuentas_ columns: dv 0, the name, titulo false, then the purchase
  // book flag for suppliers and the sales book flag for clients, the type as TipoVista and the
  // principal account that CodigoCuenta returned.
  std::vector<std::optional<Valor>> FilaCuenta(const Campos& v, std::string_view tipo,
                                               const CodigosCuenta& k) {
    bool proveedor = tipo == "PR";
    return {Valor(0),          Valor(v[kNombre]),        Valor(false),      Valor(proveedor),
            Valor(!proveedor), Valor(std::string(tipo)), Valor(k.principal)};
  }

  // Values in the order of the fifteen adicionales_ columns; idcond_cpra_Vta is always "1"
  // formatted to four places, and IdMotivoCpra carries a value only for suppliers.
  std::vector<std::optional<Valor>> FilaAdicional(const Campos& v, std::string_view tipo) {
    Valor provincia = CodigoONulo(v[kProvincia]);
    // A province code is kept only when TA_ESTADOS holds it in its formatted form; otherwise the
    // column gets null.
    if (!provincia.EsNulo() && !Existe("TA_ESTADOS", U::FormatoCodigo(U::Trim(v[kProvincia]))))
      provincia = Valor();
    Valor iva = CodigoONulo(v[kIva]);
    // The IVA condition is kept when TA_CONDIVA holds it either as read or formatted; when neither
    // is found it becomes null.
    if (!Existe("TA_CONDIVA", v[kIva]) && !Existe("TA_CONDIVA", U::FormatoCodigo(U::Trim(v[kIva]))))
      iva = Valor();
    std::string clase = U::Trim(v[kClase]);
    std::optional<Valor> motivo;
    if (tipo == "PR") motivo = CodigoONulo(v[kMotivo]);
    return {Valor(v[kContacto]),
            Valor(v[kCalle]),
            Valor(v[kLocalidad]),
            Valor(U::Trim(v[kPostal])),
            provincia,
            Valor(v[kTelefono]),
            Valor(U::Trim(v[kDocumento])),
            iva,
            CodigoONulo(v[kTipoDoc]),
            Valor(U::ValorInicial(U::Trim(v[kLimite]))),
            Valor(U::FormatoCodigo("1", 4)),
            Valor(v[kObservaciones]),
            CodigoONulo(v[kVendedor]),
            clase.empty() ? Valor() : Valor(clase),
            motivo};
  }

  // The window's own error box: Abort ends the run, Retry repeats, Ignore goes on.
  int Dialogo(std::string_view cuerpo, const ErrorEjecucion& e) {
    // The record text shown starts at a fixed offset of the body and is converted from the legacy
    // code page before trimming.
    std::string registro = U::Trim(plataforma::DesdeLegado(legacy::Corta(cuerpo, 30, 100000)));
    std::string texto = "Error en asignacion de Datos, Registro " + registro +
                        "\n\n  Error: " + e.descripcion + " / " + std::to_string(e.numero);
    // The button pressed goes back to r.Escribe, which decides whether to end, repeat the write or
    // go on.
    return ctx_.operador.Botones(texto, " Atencion!", kEstiloAbortarReintentarIgnorar);
  }

  ErrorEjecucion SinCodigoLibre(const std::string& titulo) const {
    ErrorEjecucion e;
    e.numero = kErrGeneral;
    e.descripcion = "no queda un código de cuenta libre bajo el título " + U::Trim(titulo);
    e.origen = kRutina;
    return e;
  }

  // The key joins table and value, so each distinct code costs one database query per click,
  // whatever the number of records that repeat it.
  bool Existe(const std::string& tabla, const std::string& valor) {
    auto [it, nuevo] = existentes_.try_emplace(tabla + "|" + valor, false);
    if (nuevo) it->second = ctx_.db.ExisteEnTabla(tabla, valor, "codigo");
    return it->second;
  }

  Contexto& ctx_;
  const ControlesImporta& c_;
  IndiceCuentas indice_;
  EscritorPorClave cuentas_, adicionales_;
  std::map<std::string, bool> existentes_;
};

}  // namespace

void CmdMaestros_Click(Contexto& ctx, const ControlesImporta& c) {
  MaestrosArchivo m(ctx, c);
  // Clients are read only when the supplier pass was not aborted; the closing message is shown in
  // every case.
  if (m.Pasada("PR")) m.Pasada("CL");
  Mensaje(ctx, "Proceso Finalizado");
}

}  // namespace orba::comercial
