#pragma once

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/material.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class RewardClaim;

// The lucky wheel: ten segments of rewards, spun for coins at any time or for an ad three
// times a day (then six hours' wait). A spin turns the wheel ten times and more over 8 s,
// slowing down, onto the drawn segment, then hands out its reward. While it turns no spin
// starts and the dialog cannot be closed.
class LuckyWheelDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/LuckyWheelDialog";
  static constexpr int kSegments = 10;
  // Draws run from 0 to 17: segments 1 to 6 take two each, 7, 8 and 10 one, 9 three.
  static constexpr int kDraws = 18;
  static constexpr float kSpinSeconds = 8;
  static constexpr float kIdleAfterSeconds = 9;
  static constexpr float kFullTurnsDegrees = 3600;
  static constexpr float kSegmentDegrees = 36;
  // Where the coin button goes when no ad spin is left today.
  static constexpr float kCoinButtonAloneY = -120;
  static constexpr double kCoinsWidgetDelay = 0.5;
  static constexpr float kToastSeconds = 1;
  static constexpr const char* kNoSpinsLeftMessage = "Not read yet!";
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet";

  // Editor values.
  engine::Handle<engine::GameObject> wheel;
  engine::Handle<engine::GameObject> closeButton;
  engine::Handle<engine::Image> costSpinImage;
  engine::Handle<engine::Image> freeSpinImage;
  engine::Handle<engine::GameObject> costSpinBtn;
  engine::Handle<engine::GameObject> freeSpinBtn;
  engine::Handle<engine::Text> spinCostText;
  engine::Handle<engine::Text> freeText;
  engine::Handle<engine::GameObject> buyCoinsWidget;
  engine::Handle<engine::GameObject> luckyWheelItemGroup;
  std::shared_ptr<engine::Material> uiGrayMaterial;
  std::shared_ptr<engine::Material> spriteDefaultMaterial;

  bool spinning = false;

  // The segment (1 to 10) a draw lands on, and the wheel's final angle for a segment.
  static int SegmentOfDraw(int draw);
  static float FinalAngle(int segment);

  // A spin for an ad (in debug mode, free).
  void OnFreeSpinButtonPressed();
  // A spin for coins; short of coins, the coin shop first.
  void OnCostSpinButtonPressed();
  void OnCloseButtonPressed();
  void StartRotateWheel(bool isFreeSpin);
  void UpdateSpinButton();
  void UpdateItemInfo();

  // Closes only while the wheel stands still.
  void Close() override;

  void Start() override;

 private:
  // Segment `segment`'s reward, claimed the moment the wheel starts turning: a game stopped
  // while it turns pays it at its next start. Null when the table has no such segment.
  static std::shared_ptr<RewardClaim> ClaimSegment(engine::Engine& engine, int segment);
  // Hands out a spin's reward on `scene`; an ad spin is counted first.
  static void PaySegment(engine::Engine& engine, engine::Handle<BaseScene> scene,
                         std::shared_ptr<RewardClaim> claim, bool isFreeSpin);

  bool adPending_ = false;
};

}  // namespace game
