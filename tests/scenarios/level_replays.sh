#!/usr/bin/env bash
# Every shipped level is finished in the real game by its solution replay
# (tools/levels/replays); the table gives each level's time, golds, score, stars and revives.
# A sanitized game (BRAMBLIX_SANITIZED set) plays the sample of levels that holds every kind of
# object and every world: it is there for faults in the game's code, which the plain build's
# run of every level does not see, while that run proves each level.
#   level_replays.sh GAME_BINARY SOURCE_DIR
set -euo pipefail
sample=()
[ -n "${BRAMBLIX_SANITIZED:-}" ] && sample=(--sample)
python3 "$2/tools/levels/replay_levels.py" --game "$1" "${sample[@]}"
