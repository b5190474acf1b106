/*
 * Plays music and effects through SoundsManager and follows the pooled SoundObject players behind
 * them. Effects borrow a player and give it back after the clip length plus a tenth of a second,
 * while music keeps one player in bgMusic until its clip is stopped by name. The sound and music
 * switches are stored preferences that decide whether a request is heard. Later tests cover name
 * registration, the single live manager, and the same operations reached through PlaySound, the
 * type registry and the engine's SoundFx.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_fx.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/play_sound.hpp"
#include "game/utils/sounds_manager.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {
namespace {

class SoundsManagerTest : public InterfaceTest {
 protected:
  // Clip lengths matter to the waits below: a coin's player is busy for 0.45 + 0.1 = 0.55 s, so
  // 0.6 s frees it, and the finish sound holds its player for 2.1 s. manager_ is a plain
  // reference, so a test that destroys the manager must not use it afterwards.
  SoundsManagerTest()
      : manager_(MakeSoundsManager({FakeClip("WorldBg1", 60), FakeClip("WorldBg2", 60),
                                    FakeClip("CollectCoin", 0.45), FakeClip("GameFinish", 2)})) {}

  // Gives null when no player is held for music, so tests can assert on it without touching an
  // empty handle.
  engine::AudioSource* Music() const {
    return manager_.bgMusic ? manager_.bgMusic->audioSource.Get() : nullptr;
  }
  ObjectPool& Pool() const { return *manager_.soundsPool; }

  SoundsManager& manager_;
};

TEST_F(SoundsManagerTest, TheMusicAlreadyPlayingGoesOnAndAnotherTrackReusesItsPlayer) {
  SoundsManager::PlayMusic("WorldBg1", 0.15f);
  ASSERT_NE(Music(), nullptr);
  SoundObject* player = manager_.bgMusic.Get();
  // Lets the track get well past its start, so a restart would be visible as a playback time near
  // zero.
  RunFor(1.0);

  SoundsManager::PlayMusic("WorldBg1", 0.15f);
  EXPECT_GT(Music()->playbackTime(), 0.9) << "the same track must not start over";
  EXPECT_EQ(manager_.bgMusic.Get(), player);

  SoundsManager::PlayMusic("WorldBg2", 0.25f);
  EXPECT_EQ(manager_.bgMusic.Get(), player) << "another track plays on the same music player";
  EXPECT_EQ(Music()->clipName(), "WorldBg2");
  EXPECT_LT(Music()->playbackTime(), 0.05);
  EXPECT_TRUE(Music()->loop());
  EXPECT_FLOAT_EQ(Music()->volume(), 0.25f);
  EXPECT_EQ(Sounding("WorldBg1"), 0);
}

TEST_F(SoundsManagerTest, EachSwitchGuardsOnlyItsOwnKindOfSound) {
  struct Case {
    int sound, music;
    int coins, musicPlayers;
  };
  const Case cases[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + ", music " + std::to_string(c.music));
    // Music started by one row would otherwise carry on into the next, where a row with music off
    // expects none.
    SoundsManager::StopSoundByName("WorldBg1");
    SetSwitches(c.sound, c.music);
    SoundsManager::PlaySoundFx("CollectCoin", 1);
    SoundsManager::PlayMusic("WorldBg1", 1);
    EXPECT_EQ(Sounding("CollectCoin"), c.coins);
    EXPECT_EQ(Sounding("WorldBg1"), c.musicPlayers);
    RunFor(0.6);  // the coin's player is back in the pool
  }
}

TEST_F(SoundsManagerTest, AOneShotReturnsItsPlayerToThePoolAClipLengthAndATenthLater) {
  SoundsManager::PlaySoundFx("GameFinish", 1);  // 2 s
  const double start = GameTime();
  ASSERT_EQ(Sounding("GameFinish"), 1);
  SoundObject* player = nullptr;
  // The search skips inactive players, so it finds the one now playing. The pointer stays valid
  // after the return because pooled players are deactivated, not destroyed.
  for (SoundObject* p : manager_.gameObject().GetComponentsInChildren<SoundObject>())
    if (p->audioSource->clipName() == "GameFinish") player = p;
  ASSERT_NE(player, nullptr);

  RunFor(2.05);
  EXPECT_FALSE(player->audioSource->isPlaying()) << "the clip is over at 2 s";
  EXPECT_TRUE(player->gameObject().activeSelf()) << "but the player is held until 2.1 s";
  EXPECT_FALSE(Pool().IsQueued(player->gameObject()));

  // Runs to one frame past 2.1 s counted from the start, whatever whole number of frames the
  // earlier wait took.
  RunFor(start + 2.1 + kFrame - GameTime());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_TRUE(Pool().IsQueued(player->gameObject()));
}

TEST_F(SoundsManagerTest, PlayersComeFromThePoolAndANewOneIsMadeOnlyWhenAllAreBusy) {
  // Passing true includes the idle, inactive players, so this counts those ever made. Two are
  // ready at the start, and the third overlapping coin forces a third.
  const std::size_t made = manager_.gameObject().GetComponentsInChildren<SoundObject>(true).size();
  ASSERT_EQ(made, 2u);
  for (int i = 0; i < 3; ++i) SoundsManager::PlaySoundFx("CollectCoin", 1);
  EXPECT_EQ(Sounding("CollectCoin"), 3);
  EXPECT_EQ(manager_.gameObject().GetComponentsInChildren<SoundObject>(true).size(), 3u);
  RunFor(0.6);
  EXPECT_EQ(Pool().instances.size(), 3u);
  // With three players back in the pool, a further play must reuse one and leave the total at 3.
  SoundsManager::PlaySoundFx("CollectCoin", 1);
  EXPECT_EQ(manager_.gameObject().GetComponentsInChildren<SoundObject>(true).size(), 3u);
}

TEST_F(SoundsManagerTest, MusicSwitchedOffMutesTheTrackAndOnAgainResumesItWhereItWas) {
  SoundsManager::PlayMusic("WorldBg1", 1);
  RunFor(1.0);
  SoundsManager::UpdateMusicStatus(0, "WorldBg1");
  EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::MusicEnabled, -1), 0);
  EXPECT_TRUE(Music()->mute());
  EXPECT_TRUE(Music()->isPlaying()) << "muted, not stopped";

  SoundsManager::PauseMusic();  // does nothing while music is off
  EXPECT_FALSE(Music()->isPaused());

  // The track keeps running while muted, so 1.0 s before the switch plus 0.5 s after it puts
  // playback at about 1.5 s when it is heard again.
  RunFor(0.5);
  SoundsManager::UpdateMusicStatus(1, "WorldBg1");
  EXPECT_FALSE(Music()->mute());
  EXPECT_GT(Music()->playbackTime(), 1.4);
}

TEST_F(SoundsManagerTest, SwitchingMusicOnBeforeAnyMusicStartsTheNamedTrack) {
  SetSwitches(1, 0);
  // With no music player to unmute, switching on has to start the named track itself, at the
  // manager's default music volume.
  SoundsManager::UpdateMusicStatus(1, "WorldBg2");
  ASSERT_NE(Music(), nullptr);
  EXPECT_EQ(Music()->clipName(), "WorldBg2");
  EXPECT_FLOAT_EQ(Music()->volume(), manager_.musicBgVolume);

  // Stopping the clip gives up the music player, so the second half again begins with none. The
  // unknown name is logged even though music is being switched off, and no player is created for
  // it.
  manager_.StopSound("WorldBg2");
  SetSwitches(1, 0);
  SoundsManager::UpdateMusicStatus(0, "Nothing");
  EXPECT_EQ(Music(), nullptr);
  EXPECT_EQ(LogLinesContaining("could not found music:Nothing"), 1);
}

TEST_F(SoundsManagerTest, PauseAndResumeHoldTheMusicWhereItIs) {
  SoundsManager::PlayMusic("WorldBg1", 1);
  RunFor(0.5);
  SoundsManager::PauseMusic();
  // A full second passes while paused, so a resumed time still near 0.5 s shows that playback
  // really stood still.
  RunFor(1.0);
  EXPECT_FALSE(Music()->isPlaying());
  SoundsManager::ResumeMusic();
  EXPECT_NEAR(Music()->playbackTime(), 0.5, 0.05);
  // StopMusic mutes the player and keeps it, unlike StopSoundByName, which gives it back to the
  // pool.
  SoundsManager::StopMusic();
  EXPECT_TRUE(Music()->mute());
  SoundsManager::PlayMusic("WorldBg1", 1);  // a play request unmutes it
  EXPECT_FALSE(Music()->mute());
}

TEST_F(SoundsManagerTest, StoppingTheMusicClipFreesItsPlayerAndTheNextMusicTakesAnother) {
  SoundsManager::PlayMusic("WorldBg1", 1);
  engine::GameObject* first = &manager_.bgMusic->gameObject();
  // Stopping by name must both empty bgMusic and queue the player. If the manager kept its hold,
  // the same player could be music and a free effect player at once.
  SoundsManager::StopSoundByName("WorldBg1");
  EXPECT_FALSE(manager_.bgMusic);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(Pool().IsQueued(*first));
  SoundsManager::PlayMusic("WorldBg1", 1);
  ASSERT_TRUE(manager_.bgMusic);
  EXPECT_EQ(Music()->clipName(), "WorldBg1");
}

TEST_F(SoundsManagerTest, StoppingAnEffectLeavesTheMusicWithTheManager) {
  SoundsManager::PlayMusic("WorldBg1", 1);
  SoundsManager::PlaySoundFx("CollectCoin", 1);
  // The stop must not make the manager forget its music player. If it did, the next PlayMusic
  // would take another player and two tracks would sound together.
  SoundsManager::StopSoundByName("CollectCoin");
  EXPECT_EQ(Sounding("CollectCoin"), 0);
  ASSERT_TRUE(manager_.bgMusic);
  SoundsManager::PlayMusic("WorldBg2", 1);
  EXPECT_EQ(Sounding("WorldBg1") + Sounding("WorldBg2"), 1) << "one music track at a time";
}

TEST_F(SoundsManagerTest, APlayerTakenAgainIsNotSentBackByTheOneShotItPlayedBefore) {
  // Emptying the queue hides the idle players from GetObject. The one-shot's player is then the
  // only one waiting after the early stop, which guarantees that the music gets it.
  Pool().instances.clear();                     // the next player is made for this one-shot
  SoundsManager::PlaySoundFx("GameFinish", 1);  // would go back to the pool at 2.1 s
  RunFor(0.5);
  SoundsManager::StopSoundByName("GameFinish");  // back early: the only idle player
  ASSERT_EQ(Pool().instances.size(), 1u);
  engine::GameObject* player = Pool().instances.front().Get();

  SoundsManager::PlayMusic("WorldBg1", 1);
  ASSERT_EQ(&manager_.bgMusic->gameObject(), player) << "the music takes that player";
  // This reaches 2.5 s after the one-shot began, past the 2.1 s at which its return was due. That
  // old return must have no effect on a player that has since been given to the music.
  RunFor(2.0);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(Sounding("WorldBg1"), 1);
  EXPECT_FALSE(Pool().IsQueued(*player));
}

TEST_F(SoundsManagerTest, ASecondManagerRemovesItself) {
  engine::GameObject& o = engine().CreateGameObject("SoundsManager");
  o.AddComponent<ObjectPool>();
  // The copy removes itself during the coming frame, so it is held by a handle. Its clip is set
  // first to show that a rejected manager adds nothing to the live one's names.
  engine::Handle<SoundsManager> copy(&o.AddComponent<SoundsManager>());
  copy->sounds = {FakeClip("Other", 1)};
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(SoundsManager::instance, &manager_);
  EXPECT_FALSE(manager_.nameToSoundsDic.contains("Other"));
}

TEST_F(SoundsManagerTest, NamesAreRegisteredOnceAndUnknownOnesAreLogged) {
  // The second coin clip is 9 s long, so the length of 0.45 s found below tells which of the two
  // was kept.
  manager_.AddSounds({FakeClip("CollectCoin", 9), FakeClip("Button", 0.04)});
  EXPECT_EQ(LogLinesContaining("AddSounds duplicate sound:CollectCoin"), 1);
  EXPECT_DOUBLE_EQ(manager_.nameToSoundsDic.at("CollectCoin")->length(), 0.45) << "first stays";
  SoundsManager::PlaySoundFx("Button", 1);
  EXPECT_EQ(Sounding("Button"), 1);

  manager_.RemoveSounds({FakeClip("Button", 0.04), FakeClip("Missing", 1)});
  EXPECT_EQ(LogLinesContaining("RemoveSounds could not found sound:Missing"), 1);
  SoundsManager::PlaySoundFx("Button", 1);
  SoundsManager::StopSoundByName("Button");
  // The shorter text is also part of the stop's message, so it matches twice, while the longer one
  // below matches the stop alone.
  EXPECT_EQ(LogLinesContaining("could not found sound:Button"), 2);  // the play and the stop
  EXPECT_EQ(LogLinesContaining("StopSound could not found sound:Button"), 1);
}

TEST_F(SoundsManagerTest, DuplicateClipsAtStartKeepTheFirst) {
  // The fixture's manager has to go first, or the new one would count as a second and remove
  // itself before registering its clips.
  engine().DestroyImmediate(manager_.gameObject());
  SoundsManager& other = MakeSoundsManager({FakeClip("Jump", 0.2), FakeClip("Jump", 5)});
  EXPECT_EQ(LogLinesContaining("Start duplicate sound:Jump"), 1);
  EXPECT_DOUBLE_EQ(other.nameToSoundsDic.at("Jump")->length(), 0.2);
}

TEST_F(SoundsManagerTest, TheByNameOperationsReachTheLiveManager) {
  auto& binder = engine().CreateGameObject("Binder").AddComponent<PlaySound>();
  binder.PlayLooped("WorldBg2");
  EXPECT_EQ(Music()->clipName(), "WorldBg2");
  binder.Play("CollectCoin");
  EXPECT_EQ(Sounding("CollectCoin"), 1);
  // The looped clip was playing as music, so stopping it by name empties bgMusic. The registry
  // call below therefore has to take a player again.
  binder.Stop("WorldBg2");
  EXPECT_FALSE(manager_.bgMusic);

  std::string error;
  // The method is looked up by name and its arguments arrive as generic values, so this also
  // checks that the manager's methods are registered and convert text and numbers.
  ASSERT_TRUE(engine().types().Call(manager_, "PlayMusic", {"WorldBg1", 0.5}, {}, error)) << error;
  EXPECT_EQ(Music()->clipName(), "WorldBg1");
  ASSERT_TRUE(engine().types().Call(manager_, "UpdateSoundStatus", {0}, {}, error)) << error;
  EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::SoundEnabled, -1), 0);
}

// The rest of the game plays through the engine's SoundFx: the live manager is its player, a
// copy never is, and once the manager goes nothing plays (and nothing dangles).
TEST_F(SoundsManagerTest, TheLiveManagerPlaysTheEnginesSoundFx) {
  auto& fx = engine().ModuleOrCreate<engine::SoundFx>();
  ASSERT_NE(fx.player(), nullptr);
  // These unqualified calls take the engine and go through its SoundFx module, not through the
  // manager's static methods, yet they must reach the same music player.
  PlayMusic(engine(), "WorldBg2", 1);
  EXPECT_EQ(Music()->clipName(), "WorldBg2");
  PlaySoundFx(engine(), "CollectCoin", 1);
  EXPECT_EQ(Sounding("CollectCoin"), 1);
  PauseMusic(engine());
  EXPECT_TRUE(Music()->isPaused());
  ResumeMusic(engine());
  EXPECT_FALSE(Music()->isPaused());
  StopSoundByName(engine(), "WorldBg2");
  EXPECT_FALSE(manager_.bgMusic);

  const engine::SoundFxPlayer* live = fx.player();
  engine::GameObject& o = engine().CreateGameObject("SoundsManager");
  o.AddComponent<ObjectPool>();
  o.AddComponent<SoundsManager>();
  Step();
  EXPECT_EQ(fx.player(), live) << "the copy that removed itself did not take it over";

  // The module holds a pointer to the manager as its player, so destruction has to clear it; the
  // play that follows would otherwise reach a destroyed object.
  engine().DestroyImmediate(manager_.gameObject());
  EXPECT_EQ(fx.player(), nullptr);
  PlaySoundFx(engine(), "CollectCoin", 1);  // plays nothing, touches nothing gone
}

}  // namespace
}  // namespace game::testing
