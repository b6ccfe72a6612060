# Helpers of the Wine comparison (sourced by compara.sh).
casos=0
fallas=0

bien() {
  casos=$((casos + 1))
  echo "  igual: $1"
}

# mal QUÉ [DETALLE]
mal() {
  casos=$((casos + 1))
  fallas=$((fallas + 1))
  echo "  DIFIERE: $1" >&2
  if [ -n "${2:-}" ]; then head -c 3000 <<<"$2" >&2; fi
}

# igual QUÉ A B: the two texts are the same.
igual() {
  if [ "$2" == "$3" ]; then bien "$1"; else mal "$1" "$(diff <(echo "$2") <(echo "$3") || true)"; fi
}

# mismos_bytes QUÉ ARCHIVO_A ARCHIVO_B
mismos_bytes() {
  if [ -f "$2" ] && [ -f "$3" ] && cmp -s "$2" "$3"; then
    bien "$1"
  else
    mal "$1" "$(ls -l "$2" "$3" 2>&1; cmp "$2" "$3" 2>&1 || true)"
  fi
}

# corre LADO DIR ARGS...: orbamig (linux) or orbamig.exe under Wine (windows) in DIR, with no
# terminal; leaves the exit code in $estado and what it printed (line ends as on Linux) in
# $salida and $errores.
corre() {
  local lado=$1 dir=$2
  shift 2
  local programa=("$LINUX") args=() a
  if [ "$lado" = windows ]; then programa=(wine "$EXE"); fi
  for a in "$@"; do
    # an absolute path in the Windows form (on Windows a leading "/" starts an option)
    if [ "$lado" = windows ] && [[ $a == /* ]]; then a="$(ruta_windows "$a")"; fi
    args+=("$a")
  done
  estado=0
  (cd "$dir" && "${programa[@]}" "${args[@]}" </dev/null >"$dir/.salida" 2>"$dir/.errores") || estado=$?
  salida="$(tr -d '\r' <"$dir/.salida")"
  errores="$(tr -d '\r' <"$dir/.errores")"
}

# corre_ambos QUÉ ARGS...: the same run in $TRABAJO/linux and $TRABAJO/windows; compares the
# exit codes, standard output and standard error, with the paths they show taken as equal when
# they differ only in the separator or in letter case (a name as found on each system), and the
# run's times taken out.
corre_ambos() {
  local que=$1
  shift
  corre linux "$TRABAJO/linux" "$@"
  local e1=$estado s1 r1
  s1="$(comparable "$salida")"
  r1="$(comparable "$errores")"
  corre windows "$TRABAJO/windows" "$@"
  igual "$que: código de salida" "$e1" "$estado"
  igual "$que: salida" "$s1" "$(comparable "$salida")"
  igual "$que: errores" "$r1" "$(comparable "$errores")"
}

# Paths with "/" and in lower case (Windows shows "\\", and a file's name as found); the seconds
# column of a summary, which varies from one run to the next, as "T"; Windows paths of this
# machine ("Z:\\work\\...") as on Linux.
comparable() {
  sed -E 's#[A-Za-z]:\\#/#g; s#\\#/#g; s#[^ ]*/[^ ]*#\L&#g; s/[0-9]+\.[0-9]+$/T/; s/ +/ /g; s/-{10,}/-/' <<<"$1"
}

# Every table of an embedded base, rows sorted, values quoted.
volcado_base() {
  local t
  for t in $(sqlite3 "$1" "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"); do
    echo "== $t"
    sqlite3 -batch "$1" ".mode quote" "SELECT * FROM \"$t\"" | LC_ALL=C sort
  done
}

# compara_bases QUÉ BASE_A BASE_B: table by table.
compara_bases() {
  local a b t
  a="$(volcado_base "$2")"
  b="$(volcado_base "$3")"
  if [ "$a" == "$b" ]; then
    bien "$1: $(grep -c '^==' <<<"$a") tablas, $(grep -vc '^==' <<<"$a") filas"
  else
    mal "$1" "$(diff <(echo "$a") <(echo "$b") | head -40)"
  fi
}

# The Windows path (drive letter and backslashes) of an absolute path of this machine, as Wine
# sees it: drive Z: is the root of a new prefix.
ruta_windows() { echo "Z:${1//\//\\}"; }
