/*
 * Filters log lines by level, prints them to stderr if asked and keeps the latest in memory. A
 * running count of lines written lets a reader ask for just what is new since its last call. One
 * mutex guards the kept lines and the count.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

// Accepts exact lower-case names only, with "warning" and "none" as second spellings.
std::optional<LogLevel> ParseLogLevel(std::string_view text) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
      {"warn", LogLevel::Warn},   {"warning", LogLevel::Warn}, {"error", LogLevel::Error},
      {"off", LogLevel::Off},     {"none", LogLevel::Off}};
  for (const auto& [name, level] : kNames)
    if (name == text) return level;
  return std::nullopt;
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "TRACE";
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Off: return "OFF";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}

Log::Log(LogLevel level, bool toStderr) : level_(level), toStderr_(toStderr) {}

void Log::Write(LogLevel level, std::string_view text) {
  if (!Enabled(level)) return;
  std::string line;
  line.reserve(text.size() + 8);
  line.append(LogLevelName(level)).append(" ").append(text);
  // Printing under the lock keeps stderr in the same order as the kept lines.
  std::lock_guard lock(mutex_);
  if (toStderr_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
  ++written_;
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

std::vector<std::string> Log::LastLines(std::size_t count) const {
  std::lock_guard lock(mutex_);
  // Without this limit the iterator below would start before the first line.
  count = std::min(count, lines_.size());
  return {lines_.end() - static_cast<std::ptrdiff_t>(count), lines_.end()};
}

std::vector<std::string> Log::LinesSince(std::uint64_t& mark) const {
  std::lock_guard lock(mutex_);
  // With mark 10 and 15 lines written, the last 5 are returned; lines already dropped are lost to
  // the reader.
  const auto count =
      static_cast<std::size_t>(std::min<std::uint64_t>(written_ - mark, lines_.size()));
  mark = written_;
  return {lines_.end() - static_cast<std::ptrdiff_t>(count), lines_.end()};
}

}  // namespace engine
