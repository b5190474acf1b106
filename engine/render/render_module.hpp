#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_module.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/label_style.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/resource_resolver.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/text_rasterizer.hpp"

namespace engine {

class Camera;
class Canvas;
class DrawContext;
struct CameraView;
class Engine;
class FollowCamera;
class OffscreenTarget;
class RenderTarget;
class Renderer;
class Texture;

// What a screenshot request answers.
struct ScreenshotResult {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Draws the frame: the world seen by the main camera (sprites and lines, sorted), then the
// interface canvases by sorting order, then the immediate textures and labels of the frame.
// With no target (a headless run) nothing is drawn, but which renderers a camera sees is still
// worked out every frame, so OnBecameVisible / OnBecameInvisible reach the game the same way.
//
// The screen is the game's part of the window (letterboxed) or the offscreen surface; its size
// is kept in the platform's Screen when there is one.
class RenderModule : public EngineModule {
 public:
  // The interface is laid out for this screen and scaled by height.
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  explicit RenderModule(Engine& engine);
  ~RenderModule() override;

  // Where frames go; not owned. Null: nothing is drawn.
  void SetTarget(RenderTarget* target);
  RenderTarget* target() const { return target_; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // Headless runs and tests set the screen; a target sets it from its viewport each frame.
  void SetScreenSize(int width, int height);

  // Art is prepared once at the screen's pixels per world unit for this camera size, so that
  // sprites are blitted unscaled while the camera keeps it.
  float referenceOrthographicSize() const { return referenceOrthographicSize_; }
  void SetReferenceOrthographicSize(float size);
  // Pixels of a prepared sprite per pixel of its atlas.
  float WorldPrepScale(float spritePixelsPerUnit) const;
  // Screen pixels per interface unit (the canvas scale).
  float canvasScale() const { return static_cast<float>(height_) / kReferenceHeight; }

  SpriteLibrary& sprites() { return sprites_; }
  MaterialLibrary& materials() { return materials_; }
  FontLibrary& fonts() { return fonts_; }
  TextRasterizer& textRasterizer() { return text_; }
  // Where sprites and fonts are read from (the game's resource root).
  void SetResourceResolver(const ResourceResolver& resolver);

  // Sorting layers back to front; "Default" is added when missing. An unknown layer name draws
  // as "Default" (logged once).
  void SetSortingLayers(std::vector<std::string> backToFront);
  int SortingLayerOrder(std::string_view name);
  std::uint32_t sortingLayersVersion() const { return layersVersion_; }

  // The frame rate the windowed loop keeps when no vsync holds it (the game's SetFPS).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);

  // Immediate drawing, over everything else, for the current frame only. Rectangles are in
  // screen pixels with the origin at the top left.
  void DrawTexture(const Rect& screenRect, std::shared_ptr<const Texture> texture, Color tint);
  void DrawFullScreenTexture(std::shared_ptr<const Texture> texture, Color tint);
  void DrawLabel(const Rect& screenRect, std::string text, const LabelStyle& style);

  // Draws the current frame (as the last OnRender saw it) into `target` now.
  void RenderTo(RenderTarget& target);
  // Draws the current frame into an offscreen surface of the screen's size and writes it as a
  // PNG, in headless and windowed runs alike.
  ScreenshotResult SaveScreenshot(const std::filesystem::path& file);

  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<FollowCamera*>& followCameras() const { return followCameras_; }
  // Root canvases in drawing order (lowest sorting order first).
  const std::vector<Canvas*>& canvases();
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // On a software target, what tile layers cover whole with opaque ground is not drawn before
  // them (the frame's bits are the same); off, everything is drawn (to compare).
  void SetLeaveOutHidden(bool on) { leaveOutHidden_ = on; }

  // Called by the components while they are enabled and active.
  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(FollowCamera& c);
  void Remove(FollowCamera& c);
  void Add(Canvas& c);
  void Remove(Canvas& c);
  void CanvasOrderChanged() { canvasesSorted_ = false; }

  void OnFrameBegin(Engine& engine) override;
  void OnRender(Engine& engine) override;

 private:
  struct Immediate {
    Rect rect;
    std::shared_ptr<const Texture> texture;  // null for a label
    Color tint;
    std::string text;
    LabelStyle style;
  };
  struct LabelCacheEntry {
    std::string text;
    LabelStyle style;
    int wrapWidth = 0;
    std::shared_ptr<Texture> texture;
    std::uint64_t lastFrame = 0;
  };
  struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    std::uint64_t sequence;
  };

  void SyncScreenSize();
  void UpdateVisibility();
  void Draw(RenderTarget& target, const std::vector<Immediate>& immediates);
  // Everything a frame shows, onto `dc` (which may only be listing the art).
  void DrawScene(DrawContext& dc, const std::vector<Immediate>& immediates);
  void DrawImmediate(DrawContext& dc, const Immediate& item);
  std::shared_ptr<Texture> LabelTexture(const Immediate& item, int wrapWidth);
  void LayerOf(Renderer& r);
  // For each renderer of the draw list that may cover opaque ground (in order), the rows that
  // it and those after it cover whole.
  void PlanHiddenRows(DrawContext& dc, const CameraView& view);

  Engine& engine_;
  RenderTarget* target_ = nullptr;
  int width_ = 1280;
  int height_ = 720;
  float referenceOrthographicSize_ = 5;
  int targetFrameRate_ = 60;
  SpriteLibrary sprites_;
  MaterialLibrary materials_;
  FontLibrary fonts_;
  TextRasterizer text_;

  std::vector<std::string> layers_{"Default"};
  std::vector<std::string> unknownLayersLogged_;
  std::uint32_t layersVersion_ = 1;

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<FollowCamera*> followCameras_;
  std::vector<Canvas*> canvases_;
  bool canvasesSorted_ = true;
  std::uint64_t nextSequence_ = 1;

  std::vector<Immediate> immediate_;
  std::vector<Immediate> lastImmediate_;
  std::vector<LabelCacheEntry> labelCache_;
  std::vector<DrawItem> drawList_;
  struct HiddenFrom {
    std::size_t item;  // index in drawList_
    std::vector<DrawContext::RowRange> rows;
  };
  std::vector<HiddenFrom> hiddenFrom_;
  std::vector<SDL_Rect> coverRects_;
  bool leaveOutHidden_ = true;
  std::vector<std::pair<Renderer*, bool>> visibilityChanges_;
  std::vector<Rect> cameraViews_;
  std::unique_ptr<OffscreenTarget> screenshotTarget_;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t frame_ = 0;
  int scene_ = -1;
  std::uint64_t sceneFrame_ = 0;
  const RenderTarget* preparedFor_ = nullptr;  // the target whose art was last prepared
};

}  // namespace engine
