#!/usr/bin/env bash
# Fuzzes the Btrieve reader with libFuzzer under the address and undefined-behaviour sanitizers.
# Not part of the normal build nor of CI. Usage: scripts/fuzz.sh [seconds] [extra libFuzzer args]
# (default 600 seconds). Builds into build-fuzz/, seeds the corpus with the sample Btrieve files
# when ../shared/btrieve-samples exists, and leaves any crashing input in build-fuzz/hallazgos/.
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS="${1:-600}"
shift || true

# Debian's clang and its compiler runtime (the sanitizers and libFuzzer itself).
if ! command -v clang++ >/dev/null || ! dpkg -s libclang-rt-dev >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    clang libclang-rt-dev libfmt-dev
fi

SALIDA=build-fuzz
mkdir -p "$SALIDA/corpus" "$SALIDA/hallazgos"
FUENTES=(legacy/btrieve/Bytes.cpp legacy/btrieve/Cabecera.cpp legacy/btrieve/Paginas.cpp
         legacy/btrieve/Colas.cpp legacy/btrieve/Registros.cpp legacy/btrieve/OrdenClave.cpp
         legacy/btrieve/Lector.cpp fuzz/btrieve_fuzz.cpp)
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. "${FUENTES[@]}" -lfmt -o "$SALIDA/btrieve_fuzz"

MUESTRAS=../shared/btrieve-samples
if [ -d "$MUESTRAS" ]; then
  for f in "$MUESTRAS"/*.DAT; do
    # the large sample only slows every run down; the others cover the same structures
    [ "$(stat -c %s "$f")" -le 1000000 ] && cp -n "$f" "$SALIDA/corpus/" || true
  done
fi

echo "Fuzzing ${SEGUNDOS}s; hallazgos en $SALIDA/hallazgos/"
exec "$SALIDA/btrieve_fuzz" "$SALIDA/corpus" -max_total_time="$SEGUNDOS" -max_len=600000 \
  -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$SALIDA/hallazgos/" -print_final_stats=1 "$@"
