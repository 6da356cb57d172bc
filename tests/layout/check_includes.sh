#!/usr/bin/env bash
# Fails when a file of an engine kind includes a kind its library does not link
# (engine_interface/CMakeLists.txt): the kinds' order stays free of cycles.
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
declare -A allowed=(
  [core]="core"
  [files]="core files"
  [animation]="core animation"
  [physics]="core physics"
  [services]="core physics services"
  [ui]="core files physics services ui"
  [tooling]="core files animation physics services tooling"
)

status=0
for kind in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file="${line%%:*}"
    used="$(sed -E 's#.*"engine_interface/([a-z_]+)/.*#\1#' <<<"$line")"
    if [[ " ${allowed[$kind]} " != *" $used "* ]]; then
      echo "$file includes engine_interface/$used/, which $kind/ may not include"
      status=1
    fi
  done < <(grep -H '#include "engine_interface/[a-z_]*/' "$root/engine_interface/$kind"/*.?pp || true)
  if grep -H '#include "engine_interface/builtin_types.hpp"' "$root/engine_interface/$kind"/*.?pp; then
    echo "$kind/ includes the built-in types registration, which sits above every kind"
    status=1
  fi
done
exit "$status"
