#!/usr/bin/env bash
# Installs every Debian package the tool, its tests and its benchmarks need, and registers the
# SQLite ODBC driver that the ODBC tests use. Run as root (or through sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config git \
  libsqlite3-dev sqlite3 \
  unixodbc unixodbc-dev tdsodbc libsqliteodbc odbcinst \
  libcli11-dev libfmt-dev nlohmann-json3-dev libinih-dev libsodium-dev \
  googletest libgtest-dev libgmock-dev libbenchmark-dev \
  hyperfine time clang-format ccache
