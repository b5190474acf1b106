/*
 * Plays the in-game menu against a real HUD, level and scene, with a scripted plug-in answering
 * for the ads. Open builds everything in the order the parts depend on each other; before it, a
 * test sets which ads are loaded and whether dialogs exist. From there control runs from the start
 * panel to the optional offer, the ad's answer and play, or through tutorials, pause, quit,
 * restart and next level. Effects are read from the game manager, the stored preferences, the
 * plug-in's call list and the active scene, and many waits bracket a delay by checking on both
 * sides of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/render_module.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/named_components.hpp"
#include "game/hud/floating_text.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/hud/game_menu_manager_template.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/game_ui_template.hpp"
#include "game/hud/hud_kinds.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/start_game_mask.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/hud/hud_fixture.hpp"
#include "tests/game/platform/bridge_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

// The game screen on a 1280x720 screen: the game scene's controller (with its way out to the
// level map), the HUD and the in-game menu over a level with a check point, the bridge on a
// scripted plug-in whose ads a test loads and answers, and the "Loading" and "Level" scenes to
// leave for. Nothing has started before Open().
class GameMenuTest : protected PluginHosts, public HudScreenTest {
 protected:
  GameMenuTest() {
    // The plug-in is installed before a bridge exists, so the bridge that Open makes talks to the
    // scripted one.
    engine().Module<engine::PlatformServices>()->plugin = &scripted;
    for (const char* name : {"Loading", "Level"})
      engine().scenes().Register(name, -1, [](engine::Engine&) {});
    // Infinite life is off and the count is a known 5, so that losing a life on quitting shows as
    // 4.
    GamePlayerPrefs::SetInt(K::InfiniteLifeEnabled, 0);
    GamePlayerPrefs::SetInt(K::LivesNumber, 5);
  }

  void MakeBridge() {
    engine::Template t{"VelzoGame",
                       [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    engine().Instantiate(t);
    // The bridge announces itself through its static instance as it is created. Without it the ad
    // calls would have nowhere to go.
    ASSERT_NE(VelzoGame::instance, nullptr);
  }

  // Opens the game screen on `world`-`level`; the menu's first frame runs.
  void Open(int world = 1, int level = 1) {
    // the start-offer and quit dialogs
    if (withDialogs) engine::RegisterKindTemplates(engine(), UtilsKinds());
    // The order matters: the bridge first, then the selection that the level and the panel's title
    // read, then player, level and scene. The HUD is built before the menu because the menu's
    // template takes the HUD object.
    MakeBridge();
    gm->selectedWorld = world;
    gm->selectedLevel = level;
    gm->gameState = GameState::Level;  // as the level map leaves it
    MakePlayer();
    player->isPlaying = true;
    // Check points at x = 0 and x = 50.
    MakeLevel({{0, 50}});
    AddGameScene();
    // The way out takes 0.2 s, which is why the tests that leave for the map wait 0.5 s before
    // they look at the active scene.
    auto& way = scene->gameObject().AddComponent<SceneTransition>();
    way.scene = "Level";
    way.duration = 0.2f;
    engine::GameObject& canvas = engine().CreateGameObject("Canvas");
    engine::RectTransform::Of(canvas);
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& hudObject = BuildGameUiTemplate(engine(), canvas);
    hud = hudObject.GetComponent<GameUi>();
    menu = BuildGameMenuTemplate(engine(), canvas, hudObject).GetComponent<GameMenuManager>();
    Step();
  }

  void Step(int frames = 1) {
    // Runs the frames one by one, each as a span exactly one frame long.
    for (int i = 0; i < frames; ++i) Run(kFrame, kFrame);
  }
  bool Playing() const { return gm->gameState == GameState::Playing; }
  bool HudShown() const { return hud->gameObject().activeSelf(); }
  bool PanelShown() const { return menu->startGamePanel->activeSelf(); }

  // The top dialog's ConfirmDialog, or null.
  ConfirmDialog* Dialog() {
    engine::GameObject* top = scene->CurrentDialog();
    return top ? top->GetComponent<ConfirmDialog>() : nullptr;
  }
  // An empty handle gives a text no test expects, so a missing label fails the comparison instead
  // of being dereferenced.
  std::string TextOf(const engine::Handle<engine::Text>& t) const { return t ? t->text() : "?"; }

  // The plug-in's calls of `method`, in order, as their arguments.
  std::vector<std::vector<engine::PluginValue>> Calls(const std::string& method) const {
    std::vector<std::vector<engine::PluginValue>> out;
    for (const auto& c : scripted.Calls())
      if (c.method == method) out.push_back(c.args);
    return out;
  }
  // The plug-in answers (delivered on the next frame).
  void Answer(std::string method, std::vector<engine::PluginValue> args) {
    // The answer takes effect only when the next frame runs, so callers follow up with Step or
    // Run.
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
  }

  // A tap at a screen point (y from the top), through the event system.
  void TapAt(float x, float y) {
    // Press and release of the same pointer are queued together and handled in the one step after
    // them.
    input.InjectPointer(7, x, y, engine::InputEvent::Phase::Down);
    input.InjectPointer(7, x, y, engine::InputEvent::Phase::Up);
    Step();
  }
  void Tap(engine::GameObject& element) {
    // True means only that the tap reached the element, not that the menu acted on it: taps that
    // come too early pass this check as well.
    ASSERT_TRUE(input.Tap(element));
    Step();
  }
  engine::GameObject& ChildOf(engine::GameObject& parent, const std::string& name) {
    // Looks at direct children only. A missing one is recorded as a failure and the parent
    // returned, so the test can go on to its end with a valid reference.
    for (engine::Transform* c : parent.transform().children())
      if (c->gameObject().name() == name) return c->gameObject();
    ADD_FAILURE() << "no " << name << " under " << parent.name();
    return parent;
  }
  engine::GameObject& PageButton(engine::GameObject& page) { return ChildOf(page, "Button"); }

  GameUi* hud = nullptr;
  GameMenuManager* menu = nullptr;
  // Read by Open, so it has to be changed before that call.
  bool withDialogs = true;
};

// The start -----------------------------------------------------------------------------------

TEST_F(GameMenuTest, TheStartPanelLeavesByItselfAndPlayStartsWithTheHud) {
  Open();
  EXPECT_EQ(GameMenuManager::Instance, menu);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(menu->userGuidePanel->activeSelf());
  EXPECT_EQ(TextOf(menu->startGamePanel->GetComponentInChildren<StartGameMask>()->levelName),
            "World 01 - 01");

  // Brackets the panel's timing: nothing at 1.4 s, the exit under way at 1.7 s, and play begun at
  // 2.1 s.
  Run(1.4, kFrame);
  EXPECT_FALSE(menu->isStartGame);
  EXPECT_FALSE(Playing());
  Run(0.3, kFrame);  // the panel's exit plays: it fades and takes no more taps
  auto* animator = menu->startGamePanel->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->IsInState("play"));
  EXPECT_TRUE(menu->isStartGame);
  EXPECT_FALSE(Playing());
  auto* group = menu->startGamePanel->GetComponent<engine::CanvasGroup>();
  EXPECT_LT(group->alpha, 1);
  // The panel is still visible at this moment, but a tap must already pass through it.
  EXPECT_FALSE(group->blocksRaycasts);

  Run(0.4, kFrame);
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(HudShown());
  EXPECT_EQ(scene->CurrentDialog(), nullptr);  // 1-1 makes no offer
}

TEST_F(GameMenuTest, TappingThePanelEarlyStartsHalfASecondLaterAndSkipsTheOffer) {
  // With a video loaded on 1-5 the offer would normally come, so its absence below is due to the
  // early tap.
  scripted.SetBool("IsRewardedVideoLoaded", true);
  Open(1, 5);  // a level with the offer
  Run(0.3, kFrame);
  Tap(*menu->startGamePanel);
  EXPECT_TRUE(menu->isStartGame);
  // 0.4 s after the tap the game still waits, and another 0.15 s takes it past the half second.
  Run(0.4, kFrame);
  EXPECT_FALSE(Playing());
  Run(0.15, kFrame);
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(HudShown());
  // Runs well beyond the moment when the panel would have left by itself, to show that no offer
  // follows later.
  Run(2, kFrame);
  EXPECT_EQ(scene->CurrentDialog(), nullptr);
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_TRUE(Calls("ShowRewardedVideo").empty());

  menu->ClickToPlay();  // later taps change nothing
  Step(20);
  EXPECT_TRUE(Playing());
}

// A level, the ads that are loaded and debug mode, with whether the start offer should then
// appear.
struct OfferCase {
  int world, level;
  bool video, interstitial, debug;
  bool offered;
};

class StartOfferTest : public GameMenuTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(StartOfferTest, TheOfferNeedsALaterLevelAndAnAdOrDebugMode) {
  const OfferCase c = GetParam();
  scripted.SetBool("IsRewardedVideoLoaded", c.video);
  scripted.SetBool("IsInterstitialLoaded", c.interstitial);
  Open(c.world, c.level);
  // The flag is static and would carry over into other tests, so it is cleared at the end of this
  // one.
  GameManager::isDebugMode = c.debug;
  // By 2.1 s a start without an offer is already in play, so this is late enough to tell the two
  // outcomes apart.
  Run(2.1, kFrame);
  ConfirmDialog* dialog = Dialog();
  EXPECT_EQ(dialog != nullptr, c.offered);
  // One decision seen from several sides: the offer pauses the game and holds back both play and
  // the HUD until it is answered.
  EXPECT_EQ(gm->isPauseGame, c.offered);
  EXPECT_EQ(Playing(), !c.offered);
  EXPECT_EQ(HudShown(), !c.offered);
  GameManager::isDebugMode = false;
}

// 1-4 is refused with everything in its favour, and on 1-5 a video, an interstitial or debug mode
// is enough alone. 2-1 shows that a later world counts from its first level.
INSTANTIATE_TEST_SUITE_P(Levels, StartOfferTest,
                         ::testing::Values(OfferCase{1, 1, true, true, false, false},
                                           OfferCase{1, 4, true, true, true, false},
                                           OfferCase{1, 5, false, false, false, false},
                                           OfferCase{1, 5, true, false, false, true},
                                           OfferCase{1, 5, false, true, false, true},
                                           OfferCase{1, 5, false, false, true, true},
                                           OfferCase{2, 1, true, false, false, true},
                                           OfferCase{3, 2, false, false, false, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                           const OfferCase& c = info.param;
                           // Builds a distinct name from the case's fields, as each instance
                           // needs: 1-5 with only a video becomes World1Level5Video, and with
                           // nothing set World1Level5NoAd.
                           return "World" + std::to_string(c.world) + "Level" +
                                  std::to_string(c.level) + (c.video ? "Video" : "") +
                                  (c.interstitial ? "Interstitial" : "") +
                                  (c.debug ? "Debug" : "") +
                                  (c.video || c.interstitial || c.debug ? "" : "NoAd");
                         });

TEST_F(GameMenuTest, TheOfferIsTitledWithTheLevelOrTheChallenge) {
  struct Case {
    int world, level, stage;
    const char* title;
  };
  for (const Case& c : {Case{1, 5, -1, "World 01 - 05"}, Case{2, 15, -1, "World 02 - 15"},
                        Case{1, 5, 2, "Chanllenge"}}) {
    // LevelTitle is static and reads only the current selection and stage, so it can be checked
    // before any screen is open. A running challenge hides the level's number.
    GameManager::dailyChallengeStage = c.stage;
    gm->selectedWorld = c.world;
    gm->selectedLevel = c.level;
    EXPECT_EQ(GameMenuManager::LevelTitle(), c.title);
  }
  GameManager::dailyChallengeStage = 2;
  scripted.SetBool("IsRewardedVideoLoaded", true);
  Open(1, 5);
  EXPECT_EQ(TextOf(menu->startGamePanel->GetComponentInChildren<StartGameMask>()->levelName),
            "Chanllenge");
  Run(2.1, kFrame);
  ConfirmDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->tileText), "Chanllenge");
  EXPECT_EQ(TextOf(dialog->messageText), "Get free power!");
}

// One way of answering the start offer, with the reward and the analytics event it should lead to.
struct AnswerCase {
  const char* name;
  bool video;       // else the interstitial is the loaded ad
  bool accept;      // else "No thanks"
  bool earned;      // the video's answer
  bool answerLate;  // the ad answers after play began
  bool rewarded;
  const char* event;  // the analytics event, or null
};

class StartAnswerTest : public GameMenuTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartAnswerTest, OnlyAnEarnedAdGivesTheStartReward) {
  const AnswerCase c = GetParam();
  scripted.SetBool("IsRewardedVideoLoaded", c.video);
  scripted.SetBool("IsInterstitialLoaded", !c.video);
  Open(1, 5);
  Run(2.1, kFrame);
  ASSERT_NE(Dialog(), nullptr);
  // Health and bullets are lowered so that the reward can be measured: it adds one health point, 1
  // to 2, and brings ten bullets.
  player->health = 1;  // the level has set its start health by now
  gm->totalBullets = 0;
  // Drops the calls made while the screen opened, so the counts below cover the answer alone.
  scripted.ClearCalls();
  if (c.accept)
    Dialog()->OnAcceptButtonPressed();
  else
    Dialog()->OnCancelButtonPressed();
  // The video's answer says whether it was earned, while the interstitial's carries no such flag:
  // having been closed is enough for the reward.
  const auto answer = [&] {
    if (c.video)
      Answer("onRewardedAdClosed", {c.earned, "Sim"});
    else
      Answer("onInterstitialAdClosed", {"Sim"});
  };
  if (c.accept && !c.answerLate) answer();
  // Play goes on between 0.15 s and 0.4 s after the button, whether or not the ad has answered by
  // then.
  Run(0.15, kFrame);
  EXPECT_FALSE(Playing());
  Run(0.25, kFrame);
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_EQ(scene->CurrentDialog(), nullptr);
  // An answer that arrives during play still has to pay the reward.
  if (c.accept && c.answerLate) answer();
  Run(1.8, kFrame);

  const char* shown = c.video ? "ShowRewardedVideo" : "ShowInterstitial";
  // Exactly one ad is asked for when the offer is accepted and none when it is declined.
  ASSERT_EQ(Calls(shown).size(), c.accept ? 1u : 0u);
  if (c.accept) {
    EXPECT_EQ(Calls(shown)[0], std::vector<engine::PluginValue>{"LevelStart"});
  }
  EXPECT_EQ(gm->watchStartBoosterAd, c.rewarded);
  EXPECT_EQ(player->health, c.rewarded ? 2 : 1);
  EXPECT_EQ(gm->totalBullets, c.rewarded ? 10 : 0);
  // This flag marks a reward still to be paid, so it must be down in every outcome, even where a
  // reward was given.
  EXPECT_FALSE(gm->rewardBooster);  // paid out, or never earned
  const auto events = Calls("UMEvent");
  // Event and reward go together: an ad that was not earned is not reported, and after a reported
  // one the ads are loaded again.
  if (c.event) {
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::vector<engine::PluginValue>{c.event, "StartGameAddBooster"}));
    EXPECT_EQ(Calls("LoadAllAds").size(), 1u);
  } else {
    EXPECT_TRUE(events.empty());
  }
}

// The interstitial case sets earned as well, but its answer does not use it. An event of null
// means that none may be sent.
INSTANTIATE_TEST_SUITE_P(
    Answers, StartAnswerTest,
    ::testing::Values(
        AnswerCase{"VideoEarned", true, true, true, false, true, "WatchVideoAds"},
        AnswerCase{"VideoNotEarned", true, true, false, false, false, nullptr},
        AnswerCase{"VideoEarnedAfterPlayBegan", true, true, true, true, true, "WatchVideoAds"},
        AnswerCase{"Interstitial", false, true, true, false, true, "WatchInterstitialAds"},
        AnswerCase{"Declined", true, false, false, false, false, nullptr}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(GameMenuTest, DebugModeGrantsTheStartRewardWithoutAnAd) {
  // No ad is marked as loaded, so both the offer and its reward come from debug mode.
  Open(1, 5);
  GameManager::isDebugMode = true;
  Run(2.1, kFrame);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnAcceptButtonPressed();
  Run(2.0, kFrame);
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(gm->watchStartBoosterAd);
  GameManager::isDebugMode = false;
}

TEST_F(GameMenuTest, WithoutTheOfferDialogTheLevelStartsAnyway) {
  withDialogs = false;
  // The video makes the menu try to open the offer, whose template was not registered. The failed
  // attempt must be logged and must not leave the game paused.
  scripted.SetBool("IsRewardedVideoLoaded", true);
  Open(1, 5);
  Run(2.1, kFrame);
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_GT(LogLinesContaining(GameMenuManager::kStartGameDialog), 0);
}

// Tutorials -----------------------------------------------------------------------------------

class TutorialTest : public GameMenuTest {
 protected:
  // The level in play, then the tutorial `type` opened as its trigger opens it.
  void OpenTutorial(UserGuideType type) {
    // ClickToPlay skips the wait of the panel, and 0.6 s covers the half second until play starts.
    Open();
    menu->ClickToPlay();
    gm->totalBullets = 5;  // the fire button shows
    Run(0.6, kFrame);
    ASSERT_TRUE(Playing());
    gm->ShowUserGuide(type);
    Step();
  }
  // The first time opens the game on `type`'s page; afterwards shows that page over it.
  void ShowTutorial(UserGuideType type) {
    // menu stays null until Open has run, so it tells the first call from later ones. This lets a
    // test loop over several pages in one game.
    if (!menu) return OpenTutorial(type);
    gm->ShowUserGuide(type);
    Step();
  }
  bool GuideShown() const { return menu->userGuidePanel->activeSelf(); }
  // The corner of the screen, away from every page's picture and button.
  void TapOutside() { TapAt(40, 360); }
};

TEST_F(TutorialTest, EachKindShowsItsOwnPageOnly) {
  Open();
  // None has no page of its own: the guide panel opens with all six pages hidden.
  const std::vector<std::pair<UserGuideType, engine::GameObject*>> pages{
      {UserGuideType::Jump, menu->jumpUserGuide.Get()},
      {UserGuideType::Attack, menu->attackUserGuide.Get()},
      {UserGuideType::Monster, menu->monsterUserGuide.Get()},
      {UserGuideType::Platform, menu->platformUserGuide.Get()},
      {UserGuideType::Trap, menu->trapUserGuide.Get()},
      {UserGuideType::DoubleJump, menu->doubleJumpUserGuide.Get()},
      {UserGuideType::None, nullptr}};
  for (const auto& [type, page] : pages) {
    menu->ShowUserGuide(type);
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(menu->currentGuideType, type);
    // The other pages are checked after each change too, as the page shown before must have been
    // put away.
    for (const auto& [other, otherPage] : pages)
      if (otherPage) {
        EXPECT_EQ(otherPage->activeSelf(), otherPage == page) << otherPage->name();
      }
  }
}

TEST_F(TutorialTest, APassivePageClosesOnATapOnlyAfterItsFirstSecondAndAHalf) {
  for (UserGuideType type : {UserGuideType::Monster, UserGuideType::Platform, UserGuideType::Trap,
                             UserGuideType::None}) {
    SCOPED_TRACE(engine::EnumName(type));
    ShowTutorial(type);
    EXPECT_TRUE(gm->showUserGuide);
    // The tap after 1.2 s is ignored; 0.3 s later, past the limit of a second and a half, the same
    // tap closes the page.
    Run(1.2, kFrame);
    TapOutside();
    EXPECT_TRUE(GuideShown());
    EXPECT_TRUE(gm->showUserGuide);
    Run(0.3, kFrame);
    TapOutside();
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(gm->showUserGuide);
    EXPECT_TRUE(Playing());
    // A passive page does not pause the game, in contrast to the second step of the double jump.
    EXPECT_FALSE(gm->isPauseGame);  // the game ran on meanwhile
  }
}

TEST_F(TutorialTest, JumpAndAttackPagesCloseOnlyThroughTheirButton) {
  for (UserGuideType type : {UserGuideType::Jump, UserGuideType::Attack}) {
    SCOPED_TRACE(engine::EnumName(type));
    ShowTutorial(type);
    engine::GameObject& page =
        type == UserGuideType::Jump ? *menu->jumpUserGuide : *menu->attackUserGuide;
    // The page's button lies over the HUD's control it teaches.
    engine::GameObject& control =
        ChildOf(hud->gameObject(), type == UserGuideType::Jump ? "JumpButton" : "ShootButton");
    auto& buttonRect = *PageButton(page).GetComponent<engine::RectTransform>();
    // The layout is brought up to date before the centres are read, so that they are the positions
    // on the screen.
    buttonRect.canvas()->UpdateLayout();
    const engine::Vec2 at = buttonRect.WorldCenter();
    const engine::Vec2 wanted = control.GetComponent<engine::RectTransform>()->WorldCenter();
    EXPECT_NEAR(at.x, wanted.x, 1);
    EXPECT_NEAR(at.y, wanted.y, 1);
    Tap(PageButton(page));  // too early
    EXPECT_TRUE(GuideShown());
    Run(1.6, kFrame);
    // Even past the waiting time a tap beside the button must do nothing, which is where these
    // pages differ from the passive ones.
    TapOutside();
    EXPECT_TRUE(GuideShown());
    EXPECT_TRUE(gm->showUserGuide);
    // Cleared first, so that only the tap below can raise it. The attack page has to leave it
    // down.
    hud->isJumpDown = false;
    Tap(PageButton(page));
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(gm->showUserGuide);
    EXPECT_EQ(hud->isJumpDown, type == UserGuideType::Jump);  // the jump page jumps
  }
}

TEST_F(TutorialTest, TheDoubleJumpIsTaughtInTwoStepsWithAPauseInTheAir) {
  OpenTutorial(UserGuideType::DoubleJump);
  engine::GameObject& page = *menu->doubleJumpUserGuide;
  engine::GameObject& bg = ChildOf(page, GameMenuManager::kDoubleJumpBg);
  ASSERT_TRUE(bg.activeSelf());
  // Past the first second and a half, so the tap outside fails because of the page's kind and not
  // because it came too early.
  Run(1.6, kFrame);
  TapOutside();
  EXPECT_TRUE(GuideShown());

  // First step: the ground jump; the page stays without its picture.
  Tap(PageButton(page));
  EXPECT_TRUE(hud->isJumpDown);
  EXPECT_FALSE(bg.activeSelf());
  EXPECT_TRUE(GuideShown());
  EXPECT_TRUE(menu->inDoubleJumpGuide);
  EXPECT_FALSE(gm->isPauseGame);
  // The time of the jump press is kept to tell presses apart: it stays the same while a tap is
  // ignored and grows with the air jump.
  const float firstJump = hud->lastJumpIsDownTime;
  Tap(PageButton(page));  // while rising: nothing
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(hud->lastJumpIsDownTime, firstJump);
  // The rise ends within 0.3 s. Only then is the game paused and the button ready for the second
  // jump.
  Run(0.3, kFrame);
  EXPECT_FALSE(menu->inDoubleJumpGuide);
  EXPECT_TRUE(gm->isPauseGame);  // held in the air
  TapOutside();
  EXPECT_TRUE(gm->isPauseGame);

  // Second step: the air jump goes on with the game.
  Tap(PageButton(page));
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_FALSE(GuideShown());
  EXPECT_GT(hud->lastJumpIsDownTime, firstJump);

  // Shown again (back at its check point), it starts from the first step.
  gm->ShowUserGuide(UserGuideType::DoubleJump);
  // The first step hid the picture, so showing the page again has to bring it back.
  EXPECT_TRUE(bg.activeSelf());
}

// Around the level ----------------------------------------------------------------------------

TEST_F(GameMenuTest, TheAdGiftAndTheTutorialTriggerReachTheMenuByName) {
  Open();
  menu->ClickToPlay();
  Run(0.6, kFrame);
  InGameBoosterButton& shoes =
      *hud->AllInGameBoosters[static_cast<std::size_t>(InGameBoosterType::RunShoes)];
  // The booster is made not free first, so that a true below can only come from the call.
  shoes.isFree = false;
  // The component and its method are addressed by name, with the booster's number as argument; the
  // result tells whether the call found them. The gift itself needs some time, hence the wait.
  ASSERT_TRUE(NamedComponents::Call(engine(), "GameMenuManager", "RewardAdFreeBooster",
                                    {static_cast<int>(InGameBoosterType::RunShoes)}));
  Run(1.6, kFrame);
  EXPECT_TRUE(shoes.isFree);

  gm->ShowUserGuide(UserGuideType::Trap);
  EXPECT_TRUE(menu->trapUserGuide->activeSelf());
}

TEST_F(GameMenuTest, FloatingScoresRiseUnderTheCountersControlsAndPanels) {
  Open();
  gm->ShowFloatingText("+100", {0, 0}, engine::Color::White());
  auto* floating = engine().FindObjectOfType<FloatingText>();
  ASSERT_NE(floating, nullptr);
  // The screen draws its canvas's children in order: the score's branch comes first.
  const engine::Transform* branch = &floating->transform();
  while (branch->parent() && branch->parent()->parent()) branch = branch->parent();
  // The climb above stopped one level below the root, so these are the canvas's direct children in
  // drawing order.
  const auto& onCanvas = branch->parent()->children();
  const auto index = [&](const engine::Transform* t) {
    return std::find(onCanvas.begin(), onCanvas.end(), t) - onCanvas.begin();
  };
  // Index 0 is drawn first and so lies beneath the HUD and both panels, which must all have a
  // higher index.
  EXPECT_EQ(index(branch), 0);
  for (const engine::GameObject* over :
       {&hud->gameObject(), menu->startGamePanel.Get(), menu->userGuidePanel.Get()}) {
    ASSERT_NE(over, nullptr);
    EXPECT_LT(index(branch), index(&over->transform())) << over->name();
  }
}

TEST_F(GameMenuTest, PauseTogglesWithTheButtonSound) {
  Open();
  menu->PauseOrContinueGame();
  EXPECT_TRUE(gm->isPauseGame);
  menu->PauseOrContinueGame();
  EXPECT_FALSE(gm->isPauseGame);
  // One sound for pausing and one for going on.
  EXPECT_EQ(sounds->Count("Button"), 2);
}

// Whether the quit ad may be shown and is loaded, and whether it should then appear.
struct QuitCase {
  const char* name;
  bool adShownRecently;  // the end-of-level ads rest
  bool loaded;
  bool interstitial;
};

class QuitTest : public GameMenuTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, LeavingCostsALifeWithTheInterstitialOnlyWhenAllowedAndLoaded) {
  const QuitCase c = GetParam();
  scripted.SetBool("IsInterstitialLoaded", c.loaded);
  // Notes an ad as just shown, which starts the rest period before the level is opened.
  if (c.adShownRecently) PlayerInfoManager::UpdateShowFullAdsAtEndGame();
  Open(1, 3);
  menu->ClickToPlay();
  Run(0.6, kFrame);
  scripted.ClearCalls();

  menu->QuitGame();
  // The dialog needs a moment to open, so it is looked up after two frames.
  Step(2);
  ConfirmDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->tileText), "Leave Level?");
  EXPECT_EQ(TextOf(dialog->messageText), "Leave level you will lose one life!");
  dialog->OnAcceptButtonPressed();
  dialog->OnAcceptButtonPressed();  // a second tap costs nothing more
  Step();

  ASSERT_EQ(Calls("ShowInterstitial").size(), c.interstitial ? 1u : 0u);
  if (c.interstitial) {
    EXPECT_EQ(Calls("ShowInterstitial")[0], std::vector<engine::PluginValue>{"LevelQuit"});
    // While the ad is up the life is still there: it is taken once the ad has been closed.
    EXPECT_EQ(GamePlayerPrefs::GetInt(K::LivesNumber, 0), 5);  // not before the ad is over
    Answer("onInterstitialAdClosed", {"Sim"});
    Step();
    EXPECT_EQ(
        Calls("UMEvent"),
        (std::vector<std::vector<engine::PluginValue>>{{"WatchInterstitialAds", "ExitGame"}}));
    // The quit ad counts as an end-of-level ad and starts the rest period for the next one.
    EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
  }
  // Exactly one life goes, 5 to 4, with or without an ad and in spite of the second tap.
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::LivesNumber, 0), 4);
  Run(0.5, kFrame);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Level");
}

INSTANTIATE_TEST_SUITE_P(Ads, QuitTest,
                         ::testing::Values(QuitCase{"AllowedAndLoaded", false, true, true},
                                           QuitCase{"NotLoaded", false, false, false},
                                           QuitCase{"AdsResting", true, true, false}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           return info.param.name;
                         });

TEST_F(GameMenuTest, DecliningToLeaveKeepsTheLevelAndTheLife) {
  Open();
  menu->QuitGame();
  Step(2);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnCancelButtonPressed();
  Run(0.5, kFrame);
  EXPECT_EQ(scene->CurrentDialog(), nullptr);
  // The same 0.5 s in which an accepted quit reaches the map passes here with the lives and the
  // scene unchanged.
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::LivesNumber, 0), 5);
  EXPECT_NE(engine().scenes().activeSceneName(), "Level");
}

TEST_F(GameMenuTest, RestartReloadsThroughTheLoadingScene) {
  Open(1, 2);
  gm->gameState = GameState::Dead;
  menu->RestartGame();
  // The state changes at once, before the scene does. The selection stays, so the loading scene
  // brings back the same level.
  EXPECT_EQ(gm->gameState, GameState::Playing);
  EXPECT_EQ(sounds->Count("Button"), 1);
  Run(0.3, kFrame);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Loading");
  EXPECT_EQ(gm->selectedLevel, 2);
}

// The level just finished, the scene that should follow and the selected level afterwards.
struct NextCase {
  const char* name;
  int level;  // of world 1, whose levels 1 to 3 exist as files
  const char* scene;
  int selectedAfter;
};

class NextLevelTest : public GameMenuTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, NextLevelGoesOnWithinTheWorldAndToTheMapAfterItsLast) {
  const NextCase c = GetParam();
  // Makes levels 1_1 to 1_3 known to the game, so that the case of level 3 steps past the last one
  // that exists.
  for (int l = 1; l <= 3; ++l)
    engine().templates().Register("Levels/World1/1_" + std::to_string(l), {});
  Open(1, c.level);
  gm->gameState = GameState::Finish;
  menu->NextLevel();
  EXPECT_EQ(gm->gameState, GameState::Playing);
  // Within the world the selection moves on, 2 to 3 and 3 to 4. After level 30 the map opens and
  // the selection stays at 30.
  EXPECT_EQ(gm->selectedLevel, c.selectedAfter);
  EXPECT_EQ(sounds->Count("Button"), 1);
  Run(0.5, kFrame);
  EXPECT_EQ(engine().scenes().activeSceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         ::testing::Values(NextCase{"WithinTheWorld", 2, "Loading", 3},
                                           // The numbering decides the last level, not the
                                           // files: past the last file the next level is
                                           // loaded (and its failure reported) all the same.
                                           NextCase{"PastTheLastFile", 3, "Loading", 4},
                                           NextCase{"AfterTheLast", 30, "Level", 30}),
                         [](const ::testing::TestParamInfo<NextCase>& info) {
                           return info.param.name;
                         });

TEST_F(GameMenuTest, GotoCheckPointShowsTheHudAndPlaysOn) {
  Open();
  // The HUD is still hidden behind the start panel here and the player counts as dead, so both
  // changes below are the work of GotoCheckPoint.
  gm->gameState = GameState::Dead;
  menu->GotoCheckPoint();
  EXPECT_TRUE(HudShown());
  EXPECT_EQ(gm->gameState, GameState::Playing);
  EXPECT_EQ(sounds->Count("Button"), 1);
}

}  // namespace
}  // namespace game::testing
