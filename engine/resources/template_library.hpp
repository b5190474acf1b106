#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/template.hpp"

namespace engine {

// Every template the game can make, by resource path ("Prefabs/Dialogs/WinDialog") or by the
// class name a level file uses ("Gold").
class TemplateLibrary {
 public:
  void Register(std::string path, Template t);
  const Template* Find(std::string_view path) const;
  bool Has(std::string_view path) const { return Find(path) != nullptr; }
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
