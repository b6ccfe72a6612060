// The lookup definitions file, byte for byte.
#include "startup/Consultas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orba {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory under the system temp path, named from the run's random seed
// and the test name. The directory is removed before and after the test, so files from an earlier
// run cannot affect the result.
class ConsultasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orba_consultas_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    archivo_ = dir_ / "consultas.cvl";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Contenido() const {
    std::ifstream f(archivo_, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // A record pads the title and table to 100 characters and the columns to 500, then adds 500 more
  // blanks and CRLF, for 1202 bytes. resize also cuts any longer text to its field.
  static std::string Registro(std::string titulo, std::string tabla, std::string columnas) {
    titulo.resize(100, ' ');
    tabla.resize(100, ' ');
    columnas.resize(500, ' ');
    return titulo + tabla + columnas + std::string(500, ' ') + "\r\n";
  }

  // These are the eight records CreaConsultas writes, in this order, with TECNICOS appearing
  // twice.
  static std::string Esperado() {
    return Registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
           Registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
           Registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
           Registro("CONTACTOS", "MA_CONTACTOS",
                    "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
           Registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
           Registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
           Registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
           Registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|");
  }

  fs::path dir_;
  fs::path archivo_;
};

TEST_F(ConsultasTest, EscribeLosRegistrosFijosByteAByte) {
  ASSERT_TRUE(CreaConsultas(archivo_));
  const std::string esperado = Esperado();
  ASSERT_EQ(esperado.size(), 8u * kLargoRegistroConsulta);
  EXPECT_EQ(Contenido(), esperado);
}

TEST_F(ConsultasTest, AgregaDetrasDeLosRegistrosEnterosExistentes) {
  // one whole record and a broken tail: new records start right after the whole one
  const std::string previo(kLargoRegistroConsulta, 'x');
  {
    std::ofstream f(archivo_, std::ios::binary);
    // The five-byte tail 'resto' is shorter than a record, so the new records overwrite it rather
    // than following it.
    f << previo << "resto";
  }
  ASSERT_TRUE(CreaConsultas(archivo_));
  EXPECT_EQ(Contenido(), previo + Esperado());
}

TEST_F(ConsultasTest, DirectorioInexistenteFallaSinExcepcion) {
  // The missing parent directory is not created. The call returns false instead of throwing.
  EXPECT_FALSE(CreaConsultas(dir_ / "no-existe" / "consultas.cvl"));
}

}  // namespace
}  // namespace orba
