// Fixed concepts of companies and employees, written into P_Ta_Conc_Legajo by inserts prepared
// once and run with bound values. The table is emptied once by the run before the three
// converters. A rejected insert is shown to the operator with the database's description,
// listed, and the next entry goes on.
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "db/LiteralUnicode.h"
#include "payroll/Convertidores.h"
#include "payroll/EmpresasExistentes.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using Utilidades::FormatoCodigo;
using Utilidades::Trim;

constexpr int kConceptosLegajo = 15;
constexpr int kConceptosSubsidio = 10;

std::string Q(const DB_Dll& db, const Valor& v) { return db.SQLValue(v, "'"); }
// A value stored (a Unicode literal); Q is for values compared with the table's columns.
std::string U(const DB_Dll& db, const Valor& v) { return LiteralUnicode(db, v); }
std::string N(const DB_Dll& db, const Valor& v) { return db.SQLValue(v, "@"); }

// Runs one insert of the record; a failure is shown and listed.
void Inserta(Contexto& ctx, RegistroEnCurso& r, std::string sql) {
  if (auto error = EjecutaSentencia(ctx, std::move(sql))) {
    ctx.operador.Mensaje(error->descripcion, "");
    r.Rechaza(*error);
  } else {
    r.Hecho();
  }
}

// An insert prepared once and run with bound values, the values the system's statement text
// stores: texts as they stand, numbers read as its literals read them (ValorNumerico), dates
// that are not valid as NULL. When it could not be prepared, or a run fails, the statement text
// is run instead: it shows and lists its error as it always did.
class Insercion {
 public:
  Insercion(DB_Dll& db, const std::string& sql) {
    std::optional<ErrorDB> error;
    sentencia_ = db.Prepara(sql, error);
    if (error) sentencia_.reset();
  }
  void Ejecuta(Contexto& ctx, RegistroEnCurso& r, std::span<const Valor> valores,
               const std::function<std::string()>& texto) {
    if (sentencia_ && Corre(ctx, valores)) return r.Hecho();
    Inserta(ctx, r, texto());
  }

 private:
  bool Corre(Contexto& ctx, std::span<const Valor> valores) {
    ctx.db.Conexion_()->AntesDeEscribir();
    for (size_t i = 0; i < valores.size(); ++i)
      sentencia_->VinculaPrestado(static_cast<int>(i) + 1, valores[i]);
    std::optional<ErrorDB> error;
    sentencia_->Paso(error);
    sentencia_->Reinicia();
    return !error;
  }

  std::unique_ptr<Sentencia> sentencia_;
};

// A number as the statement's literal stores it.
Valor Numero(const std::string& crudo) { return Valor(Utilidades::ValorNumerico(crudo)); }

// The two existence checks of an employee's concept: the company exists (the codes read once)
// and the concept is not yet there. The concept is asked with one prepared statement and bound
// values, the same comparison as the lookup's text; should it fail, the lookup itself asks (with
// its error dialog).
class Existencias {
 public:
  explicit Existencias(DB_Dll& db) : db_(db), empresas_(db) {
    std::optional<ErrorDB> error;
    consulta_ = db.Prepara(
        "SELECT 1 FROM P_Ta_Conc_Legajo WHERE EMPRESA = ? AND LEGAJO = ? AND CONCEPTO = ?", error);
    if (error) consulta_.reset();
  }
  bool Empresa(const std::string& codigo) { return empresas_.Existe(Trim(codigo)); }
  bool Concepto(const std::string& empresa15, const std::string& legajo15,
                const std::string& concepto) {
    if (auto hay = Pregunta(empresa15, legajo15, concepto)) return *hay;
    std::string condicion = "EMPRESA = " + Q(db_, empresa15) + " AND LEGAJO = " + Q(db_, legajo15) +
                            " AND CONCEPTO = " + Q(db_, concepto);
    return db_.ExisteEnTabla("P_Ta_Conc_Legajo", "", "EMPRESA", nullptr, 8, condicion, true);
  }

 private:
  std::optional<bool> Pregunta(const std::string& empresa15, const std::string& legajo15,
                               const std::string& concepto) {
    if (!consulta_) return std::nullopt;
    const Valor valores[] = {empresa15, legajo15, concepto};
    for (int i = 0; i < 3; ++i) consulta_->VinculaPrestado(i + 1, valores[i]);
    std::optional<ErrorDB> error;
    bool hay = consulta_->Paso(error);
    consulta_->Reinicia();
    if (error) return std::nullopt;
    return hay;
  }

  DB_Dll& db_;
  std::unique_ptr<Sentencia> consulta_;
  EmpresasExistentes empresas_;
};

// Company and employee of an employee-file or subsidy record.
struct Titular {
  std::string empresa;    // untrimmed
  std::string empresa15;  // Code(15)
  std::string legajo15;   // Code(15)
};

Titular TitularDe(std::string_view cuerpo) {
  std::string empresa = CrudoCampo(cuerpo, 1, 4);
  return {empresa, FormatoCodigo(empresa, 15), FormatoCodigo(CrudoCampo(cuerpo, 5, 8), 15)};
}

// Skip rules shared by employee and subsidy entries; true when the entry may be inserted.
bool Admite(Existencias& ex, const Titular& t, const std::string& concepto, RegistroEnCurso& r) {
  if (Trim(t.empresa).empty() || Trim(concepto).empty()) {
    r.Omite("empresa o concepto en blanco");
  } else if (!ex.Empresa(t.empresa)) {
    r.Omite("empresa inexistente en P_MA_EMPRESAS");
  } else if (ex.Concepto(t.empresa15, t.legajo15, concepto)) {
    r.Omite("concepto ya cargado para el legajo");
  } else {
    return true;
  }
  return false;
}

Valor FechaSubsidio(std::string_view cuerpo, int pos) {
  auto f = FechaCampo(cuerpo, pos);
  return f && f->Valida() ? Valor(*f) : Valor();
}

}  // namespace

void ImportaConceptosEmpresa(Corrida& corrida) {
  Fuente fuente = EnRanuras("ImportaConceptosEmpresa", "SUEACNAD.SEC", 64);
  Contexto& ctx = corrida.ctx;
  Insercion propia(ctx.db, "INSERT INTO P_Ta_Conc_Legajo (EMPRESA,CONCEPTO,LEGAJO) VALUES(?,?,?)");
  Insercion deLegajos(ctx.db,
                      "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO) SELECT LEGAJO,?,? "
                      "FROM P_MA_LEGAJOS WHERE IDEMPRESA = ?");
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    std::string empresa = CrudoCampo(cuerpo, 3, 4);
    std::string concepto = CrudoCampo(cuerpo, 7, 3);
    if (Utilidades::ValorInicial(empresa) != 1) return r.Omite("conceptos de otra empresa");
    if (Trim(empresa).empty() || Trim(concepto).empty()) return r.Omite("concepto en blanco");
    if (concepto.starts_with('9')) return r.Omite("concepto que empieza con 9");
    const Valor e = FormatoCodigo(empresa, 15), con = concepto;
    const Valor propios[] = {e, con, std::string(15, ' ')}, deTodos[] = {e, con, e};
    auto e15 = [&] { return U(ctx.db, e); };
    auto c = [&] { return U(ctx.db, con); };
    propia.Ejecuta(ctx, r, propios, [&] {
      return "INSERT INTO P_Ta_Conc_Legajo (EMPRESA,CONCEPTO, legajo) VALUES(" + e15() + "," + c() +
             ",'" + std::string(15, ' ') + "')";
    });
    deLegajos.Ejecuta(ctx, r, deTodos, [&] {
      return "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO) SELECT LEGAJO," + e15() + "," +
             c() + " FROM P_MA_LEGAJOS  WHERE IDEMPRESA = " + Q(ctx.db, e);
    });
  });
}

void ImportaConceptosLegajos(Corrida& corrida) {
  Fuente fuente = FuenteLegajos();  // the employee file, its fixed concepts this time
  fuente.rutina = "ImportaConceptosLegajos";
  fuente.vaciar.clear();
  Contexto& ctx = corrida.ctx;
  Existencias ex(ctx.db);
  Insercion insercion(ctx.db,
                      "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,Importe) "
                      "VALUES(?,?,?,?,?)");
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    Titular t = TitularDe(cuerpo);
    for (int n = 0; n < kConceptosLegajo; ++n) {
      std::string concepto = CrudoCampo(cuerpo, 317 + 33 * n, 3);
      if (!Admite(ex, t, concepto, r)) continue;
      const Valor v[] = {t.legajo15, t.empresa15, concepto,
                         Numero(CrudoCampo(cuerpo, 320 + 33 * n, 6)),
                         Numero(CrudoCampo(cuerpo, 326 + 33 * n, 12))};
      insercion.Ejecuta(ctx, r, v, [&] {
        return "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,Importe) values(" +
               U(ctx.db, v[0]) + "," + U(ctx.db, v[1]) + "," + U(ctx.db, v[2]) + "," +
               N(ctx.db, v[3]) + "," + N(ctx.db, v[4]) + ")";
      });
    }
  });
}

void ImportaConceptosSubsidios(Corrida& corrida) {
  Fuente fuente = EnRanuras("ImportaConceptosSubsidios", "SUEASUB.SEC", 514);
  Contexto& ctx = corrida.ctx;
  Existencias ex(ctx.db);
  Insercion insercion(ctx.db,
                      "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,FechaDesde,"
                      "FechaHasta) VALUES(?,?,?,?,?,?)");
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    Titular t = TitularDe(cuerpo);
    for (int n = 0; n < kConceptosSubsidio; ++n) {
      std::string concepto = CrudoCampo(cuerpo, 13 + 5 * n, 3);
      // One pair of dates per entry: from at 63 + 12(n-1), to at 69 + 12(n-1).
      Valor desde = FechaSubsidio(cuerpo, 63 + 12 * n);
      Valor hasta = FechaSubsidio(cuerpo, 69 + 12 * n);
      if (!Admite(ex, t, concepto, r)) continue;
      const Valor v[] = {t.legajo15, t.empresa15,
                         concepto,   Numero(CrudoCampo(cuerpo, 16 + 5 * n, 2)),
                         desde,      hasta};
      insercion.Ejecuta(ctx, r, v, [&] {
        return "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,FechaDesde,"
               "FechaHasta) values(" +
               U(ctx.db, v[0]) + "," + U(ctx.db, v[1]) + "," + U(ctx.db, v[2]) + "," +
               N(ctx.db, v[3]) + "," + Q(ctx.db, v[4]) + "," + Q(ctx.db, v[5]) + ")";
      });
    }
  });
}

}  // namespace orba::sueldos
