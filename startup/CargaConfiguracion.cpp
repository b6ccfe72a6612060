// Loading the fixed set of configuration values at the end of start-up.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "db/DB_Dll.h"
#include "startup/Configuracion.h"
#include "startup/IniciaSistema.h"
#include "util/Utilidades.h"

namespace orba {
namespace {

using Utilidades::Mayusculas;
using Utilidades::Trim;
using V = ValoresConfiguracion;

// "SI" values: true only for "SI" in any letter case.
bool Si(const std::string& v) { return Mayusculas(Trim(v)) == "SI"; }
// Not-NO values: false for an empty text or "NO", true for anything else (a missing key too).
bool NoEsNo(const std::string& v) { return !v.empty() && Mayusculas(Trim(v)) != "NO"; }

// Whole number of the numeric converter's value, rounded as the platform does (half to even);
// a value out of range fails, and the key keeps its previous value.
template <typename T>
T Entero(const std::string& v) {
  // nearbyint follows the current rounding mode, by default half to even: "2.5" gives 2 and "3.5"
  // gives 4. "40000" for an int16_t is above 32767, so it throws and Paso keeps the old value.
  double d = std::nearbyint(Utilidades::ValorNumerico(v).ComoDouble());
  if (d < std::numeric_limits<T>::min() || d > std::numeric_limits<T>::max()) {
    throw std::out_of_range("Desbordamiento");
  }
  return static_cast<T>(d);
}

using Fija = std::function<void(V&, const std::string&)>;

// The setter builders bind a field through a pointer to member, so each key in a list names its
// field and its conversion only once.
Fija Texto(std::string V::*m) {
  return [m](V& c, const std::string& v) { c.*m = Trim(v); };
}
Fija BoolSi(bool V::*m) {
  return [m](V& c, const std::string& v) { c.*m = Si(v); };
}
Fija BoolNoEsNo(bool V::*m) {
  return [m](V& c, const std::string& v) { c.*m = NoEsNo(v); };
}
Fija Importe(Moneda V::*m) {
  return [m](V& c, const std::string& v) { c.*m = Utilidades::ValorNumerico(v); };
}

struct Clave {
  const char* nombre;
  Fija fija;
};

// True for a non-zero number or for the text SI or TRUE in any letter case.
bool VerdaderoDe(const Valor& v) {
  std::string t = Mayusculas(Trim(v.Texto()));
  return v.Numero() != 0 || t == "SI" || t == "TRUE";
}

// Single quotes are doubled: O'Hara becomes 'O''Hara'.
std::string Literal(std::string_view texto) {
  return "'" + Utilidades::Reemplaza(texto, "'", "''") + "'";
}

// Business unit of the logged user, from its row of ta_usuarios.
void UnidadDeNegocio(DB_Dll& db, V& c) {
  std::string sql =
      "Select * from ta_usuarios where Nombre = " + Literal(Globales().gUsuarioLogeado);
  Recordset rs;
  db.AbrirRecordset(sql, rs, kForwardOnly, kReadOnly, -1, true);
  if (rs.Abierto() && !rs.Eof()) {
    c.UNegocio = rs.Campo("UNegocio").Texto();
    // VerProforma is read only when UsaFacturaProforma is on, so that key must be loaded before
    // this step.
    if (c.UsaFacturaProforma) c.VerProforma = VerdaderoDe(rs.Campo("VerProforma"));
  }
  // The recordset is closed whether or not a row was found.
  db.CierraRecordset(rs);
}

void Color(int32_t& destino, const std::string& v, int32_t siCero) {
  int32_t color = Entero<int32_t>(v);
  // A stored 0 means "not set" and gets siCero; for example CFondo "0" gives 0xFFFF00.
  destino = color == 0 ? siCero : color;
}

// Every step runs; a failing one leaves its value as it was.
void Paso(const std::function<void()>& paso) {
  // Only std::exception is swallowed; any other exception still propagates.
  try {
    paso();
  } catch (const std::exception&) {
  }
}

}  // namespace

void CargaConfiguracion(DB_Dll& db, const std::string& gPathSistema) {
  V& c = Configuracion();
  // This is set first because LeeConfiguracion builds every statement from gTablaConfiguracion.
  c.gTablaConfiguracion = "ta_configuracion";
  // The auxiliary value is read but thrown away.
  auto lee = [&db](const char* clave) {
    std::string aux;
    return LeeConfiguracion(db, clave, aux);
  };
  auto claves = [&](std::initializer_list<Clave> lista) {
    // Each key runs in its own Paso, so one failing conversion does not stop the rest.
    for (const auto& k : lista) Paso([&] { k.fija(c, lee(k.nombre)); });
  };
  claves({{"MostrarStockenConsultas", BoolSi(&V::MostrarStockenConsultas)},
          {"TituloClientes", Texto(&V::TituloClientes)},
          {"TituloProveedores", Texto(&V::TituloProveedores)}});
  // The path is joined as text, so gPathSistema must already end with a separator.
  c.ArchivoTareas = gPathSistema + "CVDOCTareas.cvl";
  claves({{"EXIGECLAVECONSULTALIKEARTICULOS", BoolSi(&V::EXIGECLAVECONSULTALIKEARTICULOS)},
          {"UsaConsultaLike", BoolSi(&V::UsaConsultaLike)},
          {"CantidadDecimales", [](V& c, const std::string& v) { c.CantidadDecimales = v; }},
          {"UsaMultilesMonedas", BoolSi(&V::UsaMultilesMonedas)},
          {"UsaFacturaProforma", BoolSi(&V::UsaFacturaProforma)},
          {"USACCOSTO", BoolSi(&V::USACCOSTO)},
          {"USA_STK_STOCK_UDKG", BoolSi(&V::USA_STK_STOCK_UDKG)}});
  Paso([&] { UnidadDeNegocio(db, c); });
  // The default business unit is kept exactly as "   1", with its leading blanks.
  if (Trim(c.UNegocio).empty()) c.UNegocio = "   1";
  // An absent key reads as " ": BoolSi gives false, BoolNoEsNo gives true, and Texto gives "".
  claves(
      {{"UNIDADDEMEDIDA_M3", Texto(&V::UNIDADDEMEDIDA_M3)},
       {"UNIDADDEMEDIDA_BL", Texto(&V::UNIDADDEMEDIDA_BL)},
       {"UNIDADDEMEDIDA_KG", Texto(&V::UNIDADDEMEDIDA_KG)},
       {"PERIODO", [](V& c, const std::string& v) { c.PERIODO = Entero<int16_t>(v); }},
       {"VALIDACODIGOBARRA", BoolSi(&V::VALIDACODIGOBARRA)},
       {"CFondo", [](V&, const std::string& v) { Color(Globales().gColorFondo, v, 0xFFFF00); }},
       {"CLetra", [](V&, const std::string& v) { Color(Globales().gColorLetra, v, 0); }},
       {"ModuloOrdenDeTrabajo",
        [](V& c, const std::string& v) { c.ModuloOrdenDeTrabajo = Mayusculas(Trim(v)) != "NO"; }},
       {"V_ModificaCPrecio", BoolNoEsNo(&V::V_ModificaCPrecio)},
       {"C_ModificaCPrecio", BoolNoEsNo(&V::C_ModificaCPrecio)},
       {"MADERERA", BoolNoEsNo(&V::MADERERA)},
       {"MAD_TIRAS", Texto(&V::MAD_TIRAS)},
       {"MAD_P2", Texto(&V::MAD_P2)},
       {"MAD_ML", Texto(&V::MAD_ML)},
       {"MAD_M2", Texto(&V::MAD_M2)},
       {"MAD_HOJAS", Texto(&V::MAD_HOJAS)},
       {"MAD_ML_P2", Texto(&V::MAD_ML_P2)},
       {"MAD_M2_P2", Texto(&V::MAD_M2_P2)},
       {"MAD_ML_M2", Texto(&V::MAD_ML_M2)},
       {"CuentaCtroDist", Texto(&V::CuentaCtroDist)},
       {"MaxDto", Importe(&V::MaxDto)},
       {"MaxDtoProforma", Importe(&V::MaxDtoProforma)},
       {"PideClave_StockNeg", BoolNoEsNo(&V::PideClave_StockNeg)},
       {"PideClave_MarkUpBase", BoolNoEsNo(&V::PideClave_MarkUpBase)},
       {"PideClave_LimiteCredito", BoolNoEsNo(&V::PideClave_LimiteCredito)},
       {"SS_BloqueoActivo", BoolSi(&V::SS_BloqueoActivo)},
       {"UTILIZARFECHADIA", BoolSi(&V::UTILIZARFECHADIA)}});
  Paso([&] {
    // A zero CONDIVAEMPRESA falls back to CONDIVA, and a zero there falls back to 1.
    c.CONDIVAEMPRESA = Entero<int16_t>(lee("CONDIVAEMPRESA"));
    if (c.CONDIVAEMPRESA == 0) c.CONDIVAEMPRESA = Entero<int16_t>(lee("CONDIVA"));
    if (c.CONDIVAEMPRESA == 0) c.CONDIVAEMPRESA = 1;
  });
  Paso([&] {
    std::string top = lee("Top_Default");
    // A blank value becomes "1000"; any other value is kept untrimmed.
    c.Top_Default = Trim(top).empty() ? "1000" : top;
  });
}

}  // namespace orba
