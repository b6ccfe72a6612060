/*
 * Lays UTF-8 text into fixed-length CP850 record bodies and writes the bodies as length-prefixed
 * CR LF lines. Cuerpo::Pon converts each field through HaciaCp850, which copies ASCII as is and
 * otherwise uses one converter built on first need and kept for later calls. ArchivoSec counts
 * records and bytes and checks each line against its slot length, while LargoCuerpo gives the body
 * length a slot length calls for, so a Cuerpo can be sized to match.
 */
#include "tools/genera_datos/Registro.h"

#include <fmt/format.h>
#include <iconv.h>

#include <algorithm>
#include <stdexcept>

namespace orba::genera {

namespace {

class Conversor {
 public:
  Conversor() : cd_(iconv_open("CP850", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv no conoce la conversión de UTF-8 a CP850");
    }
  }
  ~Conversor() { iconv_close(cd_); }

  // An output as long as the input always suffices: CP850 takes one byte per character, UTF-8 at
  // least one, and a skipped character yields a single '?'; the unused tail is cut at the end.
  std::string Convierte(std::string_view utf8) {
    std::string salida(utf8.size(), '\0');
    char* entrada = const_cast<char*>(utf8.data());
    size_t quedan = utf8.size();
    char* destino = salida.data();
    size_t libre = salida.size();
    // Resets any shift state left by an earlier call, since the converter is shared.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (quedan > 0) {
      if (iconv(cd_, &entrada, &quedan, &destino, &libre) == static_cast<size_t>(-1)) {
        SaltaCaracter(entrada, quedan, destino, libre);
      }
    }
    salida.resize(salida.size() - libre);
    return salida;
  }

 private:
  // An unmappable or broken character becomes one '?'.
  static void SaltaCaracter(char*& entrada, size_t& quedan, char*& destino, size_t& libre) {
    size_t n = 1;
    // Steps over the lead byte and its 10xxxxxx continuation bytes, so a three-byte character
    // advances the input by 3 yet writes one '?'.
    while (n < quedan && (static_cast<unsigned char>(entrada[n]) & 0xC0) == 0x80) {
      ++n;
    }
    entrada += n;
    quedan -= n;
    *destino++ = '?';
    --libre;
  }

  iconv_t cd_;
};

bool EsAscii(std::string_view texto) {
  return std::all_of(texto.begin(), texto.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string HaciaCp850(std::string_view utf8) {
  if (EsAscii(utf8)) {
    return std::string(utf8);
  }
  static Conversor conversor;
  return conversor.Convierte(utf8);
}

void Cuerpo::Pon(int posicion, int largo, std::string_view utf8, Alinea alinea) {
  // Positions are 1-based: (5, 8) covers bytes 5 to 12 and needs a body of at least 12 bytes.
  if (posicion < 1 || largo < 1 || static_cast<size_t>(posicion - 1 + largo) > bytes_.size()) {
    throw std::logic_error(fmt::format("campo fuera del registro: {},{}", posicion, largo));
  }
  std::string texto = HaciaCp850(utf8);
  const size_t ancho = static_cast<size_t>(largo);
  // The limit applies to the converted text, so "Núñez" counts 5 bytes, not its 7 UTF-8 bytes.
  if (texto.size() > ancho) {
    if (alinea != Alinea::Izquierda) {  // numbers and codes are never cut
      throw std::logic_error(fmt::format("\"{}\" no cabe en {},{}", utf8, posicion, largo));
    }
    texto.resize(ancho);
  }
  const size_t relleno = ancho - texto.size();
  const char filler = alinea == Alinea::Ceros ? '0' : ' ';
  // Right-aligned fields are padded in front: 42 in a 4-byte Ceros slot gives "0042", and in a
  // Derecha slot it gives "  42".
  if (alinea != Alinea::Izquierda) {
    texto.insert(0, relleno, filler);
  } else {
    texto.append(relleno, ' ');
  }
  bytes_.replace(static_cast<size_t>(posicion - 1), ancho, texto);
}

int LargoCuerpo(int largoRanura) {
  // Find the body length b with digits(b) + 1 + b + 2 == largoRanura.
  for (int digitos = 1; digitos <= 6; ++digitos) {
    // For a slot of 220, one digit gives 216 and two give 215, neither of which has that many
    // digits; three give 214, and "214," + 214 + CR LF is 220 bytes. A slot of 105 has no answer,
    // because 100 has 3 digits and 99 has 2.
    const int b = largoRanura - 3 - digitos;
    if (b > 0 && static_cast<int>(fmt::formatted_size("{}", b)) == digitos) {
      return b;
    }
  }
  throw std::logic_error(fmt::format("ninguna línea puede medir {}", largoRanura));
}

ArchivoSec::ArchivoSec(const std::filesystem::path& ruta, std::string nombre, int largoRanura)
    : salida_(ruta / nombre, std::ios::binary | std::ios::trunc), largoRanura_(largoRanura) {
  if (!salida_) {
    throw std::runtime_error(fmt::format("no se pudo crear {}", (ruta / nombre).string()));
  }
  escrito_.archivo = std::move(nombre);
}

ArchivoSec::~ArchivoSec() = default;

void ArchivoSec::Escribe(std::string_view cuerpo) {
  const std::string prefijo = fmt::format("{},", cuerpo.size());
  const size_t largo = prefijo.size() + cuerpo.size() + 2;
  // A slot length of 0 accepts lines of any length.
  if (largoRanura_ != 0 && largo != static_cast<size_t>(largoRanura_)) {
    throw std::logic_error(
        fmt::format("{}: línea de {} en ranuras de {}", escrito_.archivo, largo, largoRanura_));
  }
  salida_ << prefijo << cuerpo << "\r\n";
  ++escrito_.registros;
  // The byte count covers the whole line, prefix and CR LF included.
  escrito_.bytes += largo;
}

Escrito ArchivoSec::Cierra() {
  // Closing flushes the buffer, so write errors still pending in it show in the stream state only
  // after this.
  salida_.close();
  if (!salida_) {
    throw std::runtime_error(fmt::format("error al escribir {}", escrito_.archivo));
  }
  return escrito_;
}

}  // namespace orba::genera
