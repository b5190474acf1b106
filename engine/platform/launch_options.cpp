/*
 * Turns the command line into a LaunchOptions, or into one message for the user. Parse() walks the
 * arguments once from left to right, taking an option's value from the argument after it, and
 * checks numbers and "W-L" pairs with the two helpers before storing them. It stops at the first
 * error, and combinations are judged once the whole line has been read. Usage() is a separate
 * fixed text, so a new option has to be added in both places.
 */
#include "engine/platform/launch_options.hpp"

#include <charconv>

namespace engine {

namespace {
// Succeeds when the whole text is one number that fits T: empty text, a leading space or '+',
// trailing characters and overflow are refused. `out` may still change on failure, as "12x" stores
// 12 before the leftover "x" is noticed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "W-L" with both parts positive numbers.
bool IsPair(const std::string& text) {
  // The split is at the first dash. "1-5" gives 1 and 5; "-1-5" fails on an empty first part,
  // "1--5" on a negative second one, and "1-2-3" because "2-3" is not a whole number. There is no
  // upper limit here, so whether such a level exists is for the user of the value to check.
  const auto dash = text.find('-');
  if (dash == std::string::npos) return false;
  int a = 0, b = 0;
  return ParseNumber(text.substr(0, dash), a) && ParseNumber(text.substr(dash + 1), b) && a > 0 &&
         b > 0;
}
}  // namespace

// The text ends in a newline, so it can be printed as it is.
std::string LaunchOptions::Usage() {
  return "Usage: bramblix [options]\n"
         "  --windowed            play in a window (the default when a display is present)\n"
         "  --fullscreen          play full screen (F11 or Alt+Enter switches)\n"
         "  --headless            no window and no sound; fixed 1/60 s frames\n"
         "  --frames N            run N frames, then quit (with --headless)\n"
         "  --driver              read automation requests (JSON lines) on stdin\n"
         "  --level W-L           go straight into world W, level L\n"
         "  --challenge D-S       go straight into the daily challenge of weekday D, stage S\n"
         "  --data-dir DIR        where saves live (default $XDG_DATA_HOME/bramblix)\n"
         "  --assets DIR          the resource root (default: assets/ beside the game)\n"
         "  --mod DIR             a folder laid out like assets/ in front of it (repeatable)\n"
         "  --clock ISO           a fake local clock, e.g. 2026-12-22T22:00:00\n"
         "  --seed N              seed of the random generator\n"
         "  --sdk NAME            the publisher plug-in: none, simulated, or jvm (its Java\n"
         "                        stand-in in a Java VM, reached through JNI as on Android)\n"
         "  --debug               the game's debug mode\n"
         "  --log-level LEVEL     trace, debug, info, warn, error or off\n"
         "  --record FILE         record this run's inputs\n"
         "  --replay FILE         replay recorded inputs\n"
         "  --bench-log FILE      in a window, log when each frame is shown (tools/bench-window)\n"
         "  --help, --version\n";
}

// `out` is not reset first: fields without an option keep what the caller put there, and after an
// error the options read so far remain stored. A repeated option overwrites its earlier value,
// except --mod, which collects folders in the order given.
std::optional<std::string> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                LaunchOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it, so the loop does not read it as an option.
    // Text starting with "--" is not accepted as a value, so "--record --debug" reports a missing
    // file. A single dash passes, which lets "--frames -5" reach the range check.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      out.headless = true;
    else if (a == "--windowed")
      out.windowed = true;
    else if (a == "--fullscreen")
      out.fullscreen = true;
    else if (a == "--driver")
      out.driver = true;
    else if (a == "--debug")
      out.debug = true;
    else if (a == "--help" || a == "-h")
      out.help = true;
    else if (a == "--version")
      out.version = true;
    else if (a == "--frames") {
      long long n = 0;
      // The order matters: value() has to fill `v` before ParseNumber reads it. Zero frames is
      // accepted.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return "--frames needs a count of frames";
      out.frames = n;
    } else if (a == "--level") {
      if (!value(v) || !IsPair(v)) return "--level needs world-level, e.g. --level 1-5";
      out.level = v;
    } else if (a == "--challenge") {
      if (!value(v) || !IsPair(v)) return "--challenge needs weekday-stage, e.g. --challenge 3-2";
      out.challenge = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return "--data-dir needs a folder";
      out.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return "--assets needs a folder";
      out.assetsDir = v;
    } else if (a == "--mod") {
      if (!value(v)) return "--mod needs a folder";
      out.mods.push_back(v);
    } else if (a == "--clock") {
      // The text is stored unread; its date format is not checked at this point.
      if (!value(v)) return "--clock needs a local date and time, e.g. 2026-12-22T22:00:00";
      out.clock = v;
    } else if (a == "--seed") {
      // This parses straight into the result. The seed is unsigned 32-bit, so "-1" and 4294967296
      // are both refused.
      if (!value(v) || !ParseNumber(v, out.seed)) return "--seed needs a whole number";
    } else if (a == "--sdk") {
      if (!value(v) || (v != "none" && v != "simulated" && v != "jvm"))
        return "--sdk is none, simulated or jvm";
      out.sdk = v;
    } else if (a == "--log-level") {
      // A missing value and an unknown name both end up as nullopt and share one message.
      auto level = value(v) ? ParseLogLevel(v) : std::nullopt;
      if (!level) return "--log-level is trace, debug, info, warn, error or off";
      out.logLevel = *level;
    } else if (a == "--record") {
      if (!value(v)) return "--record needs a file";
      out.recordFile = v;
    } else if (a == "--replay") {
      if (!value(v)) return "--replay needs a file";
      out.replayFile = v;
    } else if (a == "--bench-log") {
      if (!value(v)) return "--bench-log needs a file";
      out.benchLog = v;
    } else {
      return "unknown option " + a;
    }
  }
  // Checked after the loop, so the order of the two options does not matter. Note that --help does
  // not end parsing early: a wrong option beside it is still an error.
  if (out.windowed && out.headless) return "--windowed and --headless exclude each other";
  if (out.level && out.challenge) return "--level and --challenge exclude each other";
  return std::nullopt;
}

}  // namespace engine
