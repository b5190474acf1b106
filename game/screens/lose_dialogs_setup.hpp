#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the types of the revive, lose and pause dialogs and of the two result panels, and
// the dialogs' templates "Prefabs/Dialogs/ReviveDialog", "LoseDialog" and "PauseDialog", laid
// out for the 1280x720 interface. The interface's types (BaseDialog) come first.
void RegisterLoseDialogs(engine::Engine& engine);

}  // namespace game
