/*
 * Draws text into a new ARGB surface that the caller owns. Render sends text without tags straight
 * to RenderPiece, which wraps it and adds the outline; tagged text goes through ParseRichText,
 * which cuts it into runs of one style, and RenderRich, which draws each run with RenderPiece and
 * sets the pieces side by side. Fonts come from fonts_ by name, size, style and outline. A null
 * surface means there is nothing to draw, and callers within the class pass over it.
 */
#include "engine/render/text_rasterizer.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/field_codec.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/pixel_ops.hpp"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  return SDL_Color{pixel_ops::ToByte(c.r), pixel_ops::ToByte(c.g), pixel_ops::ToByte(c.b),
                   pixel_ops::ToByte(c.a)};
}

// Names match exactly and in lower case. "green" is the half-bright one; full green is "lime".
std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
  };
  for (const auto& n : kNames)
    if (n.name == name) return n.color;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA", as rich text writes colours.
std::optional<Color> HexColor(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // i steps over digit pairs that start at i + 1, so seven characters fill c[0] to c[2] and leave
  // alpha at 1, while nine fill c[3] too. "#FF8000" gives 1, 128 / 255 = 0.502 and 0. A pair such
  // as "4G" stops strtol after one digit and refuses the whole colour.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    const std::string byte(s.substr(i + 1, 2));
    char* end = nullptr;
    const long v = std::strtol(byte.c_str(), &end, 16);
    if (end != byte.c_str() + 2) return std::nullopt;
    c[i / 2] = static_cast<float>(v) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

SurfacePtr Blank(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                              SDL_PIXELFORMAT_ARGB8888));
  // Cleared to fully transparent, because Compose blends over what is already there.
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// Blends `src` over `dst` at (x, y), keeping the coverage of both.
void Compose(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  // Set on the source for each blit: without blending, its transparent pixels would overwrite what
  // dst already shows, such as the outline under the fill.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &at);
}

}  // namespace

std::vector<TextRasterizer::Run> TextRasterizer::ParseRichText(std::string_view text,
                                                               const Style& base) {
  std::vector<Run> runs;
  // Colours and sizes are stacks whose bottom entry is the base style and is never popped, so
  // back() is valid even after stray closing tags. Bold and italic are counters, so nested <b>
  // tags need as many closings; a bold base stays bold whatever the tags say.
  std::vector<Color> colors{base.color};
  std::vector<int> sizes{base.pixelSize};
  int bold = 0, italic = 0;
  const bool baseBold =
      base.fontStyle == FontStyle::Bold || base.fontStyle == FontStyle::BoldAndItalic;
  const bool baseItalic =
      base.fontStyle == FontStyle::Italic || base.fontStyle == FontStyle::BoldAndItalic;
  std::string current;
  bool pendingNewLine = false;
  auto style = [&] {
    const bool b = baseBold || bold > 0;
    const bool i = baseItalic || italic > 0;
    return b && i ? FontStyle::BoldAndItalic
           : b    ? FontStyle::Bold
           : i    ? FontStyle::Italic
                  : FontStyle::Normal;
  };
  // Ends the current run with the style in force, so it has to be called before a tag changes that
  // style. An empty run is kept only when it carries a line break: "a\n\nb" gives "a", an empty
  // run and "b", the last two starting new lines, which preserves the blank line.
  auto flush = [&] {
    if (current.empty() && !pendingNewLine) return;
    runs.push_back(Run{current, colors.back(), sizes.back(), style(), pendingNewLine});
    current.clear();
    pendingNewLine = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\n') {
      flush();
      pendingNewLine = true;
      ++i;
      continue;
    }
    if (ch == '<' && base.richText) {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        std::optional<Color> newColor;
        std::optional<int> newSize;
        if (tag == "b") {
          flush(), ++bold;
        } else if (tag == "/b") {
          flush(), bold = std::max(0, bold - 1);
        } else if (tag == "i") {
          flush(), ++italic;
        } else if (tag == "/i") {
          flush(), italic = std::max(0, italic - 1);
        } else if (tag == "/color") {
          flush();
          if (colors.size() > 1) colors.pop_back();
        } else if (tag == "/size") {
          flush();
          if (sizes.size() > 1) sizes.pop_back();
        } else if (tag.starts_with("color=")) {
          const std::string_view value = tag.substr(6);
          newColor = value.starts_with('#') ? HexColor(value) : NamedColor(value);
          known = newColor.has_value();
        } else if (tag.starts_with("size=")) {
          const std::string value(tag.substr(5));
          char* end = nullptr;
          const long v = std::strtol(value.c_str(), &end, 10);
          // The number must fill the whole value and lie in 1 to 999; "size=20px" is not known and
          // stays visible as text.
          known = !value.empty() && end == value.c_str() + value.size() && v > 0 && v < 1000;
          if (known) newSize = static_cast<int>(v);
        } else {
          known = false;
        }
        // Anything not known falls through to the plain character below: the '<' is added as text
        // and the rest of the tag follows it one character at a time.
        if (known) {
          if (newColor) flush(), colors.push_back(*newColor);
          if (newSize) flush(), sizes.push_back(*newSize);
          i = close + 1;
          continue;
        }
      }
    }
    current.push_back(ch);
    ++i;
  }
  flush();
  return runs;
}

SurfacePtr TextRasterizer::RenderPiece(const std::string& text, int pixelSize, FontStyle fontStyle,
                                       Color color, const Style& style, int wrapWidth) {
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts_.Get(style.font, pixelSize, fontStyle, 0);
  if (!font) return nullptr;
  const int ttfAlign = style.align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                       : style.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT;
  // The alignment is a setting of the font object and not of the call, so it is made before each
  // rendering. A negative wrap is raised to 0, since as an unsigned number it would become a huge
  // width.
  auto render = [&](TTF_Font* f, Color c, int wrap) -> SurfacePtr {
    TTF_SetFontWrappedAlign(f, ttfAlign);
    // A wrap length of 0 breaks lines at newlines only.
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ToSdl(c),
                                                     static_cast<Uint32>(std::max(0, wrap))));
  };
  SurfacePtr fill = render(font, color, wrapWidth);
  // From here on, each failure in making the outline falls back to the plain fill, so the text
  // still shows.
  if (!fill || style.outline <= 0) return fill;
  TTF_Font* outlined = fonts_.Get(style.font, pixelSize, fontStyle, style.outline);
  if (!outlined) return fill;
  // The outlined text gets room for the outline at both ends of a line: a wrap of 200 with an
  // outline of 2 becomes 204. No wrapping stays 0.
  SurfacePtr edge =
      render(outlined, style.outlineColor, wrapWidth > 0 ? wrapWidth + 2 * style.outline : 0);
  if (!edge) return fill;
  SurfacePtr out = Blank(std::max(edge->w, fill->w + 2 * style.outline),
                         std::max(edge->h, fill->h + 2 * style.outline));
  if (!out) return fill;
  // The edge goes down first and the fill over it, shifted by the outline's width right and down
  // so that it sits in the middle of its edge.
  Compose(edge.get(), out.get(), 0, 0);
  Compose(fill.get(), out.get(), style.outline, style.outline);
  return out;
}

SurfacePtr TextRasterizer::RenderRich(const std::vector<Run>& runs, const Style& style) {
  struct Line {
    std::vector<SurfacePtr> pieces;
    int width = 0;
    int height = 0;
  };
  // One line exists from the start, since the first run usually has newLine unset and still needs
  // a line to join.
  std::vector<Line> lines(1);
  for (const Run& run : runs) {
    if (run.newLine) lines.emplace_back();
    Line& line = lines.back();
    TTF_Font* font = fonts_.Get(style.font, run.pixelSize, run.fontStyle, 0);
    if (font) line.height = std::max(line.height, TTF_FontLineSkip(font) + 2 * style.outline);
    SurfacePtr piece = RenderPiece(run.text, run.pixelSize, run.fontStyle, run.color, style, 0);
    if (!piece) continue;
    line.width += piece->w;
    line.height = std::max(line.height, piece->h);
    line.pieces.push_back(std::move(piece));
  }
  int width = 0, height = 0;
  for (const Line& l : lines) {
    width = std::max(width, l.width);
    height += l.height;
  }
  // Width 0 means that no run gave a piece, as with tags or line breaks alone, even if the lines
  // have a height.
  if (width == 0 || height == 0) return nullptr;
  SurfacePtr out = Blank(width, height);
  if (!out) return nullptr;
  int y = 0;
  for (const Line& l : lines) {
    // The shorter line is moved within the widest one: 200 in 300 starts at 50 when centred and at
    // 100 when set right.
    int x = style.align == Align::Center  ? (width - l.width) / 2
            : style.align == Align::Right ? width - l.width
                                          : 0;
    for (const SurfacePtr& p : l.pieces) {
      Compose(p.get(), out.get(), x, y + (l.height - p->h));  // pieces stand on the line's bottom
      x += p->w;
    }
    y += l.height;
  }
  return out;
}

SurfacePtr TextRasterizer::Render(std::string_view text, const Style& style) {
  if (text.empty()) return nullptr;
  // A single '<' is enough, known tag or not, to take the run layout, which passes a wrap width of
  // 0 to RenderPiece.
  const bool tagged = style.richText && text.find('<') != std::string_view::npos;
  if (!tagged)
    return RenderPiece(std::string(text), style.pixelSize, style.fontStyle, style.color, style,
                       style.wrapWidth);
  return RenderRich(ParseRichText(text, style), style);
}

}  // namespace engine
