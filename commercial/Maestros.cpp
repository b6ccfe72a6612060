#include "commercial/Maestros.h"

#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "commercial/Comun.h"
#include "commercial/CuentasMaestros.h"
#include "commercial/IndiceCuentas.h"
#include "commercial/LecturaMaestros.h"
#include "commercial/NuevosCodigos.h"
#include "conversion/Convertidor.h"
#include "legacy/BuscaArchivo.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

constexpr const char* kRutina = "ImportaMaestros";

// One pass over the masters file for one record type; MAESTROS.ERR is created by the first pass
// and kept by the others.
bool Pasada(Contexto& ctx, const std::filesystem::path& dirDatos, std::string_view tipo,
            EscritorMaestros& escritor, LecturaMaestros& lectura, size_t pasada) {
  conversion::Fuente fuente = conversion::EnLineas(kRutina, "AR_maes.sec");
  fuente.informe = std::string(kRutina) + " (" + std::string(tipo) + ")";
  fuente.archivoErrores = "MAESTROS.ERR";
  fuente.lineaErrores = conversion::LineaErrores::Propia;
  conversion::Convierte(
      ctx, dirDatos, fuente,
      [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
        escritor.Convierte(cuerpo, tipo, r);
      },
      [&](const std::filesystem::path& ruta) { return lectura.Abre(ruta, pasada); });
  const ResumenConvertidor& r = ctx.informe.Convertidores().back();
  if (tipo == "CL" || tipo == "PR")
    for (std::string& aviso : AvisosTablasVacias(ctx.db)) ctx.informe.Aviso(std::move(aviso));
  return !r.faltaArchivo && r.fallas.empty();
}

}  // namespace

IndiceCuentas CargaIndice(DB_Dll& db) {
  IndiceCuentas indice;
  Recordset rs;
  std::string sql = "select codigo from ma_cuentas";
  db.AbrirRecordset(sql, rs);
  while (rs.Abierto() && !rs.Eof()) {
    Valor v = rs.Campo(0);
    if (!v.EsNulo()) indice.Agrega(v.Texto());
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return indice;
}

// NEWCOD.TXT is written beside under another name and put in place once a pass has read the
// masters file and every line of it is written: a run that cannot read the masters keeps the
// translation of the previous one.
void ImportaMaestros(Contexto& ctx, const std::filesystem::path& dirDatos,
                     const OpcionesMaestros& o) {
  // The translations of an earlier run, read before the file is put in place anew.
  NuevosCodigos anteriores = NuevosCodigos::Lee(dirDatos, {"CL", "PR"}).value_or(NuevosCodigos{});
  std::filesystem::path ruta = legacy::RutaArchivo(dirDatos, kArchivoNuevosCodigos);
  std::filesystem::path nueva = ruta.string() + ".nuevo";
  std::ofstream nuevos(nueva, std::ios::binary | std::ios::trunc);
  EscritorMaestros escritor(ctx.db, CargaIndice(ctx.db), o, std::move(anteriores), nuevos);
  std::vector<std::string> tipos;
  for (const auto& [marcada, tipo] : {std::pair{o.proveedores, "PR"}, std::pair{o.vendedores, "VE"},
                                      std::pair{o.contactos, "PE"}, std::pair{o.clientes, "CL"}})
    if (marcada) tipos.emplace_back(tipo);
  LecturaMaestros lectura(ctx.informe, tipos);
  bool leido = false;
  for (size_t i = 0; i < tipos.size(); ++i)
    leido = Pasada(ctx, dirDatos, tipos[i], escritor, lectura, i) || leido;
  nuevos.close();
  std::error_code ec;
  if (!nuevos) {
    ctx.informe.Falla("No se pudo escribir " + ruta.string());
  } else if (leido) {
    std::filesystem::rename(nueva, ruta, ec);
    if (ec) ctx.informe.Falla("No se pudo escribir " + ruta.string() + ": " + ec.message());
  }
  std::filesystem::remove(nueva, ec);
}

}  // namespace orba::comercial
