#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
# The windows' tests draw on Qt's offscreen platform: no display needed.
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j"$(nproc)"
