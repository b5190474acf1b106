#!/usr/bin/env bash
# The shipped levels (every world's and the daily challenge's) are their designs (tools/levels):
# the committed files are what the designs write, and the hand-drawn ones' main paths can be run
# and jumped. That the real game finishes each of them is proved by its replay
# (tests/scenarios/level_replays.sh).
#   world1_levels.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
python3 "$source_dir/tools/levels/make_levels.py" --check
