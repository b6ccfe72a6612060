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
  hyperfine time valgrind clang-format ccache python3 \
  qt6-base-dev fonts-dejavu-core
# Node and npm for the T-SQL grammar check: Debian's packages, unless the machine already has a
# Node that brings its own npm (Debian's npm conflicts with such a Node).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  $SUDO apt-get install -y --no-install-recommends nodejs npm
fi
# The ODBC tests reach the SQLite ODBC driver through the project's own driver list
# (tests/db_odbc/odbcinst.ini, found through ODBCSYSINI): check that the list and the driver
# library it names are in place.
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
ODBCSYSINI="$RAIZ/tests/db_odbc" odbcinst -q -d -n "SQLite3 orbamig" >/dev/null
if ! compgen -G "/usr/lib/*/odbc/libsqlite3odbc.so" >/dev/null &&
  ! compgen -G "/usr/lib/odbc/libsqlite3odbc.so" >/dev/null; then
  echo "instala.sh: no se encuentra libsqlite3odbc.so (paquete libsqliteodbc)" >&2
  exit 1
fi
