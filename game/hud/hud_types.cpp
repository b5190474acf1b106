/*
 * Makes the HUD's components reachable by name: RegisterHudTypes ties strings to their fields and
 * methods in the type registry, and RegisterHudTemplates stores a builder for the floating text
 * under its path. Registered fields can then be set from text, the way BuildGameUiTemplate sets
 * the sprites of the hearts' swapper through SetField. The strings are the contract: a C++ member
 * can be renamed while its string stays, but a changed string breaks whatever looks it up.
 */
#include "game/hud/hud_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/floating_text.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hold_button.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/hud/panel_exit_motion.hpp"
#include "game/hud/player_health_bar.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The key of the template; code that asks for it has to use exactly this string.
constexpr const char* kFloatingTextPath = "Prefabs/Effects/FloatingText";
// The text lives as long as its rise (1 s), a little longer to fade.
constexpr float kFloatingTextSeconds = 1.2f;
}  // namespace

void RegisterHudTypes(engine::TypeRegistry& types) {
  // Besides the handles and settings, the run-time state isJumpDown, lastJumpIsDownTime and
  // isExchange can be reached by name. The private values, such as the numbers last shown on the
  // counters, cannot. The strings keep the members' mixed case, so "GameProgressBar" starts with a
  // capital and "goldText" does not.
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

  // OnButtonPressed is the same method the HUD's click listener calls, so invoking it by name acts
  // as a press. DoubleTime is set for the shield's button only; a reader of this field must expect
  // an empty handle on the others.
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

  // Each heart is a field of its own, not an entry of a list, so a fourth one would need a member,
  // a line here and a place in the loop of BuildGameUiTemplate. That function fills the three
  // points but leaves `player` and `foregroundSprite` alone.
  types.Register<PlayerHealthBar>("PlayerHealthBar")
      .Field("foregroundSprite", &PlayerHealthBar::foregroundSprite)
      .Field("player", &PlayerHealthBar::player)
      .Field("point1", &PlayerHealthBar::point1)
      .Field("point2", &PlayerHealthBar::point2)
      .Field("point3", &PlayerHealthBar::point3);

  // The handle is filled by the builder in RegisterHudTemplates.
  types.Register<FloatingText>("FloatingText")
      .Field("floatingText", &FloatingText::floatingText)
      .Op("SetText", &FloatingText::SetText);

  // Operation names belong to their type: RewardAdFreeBooster is registered for GameUi as well,
  // and the two do not clash.
  types.Register<GameMenuManager>("GameMenuManager")
      .Field("startGamePanel", &GameMenuManager::startGamePanel)
      .Field("gameUi", &GameMenuManager::gameUi)
      .Field("currentGuideType", &GameMenuManager::currentGuideType)
      .Field("userGuidePanel", &GameMenuManager::userGuidePanel)
      .Field("jumpUserGuide", &GameMenuManager::jumpUserGuide)
      .Field("attackUserGuide", &GameMenuManager::attackUserGuide)
      .Field("monsterUserGuide", &GameMenuManager::monsterUserGuide)
      .Field("trapUserGuide", &GameMenuManager::trapUserGuide)
      .Field("platformUserGuide", &GameMenuManager::platformUserGuide)
      .Field("doubleJumpUserGuide", &GameMenuManager::doubleJumpUserGuide)
      .Field("isStartGame", &GameMenuManager::isStartGame)
      .Field("startGameAnimationTime", &GameMenuManager::startGameAnimationTime)
      .Field("inDoubleJumpGuide", &GameMenuManager::inDoubleJumpGuide)
      .Field("showGuideTime", &GameMenuManager::showGuideTime)
      .Field("minShowGuideTime", &GameMenuManager::minShowGuideTime)
      .Op("ClickToPlay", &GameMenuManager::ClickToPlay)
      .Op("ShowUserGuide", &GameMenuManager::ShowUserGuide)
      .Op("UserGuidePanelPress", &GameMenuManager::UserGuidePanelPress)
      .Op("UserGuideButtonPress", &GameMenuManager::UserGuideButtonPress)
      .Op("RewardAdFreeBooster", &GameMenuManager::RewardAdFreeBooster)
      .Op("PauseOrContinueGame", &GameMenuManager::PauseOrContinueGame)
      .Op("QuitGame", &GameMenuManager::QuitGame)
      .Op("ExitGame", &GameMenuManager::ExitGame)
      .Op("RestartGame", &GameMenuManager::RestartGame)
      .Op("NextLevel", &GameMenuManager::NextLevel)
      .Op("GotoCheckPoint", &GameMenuManager::GotoCheckPoint);

  // Fields only; nothing of this type can be invoked by name.
  types.Register<PanelExitMotion>("PanelExitMotion")
      .Field("animator", &PanelExitMotion::animator)
      .Field("group", &PanelExitMotion::group)
      .Field("target", &PanelExitMotion::target)
      .Field("exitState", &PanelExitMotion::exitState)
      .Field("offset", &PanelExitMotion::offset);

  // Read-only on purpose of the pairing in HoldButton: the state changes through the pointer and
  // disable handlers, which also invoke onDown and onUp. A writable field would let it change
  // without those events.
  types.Register<HoldButton>("HoldButton").Property<bool>("isHeld", [](const HoldButton& b) {
    return b.isHeld();
  });
}

// The builder captures nothing and works on the object it is given, reaching the engine through
// that object, so it does not depend on this call's `engine` staying around.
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
                         // Text wider than the 200 units of the box runs past its edges on one
                         // line instead of wrapping.
                         label.horizontalOverflow = engine::Text::Overflow::Overflow;
                         // The text floats over the game for a moment and must not swallow a press
                         // meant for something beneath it.
                         label.raycastTarget = false;
                         auto& floating = o.AddComponent<FloatingText>();
                         // The label has to exist before this line, which is why the Text is added
                         // ahead of the FloatingText.
                         floating.floatingText = &label;
                         // The removal is scheduled during the build, so whoever spawns the text
                         // has nothing to clean up. Of the 1.2 s, the rise takes 1 s and 0.2 s
                         // remain for the fade.
                         o.engine().Destroy(o, kFloatingTextSeconds);
                       }});
}

}  // namespace game
