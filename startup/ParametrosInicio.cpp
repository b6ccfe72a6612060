// The start-up parameter string, the server name and the workstation key.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "startup/IniciaSistema.h"
#include "startup/utilidades/Utilidades.h"

namespace orba {
namespace {

using Utilidades::Trim;

char Minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IgualSinCaso(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Minuscula(x) == Minuscula(y);
         });
}

// Position of the key, letter case ignored, first occurrence. An occurrence that is only the
// start of a longer key ("@Usuario" inside "@UsuarioLogeado=") is passed over: after the key
// and any blanks must come "=", ";" or the end of the text.
size_t BuscaClave(std::string_view texto, std::string_view clave) {
  for (size_t i = 0; i + clave.size() <= texto.size(); ++i) {
    if (!IgualSinCaso(texto.substr(i, clave.size()), clave)) continue;
    size_t j = i + clave.size();
    while (j < texto.size() && texto[j] == ' ') ++j;
    if (j == texto.size() || texto[j] == '=' || texto[j] == ';') return i;
  }
  return std::string_view::npos;
}

// The text after a key without the "=" that separates it from the value (blanks may come
// before it); any other "=" belongs to the value ("@Password=p{w}d=1;" is "p{w}d=1").
std::string_view SinSeparador(std::string_view valor) {
  size_t i = valor.find_first_not_of(' ');
  if (i != std::string_view::npos && valor[i] == '=') valor.remove_prefix(i + 1);
  return valor;
}

// The value of one key; nothing when the key is absent.
std::optional<std::string> ValorClave(std::string_view texto, std::string_view clave,
                                      bool sinCierreTomaLargo) {
  size_t pos = BuscaClave(texto, clave);
  if (pos == std::string_view::npos) return std::nullopt;
  size_t desde = pos + clave.size();
  size_t fin = texto.find(';', pos);
  std::string_view valor;
  if (fin != std::string_view::npos) {
    valor = texto.substr(desde, fin - desde);
  } else if (sinCierreTomaLargo) {
    valor = texto.substr(desde, clave.size());
  }
  return Trim(SinSeparador(valor));
}

}  // namespace

ParametrosInicio LeeParametros(std::string_view texto) {
  ParametrosInicio p;
  struct Clave {
    std::string_view nombre;
    std::string ParametrosInicio::*destino;
  };
  static const Clave kClaves[] = {
      {"@ParametroAdicional", &ParametrosInicio::parametroAdicional},
      {"@Menu", &ParametrosInicio::menu},
      {"@Server", &ParametrosInicio::servidor},
      {"@DbName", &ParametrosInicio::dbName},
      {"@Usuario", &ParametrosInicio::usuario},
      {"@Password", &ParametrosInicio::password},
      {"@UsuarioLogeado", &ParametrosInicio::usuarioLogeado},
      {"@Caja", &ParametrosInicio::caja},
  };
  for (const auto& c : kClaves) {
    bool adicional = c.destino == &ParametrosInicio::parametroAdicional;
    if (auto v = ValorClave(texto, c.nombre, adicional)) p.*c.destino = std::move(*v);
  }
  return p;
}

std::string NombreServidor(std::string_view servidor) {
  if (size_t barra = servidor.find('/'); barra != std::string_view::npos) {
    servidor.remove_prefix(barra + 1);
  }
  if (size_t puerto = servidor.find(':'); puerto != std::string_view::npos) {
    servidor = servidor.substr(0, puerto);
  }
  return std::string(servidor);
}

std::string ClaveEstacion(std::string_view equipo, std::string_view usuario, bool cortar) {
  std::string clave = Utilidades::Mayusculas(equipo) + "|" + Utilidades::Mayusculas(usuario);
  if (cortar && Trim(clave).size() > 50) clave.resize(50);
  return clave;
}

std::string CadenaOracle(const ParametrosInicio& p) {
  return "Provider=OraOLEDB.Oracle.1;Data Source=" + p.dbName + ";User Id=" + p.usuario +
         ";Password=" + p.password + ";";
}

}  // namespace orba
