// The game ships all its art, sound, levels and fonts in the repository and in every build:
// together they stay within 40 MB.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kBudget = 40u * 1000 * 1000;

TEST(AssetBudget, TheShippedAssetsTogetherStayWithinFortyMegabytes) {
  const fs::path assets = fs::path(BRAMBLIX_SOURCE_DIR) / "assets";
  ASSERT_TRUE(fs::is_directory(assets));
  std::uintmax_t total = 0;
  std::map<std::string, std::uintmax_t> byFolder;  // the top folders, for the message
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    const std::uintmax_t size = entry.file_size();
    total += size;
    byFolder[fs::relative(entry.path(), assets).begin()->string()] += size;
  }
  std::string breakdown;
  for (const auto& [folder, size] : byFolder)
    breakdown += "\n  " + folder + ": " + std::to_string(size) + " bytes";
  EXPECT_GT(total, 0u);
  EXPECT_LE(total, kBudget) << "assets/ holds " << total << " bytes:" << breakdown;
}

}  // namespace
