/*
 * Builds a throwaway folder tree on disk for every test and checks how resource paths become
 * files: which spellings are refused, which links are followed, and whether a mod or the assets
 * supply the text. The level files name the folder they were written to, so reading one back shows
 * which copy won. Each test makes its ResourceRoot over that tree after adding the links or
 * templates it needs, and the tree is deleted afterwards.
 */
#include "engine/resources/resource_root.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/resources/template_library.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A temporary tree: <tmp>/game/assets, <tmp>/game/mods/{a,b}, <tmp>/outside.
class ResourceRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in the buffer it is given, so the pattern must be a
    // writable string, and `dir` can take its value only after the call.
    std::string pattern = (fs::temp_directory_path() / "bramblix-res-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    assets = dir / "game/assets";
    modA = dir / "game/mods/a";
    modB = dir / "game/mods/b";
    // 1_1 lies in the assets and both mods, 1_2 in the assets and b, 1_9 in a alone, so each
    // lookup has one right answer for the order a, b, assets.
    Write(assets / "Levels/World1/1_1.tmj", R"({"from":"assets"})");
    Write(assets / "Levels/World1/1_2.tmj", R"({"from":"assets"})");
    Write(assets / "Levels/World1/broken.tmj", R"({"from":)");
    Write(assets / "Art/player.png", "png");
    Write(modA / "Levels/World1/1_1.tmj", R"({"from":"a"})");
    Write(modA / "Levels/World1/1_9.tmj", R"({"from":"a"})");
    Write(modB / "Levels/World1/1_1.tmj", R"({"from":"b"})");
    Write(modB / "Levels/World1/1_2.tmj", R"({"from":"b"})");
    Write(dir / "outside/secret.txt", "secret");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The folders come first because a stream does not create them. The temporary stream closes at
  // the end of its statement, so the text can be read back once Write returns.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  fs::path dir, assets, modA, modB;
};

TEST_F(ResourceRootTest, PathsThatCouldLeaveTheRootAreRefused) {
  ResourceRoot root(assets);
  struct Case {
    const char* path;
    const char* reason;
  };
  // The doubled slash and the leading "./" would open a real level if handed to the system as they
  // are, so the refusal has to come from the spelling and not from a missing file.
  const std::vector<Case> cases = {
      {"../outside/secret.txt", "\"..\""},
      {"Levels/../../outside/secret.txt", "\"..\""},
      {"a/../../b", "\"..\""},
      {"/etc/passwd", "absolute"},
      {"Levels\\World1\\1_1.tmj", "backslash"},
      {"Levels//World1/1_1.tmj", "empty segment"},
      {"Levels/World1/", "empty segment"},
      {"./Levels/World1/1_1.tmj", "\".\""},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(root.Resolve(c.path, &error)) << c.path;
    EXPECT_THAT(error, HasSubstr("refused")) << c.path;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.path;
    EXPECT_FALSE(root.ReadText(c.path)) << c.path;
    EXPECT_FALSE(root.FileExists(c.path)) << c.path;
  }
}

TEST_F(ResourceRootTest, LinksOutOfTheRootAreRefusedAndLinksWithinItFollowed) {
  fs::create_directory_symlink(dir / "outside", assets / "Escape");
  fs::create_symlink(dir / "outside/secret.txt", assets / "secret.txt");
  fs::create_directory_symlink(assets / "Levels/World1", assets / "Levels/Shortcut");
  ResourceRoot root(assets);

  // No file is called exactly Escape/secret; it must still be reported as leaving the root, not as
  // missing.
  for (const char* path : {"Escape/secret.txt", "secret.txt", "Escape/secret"}) {
    std::string error;
    EXPECT_FALSE(root.Resolve(path, &error)) << path;
    EXPECT_THAT(error, HasSubstr("out of the resource root")) << path;
    EXPECT_FALSE(root.ReadText(path)) << path;
  }
  const auto files = root.ListFiles("", true);
  EXPECT_EQ(std::count(files.begin(), files.end(), "secret.txt"), 0);
  EXPECT_EQ(std::count(files.begin(), files.end(), "Escape/secret.txt"), 0);

  auto text = root.ReadText("Levels/Shortcut/1_2.tmj");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, R"({"from":"assets"})");
}

TEST_F(ResourceRootTest, ModsComeFirstInTheOrderGiven) {
  ResourceRoot root(assets, {modA, modB});
  EXPECT_EQ(*root.ReadText("Levels/World1/1_1.tmj"), R"({"from":"a"})");
  EXPECT_EQ(*root.ReadText("Levels/World1/1_2.tmj"), R"({"from":"b"})");
  EXPECT_EQ(*root.ReadText("Levels/World1/1_9"), R"({"from":"a"})");
  EXPECT_EQ(root.ListFiles("Levels/World1"),
            (std::vector<std::string>{"Levels/World1/1_1.tmj", "Levels/World1/1_2.tmj",
                                      "Levels/World1/1_9.tmj", "Levels/World1/broken.tmj"}));
  EXPECT_EQ(root.ListFiles("Art"), (std::vector<std::string>{"Art/player.png"}));
  // Eight files in three folders give five names: 1_1 is there three times and 1_2 twice, so 8 - 2
  // - 1 = 5.
  EXPECT_EQ(root.ListFiles("", true).size(), 5u);
}

TEST_F(ResourceRootTest, FileExistsAnswersForFilesAndTemplates) {
  TemplateLibrary templates;
  templates.Register("Prefabs/Effects/FloatingText", {});
  ResourceRoot root(assets, {}, &templates);
  struct Case {
    const char* path;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"Levels/World1/1_1", true},  // the extension is optional
      {"Levels/World1/1_1.tmj", true},    {"Levels/World1/1_3", false},
      {"Levels/World1/broken", false},  // a level that cannot be loaded is not there
      {"Levels/World1", false},         // a folder is not a file
      {"Art/player.png", true},           {"Prefabs/Effects/FloatingText", true},
      {"Prefabs/Effects/Missing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(root.FileExists(c.path), c.exists) << c.path;

  std::string found;
  // `found` is the path within the root with the extension filled in, not a place on disk.
  ASSERT_TRUE(root.Resolve("Levels/World1/1_1", &found, nullptr));
  EXPECT_EQ(found, "Levels/World1/1_1.tmj");
}

TEST_F(ResourceRootTest, RelativePathsStayInsideTheRoot) {
  struct Case {
    const char* folder;
    const char* relative;
    const char* joined;  // null: refused
  };
  // Unlike Resolve, the join accepts ".." while it stays inside: one step up from Levels/World1
  // drops World1 and gives Levels/Tilesets. The folder is two deep, so three steps up are refused.
  const std::vector<Case> cases = {
      {"Levels/World1", "tilesets/ground.tsj", "Levels/World1/tilesets/ground.tsj"},
      {"Levels/World1", "../Tilesets/ground.tsj", "Levels/Tilesets/ground.tsj"},
      {"Levels/World1", "./ground.tsj", "Levels/World1/ground.tsj"},
      {"", "ground.tsj", "ground.tsj"},
      {"Levels/World1", "../../../ground.tsj", nullptr},
      {"Levels/World1", "/etc/passwd", nullptr},
      {"Levels/World1", "..\\x.tsj", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    auto joined = ResourceRoot::JoinRelative(c.folder, c.relative, &error);
    if (c.joined) {
      ASSERT_TRUE(joined) << c.relative << ": " << error;
      EXPECT_EQ(*joined, c.joined);
    } else {
      EXPECT_FALSE(joined) << c.relative;
      EXPECT_THAT(error, HasSubstr("refused"));
    }
  }
}

TEST_F(ResourceRootTest, OpenFindsTheAssetsNearTheExecutableOrSaysWhatIsMissing) {
  // An empty file will do, since only its place counts: the assets are in game, two levels above
  // release.
  Write(dir / "game/build/release/bramblix", "");
  std::string error;
  auto found = ResourceRoot::Open(std::nullopt, {}, dir / "game/build/release/bramblix", &error);
  ASSERT_TRUE(found) << error;
  // The temporary folder may itself be reached through a link, so the expected path is made
  // canonical before comparing.
  EXPECT_EQ(found->assets(), fs::canonical(assets));

  EXPECT_FALSE(ResourceRoot::Open(std::nullopt, {}, dir / "outside/bramblix", &error));
  EXPECT_THAT(error, HasSubstr("--assets"));
  EXPECT_FALSE(ResourceRoot::Open((dir / "nowhere").string(), {}, dir / "x", &error));
  EXPECT_THAT(error, HasSubstr("nowhere"));
  // Good assets do not make up for a missing mod folder: Open fails as a whole and names the
  // folder.
  EXPECT_FALSE(ResourceRoot::Open(assets.string(), {(dir / "no-mod").string()}, dir / "x", &error));
  EXPECT_THAT(error, HasSubstr("no-mod"));

  auto withMod = ResourceRoot::Open(assets.string(), {modA.string()}, dir / "x", &error);
  ASSERT_TRUE(withMod) << error;
  EXPECT_EQ(*withMod->ReadText("Levels/World1/1_1"), R"({"from":"a"})");
}

}  // namespace
}  // namespace engine
