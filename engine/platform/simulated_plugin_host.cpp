/*
 * Acts as the plug-in in memory: a call is checked against a table of signatures, then reads or
 * changes the state, writes an event line or schedules an answer. Answers are posted to the
 * plug-in thread and reach the game through DeliverCall, so the sink does not run inside the
 * game's own call. mutex_ covers both settings_ and state_, and some calls change the settings
 * too, such as the paying and rated flags. The event file has its own mutex, and neither lock is
 * held while an answer is delivered.
 */
#include "engine/platform/simulated_plugin_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/device_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/plugin_value_json.hpp"

namespace engine {

namespace {

using namespace std::string_view_literals;

// What each call of the plug-in's protocol takes and answers.
enum class Answer { None, Bool, Text };
// Selects the branch of OnCall for calls that answer nothing. Calls that answer a bool or a text
// are told apart by name or by Lookup, so their topic is not read.
enum class Topic { Start, Ads, Store, Pages, Push, Reminders, Analytics };

// One letter per argument: t text, a text array, m map (these three may be null), i int,
// l long, d double, b bool, c the callback object.
struct Shape {
  std::string_view method;
  Answer answer;
  std::string_view args;
  Topic topic;
};

// An overloaded method has one row for each argument list, as UMEvent does. Rows of the same name
// must share one answer kind, because Lookup's error message takes it from the last of them.
constexpr Shape kShapes[] = {
    {"InitGame", Answer::None, "aatttttttc", Topic::Start},
    {"IsRewardedVideoLoaded", Answer::Bool, "", Topic::Ads},
    {"ShowRewardedVideo", Answer::None, "t", Topic::Ads},
    {"IsInterstitialLoaded", Answer::Bool, "", Topic::Ads},
    {"ShowInterstitial", Answer::None, "t", Topic::Ads},
    {"IsFullHouseAdLoaded", Answer::Bool, "", Topic::Ads},
    {"ShowFullHouseAd", Answer::None, "t", Topic::Ads},
    {"LoadAllAds", Answer::None, "", Topic::Ads},
    {"ShowExitAd", Answer::None, "", Topic::Ads},
    {"ShowBannerAd", Answer::None, "t", Topic::Ads},
    {"HideBannerAd", Answer::None, "t", Topic::Ads},
    {"BuyItem", Answer::None, "t", Topic::Store},
    {"IsPayUser", Answer::Bool, "", Topic::Store},
    {"RateUs", Answer::None, "", Topic::Pages},
    {"IsRateUs", Answer::Bool, "", Topic::Pages},
    {"MoreGame", Answer::None, "", Topic::Pages},
    {"JoinQQGroup", Answer::Bool, "t", Topic::Pages},
    {"FCMRegistrationToken", Answer::Text, "", Topic::Push},
    {"FCMSubscribing", Answer::None, "t", Topic::Push},
    {"FCMUnSubscribing", Answer::None, "t", Topic::Push},
    {"CreateLocalNotification", Answer::None, "itbbti", Topic::Reminders},
    {"CancelNotifications", Answer::None, "", Topic::Reminders},
    {"UMEvent", Answer::None, "t", Topic::Analytics},
    {"UMEvent", Answer::None, "tt", Topic::Analytics},
    {"UMEvent", Answer::None, "tm", Topic::Analytics},
    {"UMStartLevel", Answer::None, "t", Topic::Analytics},
    {"UMFinishLevel", Answer::None, "t", Topic::Analytics},
    {"UMFailLevel", Answer::None, "t", Topic::Analytics},
    {"LevelUp", Answer::None, "it", Topic::Analytics},
    {"FirebaseLogEvent", Answer::None, "tt", Topic::Analytics},
    {"EarnVirtualCurrency", Answer::None, "ti", Topic::Analytics},
    {"SpendVirtualCurrency", Answer::None, "tti", Topic::Analytics},
    {"UMPay", Answer::None, "ddi", Topic::Analytics},
    {"UMPay", Answer::None, "dtidi", Topic::Analytics},
    {"UMUse", Answer::None, "tid", Topic::Analytics},
    {"UMBuyItem", Answer::None, "tid", Topic::Analytics},
    {"UMBonus", Answer::None, "tidi", Topic::Analytics},
    {"UMBonus", Answer::None, "di", Topic::Analytics},
};

// Null passes only for 't', 'a' and 'm'. Numbers are not converted: an int is refused where 'l' or
// 'd' stands. An unknown letter fits nothing, so a row with a typing error can never match.
bool Fits(char letter, PluginValueKind kind) {
  switch (letter) {
    case 't':
      return kind == PluginValueKind::Text || kind == PluginValueKind::Null;
    case 'a':
      return kind == PluginValueKind::TextArray || kind == PluginValueKind::Null;
    case 'm':
      return kind == PluginValueKind::Map || kind == PluginValueKind::Null;
    case 'i':
      return kind == PluginValueKind::Int;
    case 'l':
      return kind == PluginValueKind::Long;
    case 'd':
      return kind == PluginValueKind::Double;
    case 'b':
      return kind == PluginValueKind::Bool;
    case 'c':
      return kind == PluginValueKind::Callback;
    default:
      return false;
  }
}

// Uses the same words as KindName, so that both halves of Lookup's error message can be compared
// directly.
std::string_view LetterName(char letter) {
  switch (letter) {
    case 't':
      return "text";
    case 'a':
      return "text array";
    case 'm':
      return "map";
    case 'i':
      return "int";
    case 'l':
      return "long";
    case 'd':
      return "double";
    case 'b':
      return "bool";
    case 'c':
      return "callback";
    default:
      return "?";
  }
}

std::string_view AnswerName(Answer answer) {
  switch (answer) {
    case Answer::None:
      return "nothing";
    case Answer::Bool:
      return "a bool";
    case Answer::Text:
      return "a text";
  }
  return "?";
}

bool Matches(const Shape& shape, const std::vector<PluginValue>& args) {
  // Compared first, so that one index is valid for both lists in the loop below.
  if (shape.args.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!Fits(shape.args[i], KindOf(args[i]))) return false;
  return true;
}

// The shape `method` is called with, or null after logging why the real plug-in would refuse.
const Shape* Lookup(Log& log, std::string_view method, Answer answer,
                    const std::vector<PluginValue>& args) {
  // Remembers a row of the right name even if it does not match, which separates an unknown method
  // from a wrong answer kind or wrong arguments.
  const Shape* known = nullptr;
  for (const Shape& shape : kShapes) {
    if (shape.method != method) continue;
    known = &shape;
    if (shape.answer == answer && Matches(shape, args)) return &shape;
  }
  if (!known) {
    log.Print(LogLevel::Error, "Simulated plug-in: there is no method ", method);
  } else if (known->answer != answer) {
    log.Print(LogLevel::Error, "Simulated plug-in: ", method, " answers ",
              AnswerName(known->answer), ", but was called for ", AnswerName(answer));
  } else {
    // Lists the accepted forms. UMPay called with one text logs "takes (double, double, int) or
    // (double, text, int, double, int), but was called with (text)"; the values themselves are not
    // logged.
    std::string takes;
    for (const Shape& shape : kShapes) {
      if (shape.method != method) continue;
      takes += takes.empty() ? "(" : " or (";
      for (std::size_t i = 0; i < shape.args.size(); ++i) {
        if (i > 0) takes += ", ";
        takes += LetterName(shape.args[i]);
      }
      takes += ")";
    }
    log.Print(LogLevel::Error, "Simulated plug-in: ", method, " takes ", takes,
              ", but was called with ", DescribeArgs(args));
  }
  return nullptr;
}

// A text argument; null reads as empty.
std::string TextAt(const std::vector<PluginValue>& args, std::size_t i) {
  const std::string* text = i < args.size() ? AsText(args[i]) : nullptr;
  return text ? *text : std::string{};
}

// Nulls are left out, so positions in the result can differ from those in the argument. A null
// argument gives an empty list.
std::vector<std::string> TextsAt(const std::vector<PluginValue>& args, std::size_t i) {
  std::vector<std::string> out;
  if (const PluginTextArray* texts = i < args.size() ? AsTextArray(args[i]) : nullptr)
    for (const auto& t : *texts)
      if (t) out.push_back(*t);
  return out;
}

// A price from the settings wins. Otherwise the part after the last dot is read as cents:
// "shop.pack499" has no price, "shop.pack.499" costs US$4.99 and "gems.5" US$0.05. An id without a
// dot is read as a whole.
std::optional<std::string> PriceOf(const std::string& productId,
                                   const std::map<std::string, std::string>& prices) {
  if (auto it = prices.find(productId); it != prices.end()) return it->second;
  const auto dot = productId.rfind('.');
  const std::string_view tail =
      std::string_view(productId).substr(dot == std::string::npos ? 0 : dot + 1);
  // At most nine digits, so that the largest value, 999999999, fits even a 32-bit long and
  // std::stol cannot throw.
  if (tail.empty() || tail.size() > 9 ||
      !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long cents = std::stol(std::string(tail));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "US$%ld.%02ld", cents / 100, cents % 100);
  return std::string(buffer);
}

// The community group's join key: 32 letters, digits, "-" or "_".
bool LooksLikeGroupKey(const std::string& key) {
  // Plain ranges, unlike std::isalnum, depend on neither the locale nor the sign of char.
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

// Both the constructor and Configure pass their settings through here, so Later can convert the
// delays without checking them again.
SimulatedPluginSettings Sane(SimulatedPluginSettings settings, Log& log) {
  // A day is far longer than any ad; it also keeps the due time inside the clock's range.
  constexpr double kLongest = 86400;
  for (double* seconds : {&settings.adShowSeconds, &settings.purchaseSeconds}) {
    // NaN would slip through both comparisons, so std::isfinite has to catch it. A delay of -1 or
    // 90000 becomes 0, while 86400 is kept.
    if (!std::isfinite(*seconds) || *seconds < 0 || *seconds > kLongest) {
      log.Print(LogLevel::Warn, "Simulated plug-in: a delay of ", *seconds,
                " s is not usable; answering at once");
      *seconds = 0;
    }
  }
  return settings;
}

}  // namespace

SimulatedPluginHost::SimulatedPluginHost(Log& log, const DeviceClock& clock,
                                         std::optional<std::filesystem::path> dataDir,
                                         SimulatedPluginSettings settings)
    : PluginHost(log), clock_(clock), settings_(Sane(std::move(settings), log)), thread_(log) {
  // Without a data directory eventsPath_ stays empty, and WriteEvent then returns at once.
  if (!dataDir) return;
  std::error_code ec;
  // The error code keeps this from throwing; a directory that could not be made shows up when the
  // file fails to open.
  std::filesystem::create_directories(*dataDir, ec);
  eventsPath_ = *dataDir / kEventsFileName;
  // Opened for appending, so the events of earlier runs stay in the file.
  events_.open(*eventsPath_, std::ios::app);
  if (!events_) {
    log.Print(LogLevel::Error, "Simulated plug-in: cannot write ", eventsPath_->string(),
              "; its events are not kept");
  }
}

SimulatedPluginHost::~SimulatedPluginHost() = default;

// Makes Later count frames from now on; tasks already posted keep the timing they were given. A
// rate that is refused changes nothing.
void SimulatedPluginHost::CountDelaysInFrames(double framesPerSecond) {
  if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0) {
    log().Print(LogLevel::Error, "Simulated plug-in: ", framesPerSecond,
                " frames a second is not a frame rate; delays stay in real time");
    return;
  }
  framesPerSecond_.store(framesPerSecond);
}

// In frame mode the delay is rounded to the nearest frame: 2.5 s at 60 frames a second is 150
// frames, and 0.5 s at 25 is 12.5, so 13. A delay of 0 still waits for the next AdvanceFrame,
// whereas in real time it is due at once.
void SimulatedPluginHost::Later(std::function<void()> task, double seconds) {
  if (const double fps = framesPerSecond_.load(); fps > 0) {
    thread_.PostAfterFrames(std::move(task),
                            static_cast<std::uint64_t>(std::llround(seconds * fps)));
    return;
  }
  thread_.Post(std::move(task), std::chrono::duration_cast<PluginThread::Clock::duration>(
                                    std::chrono::duration<double>(seconds)));
}

int SimulatedPluginHost::VersionCode() const {
  std::lock_guard lock(mutex_);
  return settings_.versionCode;
}

// Replaces the settings as a whole, including the paying and rated flags that earlier calls may
// have set. state_ is left alone, so ads already loaded stay loaded.
void SimulatedPluginHost::Configure(SimulatedPluginSettings settings) {
  settings = Sane(std::move(settings), log());
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

SimulatedPluginSettings SimulatedPluginHost::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

SimulatedPluginState SimulatedPluginHost::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// The reference points into state_, so mutex_ must be held for as long as it is used. An exit ad
// has no flag of its own and would get the full-house one, which is why callers test for Ad::Exit
// first.
bool& SimulatedPluginHost::Ready(Ad ad) {
  switch (ad) {
    case Ad::Rewarded:
      return state_.rewardedReady;
    case Ad::Interstitial:
      return state_.interstitialReady;
    case Ad::FullHouse:
    case Ad::Exit:
      break;
  }
  return state_.fullHouseReady;
}

// The caller holds mutex_. With adsLoad off the flags keep their values and are not cleared.
void SimulatedPluginHost::LoadAds() {
  if (!settings_.adsLoad) return;
  state_.rewardedReady = state_.interstitialReady = state_.fullHouseReady = true;
}

void SimulatedPluginHost::OnCall(std::string_view method, const std::vector<PluginValue>& args) {
  // Once this has matched, the count and kinds of the arguments are settled, so the branches below
  // can index args without checking again.
  const Shape* shape = Lookup(log(), method, Answer::None, args);
  if (!shape) return;
  // The method name only: some arguments (the group key) must not reach the log.
  log().Print(LogLevel::Debug, "Simulated plug-in: ", method);
  switch (shape->topic) {
    case Topic::Start:
      InitGame(args);
      return;
    case Topic::Analytics:
      WriteEvent(method, args);
      return;
    // BuyItem is the one Store row without an answer; a second one would need a test of the method
    // name here.
    case Topic::Store:
      BuyItem(TextAt(args, 0));
      return;
    case Topic::Pages:
      if (method == "RateUs") {
        std::lock_guard lock(mutex_);
        // Asking for the rating page counts as having rated, so IsRateUs answers true afterwards.
        settings_.rated = true;
      }
      return;  // MoreGame opens a page; nothing to simulate
    // The Push calls without an answer are the two subscription calls, so whatever is not
    // FCMSubscribing removes the topic.
    case Topic::Push: {
      {
        std::lock_guard lock(mutex_);
        if (method == "FCMSubscribing") {
          state_.topics.insert(TextAt(args, 0));
        } else {
          state_.topics.erase(TextAt(args, 0));
        }
      }
      WriteEvent(method, args);
      return;
    }
    case Topic::Reminders: {
      // Carried out of the locked block for WriteEvent, because the notification itself is moved
      // into the map. It stays empty for CancelNotifications, whose event line then has no
      // "fireAt".
      std::optional<std::chrono::system_clock::time_point> fireAt;
      {
        std::lock_guard lock(mutex_);
        if (method == "CancelNotifications") {
          state_.notifications.clear();
        } else {
          SimulatedNotification n;
          // The indexes follow the row "itbbti". 'i' and 'b' do not accept null, so AsInt and
          // AsBool have a value to dereference here.
          n.delaySeconds = *AsInt(args[0]);
          n.title = TextAt(args, 1);
          n.sound = *AsBool(args[2]);
          n.vibration = *AsBool(args[3]);
          n.message = TextAt(args, 4);
          n.id = *AsInt(args[5]);
          n.fireAt = clock_.Now() + std::chrono::seconds(n.delaySeconds);
          fireAt = n.fireAt;
          state_.notifications[n.id] = std::move(n);  // a new one replaces the old of its id
        }
      }
      WriteEvent(method, args, fireAt);
      return;
    }
    case Topic::Ads:
      break;
  }
  if (method == "ShowRewardedVideo") {
    ShowAd(Ad::Rewarded, TextAt(args, 0));
  } else if (method == "ShowInterstitial") {
    ShowAd(Ad::Interstitial, TextAt(args, 0));
  } else if (method == "ShowFullHouseAd") {
    ShowAd(Ad::FullHouse, TextAt(args, 0));
  } else if (method == "ShowExitAd") {
    ShowAd(Ad::Exit, {});
  } else if (method == "LoadAllAds") {
    std::lock_guard lock(mutex_);
    LoadAds();
  } else if (method == "ShowBannerAd") {
    std::lock_guard lock(mutex_);
    state_.banner = TextAt(args, 0);
  } else if (method == "HideBannerAd") {
    std::lock_guard lock(mutex_);
    // Removes whichever banner is up; the text passed in is not compared with it.
    state_.banner.reset();
  }
}

bool SimulatedPluginHost::OnCallBool(std::string_view method,
                                     const std::vector<PluginValue>& args) {
  if (!Lookup(log(), method, Answer::Bool, args)) return false;
  log().Print(LogLevel::Debug, "Simulated plug-in: ", method);
  // JoinGroup locks mutex_ itself, so it has to be called before the lock below is taken.
  if (method == "JoinQQGroup") return JoinGroup(TextAt(args, 0));
  std::lock_guard lock(mutex_);
  if (method == "IsRewardedVideoLoaded") return state_.rewardedReady;
  if (method == "IsInterstitialLoaded") return state_.interstitialReady;
  if (method == "IsFullHouseAdLoaded") return state_.fullHouseReady;
  if (method == "IsPayUser") return settings_.payUser;
  if (method == "IsRateUs") return settings_.rated;
  return false;
}

std::optional<std::string> SimulatedPluginHost::OnCallString(std::string_view method,
                                                             const std::vector<PluginValue>& args) {
  if (!Lookup(log(), method, Answer::Text, args)) return std::nullopt;
  log().Print(LogLevel::Debug, "Simulated plug-in: ", method);
  // No method name is tested, because FCMRegistrationToken is the only row that answers a text. A
  // second one would need a branch here.
  std::lock_guard lock(mutex_);
  if (settings_.pushToken.empty()) return std::nullopt;
  return settings_.pushToken;
}

// The first two arguments are lists of product ids, joined with the first list in front. The
// prices are built in the same order, with null for a product without one, so both lists in
// onSkuDetailsResponse match by index. BuyItem later accepts just the ids stored here.
void SimulatedPluginHost::InitGame(const std::vector<PluginValue>& args) {
  std::vector<std::string> products = TextsAt(args, 0);
  for (std::string& id : TextsAt(args, 1)) products.push_back(std::move(id));
  PluginTextArray prices;
  {
    std::lock_guard lock(mutex_);
    state_.initialised = true;
    state_.products = products;
    LoadAds();
    for (const std::string& id : products) prices.push_back(PriceOf(id, settings_.prices));
  }
  // Reported from the plug-in's thread, without the main thread, which waits for it.
  thread_.Post([this] { DeliverCall("onInitOver", {}); });
  // With no products there are no prices to report, so onInitOver is the only answer.
  if (products.empty()) return;
  // Posted after onInitOver and through Later, so in frame mode the prices wait for the next frame
  // while onInitOver does not.
  Later(
      [this, ids = MakeTextArray(products), prices = std::move(prices)] {
        DeliverCall("onSkuDetailsResponse", {ids, prices});
      },
      0);
}

// Shows one ad at a time: state_.showing is set here and cleared by CloseAd once the delay is
// over. A request made in between is dropped without a callback.
void SimulatedPluginHost::ShowAd(Ad ad, const std::string& placement) {
  const std::string_view name = ad == Ad::Rewarded       ? "RewardedVideo"
                                : ad == Ad::Interstitial ? "Interstitial"
                                : ad == Ad::FullHouse    ? "FullHouseAd"
                                                         : "ExitAd";
  bool earned = false;
  std::string adapter;
  double showing = 0;
  {
    std::lock_guard lock(mutex_);
    if (!state_.showing.empty()) {
      log().Print(LogLevel::Warn, "Simulated plug-in: ", name, " asked for while ", state_.showing,
                  " is on screen; ignored");
      return;
    }
    // An exit ad needs no loading, so it skips this test and leaves the ready flags alone.
    if (ad != Ad::Exit && !Ready(ad)) {
      // Closed at once, unwatched, so that no caller waits for an ad that never comes.
      log().Print(LogLevel::Warn, "Simulated plug-in: ", name, " at ", placement, " is not loaded");
      // Nothing was put on screen, so `shown` is false and CloseAd leaves state_.showing and the
      // ready flags as they are.
      Later([this, ad] { CloseAd(ad, false, false, {}); }, 0);
      return;
    }
    // Showing an ad uses it up; the flag stays false until ads are loaded again, by CloseAd or
    // LoadAds.
    if (ad != Ad::Exit) Ready(ad) = false;
    state_.showing = name;
    // Copied at the start, so a Configure while the ad is showing does not alter its result.
    earned = settings_.rewardEarned;
    adapter = settings_.adapterName;
    showing = settings_.adShowSeconds;
  }
  Later([this, ad, earned, adapter] { CloseAd(ad, true, earned, adapter); }, showing);
}

// Runs on the plug-in thread. The state is updated and the lock released before the callback, so
// the game can ask for the next ad from inside it.
void SimulatedPluginHost::CloseAd(Ad ad, bool shown, bool earned, const std::string& adapter) {
  if (shown) {  // take it off the screen and load the next
    std::lock_guard lock(mutex_);
    state_.showing.clear();
    if (ad != Ad::Exit && settings_.adsLoad) Ready(ad) = true;
  }
  switch (ad) {
    case Ad::Rewarded:
      DeliverCall("onRewardedAdClosed", {earned, adapter});
      return;
    // Both kinds report through the same callback, and its arguments do not say which of them
    // closed.
    case Ad::Interstitial:
    case Ad::FullHouse:
      DeliverCall("onInterstitialAdClosed", {adapter});
      return;
    case Ad::Exit:
      DeliverCall("OnExitAdClosed", {});
      return;
  }
}

// The outcome is settled when the purchase is asked for, not when the delay ends. An unknown
// product or a purchase set to fail is still answered, with false and the sku, so the game is not
// left waiting.
void SimulatedPluginHost::BuyItem(const std::string& sku) {
  bool paid = false;
  double waiting = 0;
  {
    std::lock_guard lock(mutex_);
    const bool known =
        std::find(state_.products.begin(), state_.products.end(), sku) != state_.products.end();
    if (!known) {
      log().Print(LogLevel::Warn, "Simulated plug-in: \"", sku,
                  "\" is not a product the game registered at start-up; the purchase fails");
    }
    paid = known && settings_.purchasesSucceed;
    waiting = settings_.purchaseSeconds;
  }
  Later(
      [this, paid, sku] {
        if (paid) {
          std::lock_guard lock(mutex_);
          // Set before the callback goes out, so IsPayUser already answers true when the game
          // handles the response.
          settings_.payUser = true;
        }
        DeliverCall("onBuyItemResponse", {paid, sku});
      },
      waiting);
}

// A malformed key fails whatever the settings say; a well-formed one gets the configured result.
// The warning leaves the key out.
bool SimulatedPluginHost::JoinGroup(const std::string& key) const {
  if (!LooksLikeGroupKey(key)) {
    log().Warn(
        "Simulated plug-in: JoinQQGroup was given a key that is not 32 letters, digits, "
        "'-' or '_'");
    return false;
  }
  std::lock_guard lock(mutex_);
  return settings_.joinGroupSucceeds;
}

// Appends one JSON object per line with the time, method and arguments, plus "fireAt" for a new
// reminder.
void SimulatedPluginHost::WriteEvent(
    std::string_view method, const std::vector<PluginValue>& args,
    const std::optional<std::chrono::system_clock::time_point>& fireAt) {
  if (!eventsPath_) return;
  const auto now = clock_.Now();
  nlohmann::json line = {{"time", FormatLocalIso(now)},
                         {"method", std::string(method)},
                         {"args", PluginArgsToJson(args)}};
  if (fireAt) line["fireAt"] = FormatLocalIso(*fireAt);
  // Texts from the game are not trusted to be UTF-8; replace what is not, rather than throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The line is built before locking, so the lock covers just the write and keeps lines from
  // different threads from mixing.
  std::lock_guard lock(eventsMutex_);
  // A stream that has failed stays failed, so later events end here and the error is not logged
  // again for each of them.
  if (!events_) return;
  events_ << text << '\n';
  // Flushing hands the line on at once, so a write error shows up with the event that met it and
  // not some lines later.
  events_.flush();
  if (!events_) {
    log().Print(LogLevel::Error, "Simulated plug-in: writing ", eventsPath_->string(),
                " failed; its events are no longer kept");
  }
}

}  // namespace engine
