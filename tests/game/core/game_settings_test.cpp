/*
 * Checks how settings are read from "name = value" text and how environment variables take
 * precedence over it. Parse works on text alone and logs the lines it cannot use; Load finds
 * bramblix.conf in a directory and accepts a null log. Get returns nullopt for a name that neither
 * source holds.
 */
#include "game/core/game_settings.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"

namespace game {
namespace {

TEST(GameSettings, ReadsNameValueLinesAndSkipsTheRest) {
  engine::Log log(engine::LogLevel::Info, false);
  // The sample mixes line ends, spacing around the equals sign and a last line without a newline.
  // secretIV ends in "==", so only the first equals sign may split a line.
  const auto settings = GameSettings::Parse(
      "# the game's secrets\n"
      "secretKey = abcdefghijklmnopqrstuvwxyz012345\r\n"
      "\n"
      "secretIV=AAECAwQFBgcICQoLDA0ODw==\n"
      "this line has no equals sign hunter2\n"
      "bad name = hunter3\n"
      "qqGroupUin =12345678",
      "test.conf", &log);
  EXPECT_EQ(settings.Get("secretKey"), "abcdefghijklmnopqrstuvwxyz012345");
  EXPECT_EQ(settings.Get("secretIV"), "AAECAwQFBgcICQoLDA0ODw==");
  EXPECT_EQ(settings.Get("qqGroupUin"), "12345678");
  EXPECT_EQ(settings.Get("missing"), std::nullopt);
  const auto lines = log.LastLines(10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("test.conf line 5"), std::string::npos);
  EXPECT_NE(lines[1].find("test.conf line 6"), std::string::npos);
  // A malformed line may still contain a secret, so the log names its number and never quotes its
  // text.
  for (const auto& line : lines) EXPECT_EQ(line.find("hunter"), std::string::npos) << line;
}

TEST(GameSettings, TheEnvironmentOverridesTheFileInTheDataDirectory) {
  EXPECT_EQ(GameSettings::EnvironmentName("secretKey"), "BRAMBLIX_SECRET_KEY");
  // A run of capitals stays one word: IV, not I_V.
  EXPECT_EQ(GameSettings::EnvironmentName("secretIV"), "BRAMBLIX_SECRET_IV");
  EXPECT_EQ(GameSettings::EnvironmentName("qqAndroidGroupKey"), "BRAMBLIX_QQ_ANDROID_GROUP_KEY");

  char pattern[] = "/tmp/bramblix-settings-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "bramblix.conf") << "secretKey = from-file\nsecretIV = iv-from-file\n";

  ::unsetenv("BRAMBLIX_SECRET_KEY");
  ::setenv("BRAMBLIX_SECRET_IV", "iv-from-env", 1);
  const auto settings = GameSettings::Load(dir, nullptr);
  EXPECT_EQ(settings.Get("secretKey"), "from-file");
  EXPECT_EQ(settings.Get("secretIV"), "iv-from-env");
  ::unsetenv("BRAMBLIX_SECRET_IV");
  // The same object now answers differently, so the environment is consulted at each Get and not
  // copied by Load.
  EXPECT_EQ(settings.Get("secretIV"), "iv-from-file");

  // No file, no directory: only the environment answers.
  EXPECT_EQ(GameSettings::Load(dir / "nowhere", nullptr).Get("secretKey"), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
