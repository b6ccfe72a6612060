#pragma once
// Runs the data generator into temporary directories and reads back what it wrote: raw lines,
// record bodies and fields cut at 1-based byte positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orba::prueba {

// Exit status of the generator run with the given arguments (output to a log file).
int CorreGenerador(const std::string& argumentos);

std::string LeeBytes(const std::filesystem::path& ruta);

// Lines of a file, split at CR LF; a CR or LF elsewhere makes the test fail.
std::vector<std::string> Lineas(const std::filesystem::path& ruta);

// Body of a record line: what follows the first comma.
std::string_view Cuerpo(std::string_view linea);

// Field at (pos, largo), trimmed of blanks; short or empty past the end.
std::string Campo(std::string_view cuerpo, int pos, int largo);

// The data set of one run at scale 1 and seed 7, generated once for all the tests.
class JuegoDeDatos : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static const std::filesystem::path& Raiz();
  static std::filesystem::path Comercial(std::string_view archivo);
  static std::filesystem::path Sueldos(std::string_view archivo);
  // Bodies of every record of a sequential file.
  static std::vector<std::string> Cuerpos(const std::filesystem::path& ruta);
  // The set of trimmed values of a field over a whole file.
  static std::set<std::string> Valores(const std::filesystem::path& ruta, int pos, int largo);
};

}  // namespace orba::prueba
