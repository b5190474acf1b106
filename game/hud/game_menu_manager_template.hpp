#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// The in-game menu of the game scene under `canvas`, over the HUD `gameUi` (the object with the
// GameUi): the start panel (the level's banner over a tap area that starts play, sliding and
// fading away when play starts), the tutorial overlay (a dim tap area) with its six pages, and
// the GameMenuManager wired to them and to `gameUi`. Returns the menu's object.
engine::GameObject& BuildGameMenuTemplate(engine::Engine& engine, engine::GameObject& canvas,
                                          engine::GameObject& gameUi);

}  // namespace game
