#!/usr/bin/env bash
# Checks every shipped level and draws its map into docs/levels/N.png:
#   tools/level-maps.sh
# Run it after changing a level; it stops at the first level that fails its check.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset release -j"${QH_BUILD_JOBS:-8}" --target quiet-halls >/dev/null
game=build/release/quiet-halls
mkdir -p docs/levels
for file in $(ls assets/levels/*.toml | sort -V); do
  n=$(basename "$file" .toml)
  echo "== level $n"
  "$game" --check-level "$file"
  "$game" --map-png "docs/levels/$n.png" --scene "$n"
done
