/*
 * Drives the SoundFx module with one fixed run of requests and checks what reaches the attached
 * player. The same run is played with no player, with a journal attached and after detaching it,
 * so the journal must hold exactly the middle run.
 */
#include "engine/audio/sound_fx.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

class Journal : public SoundFxPlayer {
 public:
  std::vector<std::string> heard;
  void PlaySoundFx(const std::string& name, float volume) override {
    // std::to_string writes six decimals, so a volume of 0.5f is noted as "fx Jump 0.500000".
    heard.push_back("fx " + name + " " + std::to_string(volume));
  }
  void PlayMusic(const std::string& name, float volume) override {
    heard.push_back("music " + name + " " + std::to_string(volume));
  }
  void StopSoundByName(const std::string& name) override { heard.push_back("stop " + name); }
  void StopMusic() override { heard.push_back("stop music"); }
  void PauseMusic() override { heard.push_back("pause"); }
  void ResumeMusic() override { heard.push_back("resume"); }
};

void PlayEverything(SoundFx& fx) {
  fx.PlaySoundFx("Jump", 0.5f);
  fx.PlaySoundFx("", 1);  // an effect with no name plays nothing
  fx.PlayMusic("WorldBg1", 1);
  fx.PauseMusic();
  fx.ResumeMusic();
  fx.StopSoundByName("Jump");
  fx.StopMusic();
}

TEST(SoundFxTest, RequestsReachThePlayerInOrderAndNothingPlaysWithoutOne) {
  Engine engine;
  SoundFx& fx = engine.ModuleOrCreate<SoundFx>();
  PlayEverything(fx);  // no player yet: nothing to reach, nothing fails

  Journal journal;
  fx.SetPlayer(&journal);
  PlayEverything(fx);
  // Seven requests leave six entries, because the effect with the empty name is dropped before it
  // reaches the player.
  EXPECT_EQ(journal.heard,
            (std::vector<std::string>{"fx Jump 0.500000", "music WorldBg1 1.000000", "pause",
                                      "resume", "stop Jump", "stop music"}));

  // A null player detaches the journal; the count staying at 6 shows the third run went nowhere.
  fx.SetPlayer(nullptr);
  PlayEverything(fx);
  EXPECT_EQ(journal.heard.size(), 6u);
}

}  // namespace
}  // namespace engine
