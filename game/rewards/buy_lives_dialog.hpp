#pragma once

#include <chrono>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/callback_list.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The lives shop ("Prefabs/Dialogs/BuyLivesDialog"): the lives now and the wait for the next
// one, a refill to full lives for coins (through the coin shop when the coins are short), and
// two lives for an ad a few times a day. At full lives (or while unlimited lives run) a refill
// takes no coins.
class BuyLivesDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/BuyLivesDialog";
  static constexpr const char* kNextLifePrefix = "New life time: ";
  static constexpr const char* kFullText = "Full";
  static constexpr const char* kFreeLivesMessage = "Get two lives for free";
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet";
  static constexpr const char* kLivesFullMessage = "Your lives are full";

  // Seconds before the coin counter comes on.
  float coinsWidgetDelay = 0.5f;
  // Where the refill button goes when there is no ad button beside it.
  engine::Vec2 aloneRefillPosition{0, -120};
  // Seconds on screen of the toasts.
  float freeLivesToastSeconds = 2;
  float adNotReadyToastSeconds = 1;

  // Editor values.
  engine::Handle<engine::GameObject> buyCoinsWidget;
  engine::Handle<engine::GameObject> costButton;
  engine::Handle<engine::GameObject> freeAdsButton;
  engine::Handle<engine::Text> livesNumerText;
  engine::Handle<engine::Text> costAddLivesNumerText;
  engine::Handle<engine::Text> adAddLivesNumerText;
  engine::Handle<engine::Text> refillCostText;
  engine::Handle<engine::Text> freeAdsButtonText;
  engine::Handle<engine::Text> timeToNextLifeText;

  void OnRefillButtonPressed();
  void OnFreeAdsButtonPresses();
  void OnCloseButtonPressed();

  void OnCountdownUpdated(std::chrono::seconds left, int lives);
  void OnCountdownFinished(int lives);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Two lives, the day's count, the toast, and the dialog closes (when it is still there).
  static void GrantFreeLives(engine::Engine& engine, engine::Handle<BuyLivesDialog> dialog);

  SubscriptionId subscription_ = 0;
};

}  // namespace game
