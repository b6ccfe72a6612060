// Creating MASCARAS.DAT: the survey of the movement files and the default masks of every
// motive of the database and voucher type found.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "commercial/Comun.h"
#include "commercial/Mascaras.h"
#include "db/DB_Dll.h"
#include "legacy/BuscaArchivo.h"
#include "legacy/Campos.h"
#include "legacy/LectorSecuencial.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

struct Encuesta {
  const char* archivo;
  int posTipo;
  int posMotivo, largoMotivo;
  int posAlternativo, largoAlternativo;   // 0: none
  std::array<std::string_view, 4> tipos;  // the voucher types looked at ("" none)
};

constexpr Encuesta kVentas = {"AR_FCMOV.SEC", 27, 219, 2, 453, 4, {"NV", "FV", "DV", ""}};
// The purchase file holds its type at 20-21 (the layout of the payment applications); 21-22
// would cut across it and never find a type.
constexpr Encuesta kCompras = {"AR_PRMOV.SEC", 20, 213, 2, 0, 0, {"NC", "FC", "GB", "ND"}};

// A motive field without the bytes 255 and 0, decoded and trimmed.
std::string Motivo(std::string_view cuerpo, int pos, int largo) {
  std::string crudo(legacy::Corta(cuerpo, pos, largo));
  crudo = U::QuitaCaracter(U::QuitaCaracter(crudo, '\xFF'), '\0');
  return legacy::DecodificaTexto(crudo, false, true);
}

void Agrega(std::vector<std::string>& lista, const std::string& valor, bool sinCaso) {
  auto igual = [&](const std::string& x) {
    return sinCaso ? U::Mayusculas(x) == U::Mayusculas(valor) : x == valor;
  };
  if (std::none_of(lista.begin(), lista.end(), igual)) lista.push_back(valor);
}

void MuestraRegistro(Progreso& p, const legacy::Registro& r, uint64_t total) {
  if (!p.MuestraDetalles()) return;
  auto c = [&](int pos, int largo) { return std::string(legacy::Corta(r.cuerpo, pos, largo)); };
  p.Detalle(fmt::format("Registros: {} de {} Fecha: {}/{}/{} Resto: {}", r.numero, total, c(48, 2),
                        c(46, 2), c(42, 4),
                        legacy::DecodificaTexto(r.cuerpo.substr(0, 100), false, false)));
}

// The movement file, under the error convention when it is missing: Retry looks again, any
// other answer goes on without it (noted in the report).
std::optional<std::filesystem::path> Movimientos(Contexto& ctx, const std::filesystem::path& dir,
                                                 const char* nombre) {
  for (;;) {
    if (auto ruta = legacy::BuscaArchivo(dir, nombre)) return ruta;
    ErrorEjecucion e;
    e.numero = 53;  // file not found
    e.descripcion = "No existe el archivo " + legacy::RutaArchivo(dir, nombre).string();
    e.origen = "RelevaComprobantes";
    if (ctx.operador.MuestraError(e, e.origen) != kReintentar) {
      ctx.informe.FaltaArchivo();
      return std::nullopt;
    }
  }
}

void Releva(Contexto& ctx, const Encuesta& e, const std::filesystem::path& ruta, Relevamiento& r) {
  legacy::LectorSecuencial lector = legacy::LectorSecuencial::Lineas(ruta);
  legacy::Registro reg;
  while (lector.Siguiente(reg)) {
    MuestraRegistro(ctx.progreso, reg, lector.Total());
    std::string tipo(legacy::Corta(reg.cuerpo, e.posTipo, 2));
    if (tipo.empty() || std::find(e.tipos.begin(), e.tipos.end(), tipo) == e.tipos.end()) continue;
    std::string motivo = Motivo(reg.cuerpo, e.posMotivo, e.largoMotivo);
    if (motivo.empty() && e.posAlternativo)
      motivo = Motivo(reg.cuerpo, e.posAlternativo, e.largoAlternativo);
    if (motivo.empty()) continue;
    Agrega(r.motivos, motivo, true);
    Agrega(r.tipos, tipo, false);
  }
}

}  // namespace

Relevamiento RelevaComprobantes(Contexto& ctx, const std::filesystem::path& dir, std::string& tabla,
                                bool silencioso) {
  const Encuesta& e = U::Mayusculas(tabla) == "V_TA_MOTIVOVTA" ? kVentas : kCompras;
  tabla = e.archivo;
  Relevamiento r;
  auto ruta = silencioso ? legacy::BuscaArchivo(dir, e.archivo) : Movimientos(ctx, dir, e.archivo);
  if (!ruta) return r;
  ctx.progreso.Comienza("RelevaComprobantes", 0);
  Releva(ctx, e, *ruta, r);
  ctx.progreso.Termina();
  return r;
}

namespace {

// One mask per motive of the table (in code order) and type found (in order of occurrence).
void Agrega(DB_Dll& db, bool ventas, const std::vector<std::string>& tipos,
            std::vector<Mascara>& mascaras) {
  std::string sql = ventas ? "Select * from v_ta_motivovta order by idmotivovta"
                           : "Select * from v_ta_motivocpra order by idmotivocpra";
  const char* id = ventas ? "idmotivovta" : "idmotivoCpra";
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
    std::string motivo = rs.Campo(id).Texto() + " - " + rs.Campo("Descripcion").Texto();
    for (const std::string& t : tipos) mascaras.push_back(MascaraPorDefecto(ventas, motivo, t));
  }
  db.CierraRecordset(rs);
}

// Writes the whole file beside its final name and then puts it in place: a failed write
// leaves no half file behind.
bool Guarda(const std::filesystem::path& ruta, const std::vector<Mascara>& mascaras) {
  std::filesystem::path temporal = ruta;
  temporal += ".tmp";
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    for (const Mascara& m : mascaras) f << RegistroMascara(m);
    f.close();
    if (!f) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporal, ruta, ec);
  return !ec;
}

bool HayMascaras(const std::filesystem::path& dir) {
  auto ruta = legacy::BuscaArchivo(dir, kArchivoMascaras);
  std::error_code ec;
  return ruta && std::filesystem::file_size(*ruta, ec) >= kLargoMascara && !ec;
}

}  // namespace

std::vector<Mascara> CargaMascaras(Contexto& ctx, const std::filesystem::path& dir,
                                   bool silencioso) {
  if (HayMascaras(dir)) return LeeMascaras(dir);
  std::filesystem::path ruta = legacy::RutaArchivo(dir, kArchivoMascaras);
  if (!silencioso) ctx.informe.Comienza("CargaMascaras", ruta.string());
  std::string ventas = "V_TA_MotivoVta", compras = "V_TA_MotivoCpra";
  Relevamiento rv = RelevaComprobantes(ctx, dir, ventas, silencioso);
  Relevamiento rc = RelevaComprobantes(ctx, dir, compras, silencioso);
  std::vector<Mascara> mascaras;
  Agrega(ctx.db, false, rc.tipos, mascaras);
  size_t deCompras = mascaras.size();
  Agrega(ctx.db, true, rv.tipos, mascaras);
  if (silencioso && mascaras.empty()) return mascaras;
  if (silencioso) ctx.informe.Comienza("CargaMascaras", ruta.string());
  bool guardado = !mascaras.empty() && Guarda(ruta, mascaras);
  if (guardado) {
    ctx.informe.Aviso(fmt::format("{} creado: {} máscaras de compras y {} de ventas", ruta.string(),
                                  deCompras, mascaras.size() - deCompras));
  } else if (mascaras.empty()) {
    ctx.informe.Aviso(ruta.string() +
                      " no se crea: no hay motivos en la base o comprobantes en "
                      "los archivos de movimientos");
  } else {
    ctx.informe.Aviso("no se pudo escribir " + ruta.string());
    ctx.informe.FaltaArchivo();
  }
  ctx.informe.Termina();
  return guardado ? LeeMascaras(dir) : std::vector<Mascara>{};
}

}  // namespace orba::comercial
