/*
 * Checks a wizard's request before it runs. It warns about boxes that convert nothing, and it
 * stops when the data directory is missing or lacks every source file of the ticked boxes. It also
 * tests that the report and the data directory can be written. Source file names come from the
 * dump batch's list for the boxes (Archivos), and directories are found in any letter case through
 * the legacy search. When files are missing, Pista looks in the data and system directories, and
 * one level below them, for this wizard's files or the other wizard's, and proposes a corrected
 * command.
 */
#include "app/cli/AntesDeCorrer.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/cli/Opciones.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "legacy/BuscaArchivo.h"
#include "legacy/LoteVolcado.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace fs = std::filesystem;

namespace {

// Box indexes of purchases and cheques in box order; they index both ParametrosVolcado::tablas and
// Pedido::marcados.
constexpr int kCompras = 4;
constexpr int kCheques = 5;

// The source files of the boxes (all boxes when `todas`), as the dump batch names them.
std::vector<std::string> Archivos(Asistente asistente, const std::vector<bool>& marcados,
                                  bool todas) {
  legacy::ParametrosVolcado p;
  p.asistente = asistente == Asistente::Comercial ? legacy::AsistenteVolcado::Comercial
                                                  : legacy::AsistenteVolcado::Sueldos;
  // Box i is kept when all boxes are asked for or marcados holds true at i; a box past the end of
  // marcados counts as unticked.
  for (size_t i = 0; i < p.tablas.size(); ++i)
    p.tablas[i] = todas || (i < marcados.size() && marcados[i]);
  // Cleared after the loop, so even `todas` never names the commercial purchase and cheque files.
  if (asistente == Asistente::Comercial) {
    p.tablas[kCompras] = false;  // read by the wizard, nothing converted
    p.tablas[kCheques] = false;
  }
  return legacy::ArchivosSecuenciales(p);
}

// True on the first file found in `dir`; an empty list gives false.
bool TieneAlguno(const fs::path& dir, const std::vector<std::string>& archivos) {
  for (const std::string& a : archivos) {
    if (legacy::BuscaArchivo(dir, a)) return true;
  }
  return false;
}

std::string Comillas(const fs::path& p) { return "'" + p.string() + "'"; }

// How to point a wizard at a directory that holds its files.
std::string Orden(Asistente asistente, fs::path dir, const std::string& subdatos) {
  if (dir.filename().empty()) dir = dir.parent_path();  // "ORBA/DATOS/" names DATOS
  if (asistente == Asistente::Sueldos) return "orbamig cambio-version --dir " + Comillas(dir);
  std::string nombre = dir.filename().string();
  // For the commercial wizard, a directory whose last name equals the data sub-directory in any
  // case is pointed at through its parent, e.g. "ORBA/DATOS" with subdatos "datos" gives "orbamig
  // importar --dir 'ORBA'".
  if (!subdatos.empty() && Utilidades::Mayusculas(nombre) == Utilidades::Mayusculas(subdatos)) {
    return "orbamig importar --dir " + Comillas(dir.parent_path());
  }
  // Otherwise the directory is given whole, with an empty --datos.
  return "orbamig importar --dir " + Comillas(dir) + " --datos ''";
}

// The directories where a mistaken request's files may be: the data directory, the system
// directory, and the directories one level below either.
std::vector<fs::path> Candidatos(const Pedido& p) {
  // The two bases come first, so a hit in them wins over their sub-directories.
  std::vector<fs::path> r = {fs::path(p.dirDatos), fs::path(p.sistema)};
  for (const fs::path& base : {fs::path(p.dirDatos), fs::path(p.sistema)}) {
    std::error_code ec;
    int vistos = 0;
    // At most 200 entries are read per base (files count too), and a base that cannot be listed
    // adds nothing below it.
    for (fs::directory_iterator it(base, ec), fin; !ec && it != fin && vistos < 200;
         it.increment(ec), ++vistos) {
      if (it->is_directory(ec)) r.push_back(it->path());
    }
  }
  return r;
}

// Checks the candidates in order; in each, this wizard's files for the ticked boxes are checked
// before the other wizard's files for all boxes. The text starts with "; " so it can be appended
// to an error, and it is empty when no candidate holds any of the files.
std::string Pista(const Pedido& p) {
  Asistente otro = p.asistente == Asistente::Comercial ? Asistente::Sueldos : Asistente::Comercial;
  std::vector<std::string> propios = Archivos(p.asistente, p.marcados, false);
  std::vector<std::string> ajenos = Archivos(otro, {}, true);
  for (const fs::path& c : Candidatos(p)) {
    if (TieneAlguno(c, propios)) {
      return "; los archivos están en " + Comillas(c) + ": ¿quiso decir '" +
             Orden(p.asistente, c, p.subdatos) + "'?";
    }
    if (TieneAlguno(c, ajenos)) {
      const char* cual = otro == Asistente::Comercial ? "comercial" : "de sueldos";
      // The other wizard's command gets "DATOS" as sub-directory when it is commercial, so a
      // directory named DATOS is suggested through its parent.
      return std::string("; ") + Comillas(c) + " tiene los archivos del sistema " + cual +
             ": ¿quiso decir '" + Orden(otro, c, otro == Asistente::Comercial ? "DATOS" : "") +
             "'?";
    }
  }
  return {};
}

// Creates and removes a file at `ruta` (keeping one that was there); the system's reason when it
// cannot be created.
std::string PruebaEscritura(const fs::path& ruta) {
  std::error_code ec;
  // Recorded before the open, which creates the file; only a file this call created is removed
  // afterwards.
  bool existia = fs::exists(ruta, ec);
  if (fs::is_directory(ruta, ec)) return "es un directorio";
  // Cleared so that a nonzero errno after a failed open is that open's reason; with zero, a
  // generic reason is given.
  errno = 0;
  // Append mode creates the file when it is missing and keeps the contents of one that exists.
  std::ofstream f(ruta, std::ios::binary | std::ios::app);
  if (!f) return errno ? RazonDelSistema(errno) : "no se puede crear";
  f.close();
  if (!existia) fs::remove(ruta, ec);
  return {};
}

std::string Lista(const std::vector<std::string>& archivos) {
  std::string r;
  for (const std::string& a : archivos) r += (r.empty() ? "" : ", ") + a;
  return r;
}

}  // namespace

std::vector<std::string> AvisosSinConversion(const Pedido& p) {
  std::vector<std::string> avisos;
  // Boxes past the end of marcados count as unticked.
  auto marcado = [&](int box) {
    return static_cast<size_t>(box) < p.marcados.size() && p.marcados[box];
  };
  bool comercial = p.asistente == Asistente::Comercial;
  if (comercial && marcado(kCompras)) {
    avisos.emplace_back(
        "compras: el asistente no convierte los asientos de compras y pagos (la casilla no hace "
        "nada en este sistema)");
  }
  if (comercial && marcado(kCheques)) {
    avisos.emplace_back(
        "cheques: el asistente no importa los cheques en cartera (sólo muestra \"Caja "
        "cancelado\")");
  }
  // Example: a commercial request with only purchases ticked names no file, so it gets both the
  // purchases notice and "ninguno de los grupos indicados…".
  if (Archivos(p.asistente, p.marcados, false).empty() && !p.secuencializar) {
    bool ninguno = std::find(p.marcados.begin(), p.marcados.end(), true) == p.marcados.end();
    avisos.emplace_back(ninguno ? "no se indicó ningún grupo (--grupos): no se convierte nada; "
                                  "use por ejemplo --grupos todo"
                                : "ninguno de los grupos indicados convierte datos: no se "
                                  "convierte nada");
  }
  return avisos;
}

void ExigeOrigenes(const Pedido& p) {
  std::vector<std::string> archivos = Archivos(p.asistente, p.marcados, false);
  // Found as the legacy files are: each part of the path in any letter case.
  std::optional<fs::path> real = legacy::BuscaDirectorio(p.dirDatos);
  bool existe = real.has_value();
  if (existe) ExigeDirectorio(p.dirDatos, "directorio de datos");
  // Passes when no file is asked for, when secuencializar is set, or when at least one source file
  // is in the directory.
  if (existe && (archivos.empty() || p.secuencializar || TieneAlguno(*real, archivos))) {
    return;
  }
  std::string pista = Pista(p);
  // Only a missing directory with no hint goes through ExigeDirectorio; if that returns, the next
  // line throws.
  if (!existe && pista.empty()) ExigeDirectorio(p.dirDatos, "directorio de datos");
  if (!existe) throw ErrorUso("no existe el directorio de datos " + Comillas(p.dirDatos) + pista);
  throw ErrorUso("ninguno de los archivos de los grupos indicados (" + Lista(archivos) +
                 ") está en el directorio de datos " + Comillas(p.dirDatos) + pista);
}

void ExigeInformeEscribible(const std::string& informe) {
  if (informe.empty()) return;
  fs::path ruta(informe);
  // A bare file name is checked against the current directory.
  fs::path dir = ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path();
  std::error_code ec;
  // A missing parent directory is reported without trying to create the file.
  std::string motivo = fs::is_directory(dir, ec) ? PruebaEscritura(ruta)
                                                 : "no existe el directorio " + Comillas(dir);
  if (!motivo.empty()) {
    throw ErrorUso("no se puede escribir el informe '" + informe + "': " + motivo);
  }
}

void ExigeDatosEscribibles(const std::string& dirDatos) {
  // Falls back to the typed path when the search finds nothing, so the probe reports the system's
  // reason for that path.
  fs::path dir = legacy::BuscaDirectorio(dirDatos).value_or(fs::path(dirDatos));
  std::string motivo = PruebaEscritura(dir / ".orbamig-prueba-escritura");
  if (!motivo.empty()) {
    throw ErrorUso("no se puede escribir en el directorio de datos '" + dirDatos +
                   "' (archivos de errores y NEWCOD.TXT): " + motivo);
  }
}

}  // namespace orba::cli
