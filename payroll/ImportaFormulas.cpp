// Formulas: after the operator confirms, P_TA_FORMULAS is emptied, a first pass over the formula
// file adds one row per code, and a second pass assembles each row's formula from its chain.
#include "db/DB_Dll.h"
#include "db/EscritorPorClave.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "payroll/Convertidores.h"
#include "payroll/Formulas.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

namespace {

const Fuente kFuente = EnRanuras("ImportaFormulas", "SUEAFORM.RDM", 0);

bool Confirma(Operador& operador) {
  return operador.Pregunta(
      "atencion, la importacion de formulas requiere vaciar completamente la tabla de "
      "formulas\n-Desea Continuar???",
      "Atencion", TipoPregunta::Datos);
}

// First pass: one row per code, added the first time the code is met.
bool PrimeraPasada(Corrida& corrida, const ArchivoFormulas& archivo,
                   legacy::ArchivoErrores& errores) {
  Contexto& ctx = corrida.ctx;
  EscritorPorClave escritor(ctx.db, "p_ta_Formulas", {"Codigo"},
                            {"FORMULA", "DESCRIPCION", "Codigo"});
  ctx.progreso.Comienza(kFuente.rutina, archivo.Cantidad());
  DB_Dll::Lote lote(ctx.db);
  for (size_t n = 1; n <= archivo.Cantidad(); ++n) {
    std::string_view registro = archivo.Registro(n);
    ctx.progreso.Avance(n);
    if (ctx.progreso.MuestraDetalles()) ctx.progreso.Detalle(plataforma::DesdeLegado(registro));
    ctx.informe.Leido();
    RegistroEnCurso r(corrida, kFuente, registro, errores);
    r.Clave(plataforma::DesdeLegado(registro.substr(0, 15)));
    std::string codigo = archivo.Codigo(n);
    if (archivo.Primero(codigo) != n) {
      r.Omite("código ya cargado o continuación de una fórmula");
    } else {
      Valor clave = codigo;
      std::vector<std::optional<Valor>> valores = {Valor(""), clave, clave};
      r.Escribe([&] { return escritor.Escribe(std::span(&clave, 1), valores); });
    }
    r.Cuenta(ctx.informe);
    if (r.Abandonado()) return false;
  }
  ctx.progreso.Termina();
  return true;
}

std::vector<std::string> CodigosCargados(DB_Dll& db) {
  std::vector<std::string> codigos;
  Recordset rs;
  std::string sql = "Select * from p_ta_Formulas ";
  db.AbrirRecordset(sql, rs);
  for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) codigos.push_back(rs.Campo("Codigo").Texto());
  db.CierraRecordset(rs);
  return codigos;
}

// Second pass: every row gets the formula assembled from its chain.
void SegundaPasada(Corrida& corrida, const ArchivoFormulas& archivo,
                   legacy::ArchivoErrores& errores) {
  Contexto& ctx = corrida.ctx;
  ctx.informe.Comienza("BuscaFormulaRandom", corrida.dirDatos + kFuente.archivo);
  ctx.informe.ArchivoErrores(errores.Ruta().string());
  EscritorPorClave escritor(ctx.db, "p_ta_Formulas", {"Codigo"}, {"Formula"});
  DB_Dll::Lote lote(ctx.db);
  for (const std::string& codigo : CodigosCargados(ctx.db)) {
    ctx.informe.Leido();
    size_t primero = archivo.Primero(codigo);
    std::string_view registro = primero ? archivo.Registro(primero) : std::string_view();
    RegistroEnCurso r(corrida, kFuente, registro, errores);
    r.Clave(Utilidades::AjustaTexto(codigo, 15));
    r.Escribe([&]() -> std::optional<ErrorEjecucion> {
      std::string formula;
      if (auto error = BuscaFormulaRandom(archivo, Utilidades::Trim(codigo), formula)) return error;
      Valor clave = codigo;
      std::optional<Valor> valor = Valor(formula);
      return escritor.Escribe(std::span(&clave, 1), std::span(&valor, 1));
    });
    r.Cuenta(ctx.informe);
    if (r.Abandonado()) return ctx.informe.Abandonado();
  }
}

}  // namespace

void ImportaFormulas(Corrida& corrida) {
  Contexto& ctx = corrida.ctx;
  ctx.informe.Comienza(kFuente.rutina, corrida.dirDatos + kFuente.archivo);
  if (!Confirma(ctx.operador)) {
    ctx.informe.Aviso("importación de fórmulas no confirmada: la tabla no se tocó");
    return ctx.informe.Termina();
  }
  if (auto error = EjecutaSentencia(ctx, "TRUNCATE TABLE P_TA_FORMULAS")) {
    ctx.operador.Mensaje(error->descripcion, "");
  }
  legacy::ArchivoErrores errores(legacy::RutaArchivo(corrida.dirDatos, "SUEAFORM.RDM.ERR"));
  ctx.informe.ArchivoErrores(errores.Ruta().string());
  bool sigue = true;
  auto ruta = BuscaFuente(corrida, kFuente, sigue);
  auto archivo = ruta ? ArchivoFormulas::Abre(*ruta) : std::nullopt;
  if (!archivo) return ctx.informe.Termina();
  sigue = PrimeraPasada(corrida, *archivo, errores);
  if (!sigue) ctx.informe.Abandonado();
  ctx.informe.Termina();
  if (sigue) {
    SegundaPasada(corrida, *archivo, errores);
    ctx.informe.Termina();
  }
}

}  // namespace orba::sueldos
