// The real game, started as a player or a tool would start it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::RunGame;
using testing_support::TempDir;
using Json = nlohmann::json;

// The empty second argument gives the game no script to read, so the frame limit alone has to end
// the run.
TEST(Startup, HeadlessRunOfSixHundredFramesExitsCleanly) {
  TempDir data;
  const auto r = RunGame({"--headless", "--frames", "600", "--data-dir", data.path()}, "");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(Startup, AWrongCommandLineIsAnErrorWithUsage) {
  // Each row is wrong in its own way: a missing value, a level that is not of the form 1-3, an
  // unaccepted plug-in name, an unknown flag and an unreadable clock. The last row also asks for a
  // single headless frame, so if the clock were accepted the run would end with 0 and fail the
  // check, not hang.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--level", "x"},
                                             {"--sdk", "android"},
                                             {"--no-such-flag"},
                                             {"--clock", "soon", "--headless", "--frames", "1"}}) {
    EXPECT_NE(RunGame(args, "").exitCode, 0) << args[0];
  }
}

TEST(Startup, TwoRunsOfTheSameScriptWithTheSameSeedAndClockPrintTheSame) {
  // One request to a line. Right is pressed and not released, so the tree is printed after 90
  // frames with the key held, and the saved values after it.
  const std::string script = R"({"op":"step","frames":120})"
                             "\n"
                             R"({"op":"key","key":"Right","state":"down"})"
                             "\n"
                             R"({"op":"step","frames":90})"
                             "\n"
                             R"({"op":"tree"})"
                             "\n"
                             R"({"op":"prefs_dump"})"
                             "\n"
                             R"({"op":"clock","advance":90})"
                             "\n"
                             R"({"op":"step","frames":30})"
                             "\n";
  // A directory for each run: sharing one would let the second run start from what the first had
  // saved.
  TempDir a, b;
  const auto first = RunGame({"--headless", "--driver", "--seed", "7", "--clock",
                              "2026-12-22T22:00:00", "--data-dir", a.path()},
                             script);
  const auto second = RunGame({"--headless", "--driver", "--seed", "7", "--clock",
                               "2026-12-22T22:00:00", "--data-dir", b.path()},
                              script);
  EXPECT_EQ(first.exitCode, 0);
  // Two runs that print nothing would also be equal, so the output must hold something before the
  // comparison means anything.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

// The game's answer to a driver "get" of a GameManager field.
Json Manager(DriverProcess& game, const char* field) {
  // The ok flag is not looked at here; callers notice a failed get only through the value they
  // compare.
  return game.Ask({{"op", "get"}, {"component", "GameManager"}, {"field", field}})["value"];
}

TEST(Startup, TheLevelOptionGoesStraightIntoThatLevel) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path(), "--log-level", "info", "--level", "1-3"});
  game.Ask({{"op", "step"}, {"frames", 30}});
  EXPECT_EQ(game.Ask({{"op", "scene"}})["name"], "Game");
  EXPECT_EQ(Manager(game, "selectedWorld"), 1);
  EXPECT_EQ(Manager(game, "selectedLevel"), 3);
  // The option's 1-3 becomes the path Levels/World1/1_3. The scene and the two fields tell what
  // was selected, the log line tells which level was really loaded.
  const Json lines = game.Ask({{"op", "log"}, {"lines", 400}})["lines"];
  bool loaded = false;
  for (const auto& line : lines)
    loaded |=
        line.get<std::string>().find("Load Level Path: Levels/World1/1_3") != std::string::npos;
  EXPECT_TRUE(loaded) << lines.dump(1);
}

TEST(Startup, ALevelOptionNamingNoShippedLevelStaysOnTheHomeScreen) {
  for (const char* level : {"6-1", "9-1"}) {
    TempDir data;
    // Both names are well formed, unlike the "x" refused as a command line above, so the game has
    // to start and answer requests.
    DriverProcess game({"--data-dir", data.path(), "--level", level});
    game.Ask({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(game.Ask({{"op", "scene"}})["name"], "Home") << level;
    EXPECT_EQ(Manager(game, "selectedLevel"), 1) << level;
  }
}

TEST(Startup, AValueSetJustBeforeAKillIsThereAfterRestart) {
  TempDir data;
  {
    DriverProcess game({"--data-dir", data.path()});
    ASSERT_EQ(
        game.Ask(
            {{"op", "prefs_set"}, {"key", "coins_number"}, {"type", "int"}, {"value", 1234}})["ok"],
        true);
    // No frame is stepped between the answer and the kill, so the value must already be stored
    // when the answer comes, not at the next frame or on a clean exit.
    game.Kill();
  }
  DriverProcess again({"--data-dir", data.path()});
  EXPECT_EQ(again.Ask({{"op", "prefs_get"}, {"key", "coins_number"}, {"type", "int"}})["value"],
            1234);
}

TEST(Startup, ACorruptSaveIsRestoredFromTheBackupAndTheGameStillStarts) {
  TempDir data;
  {
    DriverProcess game({"--data-dir", data.path()});
    game.Ask({{"op", "prefs_set"}, {"key", "level_reached"}, {"type", "int"}, {"value", 7}});
    EXPECT_EQ(game.Finish(), 0);  // a clean exit takes the backup
  }
  ASSERT_TRUE(std::filesystem::exists(data.path() / "prefs.db.bak"));
  // SQLite keeps recent writes in this file beside the database. With it gone and the database
  // overwritten below, the 7 can come only from the backup. Removing a file that is not there is
  // no error.
  std::filesystem::remove(data.path() / "prefs.db-wal");
  {
    // The inner block closes the stream, so the broken bytes are on disk before the game opens the
    // file.
    std::ofstream broken(data.path() / "prefs.db", std::ios::trunc | std::ios::binary);
    broken << "this is not a database, whatever it used to be";
  }
  DriverProcess game({"--data-dir", data.path()});
  EXPECT_EQ(game.Ask({{"op", "prefs_get"}, {"key", "level_reached"}, {"type", "int"}})["value"], 7);
  EXPECT_EQ(game.Ask({{"op", "step"}, {"frames", 10}})["ok"], true);
  // The broken database is kept under a new name; only the start of that name is checked.
  bool movedAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    movedAside |= entry.path().filename().string().starts_with("prefs.db.corrupt-");
  EXPECT_TRUE(movedAside);
}

// The recording is made in one directory and replayed in another that starts empty, so the 5 read
// at the end can come only from the replayed request. The replay gets the same seed and clock as
// the recorded run.
TEST(Startup, RecordedInputsReplayToTheSameResult) {
  TempDir a, b;
  const auto recording = a.path() / "run.jsonl";
  {
    DriverProcess game({"--data-dir", a.path(), "--seed", "3", "--clock", "2026-12-22T22:00:00",
                        "--record", recording.string()});
    game.Ask({{"op", "step"}, {"frames", 30}});
    game.Ask({{"op", "prefs_set"}, {"key", "coins_number"}, {"type", "int"}, {"value", 5}});
    game.Ask({{"op", "clock"}, {"advance", 60}});
    game.Ask({{"op", "step"}, {"frames", 30}});
    EXPECT_EQ(game.Finish(), 0);
  }
  const auto r = RunGame({"--headless", "--replay", recording.string(), "--data-dir", b.path(),
                          "--seed", "3", "--clock", "2026-12-22T22:00:00"},
                         "");
  EXPECT_EQ(r.exitCode, 0);
  // A third run, without the replay, reads the value back, which shows that the replay saved it to
  // disk.
  DriverProcess check({"--data-dir", b.path()});
  EXPECT_EQ(check.Ask({{"op", "prefs_get"}, {"key", "coins_number"}, {"type", "int"}})["value"], 5);
}

TEST(Startup, AWindowRecordingReplaysAndABrokenOneIsRefused) {
  TempDir data;
  const auto good = data.path() / "window.jsonl", bad = data.path() / "bad.jsonl";
  {
    std::ofstream out(good);
    // Frame lines carry their own time step and input lines name the frame they belong to. The
    // numbers may jump: the last input is for frame 5, though the last frame line is 2.
    out << R"({"frame":1,"dt":0.02})"
           "\n"
        << R"({"frame":1,"input":{"kind":0,"phase":0,"code":79}})"
           "\n"
        << R"({"frame":2,"dt":0.05})"
           "\n"
        << R"({"frame":5,"input":{"kind":0,"phase":2,"code":79}})"
           "\n";
    std::ofstream broken(bad);
    // The first line is valid, so the refusal has to come from reading the second one.
    broken << R"({"frame":1,"dt":0.02})"
              "\n"
           << "this is not a recording\n";
  }
  EXPECT_EQ(
      RunGame({"--headless", "--replay", good.string(), "--data-dir", data.path()}, "").exitCode,
      0);
  // Exactly 1 is expected, so not just any abnormal end passes as a refusal.
  EXPECT_EQ(
      RunGame({"--headless", "--replay", bad.string(), "--data-dir", data.path()}, "").exitCode, 1);
}

TEST(Startup, AHeadlessScreenshotWritesAPngOfTheScreen) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path()});
  game.Ask({{"op", "step"}, {"frames", 3}});
  const auto file = data.path() / "shot.png";
  const Json shot = game.Ask({{"op", "screenshot"}, {"file", file.string()}});
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_EQ(shot["width"], 1280);
  EXPECT_EQ(shot["height"], 720);
  std::ifstream png(file, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of one.
  // The buffer starts zeroed, so a missing or shorter file fails the comparison.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(game.Ask({{"op", "key"}, {"key", "Right"}, {"state", "press"}})["ok"], true);
  // An unknown key name is answered with ok false, and the process still answers.
  EXPECT_EQ(game.Ask({{"op", "key"}, {"key", "NoSuchKey"}, {"state", "down"}})["ok"], false);
}

}  // namespace
