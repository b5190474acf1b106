#!/usr/bin/env bash
# The shipped levels of world 1 are their designs (tools/levels) and can each be finished in the
# real game by running and jumping, on monsters or over them.
#   world1_levels.sh GAME_BINARY SOURCE_DIR
set -euo pipefail
game="$1"
source_dir="$2"
python3 "$source_dir/tools/levels/make_levels.py" --check
python3 "$source_dir/tools/levels/play_levels.py" "$game"
