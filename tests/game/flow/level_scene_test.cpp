/*
 * Opens the level map scene and checks which page it shows, how the Back keys lead out of it and
 * when its dialogs and daily entries appear. The fixture first registers the scenes and the
 * dialogs they can open; a test then sets the game state, the progress and the static flags, and
 * only after that calls Open, because the scene chooses its page and prompts from them as it
 * starts. Dialogs and scene changes take time, so checks on them follow a RunFor.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/resources/object_kind.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/flow/level_scene_template.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/screens/screen_kinds.hpp"
#include "game/screens/select_level_controller.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

// The level map as the game builds it, over the game manager of the start-up scene.
class LevelSceneTest : public ScreensTest {
 protected:
  LevelSceneTest() {
    // The stage is a static and outlives a test, so it is set to -1, no challenge, both here and
    // in the destructor.
    GameManager::dailyChallengeStage = -1;
    engine::RegisterKindTemplates(engine(), ScreenKinds());
    testing::RegisterKinds(engine(), {RewardsKinds()});
    // Home needs just one object, as the tests look at no more than the active scene's name.
    engine().scenes().Register("Home", 0,
                               [](engine::Engine& e) { e.CreateGameObject("HomeRoot"); });
    engine().scenes().Register("Level", 1, BuildLevelSceneTemplate);
    // Bare dialogs under the names the scene asks for: a full-size rectangle with a BaseDialog is
    // enough to be opened, counted and closed.
    for (const char* dialog : {LevelScene::kDailyChallengeDialog, LevelScene::kSettingsDialog})
      engine().templates().Register(dialog, {"Dialog", [](engine::GameObject& o) {
                                               engine::RectTransform::Of(o).Stretch();
                                               o.AddComponent<BaseDialog>();
                                             }});
  }
  ~LevelSceneTest() override {
    GameManager::dailyChallengeStage = -1;
    GameManager::isDebugMode = false;
  }

  // Loads the map and gives it two frames before looking it up. A test that opens the map twice
  // works with the reference from the latest call.
  LevelScene& Open() {
    engine().scenes().LoadScene("Level");
    Step(2);
    auto* scene = engine().FindObjectOfType<LevelScene>();
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  // Down and up are injected in separate frames, so the scene sees the key pressed in one and
  // released in the next.
  void Press(SDL_Scancode key) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Key;
    e.code = key;
    e.phase = engine::InputEvent::Phase::Down;
    input_->Inject(e);
    Step();
    e.phase = engine::InputEvent::Phase::Up;
    input_->Inject(e);
    Step();
  }
  // An empty handle counts as not shown, so a part that was never created passes for hidden.
  bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(LevelSceneTest, BackFromALevelOpensTheLevelPageOnTheReachedLevelsPage) {
  SetReached(1, 14);
  Step();  // the daily systems have started: no daily feature waits
  GameManager::levelWidgetAvailableTips = false;
  // Finish is what marks the return from a level; opening the map turns it into Level.
  gm->gameState = GameState::Finish;
  LevelScene& scene = Open();
  EXPECT_TRUE(scene.onLevelPage());
  EXPECT_FALSE(Shown(scene.worldPanel));
  EXPECT_FALSE(Shown(scene.widgetPanel));
  EXPECT_EQ(gm->gameState, GameState::Level);
  // currentIndex counts pages from 0, so with 8 levels a page index 1 holds levels 9 to 16. The
  // search includes inactive objects.
  auto* grid = scene.levelPanel->GetComponentInChildren<SelectLevelController>(true);
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->currentIndex, 1);  // 8 a page on 1280x720: level 14 is on page 2
}

TEST_F(LevelSceneTest, FromHomeOrAfterADailyChallengeTheWorldPageOpens) {
  gm->gameState = GameState::Home;
  LevelScene& fromHome = Open();
  EXPECT_FALSE(fromHome.onLevelPage());
  EXPECT_TRUE(Shown(fromHome.worldPanel));
  EXPECT_TRUE(fromHome.currentDialogs.empty());

  GameManager::levelWidgetAvailableTips = false;
  gm->gameState = GameState::Finish;
  // The stage outweighs Finish: the world page opens instead of the level page, together with one
  // dialog. The stage is used up and back at -1 afterwards, so a later visit is not taken for a
  // return from a challenge.
  GameManager::dailyChallengeStage = 2;
  LevelScene& afterChallenge = Open();
  EXPECT_FALSE(afterChallenge.onLevelPage());
  RunFor(0.5);
  EXPECT_EQ(afterChallenge.currentDialogs.size(), 1u);
  EXPECT_EQ(GameManager::dailyChallengeStage, -1);
}

TEST_F(LevelSceneTest, BackGoesLevelPageThenWorldPageThenHomeAndFirstClosesADialog) {
  gm->gameState = GameState::Home;
  LevelScene& scene = Open();
  scene.OnWorldButtonPressed(2);
  EXPECT_EQ(gm->selectedWorld, 2);
  EXPECT_TRUE(scene.onLevelPage());

  scene.OnSettingsButtonPressed();
  RunFor(0.5);
  ASSERT_EQ(scene.currentDialogs.size(), 1u);
  // With a dialog open, Back closes only the dialog and the level page stays. Backspace and Escape
  // are both used below, as either key works as Back.
  Press(SDL_SCANCODE_ESCAPE);
  RunFor(1);
  EXPECT_TRUE(scene.currentDialogs.empty());
  EXPECT_TRUE(scene.onLevelPage());

  Press(SDL_SCANCODE_BACKSPACE);
  EXPECT_FALSE(scene.onLevelPage());
  EXPECT_EQ(engine().scenes().activeSceneName(), "Level");
  Press(SDL_SCANCODE_ESCAPE);
  RunFor(1.5);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Home");
}

TEST_F(LevelSceneTest, SettingsOpenOnlyWhileClickable) {
  LevelScene& scene = Open();
  scene.clickable = false;
  scene.OnSettingsButtonPressed();
  // The same wait after which the settings dialog is found open in the test above, so its absence
  // here means the press was ignored.
  RunFor(0.5);
  EXPECT_TRUE(scene.currentDialogs.empty());
}

TEST_F(LevelSceneTest, TheDailyVideoEntryWaitsForLevelThreeAndAVideo) {
  struct Case {
    int reached;
    bool debug, shown;
  };
  // Debug mode counts as having a video. Level 2 is refused in spite of it, and level 3 without it
  // is refused for want of a video.
  for (const Case& c : {Case{2, true, false}, Case{3, true, true}, Case{3, false, false}}) {
    SCOPED_TRACE(c.reached);
    SetReached(1, c.reached);
    GameManager::isDebugMode = c.debug;
    LevelScene& scene = Open();
    Step(3);
    EXPECT_EQ(Shown(scene.dailyAwardVideoWidget), c.shown);
  }
}

TEST_F(LevelSceneTest, TheRatePromptComesAfterThreeGamesFromLevelFive) {
  struct Case {
    int finished, reached;
    bool asked;
  };
  // The second and third cases each miss one condition by one: two finished games instead of
  // three, level 4 instead of 5.
  for (const Case& c : {Case{3, 5, true}, Case{2, 5, false}, Case{3, 4, false}}) {
    // Puts both numbers into one trace value: 3 games at level 5 reads 35.
    SCOPED_TRACE(c.finished * 10 + c.reached);
    // Forgets when the prompt was last shown, so that the one from the first case cannot be what
    // keeps it away in the later ones.
    GamePlayerPrefs::DeleteKey(GamePlayerPrefsKeys::LastShowRateDialogTime);
    SetReached(1, c.reached);
    gm->finishedGameCount = c.finished;
    gm->gameState = GameState::Home;
    LevelScene& scene = Open();
    RunFor(0.5);
    EXPECT_EQ(scene.currentDialogs.size(), c.asked ? 1u : 0u);
  }
}

}  // namespace
}  // namespace game::testing
