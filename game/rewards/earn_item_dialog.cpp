/*
 * Shows a reward, flies its icon to a counter and credits it. Give opens the dialog with a
 * RewardClaim, or credits at once when no dialog can open. LoadClaim fills in picture and text and
 * starts the Collect timer; the timer or a tap begins the flight, and FixedUpdate moves the icon,
 * pays the claim on landing and closes. OnDestroy asks for payment as well, so a dialog cut short
 * still credits its reward, and the code relies on the claim to pay once however often it is
 * asked.
 */
#include "game/rewards/earn_item_dialog.hpp"

#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/rewards/reward_claim.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/rotate_around.hpp"

namespace game {

namespace {

constexpr const char* kGetItemSound = "GetItem";
constexpr double kSecondsPerHour = 3600;
// The turning light behind the reward, degrees per frame.
constexpr float kShineSpeed = 0.5f;

// The interface's scale: flight distances are interface units, transforms screen pixels.
float CanvasScale(engine::GameObject& object) {
  const engine::Canvas* canvas = engine::RectTransform::Of(object).canvas();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

std::string EarnItemDialog::AmountText(BoosterType boosterType, int amount) {
  // Lives amounts are seconds: 1800 gives "x0.5h" and 86400 gives "x24h". They are handled before
  // the test for zero, so only the other kinds can give an empty text.
  if (boosterType == BoosterType::Lives) {
    std::ostringstream hours;
    hours << static_cast<double>(amount) / kSecondsPerHour;  // shortest form: 0.5, 1, 24
    return "x" + hours.str() + "h";
  }
  if (amount <= 0) return {};
  return "x" + std::to_string(amount);
}

void EarnItemDialog::Awake() {
  BaseDialog::Awake();
  PlaySoundFx(engine(), kGetItemSound, 1);
}

void EarnItemDialog::Start() {
  BaseDialog::Start();
}

std::shared_ptr<engine::Sprite> EarnItemDialog::IconOf(BoosterType boosterType) const {
  switch (boosterType) {
    case BoosterType::Lives:
      return lifeIconSprie;
    case BoosterType::Coin:
      return coinIconSprite;
    case BoosterType::Gold:
      return goldIconSprite;
    case BoosterType::Magnetic:
      return magnetIconSprite;
    case BoosterType::RunShoes:
      return runShoesIconSprite;
    case BoosterType::BulletPack:
      return bulletPackSprite;
    case BoosterType::HealthPack:
      return healthPackSprite;
    case BoosterType::Shield:
      return shieldIconSprite;
    case BoosterType::Health:
      return healthIconSprite;
    default:
      break;
  }
  // The kinds the dialog has no picture of (bullets) take the library's.
  const GameManager* gm = GameManager::Instance;
  const SharedImageLibrary* library = gm ? gm->sharedImageLibrary.Get() : nullptr;
  // Null without a game manager or library; LoadClaim then keeps the picture the template set.
  return library ? library->GetBoosterIcon(boosterType) : nullptr;
}

void EarnItemDialog::LoadEarnItem(BoosterType boosterType, int amount,
                                  std::optional<engine::Vec3> targetPosition) {
  LoadClaim(std::make_shared<RewardClaim>(boosterType, amount), targetPosition);
}

void EarnItemDialog::LoadClaim(std::shared_ptr<RewardClaim> claim,
                               std::optional<engine::Vec3> targetPosition) {
  if (!claim) return;
  if (claim_) {
    // One dialog shows one reward; a second one is not lost (claim pays as it goes).
    log().Error("reward dialog: a second reward for one dialog; it is credited at once");
    claim->Pay();
    return;
  }
  claim_ = std::move(claim);
  // Copies for display and for choosing the counter; the payment itself goes through claim_.
  earnBoosterType = claim_->kind();
  earnBoosterAmount = claim_->amount();
  if (engine::Text* t = text.Get()) {
    const std::string amountText = AmountText(earnBoosterType, earnBoosterAmount);
    t->SetText(amountText);
    t->gameObject().SetActive(!amountText.empty());
  }
  if (engine::Image* image = icon.Get()) {
    if (auto sprite = IconOf(earnBoosterType)) {
      image->sprite = std::move(sprite);
      image->SetNativeSize();
    }
  }
  flyEndPosition = targetPosition;
  // The wait is counted from the loading of the reward, so a dialog without a claim does not
  // collect by itself.
  StartCoroutine(Collect(collectDelay));
}

// Takes a plain position where LoadEarnItem takes an optional one; this is the version registered
// under the name "LoadEarnItem".
void EarnItemDialog::LoadEarnItemAt(BoosterType boosterType, int amount,
                                    engine::Vec3 targetPosition) {
  LoadEarnItem(boosterType, amount, targetPosition);
}

void EarnItemDialog::OnCloseButtonPressed() {
  // Does not stop the timed Collect; isClosed makes that one end when it wakes.
  StartCoroutine(Collect(0));
}

engine::Routine EarnItemDialog::Collect(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // Tested after the wait, because a tap may have collected in the meantime. Whichever Collect
  // gets here first sets isClosed, so one flight starts, not two.
  if (isClosed) co_return;
  isClosed = true;
  if (engine::GameObject* s = shine.Get()) engine().Destroy(*s);
  if (engine::Text* t = text.Get()) t->gameObject().SetActive(false);
  BeginFlight();
}

void EarnItemDialog::BeginFlight() {
  engine::Image* image = icon.Get();
  // Without an icon the flight starts from the dialog's own position, and only its timing still
  // matters.
  const engine::Vec3 from = image ? image->transform().position() : transform().position();
  const float scale = image ? CanvasScale(image->gameObject()) : 1.0f;

  std::optional<engine::Vec3> to = flyEndPosition;
  // With no target given, lives go to the lives counter and the other kinds to the coin counter.
  // counterLanding is in interface units, so at a scale of 2 an offset of 10 becomes 20 pixels.
  if (!to) {
    const engine::Component* counter =
        earnBoosterType == BoosterType::Lives
            ? static_cast<const engine::Component*>(engine().FindObjectOfType<BuyLivesWigdet>())
            : engine().FindObjectOfType<BuyCoinsWidget>();
    if (counter) {
      const engine::Vec3 at = counter->transform().position();
      to = engine::Vec3{at.x + counterLanding.x * scale, at.y + counterLanding.y * scale, 0};
    }
  }
  // When no target is found, the curves hold the start key alone. The flight still runs its full
  // time, so the reward is paid and the dialog closes.
  flightX_.Clear();
  flightY_.Clear();
  flightX_.AddKey(0, from.x);
  flightY_.AddKey(0, from.y);
  if (to) {
    if (!flyEndPosition) {
      auto& random = engine().random();
      // The middle key bends the path to a counter: sideways in either direction, and vertically
      // by an offset between -flightWobble.y and 0. A target given by the caller gets no bend.
      flightX_.AddKey(flightEnd / 2,
                      from.x + random.Range(-flightWobble.x, flightWobble.x) * scale);
      flightY_.AddKey(flightEnd / 2, from.y + random.Range(-flightWobble.y, 0.0f) * scale);
    }
    flightX_.AddKey(flightEnd, to->x);
    flightY_.AddKey(flightEnd, to->y);
  }
  flightStart_ = time().time;
  flying_ = true;
}

void EarnItemDialog::FixedUpdate() {
  if (!flying_) return;
  // Curve time is elapsed time divided by flightSlowness: with a flightEnd of 1 and a
  // flightSlowness of 2, the flight takes 2 seconds.
  const float t = static_cast<float>(time().time - flightStart_) / flightSlowness;
  if (engine::Image* image = icon.Get())
    image->transform().SetPosition({flightX_.Evaluate(t), flightY_.Evaluate(t), 0});
  if (t < flightEnd) return;
  // Cleared first, so payment and Close run once even if another FixedUpdate comes before the
  // dialog is gone.
  flying_ = false;
  if (claim_) claim_->Pay();
  Close();
}

bool EarnItemDialog::credited() const {
  return claim_ && claim_->paid();
}

void EarnItemDialog::OnDestroy() {
  // Gone before the icon landed (its scene closed): the reward is the player's all the same.
  if (claim_) claim_->Pay();
  BaseDialog::OnDestroy();
}

void EarnItemDialog::Give(engine::Engine& engine, BoosterType boosterType, int amount,
                          std::optional<engine::Vec3> targetPosition) {
  BaseScene* scene = engine.FindObjectOfType<BaseScene>();
  // Without a scene or the template no dialog can be shown, so the reward is credited directly and
  // targetPosition goes unused.
  if (!scene || !engine.templates().Has(kPath)) {
    if (!RewardClaim::Credit(boosterType, amount))
      engine.log().Error("reward: no game manager to credit " +
                         std::string(engine::EnumName(boosterType)) + " x" +
                         std::to_string(amount));
    return;
  }
  // Held by the opening call until the dialog takes it: a dialog that never shows (its scene
  // closed first) lets it go, and that pays it.
  auto claim = std::make_shared<RewardClaim>(boosterType, amount);
  // The lambda holds its own reference to the claim, since the local one ends with this call.
  scene->OpenDialog<EarnItemDialog>(
      kPath,
      [claim, targetPosition](EarnItemDialog& dialog) { dialog.LoadClaim(claim, targetPosition); },
      true, kBackdrop);
}

void EarnItemDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<EarnItemDialog>("EarnItemDialog")
      .Base<BaseDialog>()
      .Field("earnBoosterType", &EarnItemDialog::earnBoosterType)
      .Field("earnBoosterAmount", &EarnItemDialog::earnBoosterAmount)
      .Field("isClosed", &EarnItemDialog::isClosed)
      .Field("collectDelay", &EarnItemDialog::collectDelay)
      .Field("icon", &EarnItemDialog::icon)
      .Field("text", &EarnItemDialog::text)
      .Field("shine", &EarnItemDialog::shine)
      .Property<bool>("credited", [](const EarnItemDialog& d) { return d.credited(); })
      .Op("LoadEarnItem", &EarnItemDialog::LoadEarnItemAt)
      .Op("OnCloseButtonPressed", &EarnItemDialog::OnCloseButtonPressed);
}

void EarnItemDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<EarnItemDialog>();

  // A tap anywhere collects.
  engine::GameObject& catcher = ui.Stretched("CloseButton", root);
  // Fully transparent, yet it gives the button an area that takes taps.
  catcher.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  catcher.AddComponent<engine::Button>().onClick.AddListener(
      InterfacePieces::Calling(dialog, &EarnItemDialog::OnCloseButtonPressed));
  dialog.backButton = &catcher;

  engine::Image& shine = ui.Picture("Shine", root, "Art/UiMenu#ui_menu/shine", {300, 300}, {0, 30});
  // Shine, icon and text ignore taps, so that a tap on them still reaches the catcher.
  shine.raycastTarget = false;
  shine.gameObject().AddComponent<RotateAround>().speed = kShineSpeed;
  dialog.shine = &shine.gameObject();

  // This picture is what remains when IconOf has none for the reward.
  engine::Image& icon = ui.Picture("Icon", root, "Art/Ui#ui/booster_Coin", {112, 112}, {0, 30});
  icon.raycastTarget = false;
  dialog.icon = &icon;
  engine::Text& amount = ui.Caption("Text", root, "", 44, {300, 60}, {0, -90});
  amount.raycastTarget = false;
  dialog.text = &amount;

  auto& sprites = root.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  // Joins SharedImageLibrary's icon prefix and a kind name, so each name below has to match its
  // sprite's.
  const auto art = [&](const char* kind) {
    return sprites.Find(std::string(SharedImageLibrary::kIconArt) + kind);
  };
  dialog.lifeIconSprie = art("Lives");
  dialog.coinIconSprite = art("Coin");
  dialog.goldIconSprite = art("Gold");
  dialog.magnetIconSprite = art("Magnetic");
  dialog.runShoesIconSprite = art("RunShoes");
  dialog.bulletPackSprite = art("BulletPack");
  dialog.healthPackSprite = art("HealthPack");
  dialog.shieldIconSprite = art("Shield");
  dialog.healthIconSprite = art("Health");
}

}  // namespace game
