"""Bramblix colours. Every flat colour has exactly one shade (the second value of each pair).

Characters, items and the interface share the common palette; each world has its own terrain
and background palette, and all five worlds are drawn in their own (see docs/art-style.md).
"""

OUTLINE = "#2b1b2e"  # every outline, all art
WHITE = "#ffffff"
EYE_WHITE = "#fffdf7"
PUPIL = "#2b1b2e"

# common palette: (base, shade)
C = {
    "skin": ("#ffd6b3", "#f0a889"),
    "hood": ("#e8425f", "#b32c4d"),
    "leaf": ("#7ed957", "#4fa83a"),
    "tunic": ("#35a7e8", "#2576b8"),
    "scarf": ("#ffc93c", "#e69a1e"),
    "pants": ("#3d4a8f", "#2b3468"),
    "boot": ("#9a5b36", "#6e3c22"),
    "blush": ("#ff8fa3", "#ff8fa3"),
    "gold": ("#ffd23f", "#f0a020"),
    "gold_hi": ("#fff3b0", "#fff3b0"),
    "silver": ("#dfe6ee", "#a9b6c6"),
    "red": ("#ef4b4b", "#b8323f"),
    "pink": ("#ff7eb0", "#d9528a"),
    "orange": ("#ff9a3c", "#db6a1f"),
    "yellow": ("#ffe04a", "#e8b323"),
    "green": ("#6fd152", "#44a23a"),
    "teal": ("#3fd0c0", "#2a9c96"),
    "blue": ("#4aa8ff", "#2f74d6"),
    "purple": ("#a46cf0", "#7446c4"),
    "brown": ("#a8693e", "#7a4629"),
    "stone": ("#a9a3a0", "#7c7470"),
    "dark": ("#4a3b52", "#33283a"),
    "cream": ("#fff3d6", "#f0d9a8"),
    "wood": ("#c98a4e", "#98602f"),
    "fire": ("#ff8a2a", "#e3501c"),
    "flame": ("#ffd84a", "#ff9a2a"),
    "ice": ("#bff0ff", "#7fcde8"),
    "magenta": ("#e04fd0", "#a8329c"),
    "grey": ("#8d8a96", "#66626f"),
}

# ghost trail (run shoes): the player's shapes recoloured in one light hue
GHOST = ("#9ff4ff", "#5fd2ec")
GHOST_OUTLINE = "#2f8fb8"

# the five worlds: terrain and background colours, (base, shade)
WORLDS = {
    1: {  # Bramble Meadow: spring green, warm earth, clear sky
        "name": "Bramble Meadow",
        "sky_top": "#6fcfff", "sky_bottom": "#c9f1ff",
        "cloud": ("#ffffff", "#d8f0ff"),
        "far": ("#9ad4a4", "#7fbf90"),
        "mid": ("#69bf5a", "#4f9f48"),
        "near": ("#3f9c45", "#2f7e3a"),
        "grass": ("#72cf3f", "#4ea62e"),
        "dirt": ("#c9834c", "#9c5b33"),
        "dirt_dots": "#b36f3f",
        "stone": ("#b7b1a8", "#8b8379"),
        "wood": ("#c98a4e", "#98602f"),
        "water": ("#4dc6f2", "#2f9bd6"),
        "accent": ("#ff6f91", "#ffd84a"),
    },
    2: {  # Sunbaked Canyon: sand, terracotta, dusk orange
        "name": "Sunbaked Canyon",
        "sky_top": "#ffb36b", "sky_bottom": "#ffe2a8",
        "cloud": ("#fff4e0", "#ffd8b0"),
        "far": ("#e8a070", "#cf845a"),
        "mid": ("#d9734a", "#b4573a"),
        "near": ("#a9533a", "#86402e"),
        "grass": ("#f4c26b", "#d89a45"),
        "dirt": ("#d9734a", "#a9533a"),
        "dirt_dots": "#c2623f",
        "stone": ("#e3b38a", "#bf8a62"),
        "wood": ("#b87a45", "#8d5630"),
        "water": ("#4fc0c8", "#34939e"),
        "accent": ("#6fb35a", "#ff5e5e"),
    },
    3: {  # Frostcap Peaks: snow, ice blue, pine
        "name": "Frostcap Peaks",
        "sky_top": "#8fc4ff", "sky_bottom": "#e3f2ff",
        "cloud": ("#ffffff", "#dbe8fa"),
        "far": ("#c3d6f0", "#a6bde0"),
        "mid": ("#8fb2dc", "#7094c4"),
        "near": ("#3f8f7a", "#2e6e5e"),
        "grass": ("#f4fbff", "#c9dcf0"),
        "dirt": ("#7fa8d8", "#5a82b8"),
        "dirt_dots": "#6f98cc",
        "stone": ("#a8b4c8", "#8090a8"),
        "wood": ("#a8795a", "#7d5640"),
        "water": ("#8fe0ff", "#5ab8e8"),
        "accent": ("#ff7a9a", "#ffe066"),
    },
    4: {  # Glowshroom Hollow: night violet, teal moss, glowing mushrooms
        "name": "Glowshroom Hollow",
        "sky_top": "#2f2457", "sky_bottom": "#5a4694",
        "cloud": ("#7b68c0", "#6352a6"),
        "far": ("#4a3a86", "#3c2f70"),
        "mid": ("#3a6f8a", "#2c5670"),
        "near": ("#2a8c78", "#1f6b5c"),
        "grass": ("#5bd6a8", "#36a886"),
        "dirt": ("#6a4a8a", "#4e3569"),
        "dirt_dots": "#5d4079",
        "stone": ("#7b7394", "#5c5576"),
        "wood": ("#8a6a9a", "#6a4f78"),
        "water": ("#6ff0e0", "#3cc4b8"),
        "accent": ("#ff6fae", "#ffe98a"),
    },
    5: {  # Cinder Keep: dark stone, lava orange, ember yellow
        "name": "Cinder Keep",
        "sky_top": "#3a1f33", "sky_bottom": "#8a3f3a",
        "cloud": ("#6e4050", "#573240"),
        "far": ("#5a3446", "#472838"),
        "mid": ("#4a3f52", "#393040"),
        "near": ("#2f2a36", "#241f2a"),
        "grass": ("#7d6f84", "#5d5166"),
        "dirt": ("#4a3f52", "#362d3d"),
        "dirt_dots": "#3f3547",
        "stone": ("#6b5d70", "#4a3f52"),
        "wood": ("#6e4a3a", "#50342a"),
        "water": ("#ff8a2a", "#e0531e"),
        "accent": ("#ffd24a", "#ff5a2a"),
    },
}
