/*
 * Opens fonts on demand and keeps them by name, pixel size, style and outline, so a repeated
 * request is a map lookup. Get normalises the request and falls back on the default font; Open
 * finds the file, sets the font up and stores it. The map owns every font, so returned pointers
 * are valid only while the library lives.
 */
#include "engine/render/font_library.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

void FontLibrary::FontCloser::operator()(TTF_Font* f) const {
  TTF_CloseFont(f);
}

FontLibrary::FontLibrary(Log& log) : log_(log), resolver_(FolderResolver(DefaultAssetsFolder())) {
  // SDL_ttf counts its initialisations, so every library may start and stop it.
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) log_.Error(std::string("fonts unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit; left to the member's own destruction they would be
  // closed after it.
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, FontStyle style, int outline) {
  if (!ttfStarted_) return nullptr;
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  outline = std::clamp(outline, 0, 64);
  Key key{std::string(name.empty() ? kDefaultFont : name), pixelSize, static_cast<int>(style),
          outline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // The fallback is stored under the default font's key; its name check ends the recursion when
  // the default itself fails.
  TTF_Font* font = Open(std::get<0>(key), pixelSize, style, outline);
  // A missing font shows in the default one; it is looked for once only (see `missing_`).
  if (!font && std::get<0>(key) != kDefaultFont)
    font = Get(kDefaultFont, pixelSize, style, outline);
  return font;
}

TTF_Font* FontLibrary::Open(const std::string& name, int pixelSize, FontStyle style, int outline) {
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  std::optional<std::filesystem::path> file;
  bool boldFile = false;
  std::string error;
  if (!missing_.contains(name)) {
    if (bold && resolver_) {
      std::string ignored;
      file = resolver_("Fonts/" + name + "-Bold.ttf", &ignored);
      boldFile = file.has_value();
    }
    if (!file && resolver_) file = resolver_("Fonts/" + name + ".ttf", &error);
  }
  if (!file) {
    if (missing_.insert(name).second) log_.Error("font " + name + " not found: " + error);
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file->string().c_str(), pixelSize);
  if (!font) {
    // Failure is recorded by name alone, so one failed open also stops later attempts at other
    // sizes and styles.
    if (missing_.insert(name).second)
      log_.Error("font " + name + " cannot be opened: " + TTF_GetError());
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  // A real bold file is not emboldened a second time.
  if (bold && !boldFile) ttfStyle |= TTF_STYLE_BOLD;
  if (italic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[Key{name, pixelSize, static_cast<int>(style), outline}] = FontPtr(font);
  return font;
}

}  // namespace engine
