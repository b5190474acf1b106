#pragma once

#include "engine/core/handle.hpp"
#include "game/flow/base_scene.hpp"

namespace engine {
class GameObject;
class Input;
class TypeRegistry;
}  // namespace engine

namespace game {

// The level map: a world page (world cards and the daily-feature widgets) and a level page
// (the level buttons of one world). It opens on the level page after a level and on the world
// page otherwise, offers the rate prompt, reopens the daily-challenge dialog after a challenge
// and goes back level page -> world page -> home screen on the back key.
class LevelScene : public BaseScene {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kSettingsDialog = "Prefabs/Dialogs/SettingsDialog";
  static constexpr const char* kDailyChallengeDialog = "Prefabs/Dialogs/DailyChallengeDialog";
  static constexpr const char* kMusic = "MainMenu";

  engine::Handle<engine::GameObject> levelPanel;
  engine::Handle<engine::GameObject> worldPanel;
  engine::Handle<engine::GameObject> widgetPanel;
  engine::Handle<engine::GameObject> dailyAwardVideoWidget;
  // The settings button and the daily widgets act only while it is set.
  bool clickable = true;

  // A world card: that world becomes the selected one and its levels show.
  void OnWorldButtonPressed(int world);
  void OnSettingsButtonPressed();
  // Level page -> world page; world page -> home screen.
  void OnBackButtonPress();
  // After a daily challenge, its dialog opens again; the challenge stage is cleared.
  void OpenDailyChallengeRewards();

  void ShowLevelPage();
  void ShowWorldPage();
  bool onLevelPage() const;

  void Start() override;
  void Update() override;

 private:
  // Arrows and Enter on the page on show; the world page's carousel turns past its middle card.
  void ReadPageKeys(const engine::Input& input);
  // The button of the world card in the middle (or of card `index`).
  engine::GameObject* ChosenWorldCard(int index = -1) const;
  engine::GameObject* LatestLevelButton();

  bool focusOnLevelPage_ = false;
};

}  // namespace game
