// libFuzzer entry for the decoders of stored values: dates, daily counters and the encrypted
// values. Whatever text lies in the store, reading it gives a value or nothing, never a crash,
// an overflow or a wrapped number. Built and run by tools/fuzz/build-fuzzers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/core/crypto_player_prefs.hpp"
#include "game/core/daily_counter.hpp"
#include "game/core/stored_date.hpp"

namespace {

// A test key and vector (not the game's settings): 32 ASCII characters, 16 bytes in Base64.
constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";
constexpr std::string_view kIV = "AAECAwQFBgcICQoLDA0ODw==";

bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();  // refuses a text that is not UTF-8
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Dates: a stored text that parses is a date that writes back and parses again.
  if (auto when = game::StoredDate::Parse(text)) {
    if (!game::StoredDate::Parse(game::StoredDate::Format(*when))) std::abort();
  }

  // Daily counters: a counter that parses writes back to the same day and count.
  if (auto counter = game::DailyCounter::Parse(text)) {
    if (counter->count) {
      auto again =
          game::DailyCounter::Parse(game::DailyCounter::Format(counter->day, *counter->count));
      if (!again || again->count != counter->count) std::abort();
    }
  }

  // Encrypted values: any stored text deciphers to a text or nothing; numbers parse or not.
  engine::Log log(engine::LogLevel::Error, false);
  auto store = engine::KeyValueStore::OpenInMemory(log);
  if (game::CryptoPlayerPrefs::Configure(kKey, kIV)) {
    game::CryptoPlayerPrefs::Bind(store.get(), &log);
    (void)game::CryptoPlayerPrefs::Decrypt(text);
    (void)game::CryptoPlayerPrefs::ParseInt(text);
    (void)game::CryptoPlayerPrefs::ParseFloat(text);
    store->SetString(game::CryptoPlayerPrefs::GetHash("coins_number"), text);
    (void)game::CryptoPlayerPrefs::GetInt("coins_number", 0);
    (void)game::CryptoPlayerPrefs::GetFloat("coins_number", 0);
    (void)game::CryptoPlayerPrefs::GetString("coins_number", "");
    // The game stores texts (UTF-8); those come back as they went in.
    if (auto sealed = game::CryptoPlayerPrefs::Encrypt(text); sealed && IsUtf8(text)) {
      // Zero padding: the text comes back without its trailing NULs.
      std::string expected = text;
      while (!expected.empty() && expected.back() == '\0') expected.pop_back();
      auto opened = game::CryptoPlayerPrefs::Decrypt(*sealed);
      if (!opened || *opened != expected) std::abort();
    }
    game::CryptoPlayerPrefs::Unbind();
    game::CryptoPlayerPrefs::ClearSecrets();
  }
  return 0;
}
