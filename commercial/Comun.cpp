#include "commercial/Comun.h"

#include "db/DB_Dll.h"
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

bool TablaVacia(DB_Dll& db, const std::string& tabla) {
  std::string sql = "select count(*) from " + tabla;
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  bool vacia = rs.Abierto() && !rs.Eof() && rs.Campo(0).Numero() == 0;
  db.CierraRecordset(rs);
  return vacia;
}

void Desenlace::Cuenta(Informe& informe) const {
  informe.Leido();
  if (!motivo_.empty()) {
    informe.Rechazado(motivo_);
  } else if (!regla_.empty()) {
    informe.Omitido(regla_);
  } else {
    informe.Escrito();
    if (!aviso_.empty()) informe.AvisoContado(aviso_);
  }
}

}  // namespace orba::comercial
