#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the win dialog: its type (and that of the interface star picture it uses) and its
// template "Prefabs/Dialogs/WinDialog", laid out for a phone held sideways: the frame with the
// level's name on its ribbon, three star places with the appearing stars, the score, the
// buttons (home, retry and next, or continue after a daily challenge, and the coin shop) and
// the remove-ads offer; its own scene transition leads to the level map.
void RegisterWinDialog(engine::Engine& engine);

}  // namespace game
