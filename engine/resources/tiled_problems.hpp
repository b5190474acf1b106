#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What went wrong while loading one map: one line per problem, each prefixed with the map's
// resource path and where in the file it is ("Levels/World1/1_1.tmj: object 7: ...").
class TiledProblems {
 public:
  explicit TiledProblems(std::string file) : file_(std::move(file)) {}

  // A problem at `where` ("map", "object 7", "layer \"Ground\"").
  void Report(std::string_view where, std::string_view reason);
  // A problem already worded (the tileset readers prefix nothing).
  void ReportInFile(std::string_view reason);

  const std::string& file() const { return file_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string file_;
  std::vector<std::string> lines_;
};

// "7" -> "object 7", the way problems name objects.
std::string TiledObjectLabel(long long id);
// `s` between double quotes.
std::string TiledQuoted(std::string_view s);

}  // namespace engine
