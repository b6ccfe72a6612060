#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
# Every statement shape of the sample migration, parsed with a T-SQL grammar.
bash tests/tsql/revisa.sh
