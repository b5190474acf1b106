"""The daily challenge's levels: for each day of the week (Monday 1 .. Sunday 7) three stages of
one idea, each pushed harder than the last (the stage's intensity), twisted with an earlier
idea. Written to assets/Levels/Challenge/<day>_<stage>.tmj by make_levels.py; the challenge
opens once 1-12 is reached, so they start about where world 1's middle is.
"""

from toolkit import LevelPlan

# The idea of each day, and the earlier idea it is twisted with.
DAYS = {
    1: ("walkers", "pits"),
    2: ("springs", "pits"),
    3: ("flames", "thorns"),
    4: ("fish", "pits"),
    5: ("birds", "walkers"),
    6: ("hedgehogs", "snails"),
    7: ("spiders", "fire"),
}
STAGE_INTENSITY = {1: 0.55, 2: 0.8, 3: 1.0}
SECRETS = {1: "gold", 2: "hidden", 3: "heart"}

PLAN = [(LevelPlan(f"{day}_{stage}", idea, 0.0, [twist], secret=SECRETS[stage], world=1,
                   folder="Challenge"), STAGE_INTENSITY[stage])
        for day, (idea, twist) in DAYS.items() for stage in (1, 2, 3)]
