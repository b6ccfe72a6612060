#!/usr/bin/env bash
# Installs, builds and runs every test: the code's format, the build with warnings as errors and
# its tests, the Windows executable and its tests under Wine, then the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
# ORBAMIG_SIN_SANITIZADORES=1 leaves out the second build (quicker, for a first look).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala.sh
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi
# The windows' tests draw on Qt's offscreen platform: no display needed.
export QT_QPA_PLATFORM=offscreen
cmake --preset ci
cmake --build --preset ci -j"$(nproc)"
ctest --preset ci -j"$(nproc)"
# orbamig.exe cross-built for Windows, and the end-to-end cases run again under Wine and compared
# with the Linux build's. ORBAMIG_SIN_WINDOWS=1 leaves them out.
if [ "${ORBAMIG_SIN_WINDOWS:-0}" != 1 ]; then
  bash scripts/windows.sh --pruebas
fi
if [ "${ORBAMIG_SIN_SANITIZADORES:-0}" != 1 ]; then
  cmake --preset sanitizadores
  cmake --build --preset sanitizadores -j"$(nproc)"
  ctest --preset sanitizadores -j"$(nproc)"
fi
# Every statement shape of the sample migration, parsed with a T-SQL grammar.
bash tests/tsql/revisa.sh
