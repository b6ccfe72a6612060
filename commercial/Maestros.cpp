#include "commercial/Maestros.h"

#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "commercial/Comun.h"
#include "commercial/CuentasMaestros.h"
#include "commercial/IndiceCuentas.h"
#include "commercial/NuevosCodigos.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "legacy/LectorSecuencial.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

constexpr const char* kRutina = "ImportaMaestros";

// Loads every account code of the chart into the index.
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

// One pass over the masters file for one record type.
void Pasada(Contexto& ctx, const std::filesystem::path& dirDatos, std::string_view tipo,
            EscritorMaestros& escritor) {
  ctx.informe.Comienza(std::string(kRutina) + " (" + std::string(tipo) + ")",
                       legacy::RutaArchivo(dirDatos, "AR_maes.sec").string());
  ctx.informe.ArchivoErrores(escritor.RutaErrores());
  if (tipo == "CL" || tipo == "PR")
    for (std::string& aviso : AvisosTablasVacias(ctx.db)) ctx.informe.Aviso(std::move(aviso));
  auto ruta = BuscaFuente(ctx, dirDatos, "AR_maes.sec", kRutina);
  if (ruta) {
    auto lector = legacy::LectorSecuencial::Lineas(*ruta);
    ctx.progreso.Comienza(std::string(kRutina) + " " + std::string(tipo), lector.Total());
    DB_Dll::Lote lote(ctx.db);
    legacy::Registro reg;
    while (lector.Siguiente(reg)) {
      MuestraDetalle(ctx.progreso, reg.linea);
      ctx.progreso.Avance(reg.numero);
      escritor.Convierte(reg.cuerpo, tipo).Cuenta(ctx.informe);
    }
    ctx.progreso.Termina();
  }
  ctx.informe.Termina();
}

}  // namespace

void ImportaMaestros(Contexto& ctx, const std::filesystem::path& dirDatos,
                     const OpcionesMaestros& o) {
  // The translations of an earlier run, read before the file is written anew.
  NuevosCodigos anteriores = NuevosCodigos::Lee(dirDatos, {"CL", "PR"}).value_or(NuevosCodigos{});
  std::ofstream nuevos(legacy::RutaArchivo(dirDatos, kArchivoNuevosCodigos),
                       std::ios::binary | std::ios::trunc);
  legacy::ArchivoErrores errores(legacy::RutaArchivo(dirDatos, "MAESTROS.ERR"));
  EscritorMaestros escritor(ctx.db, CargaIndice(ctx.db), o, std::move(anteriores), nuevos, errores);
  const std::pair<bool, const char*> pasadas[] = {
      {o.proveedores, "PR"}, {o.vendedores, "VE"}, {o.contactos, "PE"}, {o.clientes, "CL"}};
  for (const auto& [marcada, tipo] : pasadas)
    if (marcada) Pasada(ctx, dirDatos, tipo, escritor);
  errores.Cierra();
}

}  // namespace orba::comercial
