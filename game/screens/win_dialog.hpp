#pragma once

#include <array>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class SkeletonAnimation;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class GameScene;

// The dialog of a won level ("Prefabs/Dialogs/WinDialog"): the level's name, up to three stars
// that appear one after another with their sounds, the score, and the ways on: the level again,
// the next level (or, after a daily challenge, continue), back to the level map, the remove-ads
// offer and a visit to the coin shop after which the dialog comes back.
//
// The game scene opens it and, from its onOpened, records the level's result in it
// (RecordLevelResult). Every dialog made counts one finished game, the one reopened after the
// coin shop included.
class WinDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  // The dialog "Prefabs/Dialogs/WinDialog" (kPath), laid out for a phone held sideways: the frame
  // with the level's name on its ribbon, three star places with the appearing stars, the score,
  // the buttons (home, retry and next, or continue after a daily challenge, and the coin shop)
  // and the remove-ads offer; its own scene transition leads to the level map.
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/WinDialog";
  static constexpr const char* kBuyCoinsDialog = "Prefabs/Dialogs/BuyCoinsDialog";
  // The last level of a world.
  static constexpr int kLevelsPerWorld = 30;
  // Seconds after SetStarsWithOutAni until its stars idle and the buttons show, and until the
  // remove-ads offer comes back.
  static constexpr float kWithoutAnimationDelay = 0.1f;
  static constexpr float kNoAdsBackDelay = 0.5f;

  // The star timeline, from the SetStars call, by star: when it appears ("show", once), when it
  // starts to idle ("idle", looping) and when its sound plays ("WinStar1" ...).
  static constexpr std::array<float, 3> kStarShowAt{0.1f, 0.5f, 0.9f};
  static constexpr std::array<float, 3> kStarIdleAt{1.1f, 1.9f, 2.7f};
  static constexpr std::array<float, 3> kStarSoundAt{0.5f, 1.0f, 1.5f};
  // When the buttons show, by the number of stars (0 to 3).
  static constexpr std::array<float, 4> kButtonsAt{0, 1.2f, 2.0f, 2.8f};

  // Layout ---------------------------------------------------------------------------------------
  engine::Handle<engine::SkeletonAnimation> star1;
  engine::Handle<engine::SkeletonAnimation> star2;
  engine::Handle<engine::SkeletonAnimation> star3;
  engine::Handle<engine::Text> scoreText;
  engine::Handle<engine::Text> levelText;
  // Holds the buttons; hidden until the stars have appeared.
  engine::Handle<engine::GameObject> buttonsPanel;
  // The remove-ads offer; never shown to a paying player.
  engine::Handle<engine::GameObject> NoAds;
  // Continue (daily challenge) or Retry and Next (a normal level).
  engine::Handle<engine::GameObject> ContinueBtn;
  engine::Handle<engine::GameObject> RetryBtn;
  engine::Handle<engine::GameObject> NextBtn;

  // The last level of the last world with levels (the world page's last card is still to
  // come): its win is reported as "FinishLastLevel" and its way on is the closing screen.
  static bool IsLastLevelOfGame(int world, int level);

  // The star rule: 3 stars when more than 70 % of the score the level offered was taken, 2 above
  // 40 %, 1 above 20 %, else 0; the products are formed in double precision (70 of 100 is 2
  // stars, 63 of 90 is 3). A level that offered nothing gives 3 for any score, 0 for none.
  static int CalculateStars(int scored, int total);
  // The stars of the level just played, from the game manager's counters.
  static int CurrentStars();

  // Shows 0 to 3 stars on their timeline with their sounds, then the buttons.
  void SetStars(int stars);
  // Shows the stars at once (idling) and the buttons; the remove-ads offer comes back 0.5 s
  // later for a player who does not pay.
  void SetStarsWithOutAni(int stars);
  // Sets the level label ("World 01 - 05", or "Challenge") and reports the finished level; the
  // argument is not used.
  void SetLevel(const std::string& level);
  // "Score: " + score.
  void SetScore(int score);

  // Records the result of the won level with `stars`: the analytics of a first win (only when
  // `firstShow`), the stars on their timeline (firstShow) or at once, the level's best stars
  // and the stars waiting for the star chest when the stars improved, the level label and
  // its reports, the best score and the score of this play. Outside a daily challenge the level
  // is the selected one; a daily challenge stores nothing under a normal level's keys.
  void RecordLevelResult(int stars, bool firstShow);

  // Buttons.
  void OnReplayButtonPressed();
  void OnNextButtonPressed();
  void OnCloseButtonPressed();
  // Closes this dialog for the coin shop and opens a new one when the shop closes; without a
  // coin shop the dialog stays.
  void OpenCoinsDialog();

  void Awake() override;
  void Start() override;

 private:
  std::array<engine::SkeletonAnimation*, 3> Stars() const;
  // The parent scene when it is the game scene.
  GameScene* ParentGameScene() const;
  void ShowButtons();

  bool reportedMissingShop_ = false;
};

}  // namespace game
