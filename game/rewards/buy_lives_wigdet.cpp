/*
 * Keeps a small lives counter in step with the lives system: a heart with the number, the wait for
 * the next life and a plus button that opens the lives shop. Start paints the saved number and
 * subscribes; from then on one callback handles a running countdown and the other its end. Between
 * them they switch three looks: counting, unlimited and full. Because they hide and show the same
 * objects, each has to set again what the other may have changed.
 */
#include "game/rewards/buy_lives_wigdet.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/rewards/countdown_text.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Passes null through, so an unset handle can go straight into SetActive, which ignores null.
engine::GameObject* ObjectOf(engine::Component* component) {
  return component ? &component->gameObject() : nullptr;
}

// Read from the saved value on each call, so the end of unlimited lives shows at the next
// countdown update.
bool InfiniteLives() {
  return GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0) == 1;
}

}  // namespace

void BuyLivesWigdet::Start() {
  ShowLives(GamePlayerPrefs::GetInt(K::LivesNumber, 0));
  if (GameManager* gm = GameManager::Instance; gm && gm->livesSystem)
    subscription_ = gm->livesSystem->Subscribe(
        [this](std::chrono::seconds left, int lives) { OnCountdownUpdated(left, lives); },
        [this](int lives) { OnCountdownFinished(lives); }, &gameObject());
}

// The callbacks capture this widget and must not outlive it; an id of 0 means it never subscribed.
void BuyLivesWigdet::OnDestroy() {
  if (GameManager* gm = GameManager::Instance; gm && gm->livesSystem && subscription_)
    gm->livesSystem->Unsubscribe(subscription_);
  subscription_ = 0;
}

// The heart and the button follow different limits: at 0 lives the heart is off and the plus is
// on, in between both are on, and from maxLives up the heart is on and the plus is off. A sprite
// that was not found leaves the present picture in place.
void BuyLivesWigdet::ShowLives(int lives) {
  if (engine::Text* t = numLivesText.Get()) t->SetText(std::to_string(lives));
  if (engine::Image* image = lifeImage.Get()) {
    const auto& sprite = lives > 0 ? enabledLifeSprite : disabledLifeSprite;
    if (sprite) image->sprite = sprite;
  }
  if (engine::Image* button = buttonImage.Get()) {
    const auto& sprite = lives < GameConfig::maxLives ? enabledButtonSprite : disabledButtonSprite;
    if (sprite) button->sprite = sprite;
  }
}

void BuyLivesWigdet::OnCountdownUpdated(std::chrono::seconds left, int lives) {
  if (engine::Text* t = timeToNextLifeText.Get()) {
    t->SetText(CountdownText(left));
    t->gameObject().SetActive(true);
  }
  // Unlimited lives swap the number and the plus button for the infinity icon, while the time
  // stays visible in both cases.
  const bool infinite = InfiniteLives();
  SetActive(infiniteIcon.Get(), infinite);
  SetActive(ObjectOf(numLivesText.Get()), !infinite);
  SetActive(ObjectOf(buttonImage.Get()), !infinite);
  // Skipped while the number is hidden; the first update after unlimited lives paints the current
  // one.
  if (!infinite) ShowLives(lives);
}

void BuyLivesWigdet::OnCountdownFinished(int lives) {
  if (engine::Text* t = timeToNextLifeText.Get()) t->SetText(kFullText);
  // Unlimited lives may have hidden the number, so it is switched on again before it is painted.
  SetActive(ObjectOf(numLivesText.Get()), true);
  ShowLives(lives);
  // With the countdown over there is nothing to buy, so the whole button goes; the next countdown
  // update brings it back.
  SetActive(ObjectOf(buttonImage.Get()), false);
  SetActive(infiniteIcon.Get(), false);
}

void BuyLivesWigdet::OnBuyButtonPressed() {
  // Goes by the saved number, not by how the button looks, so a press at full lives does nothing.
  if (GamePlayerPrefs::GetInt(K::LivesNumber, 0) >= GameConfig::maxLives) return;
  LevelScene* scene = engine().FindObjectOfType<LevelScene>();
  if (!scene || !scene->clickable) return;
  scene->OpenDialog<BaseDialog>(kBuyLivesDialog, {}, true, BaseScene::kDialogBackdrop);
}

BuyLivesWigdet& BuyLivesWigdet::Build(engine::GameObject& parent, engine::Vec2 at) {
  InterfacePieces ui(parent.engine());
  engine::Image& panel = ui.Picture("BuyLivesWigdet", parent, "Art/Ui#ui/hud_panel", {210, 56}, at);
  engine::GameObject& root = panel.gameObject();
  auto& widget = root.AddComponent<BuyLivesWigdet>();
  // The four sprites are looked up once here, and ShowLives then just chooses among them.
  auto& sprites = parent.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  widget.enabledLifeSprite = sprites.Find("Art/Ui#ui/hud_heart_on");
  widget.disabledLifeSprite = sprites.Find("Art/Ui#ui/hud_heart_off");
  widget.enabledButtonSprite = sprites.Find("Art/Ui#ui/btn_plus");
  widget.disabledButtonSprite = sprites.Find("Art/Ui#ui/btn_plus_disabled");

  engine::Image& heart = ui.Picture("Life", root, "Art/Ui#ui/hud_heart_on", {52, 52}, {-85, 0});
  heart.raycastTarget = false;
  widget.lifeImage = &heart;
  engine::Text& lives = ui.Caption("Lives", heart.gameObject(), "0", 24, {52, 40});
  lives.raycastTarget = false;
  widget.numLivesText = &lives;
  engine::Image& infinite =
      ui.Picture("Infinite", root, "Art/Ui#ui/icon_infinite_life", {72, 72}, {-85, 0});
  infinite.raycastTarget = false;
  // Shares the heart's place, at x -85, so it starts hidden and appears when an update finds
  // unlimited lives.
  infinite.gameObject().SetActive(false);
  widget.infiniteIcon = &infinite.gameObject();
  // Reads as full until a countdown update writes a time.
  widget.timeToNextLifeText = &ui.Caption("Time", root, kFullText, 26, {120, 50}, {0, 0});
  engine::Button& buy =
      ui.PictureButton("BuyButton", root, "Art/Ui#ui/btn_plus", {56, 56}, {95, 0});
  buy.onClick.AddListener(InterfacePieces::Calling(widget, &BuyLivesWigdet::OnBuyButtonPressed));
  // The button is kept by its picture: ShowLives changes the sprite through this handle, and the
  // callbacks reach the whole button object through it to show or hide it.
  widget.buttonImage = buy.gameObject().GetComponent<engine::Image>();
  return widget;
}

void BuyLivesWigdet::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyLivesWigdet>("BuyLivesWigdet")
      .Field("lifeImage", &BuyLivesWigdet::lifeImage)
      .Field("infiniteIcon", &BuyLivesWigdet::infiniteIcon)
      .Field("numLivesText", &BuyLivesWigdet::numLivesText)
      .Field("timeToNextLifeText", &BuyLivesWigdet::timeToNextLifeText)
      .Field("buttonImage", &BuyLivesWigdet::buttonImage)
      .Op("OnBuyButtonPressed", &BuyLivesWigdet::OnBuyButtonPressed);
}

}  // namespace game
