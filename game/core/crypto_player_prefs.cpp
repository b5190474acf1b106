/*
 * Stores player values enciphered in a key-value store, under hashed names. A write turns the
 * value into text, enciphers it with AES-256 in CBC mode, encodes it as Base64 and saves it under
 * the MD5 of its key; a read goes the other way and falls back to the caller's default. Numbers
 * travel through the string calls, so SetString and GetString hold the whole path. All calls share
 * one State: Bind gives it the store and log, Configure gives it the secrets, and until both are
 * done writes are dropped.
 */
#include "game/core/crypto_player_prefs.hpp"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/core/game_settings.hpp"

namespace game {

namespace {

// The AES-256 key length in bytes; Configure takes one byte from each character of the secret.
constexpr std::size_t kKeySize = 32;
// The AES block length in bytes, which is also the length of the initialisation vector in CBC
// mode.
constexpr std::size_t kBlockSize = 16;

// The three deleters let unique_ptr free the OpenSSL contexts, so the early returns on failure
// below leak nothing.
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct DigestCtxDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct EncodeCtxDeleter {
  void operator()(EVP_ENCODE_CTX* c) const { EVP_ENCODE_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;
using DigestCtx = std::unique_ptr<EVP_MD_CTX, DigestCtxDeleter>;
using EncodeCtx = std::unique_ptr<EVP_ENCODE_CTX, EncodeCtxDeleter>;

// The class-wide settings and bindings of the encrypting path.
struct State {
  engine::KeyValueStore* store = nullptr;
  engine::Log* log = nullptr;
  // Set only once both key and iv are filled. Encrypt and Decrypt test this flag, never the bytes
  // themselves.
  bool configured = false;
  std::array<unsigned char, kKeySize> key{};
  std::array<unsigned char, kBlockSize> iv{};
  bool reportedUnconfigured = false;
  std::set<std::string, std::less<>> reportedKeys;  // keys whose text did not decrypt
};

// The state is built on the first call, so it is ready even for code that runs during static
// initialisation.
State& TheState() {
  static State state;
  return state;
}

// Without a bound log the message is dropped.
void Report(engine::LogLevel level, std::string_view text) {
  if (engine::Log* log = TheState().log) log->Write(level, text);
}

// Returns the decoded bytes, or nothing when the text is malformed or ends in the middle of a
// group of four characters.
std::optional<std::vector<unsigned char>> Base64Decode(std::string_view text) {
  EncodeCtx ctx(EVP_ENCODE_CTX_new());
  if (!ctx) return std::nullopt;
  // The context may hold back up to one line (80 characters) between calls.
  std::vector<unsigned char> out(text.size() / 4 * 3 + 96);
  int written = 0;
  int tail = 0;
  EVP_DecodeInit(ctx.get());
  // Only a negative result is an error; 0 means that the end of the data was reached.
  if (EVP_DecodeUpdate(ctx.get(), out.data(), &written,
                       reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0)
    return std::nullopt;
  if (EVP_DecodeFinal(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  // The buffer was sized with room to spare, so it is cut to what was written: 24 characters
  // ending in \"==\" get 114 bytes of room and leave 16.
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

// Three bytes become four characters, rounded up, and the extra 1 is for the zero byte that
// EVP_EncodeBlock appends. For 16 bytes that is 4 * 6 + 1 = 25, cut back to 24 by the resize.
std::string Base64Encode(const unsigned char* data, std::size_t size) {
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Walks the text one character at a time: the lead byte tells how many bytes follow and each of
// those adds six bits. C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9, which is accepted;
// C0 80 gives 0, below the minimum of 0x80 for two bytes, and is refused.
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The last following byte sits at i + extra, so this keeps the loop below from reading past
    // the end of a cut-off character.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Without secrets the path can neither write nor read; said once per binding.
bool ReadyToWrite() {
  State& s = TheState();
  // No store means a silent refusal; CoreServicesBinding::Rebind logs that case.
  if (!s.store) return false;
  if (s.configured) return true;
  if (!s.reportedUnconfigured) {
    s.reportedUnconfigured = true;
    Report(engine::LogLevel::Error,
           "encrypted player data: no secretKey/secretIV configured; values are not saved");
  }
  return false;
}

}  // namespace

// Clears the record of what was already reported, so each new binding can log its problems once
// more. The secrets are not touched.
void CryptoPlayerPrefs::Bind(engine::KeyValueStore* store, engine::Log* log) {
  State& s = TheState();
  s.store = store;
  s.log = log;
  s.reportedUnconfigured = false;
  s.reportedKeys.clear();
}

// Leaves the secrets in place; ClearSecrets is the separate call for those.
void CryptoPlayerPrefs::Unbind() {
  Bind(nullptr, nullptr);
}

bool CryptoPlayerPrefs::Configure(std::string_view secretKey, std::string_view secretIV) {
  // Cleared first, so that a refused pair leaves the path unconfigured and not running on the old
  // secrets.
  ClearSecrets();
  State& s = TheState();
  bool ascii = secretKey.size() == kKeySize;
  for (char c : secretKey) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) {
    Report(engine::LogLevel::Error,
           "encrypted player data: secretKey must be 32 ASCII characters; not configured");
    return false;
  }
  // Spaces and line ends around the text are dropped, as a value read from settings may carry
  // them.
  const auto iv = Base64Decode(TrimSpaces(secretIV));
  if (!iv || iv->size() != kBlockSize) {
    Report(engine::LogLevel::Error,
           "encrypted player data: secretIV must be the Base64 text of 16 bytes; not configured");
    return false;
  }
  for (std::size_t i = 0; i < kKeySize; ++i) s.key[i] = static_cast<unsigned char>(secretKey[i]);
  for (std::size_t i = 0; i < kBlockSize; ++i) s.iv[i] = (*iv)[i];
  s.configured = true;
  return true;
}

// Needs both secrets. A missing one is not logged here; CoreServicesBinding::Rebind reports a
// half-set pair.
bool CryptoPlayerPrefs::Configure(const GameSettings& settings) {
  const auto key = settings.Get("secretKey");
  const auto iv = settings.Get("secretIV");
  if (!key || !iv) {
    ClearSecrets();
    return false;
  }
  return Configure(*key, *iv);
}

void CryptoPlayerPrefs::ClearSecrets() {
  State& s = TheState();
  s.key.fill(0);
  s.iv.fill(0);
  s.configured = false;
}

bool CryptoPlayerPrefs::IsConfigured() {
  return TheState().configured;
}

std::optional<std::string> CryptoPlayerPrefs::Encrypt(std::string_view rawString) {
  State& s = TheState();
  if (!s.configured) return std::nullopt;
  // Zero padding: the last block is filled with zero bytes; nothing is added to a text that
  // already ends on a block boundary.
  std::vector<unsigned char> plain(rawString.begin(), rawString.end());
  // Rounds the length up to whole blocks: 5 bytes become 16, 16 stay 16 and 17 become 32.
  plain.resize((plain.size() + kBlockSize - 1) / kBlockSize * kBlockSize, 0);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, s.key.data(), s.iv.data()) != 1)
    return std::nullopt;
  // The text is already padded by hand. OpenSSL's own padding would add a further block to it and
  // change the stored format.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  std::vector<unsigned char> cipher(plain.size() + kBlockSize);
  int written = 0;
  int tail = 0;
  if (EVP_EncryptUpdate(ctx.get(), cipher.data(), &written, plain.data(),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), cipher.data() + written, &tail) != 1)
    return std::nullopt;
  return Base64Encode(cipher.data(), static_cast<std::size_t>(written + tail));
}

std::optional<std::string> CryptoPlayerPrefs::Decrypt(std::string_view encString) {
  State& s = TheState();
  if (!s.configured) return std::nullopt;
  const auto cipher = Base64Decode(encString);
  // With padding off only whole blocks can be deciphered, so any other length is refused early.
  if (!cipher || cipher->size() % kBlockSize != 0) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, s.key.data(), s.iv.data()) != 1)
    return std::nullopt;
  // Must match Encrypt: with padding on, OpenSSL would look for its own padding bytes and reject
  // the zero-filled last block.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  std::string plain(cipher->size() + kBlockSize, '\0');
  int written = 0;
  int tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (EVP_DecryptUpdate(ctx.get(), out, &written, cipher->data(),
                        static_cast<int>(cipher->size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1)
    return std::nullopt;
  // The zero bytes added by Encrypt are stripped next. Zero bytes at the end of the original text
  // cannot be told apart from them and go too.
  plain.resize(static_cast<std::size_t>(written + tail));
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  // With padding off the cipher step does not notice a wrong key, so bytes that are not UTF-8 are
  // taken as a failed decryption.
  if (!IsUtf8(plain)) return std::nullopt;
  return plain;
}

// Gives the name a value is stored under: the 16 MD5 bytes as 32 lowercase hex digits. Reads,
// writes, HasKey and DeleteKey all use it, so changing it would hide every value already saved.
std::string CryptoPlayerPrefs::GetHash(std::string_view key) {
  DigestCtx ctx(EVP_MD_CTX_new());
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), key.data(), key.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1) {
    // Only a broken crypto library gets here; the plain key keeps the value reachable.
    Report(engine::LogLevel::Error, "encrypted player data: MD5 is not available");
    return std::string(key);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  // High half first, so the byte 0x3F is written as \"3f\".
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

// Writes the shortest text that reads back as the same float, with a point whatever the locale:
// 0.1f gives \"0.1\".
std::string CryptoPlayerPrefs::FloatText(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Accepts one whole number and nothing else: \" +12 \" gives 12, while \"12a\", blank text or a
// number too big for int gives nothing. The plus sign is removed by hand because from_chars does
// not take one.
std::optional<int> CryptoPlayerPrefs::ParseInt(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Follows the same rules as ParseInt: the whole text must be used up, so \"1.5\" is read and
// \"1.5f\" is not.
std::optional<float> CryptoPlayerPrefs::ParseFloat(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The one write path; SetInt and SetFloat come through here as text. On failure the value stored
// before stays as it was. Save is not called from here.
void CryptoPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (!ReadyToWrite()) return;
  const auto encrypted = Encrypt(value);
  if (!encrypted) {
    Report(engine::LogLevel::Error,
           "encrypted player data: cannot encipher the value of \"" + key + "\"; not saved");
    return;
  }
  TheState().store->SetString(GetHash(key), *encrypted);
}

void CryptoPlayerPrefs::SetInt(const std::string& key, int value) {
  SetString(key, std::to_string(value));
}

void CryptoPlayerPrefs::SetFloat(const std::string& key, float value) {
  SetString(key, FloatText(value));
}

std::string CryptoPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  State& s = TheState();
  if (!s.store) return defaultValue;
  const std::string stored = s.store->GetString(GetHash(key), defaultValue);
  // The default doubles as the sign of a missing key, so an answer equal to it is returned as it
  // is and never deciphered.
  if (stored == defaultValue) return defaultValue;
  if (auto plain = Decrypt(stored)) return *std::move(plain);
  // insert succeeds only the first time, so a key that is read often is logged once per binding.
  if (s.reportedKeys.insert(key).second) {
    Report(engine::LogLevel::Error, s.configured ? "encrypted player data: the value of \"" + key +
                                                       "\" does not decrypt; reading the default"
                                                 : "encrypted player data: no secrets to read \"" +
                                                       key + "\"; reading the default");
  }
  return defaultValue;
}

// Passes the default along as text, so getting that text back means the default. Other text that
// is not a whole int gives 0, not the default: with a default of 5, a stored \"abc\" reads as 0.
int CryptoPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const std::string defaultText = std::to_string(defaultValue);
  const std::string text = GetString(key, defaultText);
  if (text == defaultText) return defaultValue;
  return ParseInt(text).value_or(0);
}

float CryptoPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  // The default is written by the same function as saved values, so equal floats compare as equal
  // text.
  const std::string defaultText = FloatText(defaultValue);
  const std::string text = GetString(key, defaultText);
  if (text == defaultText) return defaultValue;
  return ParseFloat(text).value_or(0.0f);
}

// Looks for the name only: it needs no secrets, and a value that cannot be deciphered still counts
// as present.
bool CryptoPlayerPrefs::HasKey(const std::string& key) {
  State& s = TheState();
  return s.store && s.store->HasKey(GetHash(key));
}

void CryptoPlayerPrefs::DeleteKey(const std::string& key) {
  if (State& s = TheState(); s.store) s.store->DeleteKey(GetHash(key));
}

// Goes straight to the store with no filter on keys, and needs no secrets.
void CryptoPlayerPrefs::DeleteAll() {
  if (State& s = TheState(); s.store) s.store->DeleteAll();
}

void CryptoPlayerPrefs::Save() {
  if (State& s = TheState(); s.store) s.store->Save();
}

void CryptoPlayerPrefs::RegisterType(engine::TypeRegistry& types) {
  // The same list as in RegisterPrefs of core_types.cpp, including the wrappers that give GetHash
  // and Encrypt plain string signatures.
  types.RegisterStatic("CryptoPlayerPrefs")
      .Op("SetString", &CryptoPlayerPrefs::SetString)
      .Op("SetInt", &CryptoPlayerPrefs::SetInt)
      .Op("SetFloat", &CryptoPlayerPrefs::SetFloat)
      .Op("GetString", &CryptoPlayerPrefs::GetString)
      .Op("GetInt", &CryptoPlayerPrefs::GetInt)
      .Op("GetFloat", &CryptoPlayerPrefs::GetFloat)
      .Op("HasKey", &CryptoPlayerPrefs::HasKey)
      .Op("DeleteKey", &CryptoPlayerPrefs::DeleteKey)
      .Op("DeleteAll", &CryptoPlayerPrefs::DeleteAll)
      .Op("Save", &CryptoPlayerPrefs::Save)
      .Op(
          "GetHash", +[](const std::string& key) { return CryptoPlayerPrefs::GetHash(key); })
      .Op(
          "Encrypt",
          +[](const std::string& raw) { return CryptoPlayerPrefs::Encrypt(raw).value_or(""); })
      .Property<bool>("isConfigured", [] { return CryptoPlayerPrefs::IsConfigured(); });
}

}  // namespace game
