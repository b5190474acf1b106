/*
 * Shows the three challenge stages with their rewards and takes the player into the chosen one.
 * Start fills the dialog through UpdateItemInfo, which sets the free or paid look of the buttons
 * and builds the reward rows. A press runs in a fixed order: check that the level is there, use a
 * free play or pay coins, then record the stage and start the scene change. The weekday and stage
 * held by the game manager carry the choice beyond this dialog.
 */
#include "game/rewards/daily_challenge_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/common_utils.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/reward_look.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/screens/coin_shop_detour.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

// Every reward kind's picture comes from the game's one library of them.
std::shared_ptr<engine::Sprite> RewardIcon(BoosterType kind) {
  // Null when there is no game manager or library; the entry then keeps its template's picture.
  const GameManager* gm = GameManager::Instance;
  const SharedImageLibrary* library = gm ? gm->sharedImageLibrary.Get() : nullptr;
  return library ? library->GetBoosterIcon(kind) : nullptr;
}

// Null when the child is absent or carries no text, so callers must test the result.
engine::Text* ChildText(engine::GameObject& entry, const char* name) {
  engine::Transform* child = entry.transform().Find(name);
  return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::string DailyChallengeDialog::StagePath(int stage) {
  // The manager's challenge weekday decides when there is a manager, else the calendar's. Stage 2
  // on weekday 3 gives "Levels/Challenge/3_2".
  const int day = GameManager::Instance ? GameManager::Instance->ChallengeWeekday()
                                        : CommonUtils::GetDayIndexOfWeek();
  return "Levels/Challenge/" + std::to_string(day) + "_" + std::to_string(stage);
}

void DailyChallengeDialog::Awake() {
  BaseDialog::Awake();
  // A challenge chosen here is today's.
  if (GameManager::Instance) GameManager::Instance->challengeWeekday = 0;
}

void DailyChallengeDialog::Start() {
  BaseDialog::Start();
  UpdateItemInfo();
}

void DailyChallengeDialog::UpdateItemInfo() {
  // Both counters are hidden at once and come back together after half a second.
  reward_look::Show(buyCoinsWidget, false);
  reward_look::Show(buyLivesWidget, false);
  // The handles are copied so that the delayed call doesn't read the dialog's own fields.
  const engine::Handle<engine::GameObject> coins = buyCoinsWidget, lives = buyLivesWidget;
  Invoke(kCountersDelay, [coins, lives] {
    reward_look::Show(coins, true);
    reward_look::Show(lives, true);
  });

  // Read once, so the three stages share one look: free plays belong to the day and not to a
  // stage.
  const bool free = PlayerInfoManager::CanFreeDailyChallenge();
  const std::string counter = "(" +
                              std::to_string(PlayerInfoManager::UpdateDailyFreeChallengeNumber(0)) +
                              "/" + std::to_string(GameConfig::maxFreeDailyChallengeNumber) + ")";
  for (int i = 0; i < kStages; ++i) {
    reward_look::Show(PlayButtonIcons[i], !free);
    if (engine::Text* t = PlayButtonTexts[i].Get()) t->SetText(free ? kFreeLabel : kCostLabel);
    if (engine::Text* t = FreeNumberText[i].Get()) {
      // The text is set even when it is about to be hidden; only its visibility depends on a free
      // play being left.
      t->SetText(counter);
      t->gameObject().SetActive(free);
    }
  }

  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  // The buttons are already set by now, so a missing configuration costs only the reward rows.
  if (!config) {
    log().Error("daily challenge: no game configuration; no rewards shown");
    return;
  }
  // In each name the first digit is the stage and the second the result: 1 for a plain win, 2 for
  // three stars. Pairing the rows with their amounts here keeps the two in step.
  const std::pair<const engine::Handle<engine::GameObject>*, const BoosterAmounts*> rows[] = {
      {&DailyChallengeRewardItems11, &config->DailyChallengeReward11},
      {&DailyChallengeRewardItems12, &config->DailyChallengeReward12},
      {&DailyChallengeRewardItems21, &config->DailyChallengeReward21},
      {&DailyChallengeRewardItems22, &config->DailyChallengeReward22},
      {&DailyChallengeRewardItems31, &config->DailyChallengeReward31},
      {&DailyChallengeRewardItems32, &config->DailyChallengeReward32},
  };
  for (const auto& [row, rewards] : rows)
    if (engine::GameObject* r = row->Get()) FillRewardRow(*r, *rewards);
}

// Adds one entry per reward kind, in the order the amounts are stored. Unlimited lives use their
// own template, with hours as the amount and a fixed picture; the other kinds get their picture
// from the library.
void DailyChallengeDialog::FillRewardRow(engine::GameObject& row, const BoosterAmounts& rewards) {
  for (const auto& [kind, amount] : rewards) {
    const bool lives = kind == BoosterType::Lives;
    const std::string& path = lives ? InfiniteLifeItemTemplate.path : NormalItemTemplate.path;
    engine::GameObject* entry = engine().Instantiate(path, &row.transform());
    if (!entry) {
      log().Error("daily challenge: no reward entry template \"" + path + "\"");
      // One missing template drops only its own entry; the rest of the row is still built.
      continue;
    }
    entry->transform().SetLocalScale({1, 1, 1});
    entry->SetActive(true);
    if (engine::Text* t = ChildText(*entry, "Amount"))
      t->SetText(lives ? "x" + reward_look::Hours(amount) + "h" : "x" + std::to_string(amount));
    // The unlimited-lives entry already has its picture and size from its template.
    if (lives) continue;
    engine::Transform* iconObject = entry->transform().Find("Icon");
    auto* icon = iconObject ? iconObject->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!icon) continue;
    if (auto sprite = RewardIcon(kind)) {
      icon->sprite = sprite;
      // The native size must be taken after the sprite is set, since it comes from that sprite.
      // The scale below then shrinks it: a picture 112 wide draws at 112 * 0.3 = 33.6.
      icon->SetNativeSize();
    }
    icon->transform().SetLocalScale({kRewardIconScale, kRewardIconScale, 1});
  }
}

void DailyChallengeDialog::OnPlayButtonPressed(int stage) {
  // Stops a second press from using another free play or paying again while the scene change runs.
  if (entering_ || isClosing()) return;
  // The level is looked for before anything is spent: a missing level costs nothing.
  const std::string path = StagePath(stage);
  if (!FileUtils::FileExists(path)) {
    ToastMessageUtils::ShowMessage(engine(), kMissingLevelMessage + path, ToastMessageUtils::bottom,
                                   kMissingLevelToastSeconds);
    return;
  }
  GameManager* gm = GameManager::Instance;
  VelzoGame* sdk = VelzoGame::instance;
  std::string prefix;
  // A free play is used before coins are considered. Without the challenge system the play is
  // still noted, directly in the player's data.
  if (PlayerInfoManager::CanFreeDailyChallenge()) {
    if (gm && gm->dailyChallengeSystem)
      gm->dailyChallengeSystem->StartDailyChallengeLevel();
    else
      PlayerInfoManager::UpdateDailyChallengeTime();
    // The prefix tells the two ways of entering apart in the event below: a free start of stage 2
    // is sent as "Free_2", a paid one as "Diamond_2".
    prefix = "Free_";
  } else if (CoinsBalanceText::Balance() < GameConfig::DailyChallengeCost) {
    // A balance equal to the cost is enough to play; only less comes here. Nothing has been spent
    // and entering_ is still false, so stages can be chosen again on return. The path tells the
    // detour which dialog to bring back.
    CoinShopDetour::Open(*this, kPath);
    return;
  } else {
    if (sdk)
      sdk->SpendVirtualCurrency("DailyChallenge_" + std::to_string(stage), "Diamond",
                                GameConfig::DailyChallengeCost);
    if (gm && gm->coinsSystem) gm->coinsSystem->SpendCoins(GameConfig::DailyChallengeCost);
    prefix = "Diamond_";
  }
  EnterChallengeLevel(stage);
  if (sdk) sdk->Event("DailyChallengeLevelStart", prefix + std::to_string(stage));
}

void DailyChallengeDialog::EnterChallengeLevel(int stage) {
  // Set before the transition starts, so presses during it are ignored. It is not cleared again in
  // this dialog.
  entering_ = true;
  // The stage must be stored before the scene change, because it is static state that outlives the
  // dialog.
  GameManager::dailyChallengeStage = stage;
  if (auto* transition = GetComponent<SceneTransition>())
    transition->PerformTransition();
  else
    log().Error("daily challenge: the dialog has no scene change into the level");
}

void DailyChallengeDialog::OnCloseButtonPressed() {
  Close();
}

void DailyChallengeDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyChallengeDialog>("DailyChallengeDialog")
      .Base<BaseDialog>()
      .Field("buyCoinsWidget", &DailyChallengeDialog::buyCoinsWidget)
      .Field("buyLivesWidget", &DailyChallengeDialog::buyLivesWidget)
      .Field("NormalItemTemplate", &DailyChallengeDialog::NormalItemTemplate)
      .Field("InfiniteLifeItemTemplate", &DailyChallengeDialog::InfiniteLifeItemTemplate)
      .Field("DailyChallengeRewardItems11", &DailyChallengeDialog::DailyChallengeRewardItems11)
      .Field("DailyChallengeRewardItems12", &DailyChallengeDialog::DailyChallengeRewardItems12)
      .Field("DailyChallengeRewardItems21", &DailyChallengeDialog::DailyChallengeRewardItems21)
      .Field("DailyChallengeRewardItems22", &DailyChallengeDialog::DailyChallengeRewardItems22)
      .Field("DailyChallengeRewardItems31", &DailyChallengeDialog::DailyChallengeRewardItems31)
      .Field("DailyChallengeRewardItems32", &DailyChallengeDialog::DailyChallengeRewardItems32)
      .Op("OnPlayButtonPressed", &DailyChallengeDialog::OnPlayButtonPressed)
      .Op("EnterChallengeLevel", &DailyChallengeDialog::EnterChallengeLevel)
      .Op("UpdateItemInfo", &DailyChallengeDialog::UpdateItemInfo)
      .Op("OnCloseButtonPressed", &DailyChallengeDialog::OnCloseButtonPressed);
}

}  // namespace game
