// The help text: layout decisions and the special records of every data set.
#include "tools/genera_datos/Generador.h"

namespace orba::genera {

// Returns a single raw string literal, which has static storage, so the pointer stays valid for
// the whole run and the caller must not free it.
const char* CasosEspeciales() {
  // The raw literal keeps every leading blank and line break exactly, so the indentation here is
  // the indentation printed; editing it must keep the columns aligned. Position ranges such as
  // "27-33" are inclusive, seven positions for a seven-digit number. For example, SUEASUB item 3
  // has its start date at 63+12*2 = 87 and its end date at 93. The special records listed are
  // written in every data set whatever the scale or seed, so a change to the writers must keep
  // this text matching.
  return R"(Salida:
  DIR/ORBA/DATOS  archivos comerciales (AR_TABLA, AR_MAES, AR_ARTIC, ALFA, BRAVO, CHARLIE,
                  LISTA.TXT, AR_PRECI, AR_FCMOV, AR_PRMOV, AR_STOCK)
  DIR/DAROROVU    archivos de sueldos (SUEATAB, SUEACON, SUEAFORM.RDM, SUEACONV, SUEALEG,
                  SUEAFAM, SUEAEMP, SUEACTRL, SUEALIQ, SUEACNAD, SUEASUB)
Cada línea: largo en decimal, coma, cuerpo en CP850 y CR LF. Largo fijo de línea (CR LF
incluido): AR_ARTIC y archivos de empresas 517, AR_FCMOV y AR_PRMOV 1031, SUEAEMP 450,
SUEALEG 1050, SUEAFAM 220, SUEACON 900, SUEALIQ 69, SUEACTRL 850, SUEACNAD 64, SUEASUB 514.
SUEAFORM.RDM: registros de 55 bytes sin fin de línea. LISTA.TXT: "lista,artículo,precio".
Decisiones de formato:
  SUEASUB   fecha desde del ítem n en 63+12(n-1), fecha hasta en 69+12(n-1) (AAMMDD).
  AR_PRMOV  tipo de comprobante en 20-21 (el que lee la imputación de pagos); número de 7
            dígitos en 27-33 y letra en 34; importe de notas de crédito de 6 caracteres como
            máximo, alineado a la derecha (201-202 quedan en blanco).
  AR_STOCK  fecha AAAAMMDD en 29-36.
  AR_MAES   inscripción de ingresos brutos en 266-271, cuenta principal en 272-277.
  AR_ARTIC  importes alineados a la izquierda, de 10 caracteres como máximo.
  AR_TABLA  valor extra en 58 (a lo sumo 9 caracteres: 57 queda en blanco).
Registros especiales (en todo juego de datos, cualquiera sea la escala o la semilla):
  SUEATAB   código de tabla "7 " (Madre, 4) y " 7" (Hijo/a con discapacidad, 5): parentescos;
            tablas 6 y 9 sin destino; estado civil 5 dos veces (vale "Unión de hecho").
  SUEAEMP   un registro con código de empresa en blanco; la empresa 2 repetida al final
            (teléfono 011-4999002).
  SUEALEG   legajo 2 de la empresa 1 con Jornalizado "si"; al final: un legajo sin número,
            un legajo de la empresa 9999 (inexistente) y el legajo 1 de la empresa 1 repetido
            (teléfono 4999-0001).
  SUEAFAM   primer hijo del legajo 1 de la empresa 1: Discapacitado "s", Cursa "X"; al final
            dos familiares del legajo 1/1 que sólo difieren en el documento (5000001 y
            5000002) y un familiar de la empresa 9999.
  SUEACON   601-603 obras sociales (603 con apóstrofo: "O.S. D'Angelo y Asociados"); 160
            concepto común; 520 dado de baja.
  SUEAFORM  las cadenas de SAC y JUBIL intercaladas; ANTIG aparece dos veces (vale la primera).
  SUEACONV  al final: la primera línea repetida con otro valor y una línea de 102 caracteres.
  SUEACTRL  empresa 1, liquidación 5: período "98"/" 3", cerrado "si".
  SUEALIQ   al final: una línea del legajo 99999999 (inexistente) y la línea empresa 1,
            liquidación 1, legajo 1, concepto 101 repetida con otro importe.
  SUEACNAD  conceptos 103, 201 y 901 por empresa (sólo cuenta la empresa 1; el 901 no).
  SUEASUB   el primer registro tiene un tercer ítem 403 con fecha desde inválida (061340).
  AR_TABLA  código de tabla " 7" (Limpieza) y "7 " (Panificados); tablas 2 y 99 no se
            escriben; banco 2 repetido al final (vale "Banco de Galicia y Buenos Aires");
            condición 4 sin días.
  AR_MAES   cliente 1 "Panadería D'Angelo e Hijos"; cliente 4 dado de baja; cliente 5 con
            observaciones de 255 caracteres; cliente 6 con provincia 99 (inexistente); al
            final: cliente "AB1", cliente N+1 con cuenta principal, cliente sin código,
            registro "TR", proveedor "100099".
  AR_ARTIC  artículo 2 sin unidad, 3 sin rubro, 4 sin proveedor. ALFA repite códigos de
            AR_ARTIC; BRAVO y CHARLIE comparten códigos entre sí.
  AR_PRECI  listas "01", "1" y "A" (no se importan) y "B", "C".
  AR_FCMOV  desde el 01/08/2006: facturas FV, recibos PV (letra X, un registro por factura
            cancelada, con su origen en 14-26 y 201-202), notas de crédito NV aplicadas a su
            factura, DV, FP, y FV con el motivo en blanco y el alternativo "2" en 453. Al
            final: FV anulada del cliente 1, FV del 15/07/2006 (anterior a la fecha desde),
            FV sin cliente (consumidor final), un FN y una FV sin número.
  AR_PRMOV  facturas FC, pagos PG y notas de crédito NC con su factura de origen; al final
            tres PG del proveedor 1: con número de origen cero, con marca de omitir "1" y
            de importe cero.
  AR_STOCK  artículo 1 con saldo 0; artículo 2: -5.00 (depósito 2), "3.00-" (depósito 1),
            sin depósito y con fecha 00000000; ART99999, que no existe.
)";
}

}  // namespace orba::genera
