#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The closing screen of the game ("Prefabs/Dialogs/GameCompleteDialog"): after the win dialog
// of the last level of the last world, it thanks the player for crossing all the worlds, with
// the stars gathered on the way. A click anywhere, its Continue button, Enter or Escape (A or
// B) close it, and the player goes on to the level map, where the next world is still to come.
class GameCompleteDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  // The frame with its ribbon, a trophy in a shine, the thanks, the stars gathered and the
  // Continue button, over a full-screen catcher of clicks; its scene transition leads to the
  // level map.
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/GameCompleteDialog";

  // Layout -------------------------------------------------------------------------------------
  engine::Handle<engine::Text> starsText;
  engine::Handle<engine::GameObject> continueButton;
  // Leave for the level map once it is closed (off for a screen opened outside a level).
  bool leaveOnClose = true;

  // Stars won in the worlds with levels (all but the last, which is still to come), and the
  // most there are: 3 for each of their levels.
  static int StarsGathered();
  static int StarsOnOffer();
  // "Stars: 312 / 450".
  static std::string StarsLine();

  void Start() override;
  // Closes the screen, then leaves for the level map (when `leaveOnClose`).
  void Close() override;
  // The Continue button and the click anywhere.
  void OnContinueButtonPressed();
};

}  // namespace game
