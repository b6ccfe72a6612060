#!/usr/bin/env bash
# Builds orbamig.exe, the command line for Windows (64-bit, one statically linked file), with
# Debian's MinGW-w64 cross compiler: installs the compiler and Wine when missing, builds SQLite
# and libsodium for Windows from Debian's source packages (under build-win/deps), then the
# executable (build-win/orbamig.exe). With --pruebas it then runs the end-to-end comparison
# under Wine against the Linux build (tests/wine/compara.sh; the Linux build must exist).
# Run as root (or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ="$(pwd)"
DEPS="$RAIZ/build-win/deps"
HOST=x86_64-w64-mingw32
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

instala() {
  local faltan=()
  command -v $HOST-g++-posix >/dev/null || faltan+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix)
  command -v wine >/dev/null || faltan+=(wine wine64)
  command -v autoreconf >/dev/null || faltan+=(autoconf automake libtool)
  command -v dpkg-source >/dev/null || faltan+=(dpkg-dev)
  command -v tclsh >/dev/null || faltan+=(tcl)
  [ -d /usr/include/fmt ] || faltan+=(libfmt-dev)
  [ -d /usr/include/CLI ] || faltan+=(libcli11-dev)
  [ -d /usr/include/nlohmann ] || faltan+=(nlohmann-json3-dev)
  if [ ${#faltan[@]} -gt 0 ]; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${faltan[@]}"
  fi
}

# The source lines for the archive the machine installs from, when it has none: every Debian
# "deb" entry mirrored as "deb-src" (deb822 .sources files and one-line .list files).
fuentes() {
  if apt-get source --print-uris sqlite3 >/dev/null 2>&1; then return; fi
  local destino=/etc/apt/sources.list.d/orbamig-fuentes
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN{RS="";ORS="\n\n"} /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ && !/deb-src/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done | $SUDO tee "$destino.sources" >/dev/null
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' | $SUDO tee "$destino.list" >/dev/null
  $SUDO apt-get update
}

# Unpacks Debian's source package $1 under build-win/deps/src; prints its directory.
fuente() {
  mkdir -p "$DEPS/src"
  (cd "$DEPS/src" && rm -rf "$1"-[0-9]* && apt-get source -q "$1" >/dev/null &&
    ls -d "$DEPS/src/$1"-[0-9]*/ | head -1)
}

# SQLite: the amalgamation generated from the source tree, compiled with Debian's own options.
sqlite() {
  [ -f "$DEPS/lib/libsqlite3.a" ] && return
  local dir
  dir="$(fuente sqlite3)"
  mkdir -p "$dir/bld" "$DEPS/lib" "$DEPS/include"
  (cd "$dir/bld" && ../configure --disable-tcl >/dev/null && make -j"$(nproc)" sqlite3.c >/dev/null)
  local opciones
  opciones="$(sed -n '/^export CFLAGS +=/,/^$/p' "$dir/debian/rules" | grep -o -- '-D[A-Z0-9_=]*')"
  # shellcheck disable=SC2086
  $HOST-gcc-posix -O2 -fno-strict-aliasing $opciones -c "$dir/bld/sqlite3.c" -o "$dir/bld/sqlite3.o"
  $HOST-ar rcs "$DEPS/lib/libsqlite3.a" "$dir/bld/sqlite3.o"
  cp "$dir/bld/sqlite3.h" "$dir/bld/sqlite3ext.h" "$DEPS/include/" 2>/dev/null ||
    cp "$dir/bld/sqlite3.h" "$DEPS/include/"
}

# libsodium: its own build, static, for Windows.
sodium() {
  [ -f "$DEPS/lib/libsodium.a" ] && return
  local dir
  dir="$(fuente libsodium)"
  (cd "$dir" && autoreconf -fi >/dev/null 2>&1 &&
    ./configure --host=$HOST CC=$HOST-gcc-posix --prefix="$DEPS" --disable-shared \
      --enable-static --disable-pie --disable-ssp >/dev/null &&
    make -j"$(nproc)" >/dev/null && make install >/dev/null)
}

# The header-only libraries as Debian ships them.
cabeceras() {
  mkdir -p "$DEPS/include"
  for h in fmt CLI nlohmann; do ln -sfn "/usr/include/$h" "$DEPS/include/$h"; done
}

instala
fuentes
sqlite
sodium
cabeceras
cmake --preset windows
cmake --build --preset windows -j"$(nproc)"
ls -l build-win/orbamig.exe
if [ "${1:-}" = --pruebas ]; then bash tests/wine/compara.sh; fi
