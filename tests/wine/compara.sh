#!/usr/bin/env bash
# The command line's end-to-end cases run twice, with the Linux orbamig (build/) and with
# orbamig.exe (build-win/) under Wine, and their results compared: the sample migration of both
# wizards into an embedded base (table by table), `volcar` on the Btrieve samples (byte by byte),
# a usage error and a missing file (exit codes and messages). Then what only Windows does: paths
# with a drive letter and backslashes, the dump batch under cmd.exe, the per-user data directory
# under %LOCALAPPDATA%, and the INI cipher read by the other build. Exit status 1 when anything
# differs. Wine runs headless in a prefix of its own under build-win/.
set -euo pipefail
cd "$(dirname "$0")/../.."
RAIZ="$(pwd)"
LINUX="$RAIZ/build/orbamig"
GENERADOR="$RAIZ/build/genera_datos"
CIFRA_LINUX="$RAIZ/build/cifra"
EXE="$RAIZ/build-win/orbamig.exe"
CIFRA_EXE="$RAIZ/build-win/cifra.exe"
MUESTRAS="$(cd "$RAIZ/.." && pwd)/shared/btrieve-samples"
TRABAJO="$RAIZ/build-win/pruebas"
for f in "$LINUX" "$GENERADOR" "$CIFRA_LINUX" "$EXE" "$CIFRA_EXE"; do
  [ -x "$f" ] || { echo "compara.sh: falta $f" >&2; exit 2; }
done

export WINEPREFIX="$RAIZ/build-win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
export ORBAMIG_CLAVE="clave de las pruebas"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  inicio=$SECONDS
  wineboot -i >/dev/null 2>&1
  wineserver -w
  echo "Prefijo de Wine creado en $((SECONDS - inicio)) s"
fi

wineserver -p  # one Wine server for every run, not one started per run
source "$RAIZ/tests/wine/comun.sh"

rm -rf "$TRABAJO" && mkdir -p "$TRABAJO/linux" "$TRABAJO/windows"
"$GENERADOR" --dir "$TRABAJO/datos" --escala 1 --semilla 1 >/dev/null
source "$RAIZ/tests/wine/casos.sh"
source "$RAIZ/tests/wine/propios.sh"
wineserver -k 2>/dev/null || true
echo
if [ "$fallas" -gt 0 ]; then
  echo "compara.sh: $fallas de $casos casos difieren" >&2
  exit 1
fi
echo "compara.sh: los $casos casos dan lo mismo en Linux y en Windows (Wine)"
