#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Off = 5 };

std::optional<LogLevel> ParseLogLevel(std::string_view text);
std::string_view LogLevelName(LogLevel level);

// The engine's log. Lines go to stderr (never stdout: the automation driver owns stdout) and
// into a ring of the last lines, which the driver's "log" request reads back. Thread-safe, so
// the plug-in's thread may log too.
class Log {
 public:
  explicit Log(LogLevel level = LogLevel::Info, bool toStderr = true);

  void SetLevel(LogLevel level) { level_.store(level, std::memory_order_relaxed); }
  LogLevel Level() const { return level_.load(std::memory_order_relaxed); }
  bool Enabled(LogLevel level) const {
    const LogLevel current = Level();
    return level >= current && current != LogLevel::Off;
  }

  void Write(LogLevel level, std::string_view text);
  void Trace(std::string_view text) { Write(LogLevel::Trace, text); }
  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warn(std::string_view text) { Write(LogLevel::Warn, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Streams the parts into one line: log.Print(LogLevel::Info, "Load Level Path: ", path).
  template <class... Parts>
  void Print(LogLevel level, const Parts&... parts) {
    if (!Enabled(level)) return;
    std::ostringstream out;
    (out << ... << parts);
    Write(level, out.str());
  }

  // The last `count` lines kept (oldest first), each "LEVEL text".
  std::vector<std::string> LastLines(std::size_t count) const;
  // The lines written since `mark` (those still kept), oldest first; `mark` moves to now. A
  // reader that starts from a mark of 0 gets every line kept.
  std::vector<std::string> LinesSince(std::uint64_t& mark) const;
  void SetStderr(bool on) { toStderr_ = on; }

 private:
  static constexpr std::size_t kKeptLines = 1000;
  std::atomic<LogLevel> level_;  // read by the plug-in's thread too
  std::atomic<bool> toStderr_;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::uint64_t written_ = 0;  // lines written since the log was made
};

}  // namespace engine
