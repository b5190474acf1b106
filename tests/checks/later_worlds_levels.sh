#!/usr/bin/env bash
# The shipped levels of worlds 3 to 5 are their plans (tools/levels/world<W>_plan.py) composed as
# chosen along each world's curve (tools/levels/later_worlds_choices.json). That the real game
# finishes each of them is proved by its replay (tests/scenarios/level_replays.sh).
#   later_worlds_levels.sh SOURCE_DIR
set -euo pipefail
python3 "$1/tools/levels/make_later_worlds.py" --check
