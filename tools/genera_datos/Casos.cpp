// The help text: layout decisions and the special records of every data set.
#include "tools/genera_datos/Generador.h"

namespace orba::genera {

const char* CasosEspeciales() {
  return R"(Salida:
  DIR/ORBA/DATOS  archivos comerciales (AR_TABLA, AR_MAES, AR_ARTIC, ALFA, BRAVO,
                  CHARLIE, LISTA.TXT, AR_PRECI, AR_FCMOV, AR_PRMOV, AR_STOCK)
  DIR/DAROROVU    archivos de sueldos (SUEATAB, SUEACON, SUEAFORM.RDM, SUEACONV, SUEALEG,
                  SUEAFAM, SUEAEMP, SUEACTRL, SUEALIQ, SUEACNAD, SUEASUB)
Cada linea: largo decimal, coma, cuerpo en CP850 y CR LF. Largo de linea fijo (CR LF incluido):
  AR_ARTIC y archivos de empresas 517, AR_FCMOV y AR_PRMOV 1031, SUEAEMP 450, SUEALEG 1050,
  SUEAFAM 220, SUEACON 900, SUEALIQ 69, SUEACTRL 850, SUEACNAD 64, SUEASUB 514.
  SUEAFORM.RDM: registros de 55 bytes sin fin de linea.
Decisiones de formato:
  SUEASUB: fecha desde del item n en 63+12(n-1), fecha hasta en 69+12(n-1) (AAMMDD).
  AR_PRMOV: tipo de comprobante en 20-21 (lo que lee la imputacion de pagos).
  AR_STOCK: fecha AAAAMMDD en 29-36; cantidades con signo adelante o atras ("12.00-").
  AR_MAES: inscripcion IB en 266-271 (6 caracteres), cuenta principal en 272-277.
  AR_ARTIC: importes alineados a la izquierda, de 10 caracteres como maximo.
Registros especiales (en todo juego de datos, cualquiera sea la escala o la semilla):
  SUEATAB   codigo de tabla "7 " (Madre, 4) y " 7" (Hijo/a con discapacidad, 5): parentescos;
            tablas 6 y 9 sin destino; estado civil 5 dos veces (vale "Unión de hecho").
  SUEAEMP   un registro con codigo de empresa en blanco; la empresa 2 repetida al final
            (telefono 011-49990002).
  SUEALEG   legajo 2 de la empresa 1 con Jornalizado "si"; al final: un legajo sin numero,
            un legajo de la empresa 9999 (inexistente) y el legajo 1 de la empresa 1 repetido
            (telefono 4999-0001).
  SUEAFAM   primer hijo del legajo 1 de la empresa 1: Discapacitado "s", Cursa "X"; al final
            dos familiares del legajo 1/1 que solo difieren en el documento (5000001 y
            5000002) y un familiar de la empresa 9999.
  SUEACON   601-603 obras sociales (603 con apostrofo: "O.S. D'Angelo y Asociados"); 160
            concepto comun; 520 dado de baja.
  SUEAFORM  las cadenas de SAC y JUBIL intercaladas; ANTIG aparece dos veces (vale la primera).
  SUEACONV  al final: la primera linea repetida con otro valor y una linea de 102 caracteres.
  SUEACTRL  empresa 1, liquidacion 5: periodo "98"/" 3", cerrado "si".
  SUEALIQ   al final: una linea del legajo 99999999 (inexistente) y la linea empresa 1,
            liquidacion 1, legajo 1, concepto 101 repetida con otro importe.
  SUEACNAD  conceptos 103, 201 y 901 por empresa (solo cuenta la empresa 1; el 901 no).
  SUEASUB   el primer registro tiene un tercer item 403 con fecha desde invalida (061340).
  AR_TABLA  codigo de tabla " 7" (Limpieza) y "7 " (Panificados); tablas 2 y 99 no se
            escriben; banco 2 repetido al final (vale "Banco de Galicia y Buenos Aires");
            condicion 4 sin dias.
  AR_MAES   cliente 1 "Panadería D'Angelo e Hijos"; cliente 4 dado de baja; cliente 5 con
            observaciones de 255 caracteres; cliente 6 con provincia 99 (inexistente); al
            final: cliente "AB1", cliente N+1 con cuenta principal, cliente sin codigo,
            registro "TR", proveedor "100099".
  AR_ARTIC  articulo 2 sin unidad, 3 sin rubro, 4 sin proveedor. ALFA repite codigos de
            AR_ARTIC; BRAVO y CHARLIE comparten codigos entre si.
  AR_PRECI  listas "01", "1" y "A" (no se importan) y "B", "C".
)";
}

}  // namespace orba::genera
