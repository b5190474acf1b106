#!/usr/bin/env bash
# tools/take-screenshots still plays every shot through the game's driver to its picture, and
# plays it the same way twice (the same frames, so the same file).
# Arguments: the game binary and the source folder.
set -euo pipefail
game="$1"
src="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/take-screenshots" --game "$game" --out "$out/a" >/dev/null
mapfile -t shots < <(python3 "$src/tools/take-screenshots" --list | awk '{print $1}')
[ "${#shots[@]}" -gt 0 ] || { echo "no shots listed" >&2; exit 1; }
for shot in "${shots[@]}"; do
  file="$out/a/$shot.png"
  if [ ! -s "$file" ] || [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "no picture for the shot $shot" >&2
    exit 1
  fi
done
# The two shots that play the most (a run in 1-1, a fixture level) again, to the same bytes.
python3 "$src/tools/take-screenshots" --game "$game" --out "$out/b" play_1_1 block_hit >/dev/null
for shot in play_1_1 block_hit; do
  cmp -s "$out/a/$shot.png" "$out/b/$shot.png" || { echo "$shot differs between two runs" >&2; exit 1; }
done
echo "${#shots[@]} screenshots taken"
