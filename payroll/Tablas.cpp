// Reference tables: one file holds the entries of several small code tables, a two-digit table
// code at the start of each record. Entries are inserted or overwritten by key; the tables are
// not emptied.
#include <array>
#include <map>
#include <memory>

#include "db/EscritorPorClave.h"
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

namespace {

struct CodigoTabla {
  int codigo;
  TablaReferencia destino;
};

constexpr std::array<CodigoTabla, 6> kTablas = {{
    {1, {"TA_TipoDocumento", "codigo"}},
    {2, {"TA_Estados", "codigo"}},
    {3, {"P_TA_EstadoCivil", "IDESTADOCIVIL"}},
    {4, {"ta_paises", "codigo"}},
    {5, {"P_TA_MotivoEgreso", "IDmotivoegreso"}},
    {7, {"P_TA_Parentesco", "IDParentesco"}},
}};

// Body: table code (1, 2), entry code (3, 4), description (7, 50), extra value (58, 10; not
// written to any table).
constexpr int kPosEntrada = 3, kLargoEntrada = 4;
constexpr int kPosDescripcion = 7, kLargoDescripcion = 50;

class Escritores {
 public:
  explicit Escritores(DB_Dll& db) : db_(db) {}
  EscritorPorClave& De(const TablaReferencia& t) {
    auto& e = mapa_[t.tabla];
    if (!e)
      e = std::make_unique<EscritorPorClave>(db_, t.tabla, std::vector<std::string>{t.clave},
                                             std::vector<std::string>{t.clave, "Descripcion"});
    return *e;
  }

 private:
  DB_Dll& db_;
  std::map<std::string, std::unique_ptr<EscritorPorClave>> mapa_;
};

}  // namespace

const TablaReferencia* TablaDeCodigo(std::string_view codigo) {
  double n = Utilidades::ValorInicial(codigo);
  for (const auto& t : kTablas) {
    if (n == t.codigo) return &t.destino;
  }
  return nullptr;
}

void ImportaTablas(Corrida& corrida) {
  Fuente fuente = EnLineas("ImportaTablas", "SUEATAB.SEC");
  fuente.archivoErrores = "TABLAS.ERR";
  fuente.lineaErrores = conversion::LineaErrores::Ninguna;
  Escritores escritores(corrida.ctx.db);
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    const TablaReferencia* t = TablaDeCodigo(CrudoCampo(cuerpo, 1, 2));
    if (!t) return r.Omite("código de tabla no convertido");
    Valor clave = CodigoCampo(cuerpo, kPosEntrada, kLargoEntrada, 4);
    std::vector<std::optional<Valor>> valores = {
        clave, TextoCampo(cuerpo, kPosDescripcion, kLargoDescripcion)};
    r.Escribe([&] { return escritores.De(*t).Escribe(std::span(&clave, 1), valores); });
  });
}

}  // namespace orba::sueldos
