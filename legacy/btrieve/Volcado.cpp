#include "legacy/btrieve/Volcado.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

#include "legacy/btrieve/Cabecera.h"
#include "legacy/btrieve/Lector.h"

namespace orba::legacy::btrieve {
namespace fs = std::filesystem;
namespace {

std::vector<uint8_t> LeeArchivo(const fs::path& ruta) {
  std::error_code ec;
  if (!fs::is_regular_file(ruta, ec)) throw ErrorBtrieve("no existe el archivo");
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw ErrorBtrieve("no se puede abrir el archivo");
  std::vector<uint8_t> datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) throw ErrorBtrieve("error de lectura del archivo");
  return datos;
}

// Writes the dump beside the target under a temporary name and puts it in place only when
// complete, so a failed dump never leaves a partial file under the target's name.
void Escribe(const std::vector<std::string>& registros, const fs::path& sec, Progreso* progreso) {
  fs::path parcial = sec;
  parcial += ".parcial";
  {
    std::ofstream f(parcial, std::ios::binary | std::ios::trunc);
    if (!f) throw ErrorBtrieve(fmt::format("no se puede crear {}", parcial.string()));
    for (size_t i = 0; i < registros.size(); ++i) {
      f << LineaVolcado(registros[i]);
      if (progreso) progreso->Avance(i + 1);
    }
    f << kFinDeArchivo;
    f.close();
    if (!f) {
      std::error_code ec;
      fs::remove(parcial, ec);
      throw ErrorBtrieve(fmt::format("error al escribir {}", parcial.string()));
    }
  }
  std::error_code ec;
  fs::remove(sec, ec);
  fs::rename(parcial, sec, ec);
  if (ec) {
    fs::remove(parcial, ec);
    throw ErrorBtrieve(fmt::format("no se puede crear {}", sec.string()));
  }
}

// A failed dump must not leave the dump of an earlier run behind: the conversions would read
// stale records without notice.
std::string Falla(const fs::path& btr, const fs::path& sec, const std::string& motivo) {
  std::string texto = fmt::format("No se puede volcar {}: {}", btr.string(), motivo);
  std::error_code ec;
  if (fs::remove(sec, ec)) texto += fmt::format(" (se eliminó el {} anterior)", sec.string());
  return texto;
}

bool MismoArchivo(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) || a.lexically_normal() == b.lexically_normal();
}

bool EsBtrieve(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::vector<uint8_t> inicio(4096);
  f.read(reinterpret_cast<char*>(inicio.data()), static_cast<std::streamsize>(inicio.size()));
  inicio.resize(static_cast<size_t>(f.gcount()));
  return EsCabeceraBtrieve(Bytes(inicio));
}

// Why what is at `ruta` must not be replaced by a dump; nothing when it is absent or an
// ordinary file that holds no legacy data (arguments given in the wrong order must never cost
// the Btrieve file, and a device or a link is never turned into a plain file).
std::optional<std::string> DestinoProhibido(const fs::path& btr, const fs::path& ruta) {
  std::error_code ec;
  fs::file_status estado = fs::symlink_status(ruta, ec);
  if (!fs::exists(estado)) return std::nullopt;
  if (fs::is_symlink(estado)) return "es un enlace simbólico";
  if (fs::is_directory(estado)) return "es un directorio";
  if (!fs::is_regular_file(estado)) return "no es un archivo común";
  if (MismoArchivo(btr, ruta)) return "es el mismo archivo de origen";
  if (EsBtrieve(ruta)) return "es un archivo Btrieve";
  return std::nullopt;
}

std::optional<std::string> Rechazo(const fs::path& btr, const fs::path& sec) {
  if (MismoArchivo(btr, sec))
    return fmt::format("No se puede volcar {} sobre sí mismo", btr.string());
  fs::path parcial = sec;
  parcial += ".parcial";
  for (const fs::path& ruta : {sec, parcial}) {
    if (auto motivo = DestinoProhibido(btr, ruta))
      return fmt::format("No se puede volcar {} en {}: {}; no se modificó", btr.string(),
                         ruta.string(), *motivo);
  }
  return std::nullopt;
}

}  // namespace

ResultadoVolcado Volcar(const fs::path& btr, const fs::path& sec, Orden orden, Progreso* progreso) {
  ResultadoVolcado r;
  if (auto rechazo = Rechazo(btr, sec)) {
    r.mensaje = *rechazo;
    return r;
  }
  try {
    std::vector<std::string> registros = LeeRegistrosBtrieve(LeeArchivo(btr), orden);
    if (progreso) progreso->Comienza("Volcando " + btr.filename().string(), registros.size());
    struct Cierra {
      Progreso* p;
      ~Cierra() {
        if (p) p->Termina();
      }
    } cierra{progreso};
    Escribe(registros, sec, progreso);
    r.ok = true;
    r.registros = registros.size();
    r.mensaje =
        fmt::format("{}: {} registros volcados en {}", btr.string(), r.registros, sec.string());
  } catch (const ErrorBtrieve& e) {
    r.mensaje = Falla(btr, sec, e.what());
  } catch (const std::bad_alloc&) {
    r.mensaje = Falla(btr, sec, "memoria insuficiente");
  }
  return r;
}

}  // namespace orba::legacy::btrieve
