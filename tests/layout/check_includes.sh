#!/usr/bin/env bash
# Fails when a file of an engine kind includes a kind its library does not link
# (engine_interface/CMakeLists.txt): the kinds' order stays free of cycles. A
# kind listed here without its folder, or a folder without a rule here, fails
# too, so no kind goes unchecked.
set -euo pipefail
shopt -s nullglob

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
for folder in "$root"/engine_interface/*/; do
  kind="$(basename "$folder")"
  if [[ -z "${allowed[$kind]+set}" ]]; then
    echo "engine_interface/$kind/ has no rule in $0"
    status=1
  fi
done
for kind in "${!allowed[@]}"; do
  sources=("$root/engine_interface/$kind"/*.?pp)
  if ((${#sources[@]} == 0)); then
    echo "engine_interface/$kind/ is missing or holds no source"
    status=1
    continue
  fi
  while IFS= read -r line; do
    file="${line%%:*}"
    used="$(sed -E 's#.*"engine_interface/([a-z_]+)/.*#\1#' <<<"$line")"
    if [[ " ${allowed[$kind]} " != *" $used "* ]]; then
      echo "$file includes engine_interface/$used/, which $kind/ may not include"
      status=1
    fi
  done < <(grep -H '#include "engine_interface/[a-z_]*/' "${sources[@]}")
  if grep -H '#include "engine_interface/builtin_types.hpp"' "${sources[@]}"; then
    echo "$kind/ includes the built-in types registration, which sits above every kind"
    status=1
  fi
done
exit "$status"
