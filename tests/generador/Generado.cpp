/*
 * Runs the genera_datos executable from the build directory through the shell, and reads back what
 * it wrote for the generator tests. JuegoDeDatos::SetUpTestSuite generates one data set at scale 1
 * and seed 7 into a fresh temporary directory. The directory's path is kept in a function-local
 * static, so every static fixture method reads that same run until TearDownTestSuite removes it.
 * Files are read as raw bytes and split into CR LF lines. Each line is cut to its body after the
 * first comma, and fields are taken from the body at 1-based positions with blanks trimmed.
 */
#include "generador/Generado.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace orba::prueba {

namespace fs = std::filesystem;

namespace {

// A function-local static lets all the static fixture methods share one path; it stays empty until
// SetUpTestSuite sets it.
fs::path& RaizCompartida() {
  static fs::path raiz;
  return raiz;
}

fs::path DirectorioNuevo() {
  std::random_device rd;
  // A random hexadecimal suffix gives each call its own directory name with high likelihood.
  const fs::path d = fs::temp_directory_path() / fmt::format("generador-{:x}", rd());
  fs::create_directories(d);
  return d;
}

}  // namespace

int CorreGenerador(const std::string& argumentos) {
  const fs::path exe = fs::path(ORBAMIG_BINARY_DIR) / "genera_datos";
  // The log is named after the process id; the generator's output goes there instead of mixing
  // with the test output, and it is deleted unread.
  const fs::path log = fs::temp_directory_path() / fmt::format("generador-{}.log", ::getpid());
  const std::string cmd =
      fmt::format("\"{}\" {} >\"{}\" 2>&1", exe.string(), argumentos, log.string());
  const int r = std::system(cmd.c_str());
  std::error_code ec;
  fs::remove(log, ec);
  // std::system returns -1 when the shell cannot be started; otherwise WEXITSTATUS takes the exit
  // code out of the wait status.
  return r == -1 ? -1 : WEXITSTATUS(r);
}

std::string LeeBytes(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lineas(const fs::path& ruta) {
  const std::string bytes = LeeBytes(ruta);
  std::vector<std::string> v;
  size_t desde = 0;
  while (desde < bytes.size()) {
    const size_t fin = bytes.find("\r\n", desde);
    if (fin == std::string::npos) {
      // A trailing fragment with no CR LF fails the test and is not returned as a line.
      ADD_FAILURE() << ruta << ": the last line has no CR LF";
      break;
    }
    v.push_back(bytes.substr(desde, fin - desde));
    // A lone CR or LF inside a line fails the test; the message gives the 1-based number of the
    // line just added.
    EXPECT_EQ(v.back().find_first_of("\r\n"), std::string::npos) << ruta << " line " << v.size();
    desde = fin + 2;
  }
  return v;
}

std::string_view Cuerpo(std::string_view linea) {
  const size_t coma = linea.find(',');
  return coma == std::string_view::npos ? linea : linea.substr(coma + 1);
}

std::string Campo(std::string_view cuerpo, int pos, int largo) {
  // pos is 1-based, so pos 1 is byte 0. substr clamps largo at the end, so a field running past
  // the end comes back short. Example: in the body "AB  7   ", pos 3 with largo 4 cuts "  7 " and
  // returns "7".
  const size_t p = static_cast<size_t>(pos - 1);
  if (p >= cuerpo.size()) {
    return {};
  }
  std::string_view v = cuerpo.substr(p, static_cast<size_t>(largo));
  const size_t a = v.find_first_not_of(' ');
  if (a == std::string_view::npos) {
    return {};
  }
  const size_t b = v.find_last_not_of(' ');
  return std::string(v.substr(a, b - a + 1));
}

void JuegoDeDatos::SetUpTestSuite() {
  RaizCompartida() = DirectorioNuevo();
  ASSERT_EQ(
      CorreGenerador(fmt::format("--dir \"{}\" --escala 1 --semilla 7", RaizCompartida().string())),
      0);
}

void JuegoDeDatos::TearDownTestSuite() {
  std::error_code ec;
  fs::remove_all(RaizCompartida(), ec);
}

const fs::path& JuegoDeDatos::Raiz() { return RaizCompartida(); }

fs::path JuegoDeDatos::Comercial(std::string_view archivo) {
  return Raiz() / "ORBA" / "DATOS" / archivo;
}

fs::path JuegoDeDatos::Sueldos(std::string_view archivo) { return Raiz() / "DAROROVU" / archivo; }

std::vector<std::string> JuegoDeDatos::Cuerpos(const fs::path& ruta) {
  std::vector<std::string> v;
  for (const auto& l : Lineas(ruta)) {
    v.emplace_back(Cuerpo(l));
  }
  return v;
}

std::set<std::string> JuegoDeDatos::Valores(const fs::path& ruta, int pos, int largo) {
  std::set<std::string> v;
  for (const auto& c : Cuerpos(ruta)) {
    v.insert(Campo(c, pos, largo));
  }
  return v;
}

}  // namespace orba::prueba
