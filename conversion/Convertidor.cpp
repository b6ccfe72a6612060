/*
 * Runs one converter over its source. Convierte opens the report entry and the error file,
 * AbreFuente finds and checks the source under the error convention, and ConvierteFuente empties
 * the target tables, walks the records and then commits or rolls back the converter's unit.
 * Recorre drives each record through a RegistroEnCurso and a RegistrosEnEspera in a fixed order,
 * so refused batch rows reach the right record. The unit and ModoErrores both treat the last entry
 * of informe.Convertidores() as the current converter's, so Convierte must start that entry before
 * anything else.
 */
#include "conversion/Convertidor.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "conversion/EnEspera.h"
#include "conversion/Unidad.h"
#include "corrida/ConvencionError.h"
#include "db/DB_Dll.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "legacy/LectorSecuencial.h"
#include "platform/PaginaCodigos.h"
#include "platform/Sistema.h"

namespace orba::conversion {

namespace fs = std::filesystem;

namespace {

// At 64, records 1, 65, 129 and so on get a detail text, through the remainder test in Recorre.
constexpr uint64_t kCadaDetalle = 64;  // records between two detail texts
constexpr size_t kLargoDetalle = 160;  // a detail shows only the start of a record

ErrorEjecucion ErrorFuente(const Fuente& f, long numero, std::string texto) {
  ErrorEjecucion e;
  e.numero = numero;
  e.descripcion = std::move(texto);
  e.origen = f.rutina;
  return e;
}

// Why the source cannot be read, or nothing when it is a readable regular file.
std::optional<std::string> Ilegible(const fs::path& ruta) {
  std::error_code ec;
  // The directory test comes first because a directory also fails the regular-file test and
  // deserves its own message; with the error_code overloads, a failed status query counts as false
  // instead of throwing.
  if (fs::is_directory(ruta, ec)) return ruta.string() + " es un directorio, no un archivo";
  if (!fs::is_regular_file(ruta, ec)) return ruta.string() + " no es un archivo común";
  // Opening and closing the file proves it can be read, and errno gives the reason when it cannot.
  std::FILE* f = plataforma::AbreArchivo(ruta, "rb");
  if (!f) return "No se puede leer " + ruta.string() + ": " + std::strerror(errno);
  std::fclose(f);
  return std::nullopt;
}

// A .SEC file's records, framed as the descriptor says.
class RegistrosSec : public Registros {
 public:
  RegistrosSec(const fs::path& ruta, const Fuente& f) : lector_(Abre(ruta, f)) {}
  uint64_t Total() const override { return lector_.Total(); }
  bool Siguiente(legacy::Registro& r) override { return lector_.Siguiente(r); }
  std::string Error() const override { return lector_.Error(); }
  std::vector<std::string> Avisos() const override { return lector_.Avisos(); }

 private:
  static legacy::LectorSecuencial Abre(const fs::path& ruta, const Fuente& f) {
    // Any descriptor that is neither Ranuras nor SinPrefijo is read line by line.
    if (f.lectura == Lectura::Ranuras) return legacy::LectorSecuencial::Ranuras(ruta, f.largo);
    if (f.lectura == Lectura::SinPrefijo) {
      return legacy::LectorSecuencial::SinPrefijo(ruta, f.largo);
    }
    return legacy::LectorSecuencial::Lineas(ruta);
  }
  legacy::LectorSecuencial lector_;
};

std::unique_ptr<Registros> AbreLector(const fs::path& ruta, const Fuente& f,
                                      const AbreRegistros& abre) {
  // A walker given by the caller replaces the .SEC reader entirely, and the descriptor's framing
  // is then not used.
  if (abre) return abre(ruta);
  return std::make_unique<RegistrosSec>(ruta, f);
}

// Finds and opens the source under the error convention (Retry looks again). Nothing when it is
// missing or unreadable: the report says so, and `sigue` tells whether the operator goes on.
std::unique_ptr<Registros> AbreFuente(Contexto& ctx, const fs::path& dir, const Fuente& f,
                                      const AbreRegistros& abre, bool& sigue) {
  std::optional<fs::path> ruta;
  bool falta = false;
  Resultado res =
      EjecutaConConvencion(ctx.operador, f.rutina, [&]() -> std::optional<ErrorEjecucion> {
        // The lambda may run again on Retry, so ruta and falta are set afresh on every attempt.
        ruta = legacy::BuscaArchivo(dir, f.archivo);
        falta = !ruta;
        // A missing optional source counts as success for the convention; falta still records it,
        // so no reader is opened.
        if (falta && f.puedeFaltar) return std::nullopt;
        if (falta) {
          return ErrorFuente(
              f, kErrArchivoInexistente,
              "No existe el archivo " + legacy::RutaArchivo(dir, f.archivo).string());
        }
        if (auto motivo = Ilegible(*ruta)) return ErrorFuente(f, kErrGeneral, *motivo);
        return std::nullopt;
      });
  sigue = res != Resultado::Abandonar;
  if (!sigue) ctx.informe.Abandonado();
  // A reader is opened only when the convention ended in Hecho and a file was found; an empty file
  // is still opened and yields zero records.
  if (res == Resultado::Hecho && !falta) {
    std::error_code ec;
    if (fs::file_size(*ruta, ec) == 0) ctx.informe.Aviso("archivo vacío");
    return AbreLector(*ruta, f, abre);
  }
  if (falta) {
    ctx.informe.FaltaArchivo(f.puedeFaltar);
  } else {
    // Ilegible runs again to put the reason in the report; if the file has become readable since,
    // the generic text is used.
    ctx.informe.Falla(Ilegible(*ruta).value_or("No se puede leer " + ruta->string()));
  }
  return nullptr;
}

// An error file a converter of this run already created is appended to.
legacy::ArchivoSalida::Modo ModoErrores(const Informe& informe, const std::string& ruta) {
  const auto& conv = informe.Convertidores();
  // The last entry is the current converter's own, added by Convierte before this call, so only
  // earlier converters are compared; a path they already used is appended to rather than
  // recreated.
  for (size_t i = 0; i + 1 < conv.size(); ++i) {
    if (conv[i].archivoErrores == ruta) return legacy::ArchivoSalida::Modo::Agrega;
  }
  return legacy::ArchivoSalida::Modo::Nuevo;
}

void Vacia(Contexto& ctx, const Fuente& f) {
  for (const auto& sentencia : f.vaciar) {
    // A failing emptying statement is reported, and the next one still runs.
    if (auto error = EjecutaSentencia(ctx, sentencia)) {
      ctx.informe.Falla(fmt::format("\"{}\": {}", sentencia, error->descripcion));
    }
  }
}

// Walks the records; false when the operator left.
bool Recorre(Contexto& ctx, const Fuente& f, const std::string& archivo, Registros& lector,
             legacy::ArchivoErrores* errores, const ConvierteRegistro& convierte) {
  RegistrosEnEspera espera(ctx, f, archivo, errores);
  legacy::Registro reg;
  while (lector.Siguiente(reg)) {
    ctx.progreso.Avance(reg.numero);
    // Ranuras sources show the body; other framings show the whole line.
    if (reg.numero % kCadaDetalle == 1) {
      MuestraDetalle(ctx.progreso, f.lectura == Lectura::Ranuras ? reg.cuerpo : reg.linea);
    }
    ctx.informe.Leido();
    RegistroEnCurso r(ctx, f, archivo, reg.numero, reg.cuerpo, errores);
    espera.Comienza(reg.numero);
    if (reg.falla.empty()) {
      convierte(reg.cuerpo, r);
    } else {
      // A framing fault never reaches the converter: the record is rejected with the reader's
      // reason.
      r.Rechaza(ErrorFuente(f, kErrGeneral, std::string(reg.falla)));
    }
    // Refusals are applied before the record is counted, so a refused row counts its own record as
    // rejected; the record is kept only after counting, while its rows still wait.
    espera.Aplica(r);
    r.Cuenta(ctx.informe);
    espera.Guarda(r);
    // Leaving returns at once, and the RegistrosEnEspera destructor then sends the remaining rows
    // before the caller decides on the unit.
    if (r.Abandonado()) return false;
  }
  return true;
}

// Converts the records of an open source inside the converter's unit.
bool ConvierteFuente(Contexto& ctx, const Fuente& f, const std::string& archivo, Registros& lector,
                     legacy::ArchivoErrores* errores, const ConvierteRegistro& convierte) {
  // The unit is tied to this converter's report entry, the last one.
  Unidad unidad(ctx, f.rutina, ctx.informe.Convertidores().size() - 1);
  Vacia(ctx, f);
  ctx.progreso.Comienza(f.NombreInforme(), lector.Total());
  bool sigue = Recorre(ctx, f, archivo, lector, errores, convierte);
  ctx.progreso.Termina();
  std::string error = lector.Error();
  // A read error is reported after the walk, so records read before it are already counted.
  if (!error.empty()) ctx.informe.Falla(error);
  for (std::string& aviso : lector.Avisos()) ctx.informe.Aviso(std::move(aviso));
  for (std::string& aviso : ctx.db.TomaAvisos()) ctx.informe.Aviso(std::move(aviso));
  // A reload cut short keeps the table's previous rows rather than half of the new ones.
  if ((sigue && error.empty()) || f.vaciar.empty()) {
    // Commit also covers a source that empties nothing: its rows are kept even after an abandon or
    // a read error.
    unidad.Confirma();
  } else if (!sigue) {
    unidad.Deshace("abandonado por el operador: la tabla conserva su contenido anterior");
  } else {
    unidad.Deshace("lectura interrumpida: la tabla conserva su contenido anterior");
  }
  if (!sigue) ctx.informe.Abandonado();
  return sigue;
}

}  // namespace

bool Convierte(Contexto& ctx, const fs::path& dirDatos, const Fuente& f,
               const ConvierteRegistro& convierte, const AbreRegistros& abre) {
  // The path shown in the report is built from the descriptor's name, not from the file actually
  // found.
  std::string archivo = legacy::RutaArchivo(dirDatos, f.archivo).string();
  ctx.informe.Comienza(f.NombreInforme(), archivo);
  std::optional<legacy::ArchivoErrores> errores;
  if (f.conArchivoErrores) {
    fs::path ruta = legacy::RutaArchivo(dirDatos, f.NombreErrores());
    // The error file is created before the source is looked for, so it exists even when the source
    // is missing.
    errores.emplace(ruta, ModoErrores(ctx.informe, ruta.string()));
    ctx.informe.ArchivoErrores(ruta.string());
  }
  bool sigue = true;
  if (auto lector = AbreFuente(ctx, dirDatos, f, abre, sigue)) {
    // An error file that could not be opened is passed on as null.
    legacy::ArchivoErrores* e = errores && errores->Abierto() ? &*errores : nullptr;
    sigue = ConvierteFuente(ctx, f, archivo, *lector, e, convierte);
  }
  if (errores) {
    // The close is checked even when no record was read.
    if (auto error = errores->Cierra()) ctx.informe.Falla(*error);
  }
  ctx.informe.Termina();
  return sigue;
}

std::optional<ErrorEjecucion> EjecutaSentencia(Contexto& ctx, std::string sentencia) {
  // Earlier errors are cleared so that only this statement's first error is returned.
  ctx.db.LimpiaErrores();
  ctx.db.EjecutaConsultaSQL(std::move(sentencia));
  if (ctx.db.Errores().empty()) return std::nullopt;
  return ctx.db.Errores().front();
}

void MuestraDetalle(Progreso& progreso, std::string_view crudo) {
  if (!progreso.MuestraDetalles()) return;
  // Only the first 160 bytes are considered; if any of them is 0x80 or above, the cut text is
  // decoded from the legacy code page, otherwise it is shown as is.
  crudo = crudo.substr(0, kLargoDetalle);
  for (unsigned char c : crudo) {
    if (c >= 0x80) return progreso.Detalle(plataforma::DesdeLegado(crudo));
  }
  progreso.Detalle(crudo);
}

}  // namespace orba::conversion
