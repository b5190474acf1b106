/*
 * Drives the settings dialog and the stand-alone music and sound buttons, then checks what their
 * presses leave in GamePlayerPrefs. The fixture puts the stored switches in a known state; a test
 * opens the dialog, presses a named button or calls a handler, and compares the stored values with
 * the pictures, the open dialogs or the number of Home loads. Tests that involve the plug-in call
 * UseBridge before opening the dialog, so that the recorded calls begin with their own actions.
 * GameManager::isDebugMode is static and outlives a dialog, so the test that changes it also puts
 * it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/music_button.hpp"
#include "game/rewards/settings_dialog.hpp"
#include "game/rewards/sound_button.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "tests/game/platform/bridge_fixture.hpp"
#include "tests/game/rewards/rewards_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

// PluginHosts is the first base, so the hosts are built before RewardsTest and destroyed after it.
// The address that UseBridge hands to the platform services therefore stays valid while
// RewardsTest is torn down.
class SettingsTest : protected PluginHosts, public RewardsTest {
 protected:
  SettingsTest() {
    // This Home scene only counts its loads, which lets a test see the trip home without building
    // the real scene.
    engine().scenes().Register("Home", 0, [this](engine::Engine&) { ++homeLoads; });
    GamePlayerPrefs::SetInt(K::MusicEnabled, 1);
    GamePlayerPrefs::SetInt(K::SoundEnabled, 1);
    GamePlayerPrefs::DeleteKey(K::JoystickMode);
  }
  SettingsDialog& OpenSettings() { return Open<SettingsDialog>(SettingsDialog::kPath); }
  void UseBridge(engine::PluginHost& host) {
    // The host must be in place before VelzoGame is instantiated, and the frame must run before
    // ClearCalls, so that calls made while the bridge starts don't show up in a test's list.
    engine().Module<engine::PlatformServices>()->plugin = &host;
    engine::Template t{"VelzoGame",
                       [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    engine().DontDestroyOnLoad(engine().Instantiate(t));
    Run(kFrame, kFrame);
    host.ClearCalls();
  }
  static bool On(const engine::Handle<SpriteSwapper>& s) { return s->IsShowingEnabled(); }
  // The default of -1 tells a missing key from a stored 0.
  int Stored(const char* key) const { return GamePlayerPrefs::GetInt(key, -1); }

  int homeLoads = 0;
};

TEST_F(SettingsTest, EachSwitchIsStoredAtOnceAndItsPictureFollowsTheStore) {
  SettingsDialog& settings = OpenSettings();
  EXPECT_TRUE(On(settings.musicButton));
  EXPECT_TRUE(On(settings.soundButton));
  EXPECT_FALSE(On(settings.joystickModeBtn)) << "no control mode stored: the buttons";
  EXPECT_TRUE(On(settings.directionModeBtn));

  struct Step {
    const char* button;
    const char* key;
    int stored;
  };
  // The steps share one dialog and build on each other: music goes 1, 0, 1. The joystick button is
  // pressed twice and stays at 1, because the two control buttons choose a mode instead of
  // toggling it; only the direction button writes 0.
  for (Step s :
       {Step{"MusicButton", K::MusicEnabled, 0}, Step{"MusicButton", K::MusicEnabled, 1},
        Step{"SoundButton", K::SoundEnabled, 0}, Step{"SoundButton", K::SoundEnabled, 1},
        Step{"JoystickButton", K::JoystickMode, 1}, Step{"JoystickButton", K::JoystickMode, 1},
        Step{"DirectionButton", K::JoystickMode, 0}}) {
    SCOPED_TRACE(std::string(s.button) + " -> " + std::to_string(s.stored));
    Press(settings.gameObject(), s.button);
    EXPECT_EQ(Stored(s.key), s.stored);
    EXPECT_EQ(On(settings.musicButton), Stored(K::MusicEnabled) == 1);
    EXPECT_EQ(On(settings.soundButton), Stored(K::SoundEnabled) == 1);
    EXPECT_EQ(On(settings.joystickModeBtn), Stored(K::JoystickMode) == 1);
    // Compared with != 1 and not == 0, since the key is still missing during the first four steps.
    // Stored then gives -1, and the direction picture must show all the same.
    EXPECT_EQ(On(settings.directionModeBtn), Stored(K::JoystickMode) != 1);
  }
}

TEST_F(SettingsTest, TheStandAloneSwitchesClickAndToggleTheirOwnSetting) {
  SettingsDialog& settings = OpenSettings();  // for its switch pictures
  engine::GameObject& music = engine().CreateGameObject("Music", &canvas->transform());
  music.AddComponent<engine::Image>();
  auto& musicSwap = music.AddComponent<SpriteSwapper>();
  musicSwap.enabledSprite = settings.musicButton->enabledSprite;
  musicSwap.disabledSprite = settings.musicButton->disabledSprite;
  auto& musicButton = music.AddComponent<MusicButton>();
  engine::GameObject& sound = engine().CreateGameObject("Sound", &canvas->transform());
  sound.AddComponent<engine::Image>();
  auto& soundSwap = sound.AddComponent<SpriteSwapper>();
  soundSwap.enabledSprite = settings.soundButton->enabledSprite;
  soundSwap.disabledSprite = settings.soundButton->disabledSprite;
  auto& soundButton = sound.AddComponent<SoundButton>();
  // Sound is turned off while music stays on, before the new buttons run their first frame, so
  // each picture has to come from its own key.
  GamePlayerPrefs::SetInt(K::SoundEnabled, 0);
  Run(kFrame, kFrame);
  EXPECT_TRUE(musicSwap.IsShowingEnabled()) << "shows the stored state when it first shows";
  EXPECT_FALSE(soundSwap.IsShowingEnabled());

  // The count is taken as a baseline because earlier actions may have played the same sound; the
  // two presses below must add exactly two.
  const int clicks = sounds->Count("Button");
  musicButton.OnButtonPressed();
  EXPECT_EQ(Stored(K::MusicEnabled), 0);
  EXPECT_FALSE(musicSwap.IsShowingEnabled());
  soundButton.OnButtonPressed();
  EXPECT_EQ(Stored(K::SoundEnabled), 1);
  EXPECT_TRUE(soundSwap.IsShowingEnabled());
  EXPECT_EQ(sounds->Count("Button"), clicks + 2);
}

TEST_F(SettingsTest, TheDeveloperPanelOpensOnlyForTheRightTapsAndStaysOpenForTheRun) {
  struct Case {
    // taps[0] belongs to DebugArea1, taps[1] to DebugArea2 and so on.
    int taps[4];
    bool unlocks;
  };
  // Only 3, 2, 1, 4 unlocks. The others are one tap short in area 4, one tap too many in area 1,
  // and the right two taps in area 2 with none elsewhere.
  for (Case c : {Case{{3, 2, 1, 4}, true}, Case{{3, 2, 1, 3}, false}, Case{{4, 2, 1, 4}, false},
                 Case{{0, 2, 0, 0}, false}}) {
    SCOPED_TRACE(std::to_string(c.taps[0]) + std::to_string(c.taps[1]) + std::to_string(c.taps[2]) +
                 std::to_string(c.taps[3]));
    // The first case leaves the flag true, which would open the panel by itself in the next one.
    GameManager::isDebugMode = false;
    SettingsDialog& settings = OpenSettings();
    EXPECT_FALSE(settings.debugPanel->activeSelf());
    // Area 2 last: its tap makes the check.
    for (int area : {1, 3, 4, 2})
      for (int i = 0; i < c.taps[area - 1]; ++i)
        Press(settings.gameObject(), "DebugArea" + std::to_string(area));
    EXPECT_EQ(settings.debugPanel->activeSelf(), c.unlocks);
    EXPECT_EQ(GameManager::isDebugMode, c.unlocks);
    settings.OnCloseButtonPressed();
    Run(0.1, kFrame);
  }
  // The last case did not unlock, so a new dialog starts with the panel hidden. With the flag set,
  // the next dialog shows it without a tap.
  SettingsDialog& again = OpenSettings();
  EXPECT_FALSE(again.debugPanel->activeSelf());
  GameManager::isDebugMode = true;
  SettingsDialog& debug = OpenSettings();
  EXPECT_TRUE(debug.debugPanel->activeSelf());
  GameManager::isDebugMode = false;
}

TEST_F(SettingsTest, UnlockAllOpensFourWorldsAtLevel29AndGoesHome) {
  SettingsDialog& settings = OpenSettings();
  settings.OnUnlockAllLevelsButtonPressed();
  EXPECT_EQ(Stored(K::WorldReached), 4);
  for (int w = 1; w <= 4; ++w)
    EXPECT_EQ(Stored((std::string(K::WorldLevelReached) + std::to_string(w)).c_str()), 29) << w;
  // World 5 must stay without a value, which shows that the unlocking stops at four.
  EXPECT_EQ(Stored((std::string(K::WorldLevelReached) + "5").c_str()), -1);
  Run(1.5, kFrame);
  EXPECT_EQ(homeLoads, 1);
}

TEST_F(SettingsTest, ResetAllDataAsksFirstAndOnlyAYesDeletesAndRestoresTheFirstStart) {
  // These values differ from those of a first start, so the reset can be seen in each of them.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 5000);
  GamePlayerPrefs::SetInt(K::MusicEnabled, 0);
  GamePlayerPrefs::SetInt(std::string(K::WorldLevelReached) + "1", 12);
  SettingsDialog& settings = OpenSettings();
  settings.OnResetAllDataButtonPressed();
  Run(2 * kFrame, kFrame);
  ConfirmDialog* ask = Top<ConfirmDialog>();
  ASSERT_NE(ask, nullptr) << "it asks first";
  EXPECT_EQ(Stored(K::CoinsNumber), 5000);
  ask->OnCancelButtonPressed();
  Run(0.5, kFrame);
  EXPECT_EQ(Stored(K::CoinsNumber), 5000) << "no: everything stays";
  EXPECT_EQ(homeLoads, 0);

  settings.OnResetAllDataButtonPressed();
  Run(2 * kFrame, kFrame);
  ASSERT_NE(Top<ConfirmDialog>(), nullptr);
  Top<ConfirmDialog>()->OnAcceptButtonPressed();
  // No frame runs between the yes and these checks, so the reset must be complete when the handler
  // returns. Level progress is simply gone (-1), while coins, music and lives are written again
  // with their starting values.
  EXPECT_EQ(Stored((std::string(K::WorldLevelReached) + "1").c_str()), -1);
  EXPECT_EQ(Stored(K::CoinsNumber), GameConfig::initialCoins);
  EXPECT_EQ(Stored(K::MusicEnabled), 1);
  EXPECT_EQ(Stored(K::LivesNumber), GameConfig::maxLives);
  Run(1.5, kFrame);
  EXPECT_EQ(homeLoads, 1);
}

TEST_F(SettingsTest, RateOpensTheStorePageAndExitGoesThroughTheExitOffer) {
  UseBridge(scripted);
  SettingsDialog& settings = OpenSettings();
  Press(settings.gameObject(), "RateButton");
  Press(settings.gameObject(), "ExitButton");
  std::vector<std::string> calls;
  for (const auto& c : scripted.Calls()) calls.push_back(c.method);
  // The whole list is compared, so an extra call or another order fails too, including any call
  // made while the dialog opens.
  EXPECT_EQ(calls, (std::vector<std::string>{"RateUs", "ShowExitAd"}));
  EXPECT_FALSE(engine().quitRequested()) << "the offer decides";
}

TEST_F(SettingsTest, WithoutThePlugInExitQuitsAtOnce) {
  UseBridge(none);
  SettingsDialog& settings = OpenSettings();
  Press(settings.gameObject(), "ExitButton");
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SettingsTest, TheSettingsCloseByTheirButtonAndByTheBackKey) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    SettingsDialog& settings = OpenSettings();
    if (byBackKey)
      PressBack();
    else
      Press(settings.gameObject(), "CloseButton");
    Run(0.1, kFrame);
    EXPECT_EQ(OpenDialogs(), 0);
  }
}

}  // namespace
}  // namespace game::testing
