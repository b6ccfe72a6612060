#include "commercial/Comun.h"

#include "db/Conexion.h"
#include "legacy/BuscaArchivo.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

std::optional<std::filesystem::path> BuscaFuente(Contexto& ctx, const std::filesystem::path& dir,
                                                 std::string_view nombre, std::string_view rutina,
                                                 bool comoAviso) {
  for (;;) {
    if (auto ruta = legacy::BuscaArchivo(dir, nombre)) return ruta;
    std::string texto = "No existe el archivo " + legacy::RutaArchivo(dir, nombre).string();
    if (comoAviso) {
      ctx.informe.FaltaArchivo(true);  // noted as "no existe <file>"
      return std::nullopt;
    }
    ErrorEjecucion e;
    e.numero = 53;  // file not found
    e.descripcion = texto;
    e.origen = std::string(rutina);
    if (ctx.operador.MuestraError(e, rutina) != kReintentar) {
      ctx.informe.FaltaArchivo();
      return std::nullopt;
    }
  }
}

void MensajeCorrida(Contexto& ctx, const std::string& texto) {
  ctx.operador.Mensaje(texto, {});
  ctx.informe.Mensaje(texto);
}

bool NoComienza(Contexto& ctx, std::string_view rutina, const std::string& motivo) {
  ctx.informe.Comienza(std::string(rutina), {});
  ctx.informe.Aviso(motivo);
  ctx.informe.Abandonado();
  ctx.informe.Termina();
  return false;
}

std::optional<ErrorDB> NoPreparada(const std::optional<ErrorDB>& alPreparar, const Sentencia* s) {
  if (alPreparar || s) return alPreparar;
  ErrorDB e;
  e.numero = kErrGeneral;
  e.descripcion = "sin conexión con la base";
  return e;
}

std::optional<ErrorDB> CorreSentencia(Sentencia& s) {
  std::optional<ErrorDB> e;
  while (s.Paso(e)) {
  }
  s.Reinicia();
  return e;
}

// A progress line shows only the start of a record: the rest is never decoded.
constexpr size_t kLargoDetalle = 160;

void MuestraDetalle(Progreso& progreso, std::string_view crudo) {
  if (!progreso.MuestraDetalles()) return;
  crudo = crudo.substr(0, kLargoDetalle);
  for (unsigned char c : crudo) {
    if (c >= 0x80) {
      progreso.Detalle(plataforma::DesdeLegado(crudo));
      return;
    }
  }
  progreso.Detalle(crudo);
}

std::string Texto(const std::optional<Valor>& v) { return v ? v->Texto() : std::string(); }

Valor CodigoONulo(std::string_view codigo, int ancho) {
  std::string t = Utilidades::Trim(codigo);
  if (t.empty()) return Valor();
  return Valor(Utilidades::FormatoCodigo(t, ancho));
}

void Desenlace::Cuenta(Informe& informe) const {
  informe.Leido();
  if (!motivo_.empty()) {
    informe.Rechazado(motivo_);
  } else if (!regla_.empty()) {
    informe.Omitido(regla_);
  } else {
    informe.Escrito();
  }
}

}  // namespace orba::comercial
