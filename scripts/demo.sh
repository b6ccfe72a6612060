#!/usr/bin/env bash
# Installs, builds and migrates the bundled sample data into the embedded database, printing the
# summary of every run. Payroll companies are converted before the employees that need them.
# With ORBAMIG_TRAZAS=DIR (the statement check, tests/tsql) every run writes its statement trace
# into DIR, and the tool is taken as already installed and built.
set -euo pipefail
cd "$(dirname "$0")/.."
TRAZAS="${ORBAMIG_TRAZAS:-}"
if [ -z "$TRAZAS" ]; then
  bash scripts/instala.sh
  cmake --preset default
  cmake --build --preset default -j"$(nproc)" --target orbamig genera_datos
fi
rm -rf datos-ejemplo && mkdir -p datos-ejemplo
./build/genera_datos --dir datos-ejemplo --escala 1 --semilla 1
BASE=datos-ejemplo/orbaplus.db
estado=0
corridas=0
corre() {
  echo
  echo "\$ orbamig $*"
  local s=0 traza=()
  corridas=$((corridas + 1))
  if [ -n "$TRAZAS" ]; then traza=(--traza "$TRAZAS/corrida-$corridas.sql"); fi
  ./build/orbamig --base "$BASE" --si --ante-error ignorar "${traza[@]}" "$@" </dev/null || s=$?
  if [ "$s" -gt "$estado" ]; then estado=$s; fi
}
corre crear-base
corre --informe datos-ejemplo/informe-empresas.json \
  cambio-version --dir datos-ejemplo/DAROROVU --grupos empresas
corre --informe datos-ejemplo/informe-sueldos.json \
  cambio-version --dir datos-ejemplo/DAROROVU \
  --grupos tablas,conceptos,sindicatos,legajos,familiares,liquidaciones,conceptos-fijos
corre --informe datos-ejemplo/informe-comercial.json \
  importar --dir datos-ejemplo/ORBA --grupos disponibles --deposito 1 --motivo-stock 1
corre --informe datos-ejemplo/informe-precios.json \
  precios --lista datos-ejemplo/ORBA/DATOS/LISTA.TXT
# The books as the customer will see them: the journal of the converted sales.
corre subdiario --hasta 31/12/2099
echo
echo "Base: $BASE   Informes: datos-ejemplo/informe-*.json"
echo "Archivos de errores (.ERR): junto a los .SEC, en datos-ejemplo/DAROROVU y datos-ejemplo/ORBA/DATOS"
# Rejected records (status 1) are part of a normal migration; anything above is a failure.
if [ "$estado" -ge 2 ]; then exit "$estado"; fi
