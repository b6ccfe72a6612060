#!/usr/bin/env bash
# Installs, builds and migrates the bundled sample data into the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target orbamig genera_datos
rm -rf datos-ejemplo && mkdir -p datos-ejemplo
./build/genera_datos --dir datos-ejemplo --escala 1 --semilla 1
rm -f datos-ejemplo/orbaplus.db
./build/orbamig --base datos-ejemplo/orbaplus.db crear-base
