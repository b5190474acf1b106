/*
 * Collects a map's problems as text lines in the order they are reported, each starting with the
 * map's path, and words the labels and quoted names used in them.
 */
#include "engine/resources/tiled_problems.hpp"

namespace engine {

void TiledProblems::Report(std::string_view where, std::string_view reason) {
  std::string line = file_;
  line += ": ";
  line += where;
  line += ": ";
  line += reason;
  lines_.push_back(std::move(line));
}

void TiledProblems::ReportInFile(std::string_view reason) {
  std::string line = file_;
  line += ": ";
  line += reason;
  lines_.push_back(std::move(line));
}

std::string TiledObjectLabel(long long id) {
  return "object " + std::to_string(id);
}

// Quotes already inside `s` are kept as they are, not escaped.
std::string TiledQuoted(std::string_view s) {
  std::string out;  // built by appending: g++ 12 -O3 misreads "\"" + s + "\"" (-Wrestrict)
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace engine
