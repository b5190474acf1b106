#include "game/hud/hud_types.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/floating_text.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hold_button.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/hud/player_health_bar.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr const char* kFloatingTextPath = "Prefabs/Effects/FloatingText";
// The text lives as long as its rise (1 s), a little longer to fade.
constexpr float kFloatingTextSeconds = 1.2f;
}  // namespace

void RegisterHudTypes(engine::TypeRegistry& types) {
  types.Register<GameUi>("GameUi")
      .Field("timerPanel", &GameUi::timerPanel)
      .Field("timerText", &GameUi::timerText)
      .Field("scoreText", &GameUi::scoreText)
      .Field("goldText", &GameUi::goldText)
      .Field("bulletText", &GameUi::bulletText)
      .Field("coinText", &GameUi::coinText)
      .Field("AllInGameBoosters", &GameUi::AllInGameBoosters)
      .Field("shootBtn", &GameUi::shootBtn)
      .Field("variableJoystick", &GameUi::variableJoystick)
      .Field("buttonController", &GameUi::buttonController)
      .Field("useJoystick", &GameUi::useJoystick)
      .Field("longPressJump", &GameUi::longPressJump)
      .Field("exchangeCoin", &GameUi::exchangeCoin)
      .Field("secondHealth", &GameUi::secondHealth)
      .Field("GameProgressBar", &GameUi::GameProgressBar)
      .Field("GameProgressBarFill", &GameUi::GameProgressBarFill)
      .Field("GameProgressBarHandle", &GameUi::GameProgressBarHandle)
      .Field("jumpDelay", &GameUi::jumpDelay)
      .Field("isJumpDown", &GameUi::isJumpDown)
      .Field("lastJumpIsDownTime", &GameUi::lastJumpIsDownTime)
      .Field("isExchange", &GameUi::isExchange)
      .Op("MoveLeft", &GameUi::MoveLeft)
      .Op("MoveRight", &GameUi::MoveRight)
      .Op("MoveStop", &GameUi::MoveStop)
      .Op("FallDown", &GameUi::FallDown)
      .Op("Jump", &GameUi::Jump)
      .Op("JumpOff", &GameUi::JumpOff)
      .Op("BulletAttack", &GameUi::BulletAttack)
      .Op("RewardAdFreeBooster", &GameUi::RewardAdFreeBooster)
      .Op("RewardAdFreeBoosters", &GameUi::RewardAdFreeBoosters);

  types.Register<InGameBoosterButton>("InGameBoosterButton")
      .Field("boosterType", &InGameBoosterButton::boosterType)
      .Field("amountText", &InGameBoosterButton::amountText)
      .Field("amountBg", &InGameBoosterButton::amountBg)
      .Field("addImage", &InGameBoosterButton::addImage)
      .Field("DoubleTime", &InGameBoosterButton::DoubleTime)
      .Field("isFree", &InGameBoosterButton::isFree)
      .Op("OnButtonPressed", &InGameBoosterButton::OnButtonPressed)
      .Op("UpdateButtonInfo", &InGameBoosterButton::UpdateButtonInfo)
      .Op("OpenBuyBoosterDialog", &InGameBoosterButton::OpenBuyBoosterDialog);

  types.Register<PlayerHealthBar>("PlayerHealthBar")
      .Field("foregroundSprite", &PlayerHealthBar::foregroundSprite)
      .Field("player", &PlayerHealthBar::player)
      .Field("point1", &PlayerHealthBar::point1)
      .Field("point2", &PlayerHealthBar::point2)
      .Field("point3", &PlayerHealthBar::point3);

  types.Register<FloatingText>("FloatingText")
      .Field("floatingText", &FloatingText::floatingText)
      .Op("SetText", &FloatingText::SetText);

  types.Register<HoldButton>("HoldButton").Property<bool>("isHeld", [](const HoldButton& b) {
    return b.isHeld();
  });
}

void RegisterHudTemplates(engine::Engine& engine) {
  engine.templates().Register(
      kFloatingTextPath,
      engine::Template{"FloatingText", [](engine::GameObject& o) {
                         engine::RectTransform& rt = engine::RectTransform::Of(o);
                         rt.sizeDelta = {200, 60};
                         auto& label = o.AddComponent<engine::Text>();
                         label.fontSize = 34;
                         label.fontStyle = engine::FontStyle::Bold;
                         label.outlineWidth = 2;
                         label.alignment = engine::TextAnchor::MiddleCenter;
                         label.horizontalOverflow = engine::Text::Overflow::Overflow;
                         label.raycastTarget = false;
                         auto& floating = o.AddComponent<FloatingText>();
                         floating.floatingText = &label;
                         o.engine().Destroy(o, kFloatingTextSeconds);
                       }});
}

}  // namespace game
