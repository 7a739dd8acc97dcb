#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it: the layers run one way only,
# platform <- schema <- session <- registry <- fleet <- movements, workshop <- reports <- app.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(platform schema session registry fleet movements workshop reports app)
rank() {
  case "$1" in
    platform) echo 0 ;; schema) echo 1 ;; session) echo 2 ;; registry) echo 3 ;; fleet) echo 4 ;;
    movements | workshop) echo 5 ;; reports) echo 6 ;; app) echo 7 ;; *) echo -1 ;;
  esac
}
status=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  own=$(rank "$layer")
  while IFS=: read -r file _ include; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
    other=$(rank "$target")
    # movements and workshop stand side by side: neither includes the other.
    if [ "$other" -gt "$own" ] || { [ "$other" -eq "$own" ] && [ "$target" != "$layer" ]; }; then
      echo "$file includes $target, a layer above $layer: $include"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '#include "[a-z]*/' "$layer" || true)
done
exit $status
