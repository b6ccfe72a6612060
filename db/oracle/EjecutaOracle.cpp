/*
 * Cuts a script into pieces and runs them in order on an Oracle connection. Transaction pieces go
 * to the connection's transaction calls, and statements are translated, filtered and executed. A
 * failing piece does not stop the ones after it, and the errors of every failing piece become the
 * connection's error list.
 */
#include "db/oracle/EjecutaOracle.h"

#include "db/oracle/Oracle.h"

namespace orba::oracle {

void EjecutaOracle(Conexion& con, const std::string& guion,
                   const std::function<std::string(const std::string&)>& traduce,
                   int64_t& afectadas) {
  afectadas = 0;
  ListaErrores errores;
  for (const Pieza& p : DivideGuionOracle(guion)) {
    bool ok = true;
    switch (p.tipo) {
      case TipoPieza::Comienza:
        ok = con.ComienzaTransaccion();
        break;
      case TipoPieza::Confirma:
        ok = con.ConfirmaTransaccion();
        break;
      case TipoPieza::Deshace:
        ok = con.DeshaceTransaccion();
        break;
      case TipoPieza::Sentencia: {
        std::string s = FiltraSentenciaOracle(traduce(p.texto));
        // A statement filtered to empty is skipped with no call, so it adds no rows and no errors.
        if (s.empty()) continue;
        int64_t n = 0;
        ok = con.Ejecuta(s, n);
        afectadas += n;
        break;
      }
    }
    if (!ok) errores.insert(errores.end(), con.Errores().begin(), con.Errores().end());
  }
  if (errores.size() == 1 && errores.front().nativo == kNativoAvisoOracle) errores.clear();
  con.Errores() = std::move(errores);
}

}  // namespace orba::oracle
