#!/usr/bin/env bash
# Every shipped level is finished in the real game by its solution replay
# (tools/levels/replays); the table gives each level's time, golds, score, stars and revives.
#   level_replays.sh GAME_BINARY SOURCE_DIR
set -euo pipefail
python3 "$2/tools/levels/replay_levels.py" --game "$1"
