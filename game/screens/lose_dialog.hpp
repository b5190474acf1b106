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

// The level is lost (the life is already taken): retry, go on (after a daily challenge level),
// leave for the level map, the remove-ads offer and a detour through the coin shop. The game
// scene opens it and then calls SetLevel by name.
class LoseDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/LoseDialog";
  static constexpr const char* kBuyLivesDialog = "Prefabs/Dialogs/BuyLivesDialog";
  static constexpr double kNoAdsDelay = 0.5;

  // Editor values.
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::GameObject> NoAds;  // the remove-ads offer
  engine::Handle<engine::GameObject> ContinueBtn;
  engine::Handle<engine::GameObject> RetryBtn;
  engine::Handle<engine::GameObject> HomeBtn;

  // Names the level ("World 01 - 05", "Challenge") and reports the failure; the argument is
  // not used.
  void SetLevel(const std::string& level);
  // Leaves for the level map through the dialog's scene change.
  void OnCloseButtonPressed();
  // Goes on to the next level (the continue of a daily challenge).
  void OnNextButtonPressed();
  // Plays the level again; without lives, the lives shop opens over the dialog instead.
  void OnReplayButtonPressed();
  // The coin shop, then this dialog again.
  void OpenCoinsDialog();

  void Awake() override;
  void Start() override;

 private:
  bool ParentIsGameScene() const;

  bool leaving_ = false;
};

}  // namespace game
