#!/usr/bin/env bash
# The statement check: runs the sample migration of scripts/demo.sh with a statement trace per
# run, then parses every distinct statement shape with node-sql-parser (T-SQL grammar; the
# engine's dialect for the fast write paths). Needs the tool built (build/) and Node with npm.
set -euo pipefail
AQUI="$(cd "$(dirname "$0")" && pwd)"
RAIZ="$(cd "$AQUI/../.." && pwd)"
if [ ! -d "$AQUI/node_modules/node-sql-parser" ]; then
  (cd "$AQUI" && npm ci --no-audit --no-fund --silent)
fi
TRAZAS="$(mktemp -d)"
trap 'rm -rf "$TRAZAS"' EXIT
ORBAMIG_TRAZAS="$TRAZAS" bash "$RAIZ/scripts/demo.sh" >"$TRAZAS/demo.txt" 2>&1 || {
  cat "$TRAZAS/demo.txt" >&2
  echo "revisa.sh: la migración de ejemplo falló" >&2
  exit 1
}
node "$AQUI/revisa.js" "$@" "$TRAZAS"/corrida-*.sql
