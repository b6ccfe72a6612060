#!/usr/bin/env bash
# Whole-run benchmark of the heavy converters. Builds the "bench" preset, generates a data set,
# and for each converter measures, on the same machine and data:
#   convertidor  the converter through orbamig (wall seconds and peak memory, /usr/bin/time);
#   crudo        the same final rows, read back from the converted database, inserted into an
#                empty database of the same schema with one prepared statement in one
#                transaction (bench_harness_carga crudo; seconds of the load alone);
#   .import      the same rows as CSV through the sqlite3 shell's .import (cross-check);
#   ingenuo      the legacy access pattern: per row, autocommit SELECT by key then UPDATE or
#                INSERT with statement text built per row (first --ingenuo rows of each table).
# Then sweeps over growing files (payroll lines, employees, family members, sales vouchers):
# seconds per record and peak memory per size; and, with --migracion, a whole migration as
# support staff run it (both wizards, every group, one orbamig process each) beside the raw load
# of every row it wrote, with the time of each converter. Usage: bash bench/run.sh [--escala N]
#   [--barrido "10000 100000 1000000"] [--barrido-ventas "..."] [--barrido-legajos "..."]
#   [--barrido-familiares "..."] [--barrido-articulos "..."] [--migracion] [--solo "legajos liquidaciones ..."]
#   [--ingenuo N] [--repite N] [--instrucciones] [--trabajo DIR] [--sin-compilar] [--bin DIR]
# --repite: best of N runs of converter and raw load (3); --instrucciones: also the ratio of
# instructions executed (valgrind's callgrind; steady where wall times are noisy, slow);
# --bin: an already built build directory; --solo: only these converters of the table (names as
# in its first column; default all).
set -euo pipefail
export LC_ALL=C

RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
ESCALA=200
BARRIDO="10000 100000"
BARRIDO_VENTAS="10000 100000"
BARRIDO_LEGAJOS=""
BARRIDO_FAMILIARES=""
BARRIDO_ARTICULOS=""
MIGRACION=0
INGENUO=1000
REPITE=3
INSTR=0
# On a memory file system by default: the disk of a shared machine makes wall times noisy.
TRABAJO="${TMPDIR:-/tmp}/orbamig-bench"
[ -d /dev/shm ] && [ -w /dev/shm ] && TRABAJO=/dev/shm/orbamig-bench
COMPILA=1
BIN="$RAIZ/build-bench"
SOLO=""
while [ $# -gt 0 ]; do
  case "$1" in
    --escala) ESCALA="$2"; shift 2 ;;
    --barrido) BARRIDO="$2"; shift 2 ;;
    --barrido-ventas) BARRIDO_VENTAS="$2"; shift 2 ;;
    --barrido-legajos) BARRIDO_LEGAJOS="$2"; shift 2 ;;
    --barrido-familiares) BARRIDO_FAMILIARES="$2"; shift 2 ;;
    --barrido-articulos) BARRIDO_ARTICULOS="$2"; shift 2 ;;
    --migracion) MIGRACION=1; shift ;;
    --ingenuo) INGENUO="$2"; shift 2 ;;
    --repite) REPITE="$2"; shift 2 ;;
    --instrucciones) INSTR=1; shift ;;
    --trabajo) TRABAJO="$2"; shift 2 ;;
    --sin-compilar) COMPILA=0; shift ;;
    --bin) BIN="$2"; COMPILA=0; shift 2 ;;
    --solo) SOLO="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) echo "run.sh: opción desconocida $1" >&2; exit 2 ;;
  esac
done

HERRAMIENTAS=(sqlite3 python3 /usr/bin/time)
[ "$INSTR" = 1 ] && HERRAMIENTAS+=(valgrind callgrind_annotate)
for h in "${HERRAMIENTAS[@]}"; do
  command -v "$h" >/dev/null || { echo "run.sh: falta $h (scripts/instala.sh)" >&2; exit 2; }
done

if [ "$COMPILA" = 1 ]; then
  (cd "$RAIZ" && cmake --preset bench >/dev/null &&
    nice cmake --build --preset bench -j2 --target orbamig genera_datos bench_harness_carga >/dev/null)
fi
ORBAMIG="$BIN/orbamig"
GENERA="$BIN/genera_datos"
CARGA="$BIN/bench/bench_harness_carga"

rm -rf "$TRABAJO"
mkdir -p "$TRABAJO/usuario"
export ORBAMIG_DATOS_USUARIO="$TRABAJO/usuario"
DATOS="$TRABAJO/datos"
"$GENERA" --dir "$DATOS" --escala "$ESCALA" --semilla 1 >"$TRABAJO/genera.log"

# --- helpers ---

# mide LOG CMD...: runs CMD under /usr/bin/time; sets SEG (wall seconds), CPU (user + system
# seconds) and PICO (peak resident MB).
mide() {
  local log="$1"; shift
  local estado=0 t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f "%e %M %U %S" -o "$TRABAJO/tiempo" "$@" >"$log" 2>&1 || estado=$?
  t1=$(date +%s%N)
  if [ "$estado" -gt 1 ]; then
    echo "run.sh: falló ($estado): $* (ver $log)" >&2; tail -5 "$log" >&2; exit 1
  fi
  local usr sis
  # (time(1) puts "Command exited with non-zero status N" first when the run exits with 1)
  read -r SEG KB usr sis < <(tail -n 1 "$TRABAJO/tiempo")
  # Wall time from the clock in nanoseconds: time(1) rounds it to hundredths.
  SEG=$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", (b - a) / 1e9}')
  CPU=$(awk -v u="$usr" -v s="$sis" 'BEGIN{printf "%.2f", u+s}')
  PICO=$(awk -v k="$KB" 'BEGIN{printf "%.1f", k/1024}')
}

CORRIDA=(--ante-error ignorar --si --silencioso)
orbamig() { "$ORBAMIG" --base "$1" "${CORRIDA[@]}" "${@:2}"; }

base_vacia() { rm -f "$1"; "$ORBAMIG" --base "$1" crear-base >/dev/null; }

# Row count of every table, one "table count" line each.
cuentas() {
  local q
  q=$(sqlite3 "$1" "SELECT group_concat('SELECT ''' || name || ''', count(*) FROM \"' || name \
    || '\"', ' UNION ALL ') FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")
  sqlite3 -separator ' ' "$1" "$q" | sort
}

# Tables whose row count differs between two databases.
cambiadas() { join <(cuentas "$1") <(cuentas "$2") | awk '$2 != $3 {print $1}'; }

menor() { awk -v a="$1" -v b="$2" 'BEGIN{exit !(a < b)}'; }

valor() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2"; }

div() { awk -v a="$1" -v b="$2" "BEGIN{ if (b > 0) printf \"$3\", a/b; else print \"-\" }"; }

FILAS=()
# convierte NOMBRE PREVIA TABLA_PRINCIPAL ORBAMIG_ARGS...: one row of the table.
convierte() {
  [ -n "$SOLO" ] && [[ " $SOLO " != *" $1 "* ]] && return 0
  local nombre="$1" previa="$2" principal="$3"; shift 3
  local d="$TRABAJO/$nombre"; mkdir -p "$d"
  local conv_s=999999 conv_mb=0 conv_cpu=0 r
  for ((r = 0; r < REPITE; r++)); do
    cp "$previa" "$d/conv.db"
    mide "$d/conv.log" "$ORBAMIG" --base "$d/conv.db" "${CORRIDA[@]}" "$@"
    if menor "$SEG" "$conv_s"; then conv_s="$SEG"; conv_cpu="$CPU"; fi
    if menor "$conv_mb" "$PICO"; then conv_mb="$PICO"; fi
  done
  mapfile -t tablas < <(cambiadas "$previa" "$d/conv.db")
  local regs; regs=$(sqlite3 "$d/conv.db" "SELECT count(*) FROM $principal")
  base_vacia "$d/crudo.db"
  local crudo_s=999999 crudo_cpu=0
  for ((r = 0; r < REPITE; r++)); do
    "$CARGA" crudo "$d/conv.db" "$d/crudo.db" "${tablas[@]}" >"$d/crudo.log"
    if menor "$(valor segundos "$d/crudo.log")" "$crudo_s"; then
      crudo_s=$(valor segundos "$d/crudo.log"); crudo_cpu=$(valor cpu "$d/crudo.log")
    fi
  done
  local filas; filas=$(valor filas "$d/crudo.log")
  local imp_s; imp_s=$(importa_csv "$d" "${tablas[@]}")
  base_vacia "$d/ingenuo.db"
  "$CARGA" ingenuo "$d/conv.db" "$d/ingenuo.db" --maximo "$INGENUO" "${tablas[@]}" >"$d/ingenuo.log"
  local ing_f ing_s; ing_f=$(valor filas "$d/ingenuo.log"); ing_s=$(valor segundos "$d/ingenuo.log")
  # Instructions (callgrind, once each): the whole converter run against the raw load alone.
  local ins="-"
  if [ "$INSTR" = 1 ]; then
    cp "$previa" "$d/cg.db"
    valgrind --tool=callgrind --callgrind-out-file="$d/cg.conv" \
      "$ORBAMIG" --base "$d/cg.db" "${CORRIDA[@]}" "$@" >/dev/null 2>&1 || true
    valgrind --tool=callgrind --callgrind-out-file="$d/cg.crudo" \
      "$CARGA" crudo "$d/conv.db" "$d/crudo.db" "${tablas[@]}" >/dev/null 2>&1
    local ic ir
    ic=$(callgrind_annotate "$d/cg.conv" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    ir=$(callgrind_annotate --inclusive=yes "$d/cg.crudo" |
      awk '/Crudo\(/ && !n++ {gsub(",", "", $1); print $1}')
    ins=$(div "$ic" "$ir" "%.2f")
  fi
  # per row written: the converter's rows are every row of the changed tables
  local conv_pf; conv_pf=$(div "$conv_s" "$filas" "%.9f")
  local ing_pf; ing_pf=$(div "$ing_s" "$ing_f" "%.9f")
  FILAS+=("$(printf '%-13s %9s %8s %8.3f %10s %8s %8s %8s %9s %8s %8.3f %8s %9s  %s' "$nombre" \
    "$regs" "$filas" "$conv_s" "$(div "$regs" "$conv_s" "%.0f")" \
    "$(div "$conv_s" "$crudo_s" "%.2f")" "$(div "$conv_cpu" "$crudo_cpu" "%.2f")" "$ins" \
    "$(div "$ing_pf" "$conv_pf" "%.1f")" "$conv_mb" "$crudo_s" "$imp_s" \
    "$(div "$ing_f" "$ing_s" "%.0f")" "${tablas[*]}")")
}

# The changed tables as CSV into an empty database through the sqlite3 shell; prints seconds.
importa_csv() {
  local d="$1"; shift
  base_vacia "$d/csv.db"
  local ordenes="$d/importa.sql"; : >"$ordenes"
  for t in "$@"; do
    sqlite3 -csv "$d/conv.db" "SELECT * FROM \"$t\"" >"$d/$t.csv"
    sqlite3 "$d/csv.db" "DELETE FROM \"$t\""
    echo ".import --csv '$d/$t.csv' \"$t\"" >>"$ordenes"
  done
  /usr/bin/time -f "%e" -o "$TRABAJO/tiempo" sqlite3 "$d/csv.db" ".read '$ordenes'" \
    >"$d/importa.log" 2>&1 || true
  cat "$TRABAJO/tiempo" | tail -1
}

# --- prerequisites of each converter, converted once and copied (not timed) ---

SUELDOS="$DATOS/DAROROVU"
COMERCIAL="$DATOS/ORBA"
P="$TRABAJO/previas"; mkdir -p "$P"
base_vacia "$P/vacia.db"
cp "$P/vacia.db" "$P/empresas.db"
orbamig "$P/empresas.db" cambio-version --dir "$SUELDOS" --grupos empresas >"$P/empresas.log" || true
cp "$P/empresas.db" "$P/legajos.db"
orbamig "$P/legajos.db" cambio-version --dir "$SUELDOS" --grupos legajos >"$P/legajos.log" || true
cp "$P/vacia.db" "$P/tablas.db"
orbamig "$P/tablas.db" importar --dir "$COMERCIAL" --grupos tablas >"$P/tablas.log" || true
# The masks (made once, before any timed run): vouchers stand on them and on the clients
# (NEWCOD.TXT), articles and tables. They get a receipt ("PV") and an "FP" record too, so that
# every voucher of the file is converted.
mascaras_de_cobro() {
  python3 - "$1" <<'EOF'
import sys
ruta = sys.argv[1]
datos = open(ruta, 'rb').read()
regs = [datos[i:i + 198] for i in range(0, len(datos) - 197, 198)]
fv = next(r for r in regs if r.startswith(b'Ventas') and r[65:67] == b'FV')
mas = [fv[:65] + b'PVH' + fv[68:192] + b'CB  ' + fv[196:],
       fv[:65] + b'FPD' + fv[68:192] + b'FP  ' + fv[196:]]
open(ruta, 'ab').write(b''.join(mas))
EOF
}
orbamig "$P/tablas.db" mascaras --dir "$COMERCIAL" >"$P/mascaras.log" || true
mascaras_de_cobro "$COMERCIAL/DATOS/MASCARAS.DAT"

# The fixed cost of a run: orbamig started, connected and finished with no group ticked.
cp "$P/legajos.db" "$P/arranque.db"
mide "$P/arranque.log" "$ORBAMIG" --base "$P/arranque.db" "${CORRIDA[@]}" cambio-version --dir "$SUELDOS"
ARRANQUE="$SEG s de pared, $CPU s de procesador, $PICO MB"

echo "Convirtiendo (escala $ESCALA)..." >&2
convierte legajos "$P/empresas.db" p_ma_legajos cambio-version --dir "$SUELDOS" --grupos legajos
convierte familiares "$P/legajos.db" p_ma_familiar \
  cambio-version --dir "$SUELDOS" --grupos familiares
convierte liquidaciones "$P/legajos.db" p_mv_liquidaciones \
  cambio-version --dir "$SUELDOS" --grupos liquidaciones
convierte maestros "$P/tablas.db" MA_CUENTAS \
  importar --dir "$COMERCIAL" --grupos clientes,proveedores,vendedores,contactos
convierte articulos "$P/tablas.db" V_MA_ARTICULOS importar --dir "$COMERCIAL" --grupos articulos
# Vouchers and stock, on the tables, articles and clients.
cp "$P/tablas.db" "$P/comercial.db"
orbamig "$P/comercial.db" importar --dir "$COMERCIAL" --grupos articulos,clientes \
  >"$P/comercial.log" || true
convierte ventas "$P/comercial.db" MV_ASIENTOS importar --dir "$COMERCIAL" --grupos ventas
convierte stock "$P/comercial.db" V_MV_STOCK \
  importar --dir "$COMERCIAL" --grupos stock --deposito 1 --motivo-stock 1

# --- sweep of the payroll lines ---

# copias ORIGEN N DESTINO LARGO POS ANCHO SALTO: N records made of copies of a file of LARGO-byte
# slots, each copy with the number at body position POS (ANCHO bytes, 1-based after the first
# comma) moved up by SALTO, so that every key stays unique; SALTO 0: those bytes of copy k > 0
# become a tag of letters of its own ("ZAA", "ZAB", ...: article codes).
copias() {
  python3 - "$@" <<'EOF'
import sys
origen, n, destino = sys.argv[1], int(sys.argv[2]), sys.argv[3]
largo, pos, ancho, salto = (int(x) for x in sys.argv[4:8])
datos = open(origen, 'rb').read()
assert len(datos) % largo == 0, f"{origen}: {len(datos)} bytes, not slots of {largo}"
ranuras = [datos[i:i + largo] for i in range(0, len(datos), largo)]
with open(destino, 'wb') as f:
    escritas = copia = 0
    while escritas < n:
        for r in ranuras:
            if escritas == n:
                break
            c = r.index(b',') + pos
            if salto == 0:
                k, marca = copia - 1, b''
                for _ in range(ancho - 1):
                    k, letra = divmod(k, 26)
                    marca = bytes([65 + letra]) + marca
                nuevo = r[c:c + ancho] if copia == 0 else b'Z' + marca
            else:
                nuevo = b'%*d' % (ancho, int(r[c:c + ancho].strip() or 0) + salto * copia)
            f.write(r[:c] + nuevo + r[c + ancho:])
            escritas += 1
        copia += 1
EOF
}

# barre PREVIA DIR TABLA N POR ORBAMIG_ARGS...: one sweep row. The converter runs on a copy of
# PREVIA, the rows it wrote are loaded raw; POR is what the seconds are divided by ("lineas":
# the rows of TABLA; otherwise that number). Sets FILA.
barre() {
  local previa="$1" d="$2" tabla="$3" n="$4" por="$5"; shift 5
  cp "$previa" "$d/conv.db"
  mide "$d/conv.log" "$ORBAMIG" --base "$d/conv.db" "${CORRIDA[@]}" "$@"
  local conv_s="$SEG" conv_mb="$PICO" conv_cpu="$CPU" lineas crudo_s crudo_cpu
  lineas=$(sqlite3 "$d/conv.db" "SELECT count(*) FROM $tabla")
  [ "$por" = lineas ] && por="$lineas"
  base_vacia "$d/crudo.db"
  mapfile -t tablas < <(cambiadas "$previa" "$d/conv.db")
  "$CARGA" crudo "$d/conv.db" "$d/crudo.db" "${tablas[@]}" >"$d/crudo.log"
  crudo_s=$(valor segundos "$d/crudo.log"); crudo_cpu=$(valor cpu "$d/crudo.log")
  FILA="$(printf '%9s %9s %8.2f %10s %10s %8s %8s %8s' "$n" "$lineas" "$conv_s" \
    "$(div "$(awk -v s="$conv_s" 'BEGIN{print s*1e6}')" "$por" "%.2f")" \
    "$(div "$(awk -v s="$conv_cpu" 'BEGIN{print s*1e6}')" "$por" "%.2f")" \
    "$(div "$conv_s" "$crudo_s" "%.2f")" "$(div "$conv_cpu" "$crudo_cpu" "%.2f")" "$conv_mb")"
}

# barrido NOMBRE ARCHIVO LARGO POS ANCHO SALTO PREVIA TABLA GRUPO "N1 N2 ...": one sweep of a
# payroll converter over copies of its generated file; rows into BARRE.
BARRE=()
barrido() {
  local nombre="$1" archivo="$2" largo="$3" pos="$4" ancho="$5" salto="$6" previa="$7"
  local tabla="$8" grupo="$9" n
  for n in ${10}; do
    echo "Barrido de $nombre: $n registros..." >&2
    local d="$TRABAJO/barrido-$nombre-$n"; mkdir -p "$d/DAROROVU"
    cp "$SUELDOS/SUEACTRL.SEC" "$d/DAROROVU/"
    copias "$SUELDOS/$archivo" "$n" "$d/DAROROVU/$archivo" "$largo" "$pos" "$ancho" "$salto"
    barre "$previa" "$d" "$tabla" "$n" "$n" cambio-version --dir "$d/DAROROVU" --grupos "$grupo"
    BARRE+=("$(printf '%-13s %s' "$nombre" "$FILA")")
    rm -rf "$d"
  done
}
# Run numbers move up by 10 per copy (lines), employee numbers by 100 000 (employees and their
# family members): every key stays unique.
barrido liquidaciones SUEALIQ.SEC 69 5 3 10 "$P/legajos.db" p_mv_liquidaciones liquidaciones \
  "$BARRIDO"
barrido legajos SUEALEG.SEC 1050 5 8 100000 "$P/empresas.db" p_ma_legajos legajos \
  "$BARRIDO_LEGAJOS"
barrido familiares SUEAFAM.SEC 220 5 8 100000 "$P/legajos.db" p_ma_familiar familiares \
  "$BARRIDO_FAMILIARES"
# Articles: copies of AR_ARTIC.SEC whose codes get a prefix of their own, on the commercial
# tables (the companies' article files are left out: they price the original codes).
for n in $BARRIDO_ARTICULOS; do
  echo "Barrido de articulos: $n registros..." >&2
  d="$TRABAJO/barrido-articulos-$n"; mkdir -p "$d/ORBA/DATOS"
  copias "$COMERCIAL/DATOS/AR_ARTIC.SEC" "$n" "$d/ORBA/DATOS/AR_ARTIC.SEC" 517 5 3 0
  barre "$P/tablas.db" "$d" V_MA_ARTICULOS "$n" "$n" importar --dir "$d/ORBA" --grupos articulos
  BARRE+=("$(printf '%-13s %s' articulos "$FILA")")
  rm -rf "$d"
done

# --- sweep of the sales vouchers ---

# barrido_ventas N DIR: N voucher records made of copies of the generated AR_FCMOV.SEC, each
# copy with its voucher and origin numbers moved up by 100 000 so every voucher stays new.
barrido_ventas() {
  python3 - "$COMERCIAL/DATOS/AR_FCMOV.SEC" "$1" "$2/AR_FCMOV.SEC" <<'EOF'
import sys
datos = open(sys.argv[1], 'rb').read()
n, destino, largo = int(sys.argv[2]), sys.argv[3], 1031
ranuras = [datos[i:i + largo] for i in range(0, len(datos) - largo + 1, largo)]
def mueve(campo, copia):
    t = campo.strip()
    return campo if not t.isdigit() else b'%*d' % (len(campo), int(t) + 100000 * copia)
with open(destino, 'wb') as f:
    escritas = copia = 0
    while escritas < n:
        for r in ranuras:
            if escritas == n:
                break
            c = r.index(b',')  # body position p is byte c + p
            numero = mueve(r[c + 33:c + 41], copia)
            origen = mueve(r[c + 18:c + 26], copia).replace(b' ', b'0')
            f.write(r[:c + 18] + origen + r[c + 26:c + 33] + numero + r[c + 41:])
            escritas += 1
        copia += 1
EOF
}

VENTAS=()
for n in $BARRIDO_VENTAS; do
  echo "Barrido de ventas: $n comprobantes..." >&2
  d="$TRABAJO/ventas-$n"; mkdir -p "$d/ORBA/DATOS"
  cp "$COMERCIAL/DATOS/NEWCOD.TXT" "$COMERCIAL/DATOS/MASCARAS.DAT" "$d/ORBA/DATOS/"
  barrido_ventas "$n" "$d/ORBA/DATOS"
  barre "$P/comercial.db" "$d" MV_ASIENTOS "$n" "$n" importar --dir "$d/ORBA" --grupos ventas
  VENTAS+=("$FILA")
  rm -rf "$d"
done

# --- a whole migration ---

# Both wizards, every group they convert, one orbamig process each, in the README's order
# (payroll, then commercial), on a database made for it and a fresh copy of the generated data
# (the masks as support staff complete them: with the receipt and "FP" records). Then the raw
# load of every row of the tables the migration changed. Sets MIG_* and MIG_TABLA.
migracion() {
  local d="$TRABAJO/migracion"; rm -rf "$d"; mkdir -p "$d"
  "$GENERA" --dir "$d/datos" --escala "$ESCALA" --semilla 1 >"$d/genera.log"
  cp "$COMERCIAL/DATOS/MASCARAS.DAT" "$d/datos/ORBA/DATOS/"
  base_vacia "$d/mig.db"
  local pared=0 cpu=0 pico=0 asistente
  for asistente in sueldos comercial; do
    local orden=(cambio-version --dir "$d/datos/DAROROVU" --grupos disponibles)
    [ "$asistente" = comercial ] && orden=(importar --dir "$d/datos/ORBA" --grupos disponibles
      --deposito 1 --motivo-stock 1)
    mide "$d/$asistente.log" "$ORBAMIG" --base "$d/mig.db" "${CORRIDA[@]}" \
      --informe "$d/$asistente.json" "${orden[@]}"
    pared=$(awk -v a="$pared" -v b="$SEG" 'BEGIN{print a + b}')
    cpu=$(awk -v a="$cpu" -v b="$CPU" 'BEGIN{print a + b}')
    menor "$pico" "$PICO" && pico="$PICO"
  done
  mapfile -t tablas < <(cambiadas "$P/vacia.db" "$d/mig.db")
  base_vacia "$d/crudo.db"
  "$CARGA" crudo "$d/mig.db" "$d/crudo.db" "${tablas[@]}" >"$d/crudo.log"
  MIG_FILAS=$(valor filas "$d/crudo.log")
  MIG_CRUDO=$(valor segundos "$d/crudo.log"); MIG_CRUDO_CPU=$(valor cpu "$d/crudo.log")
  MIG_PARED="$pared"; MIG_CPU="$cpu"; MIG_PICO="$pico"; MIG_TABLAS="${#tablas[@]}"
  # Where the time goes: each converter's seconds from the run reports.
  MIG_TABLA=$(python3 - "$d/sueldos.json" "$d/comercial.json" "$pared" <<'EOF'
import json, sys
filas, total = [], float(sys.argv[3])
for ruta in sys.argv[1:3]:
    for c in json.load(open(ruta))['convertidores']:
        nombre = c['nombre']
        if nombre == 'ImportaArticulos':  # one entry per articles file
            nombre += ' (' + c['archivo'].replace('\\', '/').split('/')[-1] + ')'
        filas.append((nombre, c['leidos'], c['escritos'], c['rechazados'], c['segundos']))
suma = sum(f[4] for f in filas)
for f in sorted(filas, key=lambda f: -f[4]):
    if f[4] >= 0.0005:
        print('%-40s %9d %9d %9d %8.3f %6.1f %%' % (f + (100 * f[4] / total,)))
print('%-40s %9s %9s %9s %8.3f %6.1f %%' % ('(arranque, informe y cierre de los procesos)', '',
      '', '', total - suma, 100 * (total - suma) / total))
EOF
)
}
if [ "$MIGRACION" = 1 ]; then
  echo "Migración completa (escala $ESCALA)..." >&2
  migracion
fi

# --- report ---

echo
echo "Máquina: $(nproc) núcleos, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
  "$(awk '/MemTotal/ {printf "%.1f GB", $2/1048576}' /proc/meminfo); escala $ESCALA;" \
  "SQLite $(sqlite3 --version | cut -d' ' -f1); $(date -u +%Y-%m-%d)"
echo "Costo fijo de una corrida (orbamig sin grupos): $ARRANQUE"
echo
printf '%-13s %9s %8s %8s %10s %8s %8s %8s %9s %8s %8s %8s %9s  %s\n' convertidor registros \
  filas segundos 'reg/s' '×crudo' '×c_cpu' '×c_ins' '×ingenuo' 'pico_MB' crudo_s import_s \
  'ing_f/s' tablas
for f in "${FILAS[@]}"; do echo "$f"; done
echo
echo "registros: filas de la tabla principal; filas: todas las filas escritas (tablas que cambian)."
echo "×crudo = segundos / crudo_s (meta ≤ 2.0); ×c_cpu: lo mismo en segundos de procesador;" \
  "×c_ins: lo mismo en instrucciones (callgrind, con --instrucciones); ×ingenuo = (s por fila" \
  "ingenua) / (s por fila convertida) (meta ≥ 20); ingenuo sobre las primeras $INGENUO filas de" \
  "cada tabla."
if [ ${#BARRE[@]} -gt 0 ]; then
  echo
  printf '%-13s %9s %9s %8s %10s %10s %8s %8s %8s\n' convertidor pedido filas segundos 'µs/reg' \
    'µs_cpu/reg' '×crudo' '×c_cpu' pico_MB
  for f in "${BARRE[@]}"; do echo "$f"; done
  echo "(meta: µs/registro constante ±25 %; pico ≤ 100 MB en 1M)"
fi
if [ ${#VENTAS[@]} -gt 0 ]; then
  echo
  printf '%9s %9s %8s %10s %10s %8s %8s %8s\n' comprob. lineas segundos 'µs/comp.' \
    'µs_cpu/cp' '×crudo' '×c_cpu' pico_MB
  for f in "${VENTAS[@]}"; do echo "$f"; done
  echo "(meta: ×crudo ≤ 2.0; µs/comprobante constante de 10k a 1M; memoria plana)"
fi
if [ "$MIGRACION" = 1 ]; then
  echo
  echo "Migración completa (dos procesos: cambio-version y importar, grupos disponibles):" \
    "$MIG_PARED s de pared, $MIG_CPU s de procesador, pico $MIG_PICO MB; $MIG_FILAS filas en" \
    "$MIG_TABLAS tablas; carga cruda $MIG_CRUDO s ($MIG_CRUDO_CPU s de procesador);" \
    "×crudo $(div "$MIG_PARED" "$MIG_CRUDO" "%.2f") de pared," \
    "$(div "$MIG_CPU" "$MIG_CRUDO_CPU" "%.2f") de procesador (meta ≤ 2.0)"
  printf '%-40s %9s %9s %9s %8s %8s\n' convertidor leídos escritos rechazos segundos parte
  echo "$MIG_TABLA"
fi
echo
echo "Registros de cada paso en $TRABAJO"
