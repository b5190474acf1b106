#pragma once

#include <array>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The day's three challenge stages, each a level of its own for the weekday, with what a win
// pays (fewer than three stars, and three stars). The first plays of a day are free, later ones
// cost coins; short of coins the coin shop opens in its place and it comes back after.
//
// A stage whose level is not there says so and spends nothing.
class DailyChallengeDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/DailyChallengeDialog";
  static constexpr int kStages = 3;
  static constexpr double kCountersDelay = 0.5;
  static constexpr float kMissingLevelToastSeconds = 2;
  static constexpr float kRewardIconScale = 0.3f;
  static constexpr const char* kFreeLabel = "Free";
  // The price shown beside the coin icon: always this text, whatever the configured cost.
  static constexpr const char* kCostLabel = "    x50";
  static constexpr const char* kMissingLevelMessage = "This level does not exist:";

  // Editor values. Index i of the three arrays belongs to stage i + 1.
  std::array<engine::Handle<engine::GameObject>, kStages> PlayButtonIcons;
  std::array<engine::Handle<engine::Text>, kStages> PlayButtonTexts;
  std::array<engine::Handle<engine::Text>, kStages> FreeNumberText;
  engine::Handle<engine::GameObject> buyCoinsWidget;
  engine::Handle<engine::GameObject> buyLivesWidget;
  engine::TemplateRef NormalItemTemplate;
  engine::TemplateRef InfiniteLifeItemTemplate;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems11;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems12;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems21;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems22;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems31;
  engine::Handle<engine::GameObject> DailyChallengeRewardItems32;

  // "Levels/Challenge/" + today's weekday (Monday 1 .. Sunday 7) + "_" + stage.
  static std::string StagePath(int stage);

  void OnPlayButtonPressed(int stage);
  // Sets the stage and leaves for the game scene.
  void EnterChallengeLevel(int stage);
  void UpdateItemInfo();
  void OnCloseButtonPressed();

  void Awake() override;
  void Start() override;

 private:
  void FillRewardRow(engine::GameObject& row, const BoosterAmounts& rewards);

  bool entering_ = false;  // a stage was chosen: the dialog is on its way out
};

}  // namespace game
