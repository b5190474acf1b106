#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/font_style.hpp"
#include "engine/render/resource_resolver.hpp"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own declaration

namespace engine {

class Log;

// The game's fonts, opened once per file, pixel size, style and outline. A font name is the
// file's name under "Fonts/" without ".ttf" ("DejaVuSans"); bold looks for "<name>-Bold.ttf"
// first and makes the glyphs bold itself when there is none; italics are slanted by SDL_ttf.
class FontLibrary {
 public:
  static constexpr std::string_view kDefaultFont = "DejaVuSans";

  explicit FontLibrary(Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  void SetResolver(ResourceResolver resolver) { resolver_ = std::move(resolver); }
  // False when SDL_ttf could not start (every Get is then null).
  bool ok() const { return ttfStarted_; }

  // Null (logged once) when the font cannot be opened; a missing font falls back on the
  // default one.
  TTF_Font* Get(std::string_view name, int pixelSize, FontStyle style, int outline = 0);

 private:
  struct FontCloser {
    void operator()(TTF_Font* f) const;
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
  using Key = std::tuple<std::string, int, int, int>;

  TTF_Font* Open(const std::string& name, int pixelSize, FontStyle style, int outline);

  Log& log_;
  ResourceResolver resolver_;
  bool ttfStarted_ = false;
  std::map<Key, FontPtr> fonts_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
