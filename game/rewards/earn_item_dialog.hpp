#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/animation_curve.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/core/booster_type.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Engine;
class GameObject;
class Image;
struct Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class RewardClaim;

// The one way a single reward reaches the player ("Prefabs/Dialogs/EarnItemDialog", over a
// light backdrop): its icon and amount show for a second (or until the close button), then the
// icon flies to the coin or lives counter of the screen, or to the point it was given, and the
// reward is credited as it lands. It is credited exactly once, also when the dialog goes with
// its scene before the icon has landed.
//
//   EarnItemDialog::Give(engine, BoosterType::Coin, 300);          // from anywhere
//   scene.OpenDialog<EarnItemDialog>(EarnItemDialog::kPath,
//       [](EarnItemDialog& d) { d.LoadEarnItem(BoosterType::Lives, 1800, std::nullopt); },
//       true, EarnItemDialog::kBackdrop);
class EarnItemDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/EarnItemDialog";
  // The darkness behind a reward: lighter than behind the other dialogs.
  static constexpr float kBackdrop = 100;

  // The flight -------------------------------------------------------------------------------
  // Seconds the reward shows before it flies by itself.
  float collectDelay = 1;
  // The flight's curves run over t from 0 to flightEnd, with t = seconds of flight / slowness
  // (0.4 / 1.5: the flight lasts 0.6 s).
  float flightEnd = 0.4f;
  float flightSlowness = 1.5f;
  // Where on a counter the icon lands, from its centre (interface units).
  engine::Vec2 counterLanding{-10, 10};
  // Without a point to land on, the flight bends through a point this far from where it began
  // (a random x in [-w, w] and y in [-h, 0], interface units), half-way.
  engine::Vec2 flightWobble{1, 1};

  // Editor values.
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::GameObject> shine;  // goes when the icon starts flying
  std::shared_ptr<engine::Sprite> lifeIconSprie;
  std::shared_ptr<engine::Sprite> coinIconSprite;
  std::shared_ptr<engine::Sprite> goldIconSprite;
  std::shared_ptr<engine::Sprite> magnetIconSprite;
  std::shared_ptr<engine::Sprite> runShoesIconSprite;
  std::shared_ptr<engine::Sprite> bulletPackSprite;
  std::shared_ptr<engine::Sprite> healthPackSprite;
  std::shared_ptr<engine::Sprite> shieldIconSprite;
  std::shared_ptr<engine::Sprite> healthIconSprite;

  // Run time.
  BoosterType earnBoosterType = BoosterType::None;
  int earnBoosterAmount = 0;  // seconds for Lives
  std::optional<engine::Vec3> flyEndPosition;
  bool isClosed = false;  // the collect routine has begun: a second one stops at once

  // Shows one reward, flies it and credits it; `targetPosition` (a world position of the
  // interface, as the transforms keep them) replaces the counter as the landing point.
  void LoadEarnItem(BoosterType boosterType, int amount,
                    std::optional<engine::Vec3> targetPosition);
  // The same for a reward already held by a claim (the dialog shares it and pays it).
  void LoadClaim(std::shared_ptr<RewardClaim> claim, std::optional<engine::Vec3> targetPosition);
  // The same with a landing point (the form the by-name call takes).
  void LoadEarnItemAt(BoosterType boosterType, int amount, engine::Vec3 targetPosition);
  // Starts the flight at once.
  void OnCloseButtonPressed();

  // Opens the dialog for one reward on the scene now open; with no scene or no dialog to show
  // it in, the reward is credited at once. Either way it is paid exactly once.
  static void Give(engine::Engine& engine, BoosterType boosterType, int amount,
                   std::optional<engine::Vec3> targetPosition = std::nullopt);

  // The amount as the dialog writes it: "x0.5h" for 1800 s of Lives, "x300" otherwise; empty
  // (the text hidden) for other kinds at 0 or less.
  static std::string AmountText(BoosterType boosterType, int amount);

  // True once the reward has been credited.
  bool credited() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine Collect(float delay);
  void BeginFlight();
  std::shared_ptr<engine::Sprite> IconOf(BoosterType boosterType) const;

  std::shared_ptr<RewardClaim> claim_;
  bool flying_ = false;
  double flightStart_ = 0;
  engine::AnimationCurve flightX_;
  engine::AnimationCurve flightY_;
};

}  // namespace game
