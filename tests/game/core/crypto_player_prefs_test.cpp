#include "game/core/crypto_player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_settings.hpp"
#include "game/flow/game_manager.hpp"

namespace game {
namespace {

// Test secrets only; the game's own come from its settings.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIV = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 0x00 .. 0x0f

class CryptoPrefsTest : public ::testing::Test {
 protected:
  CryptoPrefsTest() : store(engine::KeyValueStore::OpenInMemory(log)) {
    GameManager::canCryptoInfo = false;
    GamePlayerPrefs::Bind(store.get(), &log);
    EXPECT_TRUE(CryptoPlayerPrefs::Configure(kKey, kIV));
  }
  ~CryptoPrefsTest() override {
    GameManager::canCryptoInfo = false;
    GamePlayerPrefs::Unbind();
    CryptoPlayerPrefs::ClearSecrets();
  }

  int LogLinesContaining(const std::string& text) const {
    int n = 0;
    for (const auto& line : log.LastLines(1000)) n += line.find(text) != std::string::npos;
    return n;
  }
  bool LogMentionsSecrets() const {
    for (const auto& line : log.LastLines(1000))
      if (line.find(kKey) != std::string::npos || line.find(kIV) != std::string::npos ||
          line.find("0123456789") != std::string::npos)
        return true;
    return false;
  }

  engine::Log log{engine::LogLevel::Info, false};
  std::unique_ptr<engine::KeyValueStore> store;
};

TEST_F(CryptoPrefsTest, HashCipherAndEncodingMatchIndependentTools) {
  // md5sum of "coins_number" and of "".
  EXPECT_EQ(CryptoPlayerPrefs::GetHash("coins_number"), "8b9fe4ccc34815f5bb78b95f9691e556");
  EXPECT_EQ(CryptoPlayerPrefs::GetHash(""), "d41d8cd98f00b204e9800998ecf8427e");
  // `openssl enc -aes-256-cbc -nopad` over the zero-padded bytes, then base64: "5" fills one
  // block with 15 zero bytes; 16 bytes take exactly one block and get no padding block.
  EXPECT_EQ(CryptoPlayerPrefs::Encrypt("5"), "K2Ya3mVcz8fK7bcq/EHzbA==");
  EXPECT_EQ(CryptoPlayerPrefs::Encrypt("0123456789abcdef"), "oChxUuEMxdC3iAHYNh2h5Q==");
  EXPECT_EQ(CryptoPlayerPrefs::Encrypt(""), "");
}

TEST_F(CryptoPrefsTest, ValuesRoundTripAsTextUnderTheHashedKey) {
  CryptoPlayerPrefs::SetInt("coins_number", 5);
  EXPECT_FALSE(store->HasKey("coins_number"));
  const auto entry = store->Get("8b9fe4ccc34815f5bb78b95f9691e556");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->type, engine::StoreValueType::String);
  EXPECT_EQ(std::get<std::string>(entry->value), "K2Ya3mVcz8fK7bcq/EHzbA==");
  EXPECT_EQ(CryptoPlayerPrefs::GetInt("coins_number", 0), 5);
  EXPECT_TRUE(CryptoPlayerPrefs::HasKey("coins_number"));

  const std::string texts[] = {"", "a", "0123456789abcdef", "0123456789abcdef!", "héllo wörld ✓"};
  for (const std::string& text : texts) {
    CryptoPlayerPrefs::SetString("t", text);
    EXPECT_EQ(CryptoPlayerPrefs::GetString("t", "default"), text);
  }
  const float floats[] = {1.5f, 0.1f, -3.25e-7f, 123456.789f};
  for (float f : floats) {
    CryptoPlayerPrefs::SetFloat("f", f);
    EXPECT_EQ(CryptoPlayerPrefs::GetFloat("f", 9.0f), f);
  }
  CryptoPlayerPrefs::DeleteKey("coins_number");
  EXPECT_FALSE(CryptoPlayerPrefs::HasKey("coins_number"));
}

TEST_F(CryptoPrefsTest, DefaultsAndTextsThatAreNoNumbers) {
  // Absent keys answer the default without decrypting.
  EXPECT_EQ(CryptoPlayerPrefs::GetString("absent", ""), "");
  EXPECT_EQ(CryptoPlayerPrefs::GetString("absent", "x"), "x");
  EXPECT_EQ(CryptoPlayerPrefs::GetInt("absent", 7), 7);
  EXPECT_EQ(CryptoPlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
  // A text that decrypts but is no number reads as 0, not the default.
  CryptoPlayerPrefs::SetString("coins_number", "lots");
  EXPECT_EQ(CryptoPlayerPrefs::GetInt("coins_number", 9), 0);
  EXPECT_EQ(CryptoPlayerPrefs::GetFloat("coins_number", 9.0f), 0.0f);
  EXPECT_EQ(LogLinesContaining("coins_number"), 0);  // not a fault of the cipher: no log
}

TEST_F(CryptoPrefsTest, TextsThatDoNotDecryptReadAsTheDefaultAndAreLoggedOnce) {
  const std::string hash = CryptoPlayerPrefs::GetHash("lives_number");
  const std::string notUtf8 = *CryptoPlayerPrefs::Encrypt("\xff\xfe\xfd");
  const std::string broken[] = {
      "not base64 at all!",
      "AAECAwQFBgcICQoLDA0O",  // 15 bytes: not a whole cipher block
      notUtf8,
  };
  for (const std::string& text : broken) {
    store->SetString(hash, text);
    EXPECT_EQ(CryptoPlayerPrefs::GetString("lives_number", "d"), "d") << text;
    EXPECT_EQ(CryptoPlayerPrefs::GetInt("lives_number", 15), 15) << text;
    EXPECT_EQ(CryptoPlayerPrefs::GetFloat("lives_number", 1.5f), 1.5f) << text;
  }
  EXPECT_EQ(LogLinesContaining("\"lives_number\" does not decrypt"), 1);
  // The stored text is kept as it was: nothing saved is lost by reading it.
  EXPECT_EQ(store->GetString(hash), notUtf8);
  // A value stored with another type under the hash is simply not a text: the default.
  store->SetInt(hash, 3);
  EXPECT_EQ(CryptoPlayerPrefs::GetInt("lives_number", 15), 15);
}

TEST_F(CryptoPrefsTest, WithoutSecretsNothingIsWrittenAndReadsAnswerDefaults) {
  CryptoPlayerPrefs::SetInt("coins_number", 5);
  const auto stored = store->Dump();
  CryptoPlayerPrefs::ClearSecrets();
  CryptoPlayerPrefs::SetInt("coins_number", 6);
  CryptoPlayerPrefs::SetString("x", "y");
  EXPECT_EQ(store->Dump(), stored);
  EXPECT_EQ(CryptoPlayerPrefs::GetInt("coins_number", 1), 1);
  EXPECT_EQ(CryptoPlayerPrefs::Encrypt("a"), std::nullopt);
  EXPECT_EQ(LogLinesContaining("no secretKey/secretIV configured"), 1);
}

TEST_F(CryptoPrefsTest, MalformedSecretsAreRefusedWithoutLoggingThem) {
  struct Case {
    const char* key;
    const char* iv;
  };
  const Case cases[] = {
      {"0123456789abcdef0123456789abcde", kIV},  // 31 characters
      {"0123456789abcdef0123456789abcdé", kIV},  // 32 bytes, not ASCII
      {kKey, "AAECAwQFBgcICQoLDA0O"},            // 15 bytes
      {kKey, "AAECAwQFBgcICQoLDA0ODxA="},        // 17 bytes
      {kKey, "this is not base64 ###"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CryptoPlayerPrefs::Configure(c.key, c.iv)) << c.key << " " << c.iv;
    EXPECT_FALSE(CryptoPlayerPrefs::IsConfigured());
  }
  EXPECT_FALSE(LogMentionsSecrets());

  GameSettings settings;
  EXPECT_FALSE(CryptoPlayerPrefs::Configure(settings));  // nothing set
  settings.Set("secretKey", kKey);
  settings.Set("secretIV", kIV);
  EXPECT_TRUE(CryptoPlayerPrefs::Configure(settings));
  EXPECT_FALSE(LogMentionsSecrets());
}

TEST_F(CryptoPrefsTest, TheFacadeRoutesByTheBuildSwitch) {
  // Plain path (the game's choice): values lie in the clear, with their own types.
  GamePlayerPrefs::SetInt("coins_number", 5);
  const auto plain = store->Get("coins_number");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->type, engine::StoreValueType::Int);
  EXPECT_EQ(std::get<int>(plain->value), 5);

  // The switch is taken at the first call after binding.
  GameManager::canCryptoInfo = true;
  EXPECT_FALSE(GamePlayerPrefs::needCryptoInfo());
  GamePlayerPrefs::Bind(store.get(), &log);
  EXPECT_TRUE(GamePlayerPrefs::needCryptoInfo());
  GamePlayerPrefs::SetInt("coins_number", 8);
  EXPECT_EQ(std::get<int>(store->Get("coins_number")->value), 5);  // the plain value is untouched
  EXPECT_EQ(store->GetString(CryptoPlayerPrefs::GetHash("coins_number")),
            *CryptoPlayerPrefs::Encrypt("8"));
  EXPECT_EQ(GamePlayerPrefs::GetInt("coins_number", 0), 8);

  // DeleteAll clears everything on either path.
  GamePlayerPrefs::DeleteAll();
  EXPECT_TRUE(store->Dump().empty());

  // Asked to encrypt without secrets, the facade keeps the data in the clear and says so.
  CryptoPlayerPrefs::ClearSecrets();
  GamePlayerPrefs::Bind(store.get(), &log);
  GamePlayerPrefs::SetInt("coins_number", 2);
  EXPECT_EQ(store->GetInt("coins_number", 0), 2);
  EXPECT_EQ(LogLinesContaining("keeping the data unencrypted"), 1);
}

}  // namespace
}  // namespace game
