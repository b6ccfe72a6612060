// Formulas: after the operator confirms, P_TA_FORMULAS is emptied, a first pass over the formula
// file adds one row per code, and a second pass assembles each row's formula from its chain.
#include "db/DB_Dll.h"
#include "db/EscritorPorClave.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "payroll/Convertidores.h"
#include "payroll/Formulas.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

namespace {

// The formula file, read as a whole; its records are walked first (one row per code), then the
// codes stored in the table (each row's formula assembled from its chain).
Fuente FuenteFormulas(std::string informe) {
  Fuente f = EnRanuras("ImportaFormulas", "SUEAFORM.RDM", 0);
  f.informe = std::move(informe);
  return f;
}

bool Confirma(Operador& operador) {
  return operador.Pregunta(
      "atencion, la importacion de formulas requiere vaciar completamente la tabla de "
      "formulas\n-Desea Continuar???",
      "Atencion", TipoPregunta::Datos);
}

// The file's records, in order.
class RegistrosFormulas : public conversion::Registros {
 public:
  explicit RegistrosFormulas(const ArchivoFormulas& archivo) : archivo_(archivo) {}
  uint64_t Total() const override { return archivo_.Cantidad(); }
  bool Siguiente(legacy::Registro& r) override {
    if (n_ >= archivo_.Cantidad()) return false;
    r.numero = ++n_;
    r.linea = r.cuerpo = archivo_.Registro(n_);
    return true;
  }

 private:
  const ArchivoFormulas& archivo_;
  size_t n_ = 0;
};

// The codes stored in the table, each as the first record of the file that carries it.
class CodigosCargados : public conversion::Registros {
 public:
  CodigosCargados(DB_Dll& db, const ArchivoFormulas& archivo) : archivo_(archivo) {
    Recordset rs;
    std::string sql = "Select * from p_ta_Formulas ";
    db.AbrirRecordset(sql, rs);
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) codigos_.push_back(rs.Campo("Codigo").Texto());
    db.CierraRecordset(rs);
  }
  uint64_t Total() const override { return codigos_.size(); }
  bool Siguiente(legacy::Registro& r) override {
    if (i_ >= codigos_.size()) return false;
    size_t primero = archivo_.Primero(codigos_[i_]);
    r.numero = ++i_;
    r.linea = r.cuerpo = primero ? archivo_.Registro(primero) : std::string_view();
    return true;
  }
  const std::string& Codigo() const { return codigos_[i_ - 1]; }

 private:
  const ArchivoFormulas& archivo_;
  std::vector<std::string> codigos_;
  size_t i_ = 0;
};

// First pass: one row per code, added the first time the code is met.
bool PrimeraPasada(Corrida& corrida, const ArchivoFormulas& archivo) {
  Fuente fuente = FuenteFormulas("");
  fuente.vaciar = {"TRUNCATE TABLE P_TA_FORMULAS"};
  EscritorPorClave escritor(corrida.ctx.db, "p_ta_Formulas", {"Codigo"},
                            {"FORMULA", "DESCRIPCION", "Codigo"});
  return conversion::Convierte(
      corrida.ctx, corrida.dirDatos, fuente,
      [&](std::string_view registro, RegistroEnCurso& r) {
        r.Clave(plataforma::DesdeLegado(registro.substr(0, 15)));
        std::string codigo = archivo.Codigo(r.Numero());
        if (archivo.Primero(codigo) != r.Numero()) {
          return r.Omite("código ya cargado o continuación de una fórmula");
        }
        Valor clave = codigo;
        std::vector<std::optional<Valor>> valores = {Valor(""), clave, clave};
        r.Escribe([&] { return escritor.Escribe(std::span(&clave, 1), valores); });
      },
      [&](const std::filesystem::path&) { return std::make_unique<RegistrosFormulas>(archivo); });
}

// Second pass: every row gets the formula assembled from its chain.
void SegundaPasada(Corrida& corrida, const ArchivoFormulas& archivo) {
  EscritorPorClave escritor(corrida.ctx.db, "p_ta_Formulas", {"Codigo"}, {"Formula"});
  CodigosCargados* codigos = nullptr;
  conversion::Convierte(
      corrida.ctx, corrida.dirDatos, FuenteFormulas("BuscaFormulaRandom"),
      [&](std::string_view, RegistroEnCurso& r) {
        const std::string& codigo = codigos->Codigo();
        r.Clave(Utilidades::AjustaTexto(codigo, 15));
        r.Escribe([&]() -> std::optional<ErrorEjecucion> {
          std::string formula;
          if (auto error = BuscaFormulaRandom(archivo, Utilidades::Trim(codigo), formula)) {
            return error;
          }
          Valor clave = codigo;
          std::optional<Valor> valor = Valor(formula);
          return escritor.Escribe(std::span(&clave, 1), std::span(&valor, 1));
        });
      },
      [&](const std::filesystem::path&) {
        auto r = std::make_unique<CodigosCargados>(corrida.ctx.db, archivo);
        codigos = r.get();
        return r;
      });
}

}  // namespace

void ImportaFormulas(Corrida& corrida) {
  Contexto& ctx = corrida.ctx;
  if (!Confirma(ctx.operador)) {
    ctx.informe.Comienza("ImportaFormulas", corrida.dirDatos + "SUEAFORM.RDM");
    ctx.informe.Aviso("importación de fórmulas no confirmada: la tabla no se tocó");
    return ctx.informe.Termina();
  }
  auto ruta = legacy::BuscaArchivo(corrida.dirDatos, "SUEAFORM.RDM");
  auto archivo = ruta ? ArchivoFormulas::Abre(*ruta) : std::nullopt;
  // Both passes are one unit: the table keeps its formulas unless the new ones are all stored.
  conversion::Unidad unidad(ctx, "ImportaFormulas");
  ArchivoFormulas vacio{std::string()};
  if (PrimeraPasada(corrida, archivo ? *archivo : vacio) && archivo &&
      ctx.informe.Convertidores().back().fallas.empty()) {
    SegundaPasada(corrida, *archivo);
  }
  unidad.Confirma();
}

}  // namespace orba::sueldos
