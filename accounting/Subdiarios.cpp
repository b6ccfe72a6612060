// The subsidiary journal's work table: the logged user's rows of AUX_SUBDIARIOS replaced, in one
// transaction, by one row per debit/credit line pair of each entry of a journal type and a date
// range, so that a report prints each entry as two side-by-side columns.
#include <map>
#include <vector>

#include "accounting/Apoyo.h"
#include "accounting/FormatosAsiento.h"
#include "accounting/Lbc_Asiento.h"
#include "accounting/ParesAsiento.h"
#include "corrida/ConvencionError.h"
#include "corrida/Progreso.h"
#include "db/Conexion.h"
#include "startup/IniciaSistema.h"
#include "util/Utilidades.h"

namespace orba {

using Utilidades::Trim;

namespace {

constexpr const char* kRutina = "GeneraAuxiliarSubdiarios";
constexpr const char* kLeyenda = "Generando el Listaje";

struct ClaveAsiento {
  Valor periodo;
  Valor mes;
  Valor numero;
};

// One run of the generation: its connection, operator, progress and the work table.
class Generacion {
 public:
  Generacion(DB_Dll& db, Progreso& progreso, std::string tipo)
      : db_(db), op_(db.Operador_()), progreso_(progreso), tipo_(std::move(tipo)) {}

  // Runs a step under the error convention; false when the operator left.
  bool Paso(const std::function<std::optional<ErrorEjecucion>()>& paso) {
    return EjecutaConConvencion(op_, kRutina, paso) != Resultado::Abandonar;
  }
  // A read under the convention; an ignored failure reads nothing. A recordset whose own error
  // dialog was already answered leaves: the journal would be incomplete.
  bool Lee(const std::function<void()>& lectura) {
    bool yaPreguntado = false;
    bool sigue = Paso([&]() -> std::optional<ErrorEjecucion> {
      try {
        lectura();
        return std::nullopt;
      } catch (const ErrorContable& e) {
        if (!e.mostrado) return e.error;
        yaPreguntado = true;
        return std::nullopt;
      }
    });
    return sigue && !yaPreguntado;
  }
  std::optional<ErrorEjecucion> ErrorConexion() const {
    if (db_.gCnn && !db_.gCnn->Errores().empty()) return db_.gCnn->Errores().front();
    ErrorEjecucion e;
    e.numero = kErrGeneral;
    e.descripcion = "No hay conexión con la base de datos";
    return e;
  }
  bool Comienza() {
    return Paso([&]() -> std::optional<ErrorEjecucion> {
      if (db_.gCnn && db_.gCnn->ComienzaTransaccion()) return std::nullopt;
      return ErrorConexion();
    });
  }
  bool Ejecuta(const std::string& sql) {
    return Paso([&]() -> std::optional<ErrorEjecucion> {
      int64_t filas = 0;
      if (db_.gCnn && db_.gCnn->Ejecuta(sql, filas)) return std::nullopt;
      return ErrorConexion();
    });
  }
  bool Confirma() {
    return Paso([&]() -> std::optional<ErrorEjecucion> {
      if (db_.gCnn->ConfirmaTransaccion()) return std::nullopt;
      return ErrorConexion();
    });
  }

  // Empties the user's rows, reads the entries of the range and opens the work table.
  bool Prepara(const std::string& desde, const std::string& hasta);
  // Shows entry i; when cancel was pressed, asks whether to abort (false: abort).
  bool SigueTrasCancelar(size_t i);
  // The rows of one entry; false when the operator left.
  bool Genera(const ClaveAsiento& a);
  // Rolls the call back: nothing of it is kept.
  ResultadoSubdiarios Deshace();

  std::vector<ClaveAsiento> Asientos(const Fecha& desde, const Fecha& hasta);
  std::vector<LineaAsiento> Lineas(const ClaveAsiento& a, const char* lado);
  Resultado Escribe(Recordset& aux, const ClaveAsiento& a, const ParAsiento& par);
  std::string Nombre(const std::string& cuenta);

  DB_Dll& db_;
  Operador& op_;
  Progreso& progreso_;
  std::string tipo_;
  std::string usuario_ = Trim(Globales().gUsuarioLogeado);
  std::map<std::string, std::string> nombres_;
  std::string titulo_;
  std::vector<ClaveAsiento> asientos_;
  Recordset aux_;
  ResultadoSubdiarios r_;
};

bool Generacion::Prepara(const std::string& desde, const std::string& hasta) {
  if (!Ejecuta("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = '" + Esc(usuario_) + "'"))
    return false;
  return Lee([&] {
    asientos_ = Asientos(FechaTexto(desde), FechaTexto(hasta));
    Abre(db_, "SELECT * FROM AUX_SUBDIARIOS", aux_, kKeyset, kOptimistic);
  });
}

bool Generacion::SigueTrasCancelar(size_t i) {
  const ClaveAsiento& a = asientos_[i];
  std::string texto = Ceros(static_cast<int64_t>(a.mes.Numero()), 4) + "-" +
                      Ceros(static_cast<int64_t>(a.numero.Numero()), 7);
  progreso_.Detalle(std::string(kLeyenda) + " " + texto);
  progreso_.Avance(i + 1);
  if (!progreso_.Cancelado()) return true;
  progreso_.Termina();
  if (op_.Pregunta("¿Realmente desea abortar el proceso?", titulo_)) return false;
  progreso_.Comienza(titulo_, asientos_.size());
  progreso_.Detalle(std::string(kLeyenda) + "  " + texto);
  progreso_.Avance(i + 1);
  return true;
}

bool Generacion::Genera(const ClaveAsiento& a) {
  std::vector<LineaAsiento> debe, haber;
  if (!Lee([&] { debe = Lineas(a, "D"); }) || !Lee([&] { haber = Lineas(a, "H"); })) return false;
  int64_t filas = 0;
  for (const ParAsiento& par : Empareja(debe, haber)) {
    Resultado escrito = Escribe(aux_, a, par);
    if (escrito == Resultado::Abandonar) return false;
    filas += escrito == Resultado::Hecho;
  }
  r_.filas += filas;
  r_.asientos += filas > 0;
  return true;
}

ResultadoSubdiarios Generacion::Deshace() {
  progreso_.Termina();
  db_.gCnn->DeshaceTransaccion();
  return {ResultadoSubdiarios::Fallido, 0, 0};
}

std::vector<ClaveAsiento> Generacion::Asientos(const Fecha& desde, const Fecha& hasta) {
  Recordset rs;
  Abre(db_,
       "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE "
       "RTRIM(LTRIM(TIPO_REG)) = '" +
           Esc(tipo_) + "' AND FECHA >= " + FechaLiteral(db_, desde) + " AND FECHA <= " +
           FechaLiteral(db_, hasta) + " ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
       rs);
  std::vector<ClaveAsiento> r;
  for (; !rs.Eof(); rs.MoveNext()) r.push_back({rs.Campo(0), rs.Campo(1), rs.Campo(2)});
  return r;
}

std::vector<LineaAsiento> Generacion::Lineas(const ClaveAsiento& a, const char* lado) {
  // The period is compared as text: a trimmed text never equals a number on every engine.
  Recordset rs;
  Abre(db_,
       "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '" + Esc(tipo_) +
           "' AND [NUMERO ASIENTO] = " + NumeroTexto(a.numero.Numero()) + " AND MES_OPERATIVO = " +
           NumeroTexto(a.mes.Numero()) + " AND RTRIM(LTRIM(PERIODO)) = '" +
           Esc(Trim(a.periodo.Texto())) + "' AND [DEBE-HABER] = '" + lado + "' ORDER BY CUENTA",
       rs);
  std::vector<LineaAsiento> r;
  for (; !rs.Eof(); rs.MoveNext()) r.push_back(LeeLinea(rs));
  return r;
}

std::string Generacion::Nombre(const std::string& cuenta) {
  auto it = nombres_.find(cuenta);
  if (it != nombres_.end()) return it->second;
  std::string n = db_.DatosTabla("MA_CUENTAS", cuenta, "DESCRIPCION", "CODIGO");
  return nombres_[cuenta] = n;
}

Resultado Generacion::Escribe(Recordset& aux, const ClaveAsiento& a, const ParAsiento& par) {
  aux.AddNew();
  aux.Asigna("Usuario", usuario_);
  aux.Asigna("Periodo", Valor(Val(a.periodo.Texto())));
  aux.Asigna("Mes_Operativo", Valor(Val(a.mes.Texto())));
  aux.Asigna("numero asiento", a.numero);
  AsignaCabecera(aux, *par.guia);
  for (auto [linea, sufijo] : {std::pair{par.debe, "_D"}, std::pair{par.haber, "_H"}}) {
    if (!linea) continue;
    aux.Asigna(std::string("cuenta") + sufijo, linea->cuenta);
    aux.Asigna(std::string("descripcion") + sufijo, Nombre(linea->cuenta));
    aux.Asigna(std::string("importe") + sufijo, linea->importe);
  }
  Resultado hecho = EjecutaConConvencion(op_, kRutina, [&]() -> std::optional<ErrorEjecucion> {
    if (aux.Update()) return std::nullopt;
    return ErrorConexion();
  });
  if (aux.Editando()) aux.CancelUpdate();
  return hecho;
}

}  // namespace

ResultadoSubdiarios Lbc_Asiento::GeneraAuxiliarSubdiarios(const std::string& Fecha_Desde,
                                                          const std::string& Fecha_Hasta,
                                                          const std::string& TipoSub,
                                                          Progreso& progreso,
                                                          std::optional<bool> EsArchivoLegal) {
  Generacion g(db_, progreso, Trim(TipoSub));
  g.titulo_ = EsArchivoLegal.value_or(false) ? "Archivo Legal de Información"
                                             : "Generando Listaje de Subdiarios";
  if (!g.Comienza()) return {ResultadoSubdiarios::Fallido, 0, 0};
  std::string desde = Trim(Fecha_Desde).empty() ? "01/01/1990" : Fecha_Desde;
  if (!g.Prepara(desde, Fecha_Hasta)) return g.Deshace();
  if (!g.asientos_.empty()) progreso.Comienza(g.titulo_, g.asientos_.size());
  for (size_t i = 0; i < g.asientos_.size(); ++i) {
    if (!g.SigueTrasCancelar(i)) {
      g.r_.estado = ResultadoSubdiarios::Abortado;
      break;
    }
    if (!g.Genera(g.asientos_[i])) return g.Deshace();
  }
  progreso.Termina();
  if (!g.Confirma()) return g.Deshace();
  return g.r_;
}

}  // namespace orba
