/*
 * Keeps a written list of rewards that are owed, so that none is lost when the game stops before
 * paying. The constructor adds an entry to the stored list, Pay credits the reward and removes
 * that entry, and the destructor calls Pay for a claim still unpaid. SettleOwed goes through what
 * an earlier run left behind, and must run before this run makes its first claim. Each change
 * reads the whole list and writes it back.
 */
#include "game/rewards/reward_claim.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/log.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

// One written-down reward: "id=Kind:amount". `kind` stays text so an entry of a kind this
// build does not know is reported as it was written.
struct OwedEntry {
  int id = 0;
  std::string kind;
  int amount = 0;
};

// Accepts a whole number and nothing else: "12" gives 12, while "", "12x" and "+5" give nothing,
// as does a value too large for an int.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The entries in the order written; `unreadable` gets the pieces that are not entries.
std::vector<OwedEntry> ReadOwed(std::vector<std::string>* unreadable = nullptr) {
  std::vector<OwedEntry> entries;
  // The string views below point into this string, so it must outlive the loop.
  const std::string list = GamePlayerPrefs::GetString(K::RewardsOwed, "");
  std::string_view rest = list;
  while (!rest.empty()) {
    // For "1=Coin:50;2=Lives:1800" the first round takes "1=Coin:50" and leaves the rest; the
    // second finds no ';', takes all that is left and ends the loop.
    const std::size_t end = rest.find(';');
    const std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (piece.empty()) continue;
    const std::size_t eq = piece.find('=');
    const std::size_t colon =
        eq == std::string_view::npos ? std::string_view::npos : piece.find(':', eq);
    // Refuses a piece without '=', without a ':' after it, or with nothing between the two, such
    // as "3=:5".
    if (colon == std::string_view::npos || colon == eq + 1) {
      if (unreadable) unreadable->emplace_back(piece);
      continue;
    }
    // An unreadable id becomes 0 and is refused below with the other ids under 1, as 0 means "no
    // entry" in owedId_.
    const int id = Number(piece.substr(0, eq)).value_or(0);
    const std::optional<int> amount = Number(piece.substr(colon + 1));
    if (id <= 0 || !amount) {
      if (unreadable) unreadable->emplace_back(piece);
      continue;
    }
    entries.push_back({id, std::string(piece.substr(eq + 1, colon - eq - 1)), *amount});
  }
  return entries;
}

void WriteOwed(const std::vector<OwedEntry>& entries) {
  // With nothing owed the key itself goes, so no empty list stays behind.
  if (entries.empty()) {
    GamePlayerPrefs::DeleteKey(K::RewardsOwed);
    return;
  }
  std::string list;
  for (const OwedEntry& e : entries) {
    if (!list.empty()) list += ';';
    list += std::to_string(e.id) + "=" + e.kind + ":" + std::to_string(e.amount);
  }
  GamePlayerPrefs::SetString(K::RewardsOwed, list);
}

void Forget(int id) {
  std::vector<OwedEntry> entries = ReadOwed();
  std::erase_if(entries, [id](const OwedEntry& e) { return e.id == id; });
  WriteOwed(entries);
}

}  // namespace

RewardClaim::RewardClaim(BoosterType kind, int amount) : kind_(kind), amount_(amount) {
  // Nothing to owe, or nowhere to write it: owedId_ stays 0 and Pay has no entry to remove.
  if (amount_ <= 0 || kind_ == BoosterType::None || !GamePlayerPrefs::IsBound()) return;
  std::vector<OwedEntry> entries = ReadOwed();
  int last = 0;
  for (const OwedEntry& e : entries) last = std::max(last, e.id);
  // One above the highest id in the list, so with entries 1 and 4 the new one is 5 and Forget
  // removes no other claim's entry.
  owedId_ = last + 1;
  entries.push_back({owedId_, std::string(engine::EnumName(kind_)), amount_});
  WriteOwed(entries);
}

RewardClaim::~RewardClaim() {
  Pay();
}

bool RewardClaim::Pay() {
  if (paid_) return false;
  // Set before crediting, so a failed payment is not tried again by the destructor either.
  paid_ = true;
  // Not credited (the systems were gone, as when the game closes): it stays written down and
  // the next start pays it.
  if (!Credit(kind_, amount_)) return false;
  if (owedId_ != 0) Forget(owedId_);
  return true;
}

bool RewardClaim::Credit(BoosterType kind, int amount) {
  // Counts as done rather than failed, so such an entry is dropped from the list instead of being
  // kept for ever.
  if (amount <= 0) return true;
  GameManager* gm = GameManager::Instance;
  switch (kind) {
    case BoosterType::Coin:
      if (!gm || !gm->coinsSystem) return false;
      gm->coinsSystem->BuyCoins(amount);
      return true;
    case BoosterType::Lives:
      if (!gm || !gm->livesSystem) return false;
      gm->livesSystem->AddInfiniteLife(amount);
      return true;
    case BoosterType::None:
      return true;
    default:
      // All remaining kinds, Gold among them, are stored under their enum name and need no game
      // manager, only a bound engine.
      if (!PlayerInfoManager::BoundEngine()) return false;
      PlayerInfoManager::UpdateBoosterNumber(amount, std::string(engine::EnumName(kind)));
      return true;
  }
}

// A claim of this run made earlier would have its entry credited here and then be paid again by
// its own Pay, hence the call before any other.
int RewardClaim::SettleOwed(engine::Log& log) {
  std::vector<std::string> unreadable;
  std::vector<OwedEntry> entries = ReadOwed(&unreadable);
  for (const std::string& piece : unreadable)
    log.Error("rewards owed: \"" + piece + "\" is not a reward; dropped");
  if (entries.empty()) {
    // The list held only unreadable pieces; deleting the key keeps them from being reported at
    // each start.
    if (GamePlayerPrefs::HasKey(K::RewardsOwed)) WriteOwed({});
    return 0;
  }
  int paid = 0;
  std::vector<OwedEntry> left;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const OwedEntry& e = entries[i];
    const auto kind = engine::EnumFromName<BoosterType>(e.kind);
    if (!kind) {
      log.Error("rewards owed: no reward kind \"" + e.kind + "\"; dropped");
    } else if (!Credit(*kind, e.amount)) {
      log.Error("rewards owed: " + e.kind + " x" + std::to_string(e.amount) +
                " cannot be credited yet; kept for the next start");
      left.push_back(e);
    } else {
      log.Info("rewards owed: " + e.kind + " x" + std::to_string(e.amount) +
               " from an earlier run credited");
      ++paid;
    }
    // Written after each one: stopped again half-way, none is paid twice.
    std::vector<OwedEntry> now = left;
    // What is still owed is what failed so far plus what has not been tried. With A, B, C and B
    // failing, the list is "B;C" after A, "B;C" after B and "B" after C.
    now.insert(now.end(), entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, entries.end());
    WriteOwed(now);
  }
  return paid;
}

}  // namespace game
