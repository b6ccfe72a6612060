/*
 * Runs one payroll converter over its source file. CorreConvertidor opens the report entry, runs
 * the descriptor's emptying statements, opens the error file and looks for the source under the
 * error convention; only when the source is found does it walk the records with a sequential
 * reader. Each record gets a RegistroEnCurso, which the converter callback uses to set the key and
 * to write, reject, warn or skip. After the callback returns, the record is counted once in the
 * report. An operator abandon, either at the missing-file prompt or during a write, stops the run,
 * is reported, and makes the result false.
 */
#include "payroll/Esqueleto.h"

#include <fmt/format.h>

#include "db/DB_Dll.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "legacy/Campos.h"
#include "legacy/LectorSecuencial.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/ConvencionError.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

namespace {

constexpr long kErrArchivoNoEncontrado = 53;
// Detail texts appear at records 1, 65, 129 and so on, because only record numbers where numero %
// 64 == 1 show one.
constexpr uint64_t kCadaDetalle = 64;  // records between two detail texts

// The error file lists this part of the record: the 50 bytes taken at position 25, decoded from
// the legacy code page and trimmed.
std::string TextoErrores(std::string_view cuerpo) {
  return Utilidades::Trim(plataforma::DesdeLegado(legacy::Corta(cuerpo, 25, 50)));
}

// Line mode when the descriptor says so; otherwise the file is read in fixed slots of
// fuente.ranura bytes.
legacy::LectorSecuencial AbreLector(const std::filesystem::path& ruta, const Fuente& fuente) {
  if (fuente.lineas) return legacy::LectorSecuencial::Lineas(ruta);
  return legacy::LectorSecuencial::Ranuras(ruta, fuente.ranura);
}

// A failing statement is only reported as a warning: the remaining statements still run, and the
// conversion still goes on.
void Vacia(Contexto& ctx, const Fuente& fuente) {
  for (const auto& sentencia : fuente.vaciar) {
    if (auto error = EjecutaSentencia(ctx, sentencia)) {
      ctx.informe.Aviso(fmt::format("\"{}\": {}", sentencia, error->descripcion));
    }
  }
}

// Walks the records; false when the operator left.
bool Recorre(Corrida& corrida, const Fuente& fuente, legacy::LectorSecuencial& lector,
             legacy::ArchivoErrores& errores, const ConvierteRegistro& convierte) {
  Contexto& ctx = corrida.ctx;
  DB_Dll::Lote lote(ctx.db);
  legacy::Registro reg;
  while (lector.Siguiente(reg)) {
    ctx.progreso.Avance(reg.numero);
    // The first record prints a detail only if the progress display shows details, so a run with
    // details hidden costs one modulo per record.
    if (reg.numero % kCadaDetalle == 1) {
      if (ctx.progreso.MuestraDetalles()) ctx.progreso.Detalle(plataforma::DesdeLegado(reg.cuerpo));
    }
    ctx.informe.Leido();
    RegistroEnCurso r(corrida, fuente, reg.cuerpo, errores);
    convierte(reg.cuerpo, r);
    r.Cuenta(ctx.informe);
    // The abandoned record has already been counted, and the records after it are never read.
    if (r.Abandonado()) return false;
  }
  return true;
}

}  // namespace

RegistroEnCurso::RegistroEnCurso(Corrida& corrida, const Fuente& fuente, std::string_view cuerpo,
                                 legacy::ArchivoErrores& errores)
    : corrida_(corrida), fuente_(fuente), cuerpo_(cuerpo), errores_(errores) {}

// Once a record is abandoned, later steps are refused without being run. Only a Hecho result
// counts as a stored row. An error that is neither Hecho nor Abandonar goes to Lista and leaves
// the record open for further writes.
bool RegistroEnCurso::Escribe(const std::function<std::optional<ErrorEjecucion>()>& paso) {
  if (abandonado_) return false;
  Resultado res = EjecutaConConvencion(corrida_.ctx.operador, fuente_.rutina, paso,
                                       [this](const ErrorEjecucion& e) { Lista(e); });
  if (res == Resultado::Hecho) ++escritos_;
  if (res == Resultado::Abandonar) abandonado_ = true;
  return !abandonado_;
}

void RegistroEnCurso::Rechaza(const ErrorEjecucion& error) { Lista(error); }

// Only the first error decides the rejection reason; later errors are still listed as key,
// separator and record text when the source lists ignored records.
void RegistroEnCurso::Lista(const ErrorEjecucion& error) {
  if (motivoRechazo_.empty()) motivoRechazo_ = MotivoRechazo(error);
  if (!fuente_.listaIgnorados) return;
  errores_.Linea(clave_ + std::string(kSeparadorErrores) + TextoErrores(cuerpo_));
}

void RegistroEnCurso::Rechaza(std::string_view motivo) {
  if (motivoRechazo_.empty()) motivoRechazo_ = motivo;
  ListaConMotivo(motivo);
}

// The first notice is the one counted, but every detail is listed.
void RegistroEnCurso::Aviso(std::string_view aviso, std::string_view detalle) {
  if (aviso_.empty()) aviso_ = aviso;
  ListaConMotivo(detalle);
}

void RegistroEnCurso::ListaConMotivo(std::string_view motivo) {
  if (!fuente_.listaIgnorados) return;
  std::string sep(kSeparadorErrores);
  errores_.Linea(clave_ + sep + TextoErrores(cuerpo_) + sep + std::string(motivo));
}

void RegistroEnCurso::Omite(std::string_view regla) { reglaOmision_ = regla; }

// Precedence is rejection, then stored, then abandoned, then skipped. For example, a record that
// stored one row and then hit an error counts as rejected, and its notice is not counted.
void RegistroEnCurso::Cuenta(Informe& informe) const {
  // A notice is about what was stored: a record rejected or skipped says so instead.
  if (!aviso_.empty() && escritos_ > 0 && motivoRechazo_.empty()) informe.AvisoContado(aviso_);
  if (!motivoRechazo_.empty()) {
    informe.Rechazado(motivoRechazo_);
  } else if (escritos_ > 0) {
    informe.Escrito();
  } else if (abandonado_) {
    informe.Rechazado("abandonado por el operador");
  } else {
    informe.Omitido(reglaOmision_.empty() ? "sin datos para escribir" : reglaOmision_);
  }
}

Fuente EnRanuras(std::string rutina, std::string archivo, uint64_t ranura,
                 std::vector<std::string> vaciar) {
  Fuente f;
  f.rutina = std::move(rutina);
  f.archivo = std::move(archivo);
  f.ranura = ranura;
  f.vaciar = std::move(vaciar);
  return f;
}

Fuente EnLineas(std::string rutina, std::string archivo, std::vector<std::string> vaciar) {
  // Line mode reuses the slot constructor with slot 0 and only adds the flag.
  Fuente f = EnRanuras(std::move(rutina), std::move(archivo), 0, std::move(vaciar));
  f.lineas = true;
  return f;
}

std::optional<std::filesystem::path> BuscaFuente(Corrida& corrida, const Fuente& fuente,
                                                 bool& sigue) {
  std::optional<std::filesystem::path> ruta;
  // The search runs under the error convention, so a missing file goes to the operator, who may
  // continue or abandon.
  Resultado res = EjecutaConConvencion(
      corrida.ctx.operador, fuente.rutina, [&]() -> std::optional<ErrorEjecucion> {
        ruta = legacy::BuscaArchivo(corrida.dirDatos, fuente.archivo);
        if (ruta) return std::nullopt;
        ErrorEjecucion e;
        e.numero = kErrArchivoNoEncontrado;
        e.descripcion = "No se encontró el archivo " + corrida.dirDatos + fuente.archivo;
        e.origen = fuente.rutina;
        return e;
      });
  // Only an abandon stops later converters; a missing file on its own still lets the run go on.
  sigue = res != Resultado::Abandonar;
  if (!ruta) {
    corrida.ctx.informe.FaltaArchivo();
    if (!sigue) corrida.ctx.informe.Abandonado();
  }
  return ruta;
}

bool CorreConvertidor(Corrida& corrida, const Fuente& fuente, const ConvierteRegistro& convierte) {
  Contexto& ctx = corrida.ctx;
  ctx.informe.Comienza(fuente.rutina, corrida.dirDatos + fuente.archivo);
  Vacia(ctx, fuente);
  std::string nombreErrores =
      fuente.archivoErrores.empty() ? fuente.archivo + ".ERR" : fuente.archivoErrores;
  legacy::ArchivoErrores errores(legacy::RutaArchivo(corrida.dirDatos, nombreErrores));
  ctx.informe.ArchivoErrores(errores.Ruta().string());
  bool sigue = true;
  auto ruta = BuscaFuente(corrida, fuente, sigue);
  // With no source, nothing is read and the report entry is closed. The result says whether later
  // converters should still run.
  if (!ruta) {
    ctx.informe.Termina();
    return sigue;
  }
  auto lector = AbreLector(*ruta, fuente);
  ctx.progreso.Comienza(fuente.rutina, lector.Total());
  sigue = Recorre(corrida, fuente, lector, errores, convierte);
  ctx.progreso.Termina();
  if (!sigue) ctx.informe.Abandonado();
  ctx.informe.Termina();
  return sigue;
}

std::optional<ErrorEjecucion> EjecutaSentencia(Contexto& ctx, std::string sentencia) {
  // Errors left from earlier calls are cleared, so only this statement's errors are seen; the
  // first of them is returned.
  ctx.db.LimpiaErrores();
  ctx.db.EjecutaConsultaSQL(std::move(sentencia));
  if (ctx.db.Errores().empty()) return std::nullopt;
  return ctx.db.Errores().front();
}

}  // namespace orba::sueldos
