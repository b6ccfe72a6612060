#pragma once
// Writers of the payroll files, one function per file.
#include "tools/genera_datos/Generador.h"

namespace orba::genera::sueldos {

Escrito EscribeTablas(const Parametros& p);            // SUEATAB.SEC
Escrito EscribeEmpresas(const Parametros& p);          // SUEAEMP.SEC
Escrito EscribeLegajos(const Parametros& p);           // SUEALEG.SEC
Escrito EscribeFamiliares(const Parametros& p);        // SUEAFAM.SEC
Escrito EscribeConceptos(const Parametros& p);         // SUEACON.SEC
Escrito EscribeFormulas(const Parametros& p);          // SUEAFORM.RDM
Escrito EscribeConvenios(const Parametros& p);         // SUEACONV.SEC
Escrito EscribeControl(const Parametros& p);           // SUEACTRL.SEC
Escrito EscribeLiquidaciones(const Parametros& p);     // SUEALIQ.SEC
Escrito EscribeConceptosEmpresa(const Parametros& p);  // SUEACNAD.SEC
Escrito EscribeSubsidios(const Parametros& p);         // SUEASUB.SEC

}  // namespace orba::genera::sueldos
