#!/usr/bin/env bash
# Every shipped level opens in Tiled: Tiled's own renderer draws each map (headless).
# Argument: the source folder.
set -euo pipefail
src="$1"
if ! command -v tmxrasterizer >/dev/null 2>&1; then
  echo "tmxrasterizer is missing (Debian package tiled); ./test installs it" >&2
  exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
count=0
while IFS= read -r -d '' map; do
  png="$out/$(basename "${map%.tmj}").png"
  if ! QT_QPA_PLATFORM=offscreen tmxrasterizer --scale 0.25 "$map" "$png" >"$out/log" 2>&1 || [ ! -s "$png" ]; then
    echo "Tiled cannot render $map:" >&2
    cat "$out/log" >&2
    exit 1
  fi
  count=$((count + 1))
done < <(find "$src/assets/Levels" -name '*.tmj' -print0)
echo "$count levels rendered by Tiled"
