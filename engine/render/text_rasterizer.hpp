#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/font_style.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine {

class FontLibrary;

// Turns a text into pixels with SDL_ttf: wrapped to a width, lines aligned, an outline
// round the glyphs, and the rich-text tags <b>, <i>, <size=N> and <color=#RRGGBB[AA]> or
// <color=name> (a tagged text is laid out line by line and not wrapped). The colours are in
// the pixels, so the result is blitted as it is.
class TextRasterizer {
 public:
  enum class Align { Left, Center, Right };

  struct Style {
    std::string font;  // empty: the default font
    int pixelSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    int outline = 0;  // pixels; 0 for none
    Color outlineColor = Color::Black();
    int wrapWidth = 0;  // pixels; 0 for no wrapping
    Align align = Align::Left;
    bool richText = true;
    bool operator==(const Style&) const = default;
  };

  explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  // Null for an empty text or when no font can be opened.
  SurfacePtr Render(std::string_view text, const Style& style);

  // A text split into runs by its tags; unknown tags stay text. Exposed for tests.
  struct Run {
    std::string text;
    Color color;
    int pixelSize;
    FontStyle fontStyle;
    bool newLine = false;  // this run starts a new line
  };
  static std::vector<Run> ParseRichText(std::string_view text, const Style& base);

 private:
  SurfacePtr RenderPiece(const std::string& text, int pixelSize, FontStyle fontStyle, Color color,
                         const Style& style, int wrapWidth);
  SurfacePtr RenderRich(const std::vector<Run>& runs, const Style& style);

  FontLibrary& fonts_;
};

}  // namespace engine
