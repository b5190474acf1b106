#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The level map "Level" under its "LevelScene" controller: the world page (the carousel of
// world cards with its dots, and the widget panel kept for the daily features, counters and
// settings), and the level page ("LevelScrollView" with its pages, page buttons and dots, and
// a back button).
void BuildLevelSceneTemplate(engine::Engine& engine);

}  // namespace game
