/*
 * Tests Encripta and Desencripta. Output uses only letters, digits, '-' and '_' so it can sit in
 * an INI value, and each call uses a fresh nonce. Altered or foreign text decrypts to empty. The
 * key comes from ORBAMIG_CLAVE, or otherwise from a key file created once in the per-user
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "soporte/DirectorioTemporal.h"
#include "util/LectorIni.h"
#include "util/Utilidades.h"

namespace orba::Utilidades {
namespace {

namespace fs = std::filesystem;
using prueba::VariableEntorno;

class Cifrado : public prueba::ConDirectorioTemporal {
 protected:
  // Points the per-user data directory at the test's temporary directory, where the generated key
  // file is expected.
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", dir.Ruta().string()};
};

// True only when every character is an ASCII letter, digit, '-' or '_', since these pass through
// INI parsing unchanged. The empty string passes.
bool SeguroEnIni(const std::string& s) {
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

TEST_F(Cifrado, IdaYVueltaConClaveDeConfiguracion) {
  VariableEntorno clave("ORBAMIG_CLAVE", "una clave cualquiera");
  for (const char* texto : {"", "Corvale", "tigrelo", "con; punto y coma = # [x]", "Muñoz|ñ",
                            "  blancos  ", "línea\r\nnueva"}) {
    std::string guardado = Encripta(texto);
    EXPECT_TRUE(SeguroEnIni(guardado)) << guardado;
    EXPECT_EQ(Desencripta(guardado), texto);
  }
  EXPECT_FALSE(fs::exists(dir / "clave-cifrado"));  // the setting wins; no key file is made
}

TEST_F(Cifrado, NoEsUnCodigoFijoNiSeLeeConOtraClave) {
  std::string guardado;
  {
    VariableEntorno clave("ORBAMIG_CLAVE", "clave A");
    guardado = Encripta("secreto");
    EXPECT_NE(Encripta("secreto"), guardado);  // fresh nonce each time
    EXPECT_EQ(guardado.find("secreto"), std::string::npos);
  }
  VariableEntorno otra("ORBAMIG_CLAVE", "clave B");
  EXPECT_EQ(Desencripta(guardado), "");
}

TEST_F(Cifrado, TextoAlteradoOAjenoNoSeDescifra) {
  VariableEntorno clave("ORBAMIG_CLAVE", "k");
  std::string guardado = Encripta("secreto");
  std::string alterado = guardado;
  // Swaps one middle character between 'A' and 'B', so the text changes but stays within the same
  // alphabet.
  alterado[alterado.size() / 2] = alterado[alterado.size() / 2] == 'A' ? 'B' : 'A';
  for (const std::string& malo :
       {alterado, std::string("sa"), std::string(""), guardado.substr(0, 10), std::string("!!!")}) {
    EXPECT_EQ(Desencripta(malo), "") << malo;
  }
}

TEST_F(Cifrado, SinConfiguracionGeneraUnaClavePrivadaUnaSolaVez) {
  VariableEntorno sin("ORBAMIG_CLAVE", std::nullopt);
  std::string guardado = Encripta("tigrelo");
  fs::path archivo = dir / "clave-cifrado";
  ASSERT_TRUE(fs::exists(archivo));
  std::string clave = prueba::LeeArchivo(archivo);
#ifndef _WIN32
  // On POSIX the key file must be readable and writable by its owner only.
  EXPECT_EQ(fs::status(archivo).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
#endif
  EXPECT_EQ(Desencripta(guardado), "tigrelo");
  Encripta("otro");
  EXPECT_EQ(prueba::LeeArchivo(archivo), clave);  // kept, not regenerated
  fs::remove(archivo);
  EXPECT_EQ(Desencripta(guardado), "");  // a new installation key cannot read old values
}

TEST_F(Cifrado, ElValorGuardadoSobreviveAUnArchivoIni) {
  VariableEntorno clave("ORBAMIG_CLAVE", "k2");
  std::string usuario = Encripta("Corvale");
  std::string password = Encripta("p;a=s#s w");
  fs::path ini = dir / "CN000pr.INI";
  prueba::EscribeArchivo(ini, "[PC|JUAN BaseDeDatos]\r\nUsuario=" + usuario +
                                  "\r\nUserPassWord = " + password + " ; nota\r\n");
  // The password line has blanks around '=' and a trailing '; nota'. LeeIni must return exactly
  // the encoded text for it to decrypt.
  EXPECT_EQ(Desencripta(LectorIni::LeeIni(ini, "PC|JUAN BaseDeDatos", "Usuario", "")), "Corvale");
  EXPECT_EQ(Desencripta(LectorIni::LeeIni(ini, "PC|JUAN BaseDeDatos", "UserPassWord", "")),
            "p;a=s#s w");
}

}  // namespace
}  // namespace orba::Utilidades
