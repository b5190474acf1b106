/*
 * Draws the frame in layers: the main camera's world renderers sorted back to front, then the root
 * canvases, then the textures and labels queued by immediate calls. Components add and remove
 * themselves in plain lists of pointers, and OnRender works through those lists: it updates
 * visibility, draws and presents, keeps the queue for later redraws, and lets unused art and
 * labels go. RenderTo and SaveScreenshot run the same Draw on another target with the queue of the
 * last finished frame. The frame count ties it together, since it stamps what was drawn and is
 * advanced after drawing.
 */
#include "engine/render/render_module.hpp"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

// Edges that merely touch count as overlapping: a rectangle from 0 to 10 meets one that starts at
// 10. A rectangle of no size can therefore still be found inside a view.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

constexpr std::uint64_t kLabelCacheFrames = 120;  // a label unused this long is dropped
constexpr std::uint64_t kIdleArtFrames = 600;     // art not drawn this long lets its pixels go
// The idle check runs when the frame count is a multiple of this, so art may outlive its limit by
// up to this many frames.
constexpr std::uint64_t kIdleArtCheckFrames = 60;
constexpr std::uint64_t kSceneArtFrames = 30;  // a new scene's art is what it drew by then
constexpr int kMostPreparingThreads = 4;

// Threads that read and scale art at once: the processors this process may run on, up to four.
int PreparingThreads() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return std::clamp(CPU_COUNT(&set), 1, kMostPreparingThreads);
#endif
  // Reached on Linux too when the affinity call fails. hardware_concurrency may return 0 for
  // unknown, which the clamp turns into one thread.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                    kMostPreparingThreads);
}

// Art and fonts come from the game's resource root (mods first) once the platform has one;
// before that, and in tests without one, from the assets folder.
ResourceResolver PlatformResolver(Engine& engine) {
  return [&engine, fallback = FolderResolver(DefaultAssetsFolder())](
             std::string_view path, std::string* error) -> std::optional<std::filesystem::path> {
    // Looked up at each call, not once at construction, so services that appear later are picked
    // up. The engine is captured by reference and must outlive the resolver.
    if (auto* services = engine.Module<PlatformServices>(); services && services->resources)
      return services->resources->Resolve(path, error);
    return fallback(path, error);
  };
}

}  // namespace

RenderModule::RenderModule(Engine& engine)
    : engine_(engine), sprites_(engine.log()), fonts_(engine.log()), text_(fonts_) {
  SetResourceResolver(PlatformResolver(engine));
}

RenderModule::~RenderModule() {
  // Textures die with the caches below; the screenshot surface goes with its renderer.
  labelCache_.clear();
  immediate_.clear();
  lastImmediate_.clear();
  screenshotTarget_.reset();
}

// Null makes the module headless: the size then comes from the platform's screen, and OnRender
// skips drawing but still ages its queue and caches.
void RenderModule::SetTarget(RenderTarget* target) {
  target_ = target;
  SyncScreenSize();
}

// A size below 1 is ignored and the old one stays. The platform's screen is told only when its
// size differs.
void RenderModule::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
  if (auto* services = engine_.Module<PlatformServices>(); services && services->screen) {
    Screen& screen = *services->screen;
    if (screen.Width() != width || screen.Height() != height) screen.SetSize(width, height);
  }
}

void RenderModule::SyncScreenSize() {
  if (target_) {
    const SDL_Rect v = target_->viewport();
    // An empty viewport keeps the last good size, so later divisions and layouts never see zero.
    if (v.w > 0 && v.h > 0 && (v.w != width_ || v.h != height_)) SetScreenSize(v.w, v.h);
    return;
  }
  // Headless: the platform's screen (set by tests and the driver) is the truth.
  if (auto* services = engine_.Module<PlatformServices>(); services && services->screen) {
    width_ = services->screen->Width();
    height_ = services->screen->Height();
  }
}

// WorldPrepScale divides by this size, so zero, negative, infinite and NaN values are dropped.
void RenderModule::SetReferenceOrthographicSize(float size) {
  if (std::isfinite(size) && size > 0) referenceOrthographicSize_ = size;
}

// The screen shows twice the orthographic size in height. With 1080 pixels and size 5 that is 108
// pixels per unit, so a sprite of 100 pixels per unit gets 1.08. A sprite density of zero or less
// counts as 128.
float RenderModule::WorldPrepScale(float spritePixelsPerUnit) const {
  const float screenPixelsPerUnit = static_cast<float>(height_) / (2 * referenceOrthographicSize_);
  return screenPixelsPerUnit / (spritePixelsPerUnit > 0 ? spritePixelsPerUnit : 128);
}

void RenderModule::SetResourceResolver(const ResourceResolver& resolver) {
  sprites_.SetResolver(resolver);
  fonts_.SetResolver(resolver);
}

void RenderModule::SetSortingLayers(std::vector<std::string> backToFront) {
  // "Default" must be in the list, because SortingLayerOrder falls back to it by calling itself
  // and would otherwise never end. When missing it goes in front, as the rearmost layer.
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  layers_ = std::move(backToFront);
  // Makes the layer orders cached in the renderers stale, so LayerOf looks them up again.
  ++layersVersion_;
}

// The order is the layer's index in the list. An unknown name is logged the first time it is met,
// not on each lookup.
int RenderModule::SortingLayerOrder(std::string_view name) {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  const std::string unknown(name);
  if (std::find(unknownLayersLogged_.begin(), unknownLayersLogged_.end(), unknown) ==
      unknownLayersLogged_.end()) {
    unknownLayersLogged_.push_back(unknown);
    engine_.log().Warn("unknown sorting layer \"" + unknown + "\", drawn as Default");
  }
  return SortingLayerOrder("Default");
}

void RenderModule::LayerOf(Renderer& r) {
  // Both the version and the name are compared, so a new layer list and a renderer moved to
  // another layer each force a fresh lookup.
  if (r.cachedLayerVersion_ == layersVersion_ && r.cachedLayerName_ == r.sortingLayerName) return;
  r.cachedLayerOrder_ = SortingLayerOrder(r.sortingLayerName);
  r.cachedLayerName_ = r.sortingLayerName;
  r.cachedLayerVersion_ = layersVersion_;
}

void RenderModule::SetTargetFrameRate(int fps) {
  targetFrameRate_ = std::clamp(fps, 1, 1000);
}

void RenderModule::DrawTexture(const Rect& screenRect, std::shared_ptr<const Texture> texture,
                               Color tint) {
  if (!texture) return;
  // The queue shares ownership, so the texture lives until the frame is drawn and through the next
  // one, when it may be redrawn.
  immediate_.push_back(Immediate{screenRect, std::move(texture), tint, {}, {}});
}

// Uses the screen size at the time of the call; a resize before drawing does not stretch the
// queued rectangle.
void RenderModule::DrawFullScreenTexture(std::shared_ptr<const Texture> texture, Color tint) {
  DrawTexture(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)},
              std::move(texture), tint);
}

void RenderModule::DrawLabel(const Rect& screenRect, std::string text, const LabelStyle& style) {
  if (text.empty()) return;
  // The null texture is what tells DrawImmediate that this item is a label.
  immediate_.push_back(Immediate{screenRect, nullptr, style.color, std::move(text), style});
}

// The first camera tagged "MainCamera" in the order they were added, else the first added, or null
// when there are none.
Camera* RenderModule::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// Sorted on demand: adding a canvas clears the flag, while removing one leaves the rest in order.
// Equal sorting orders fall back on the order of registration.
const std::vector<Canvas*>& RenderModule::canvases() {
  if (!canvasesSorted_) {
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->registrationSequence() < b->registrationSequence();
    });
    canvasesSorted_ = true;
  }
  return canvases_;
}

void RenderModule::Add(Renderer& r) {
  // Renderers and canvases draw from one rising counter, so no two share a number and ties in
  // sorting always resolve the same way.
  r.sequence_ = nextSequence_++;
  renderers_.push_back(&r);
}
void RenderModule::Remove(Renderer& r) {
  Erase(renderers_, &r);
}
void RenderModule::Add(Camera& c) {
  cameras_.push_back(&c);
}
void RenderModule::Remove(Camera& c) {
  Erase(cameras_, &c);
}
void RenderModule::Add(FollowCamera& c) {
  followCameras_.push_back(&c);
}
void RenderModule::Remove(FollowCamera& c) {
  Erase(followCameras_, &c);
}
void RenderModule::Add(Canvas& c) {
  c.SetRegistrationSequence(nextSequence_++);
  canvases_.push_back(&c);
  canvasesSorted_ = false;
}
void RenderModule::Remove(Canvas& c) {
  Erase(canvases_, &c);
}

void RenderModule::OnFrameBegin(Engine&) {
  SyncScreenSize();
}

void RenderModule::UpdateVisibility() {
  // Without a camera the flags stay as they were and nobody is told of a change.
  if (cameras_.empty()) return;
  visibilityChanges_.clear();
  cameraViews_.clear();
  for (Camera* c : cameras_) cameraViews_.push_back(c->View().WorldRect());
  Rect bounds;
  for (Renderer* r : renderers_) {
    bool seen = false;
    // A renderer that gives no bounds counts as unseen; otherwise being in one camera's view is
    // enough.
    if (r->WorldBounds(bounds)) {
      for (const Rect& view : cameraViews_) {
        if (Overlaps(bounds, view)) {
          seen = true;
          break;
        }
      }
    }
    if (seen != r->visible_) {
      r->visible_ = seen;
      visibilityChanges_.emplace_back(r, seen);
    }
  }
  // Told after the pass: a handler may deactivate its object and so change the list.
  std::vector<Handle<Component>> receivers;
  for (const auto& [renderer, seen] : visibilityChanges_) {
    receivers.clear();
    // Handles are collected before the first call, since a handler may add or destroy components
    // of the same object. Each is looked up and checked again just before its turn.
    for (const auto& c : renderer->gameObject().components()) receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers) {
      Component* c = h.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (seen)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

void RenderModule::OnRender(Engine&) {
  SyncScreenSize();
  UpdateVisibility();
  if (target_) {
    const SDL_Rect v = target_->viewport();
    if (v.w > 0 && v.h > 0) {
      Draw(*target_, immediate_);
      target_->Present();
      ++framesDrawn_;
    }
  }
  // What was just drawn becomes the last queue, for RenderTo and SaveScreenshot. The older queue
  // is then emptied and its storage reused for the next frame.
  lastImmediate_.swap(immediate_);
  immediate_.clear();
  ++frame_;
  // Art not drawn for a long while (the menus' during a level) lets its pixels go, and so
  // does art the scene before had that this one has not drawn in its first frames.
  if (const int scene = engine_.scenes().activeSceneId(); scene != scene_) {
    scene_ = scene;
    sceneFrame_ = frame_;
  }
  // Runs once per scene: for a scene first seen at count 100, at count 130 with 101 as the
  // argument.
  if (frame_ == sceneFrame_ + kSceneArtFrames) sprites_.ReleaseIdle(sceneFrame_ + 1);
  // The second test keeps the unsigned subtraction from wrapping in the first 600 frames.
  if (frame_ % kIdleArtCheckFrames == 0 && frame_ > kIdleArtFrames)
    sprites_.ReleaseIdle(frame_ - kIdleArtFrames);
  // A label last used at count 10 is kept through 130 and dropped at 131.
  std::erase_if(labelCache_,
                [&](const LabelCacheEntry& e) { return e.lastFrame + kLabelCacheFrames < frame_; });
}

// Leaves presenting to the caller, and does not advance the frame count.
void RenderModule::RenderTo(RenderTarget& target) {
  Draw(target, lastImmediate_);
}

void RenderModule::Draw(RenderTarget& target, const std::vector<Immediate>& immediates) {
  target.BeginFrame();
  // A new scene's first frames, or a new target's: the art they are about to draw is read and
  // prepared first, many pictures at once, rather than one after the other as each is drawn.
  if (engine_.scenes().activeSceneId() != scene_ || frame_ < sceneFrame_ + kSceneArtFrames ||
      &target != preparedFor_) {
    preparedFor_ = &target;
    std::vector<Texture::Preparation> art;
    {
      // A trial run of the whole scene that fills `art`. Renderers and canvases may thus have Draw
      // called several times for one frame, and must give the same result each time.
      DrawContext listing(target.drawTarget(), art);
      DrawScene(listing, immediates);
    }
    Texture::PrepareAll(art, PreparingThreads());
  }
  // OnRender advances the count after drawing, so the frame being drawn is numbered one higher
  // than frame_.
  DrawContext dc(target.drawTarget(), frame_ + 1);
  DrawScene(dc, immediates);
  dc.Flush();
}

void RenderModule::DrawScene(DrawContext& dc, const std::vector<Immediate>& immediates) {
  Camera* camera = mainCamera();
  dc.Clear(camera ? camera->backgroundColor : Color::Black());
  if (camera) {
    CameraView view = camera->View();
    // The target's own size replaces the camera's before the visible area is worked out, so a
    // target of another size is culled by its own view.
    view.screenWidth = dc.width();
    view.screenHeight = dc.height();
    const Rect visible = view.WorldRect();
    drawList_.clear();
    Rect bounds;
    for (Renderer* r : renderers_) {
      if (!r->WorldBounds(bounds) || !Overlaps(bounds, visible)) continue;
      LayerOf(*r);
      drawList_.push_back(DrawItem{r, r->cachedLayerOrder_, r->sortingOrder,
                                   r->transform().position().z, r->sequence_});
    }
    // The sequence number settles full ties, so the result is repeatable although std::sort is not
    // stable.
    std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther first
      return a.sequence < b.sequence;
    });
    // Must follow the sort, because the plan refers to renderers by their index in the sorted
    // list.
    PlanHiddenRows(dc, view);
    auto next = hiddenFrom_.begin();
    // Picks the nearest cover drawn strictly after item i, so a cover never hides itself. With
    // covers at 2 and 5, items 0 and 1 use the rows of 2, items 2 to 4 those of 5, and later items
    // none.
    auto hideFor = [&](std::size_t i) {
      while (next != hiddenFrom_.end() && next->item <= i) ++next;
      dc.SetHiddenRows(next == hiddenFrom_.end() ? nullptr : &next->rows);
    };
    for (std::size_t i = 0; i < drawList_.size(); ++i) {
      hideFor(i);
      drawList_[i].renderer->Draw(dc, view);
    }
    // Canvases and immediate items lie over the world, so no world cover may hide their rows.
    dc.SetHiddenRows(nullptr);
  }
  for (Canvas* canvas : canvases()) {
    if (!canvas->isRootCanvas()) continue;
    canvas->UpdateLayout();
    canvas->Draw(dc);
  }
  for (const Immediate& item : immediates) DrawImmediate(dc, item);
}

void RenderModule::PlanHiddenRows(DrawContext& dc, const CameraView& view) {
  hiddenFrom_.clear();
  if (!leaveOutHidden_ || !dc.CanLeaveOut()) return;
  coverRects_.clear();
  // From the last to the first: each one's rows are those it and the later ones cover.
  for (std::size_t k = drawList_.size(); k-- > 0;) {
    if (!drawList_[k].renderer->MayCoverOpaque()) continue;
    dc.BeginCover(coverRects_);
    drawList_[k].renderer->Draw(dc, view);
    dc.EndCover();
    hiddenFrom_.push_back(HiddenFrom{k, DrawContext::RowsCoveredWhole(coverRects_, dc.width())});
  }
  // Back to rising order, as DrawScene walks the entries forward alongside the draw list.
  std::reverse(hiddenFrom_.begin(), hiddenFrom_.end());
}

// The key is text, style and wrap width, not position, so a label that moves keeps its texture. A
// null result is cached as well and not tried again while the label stays in use.
std::shared_ptr<Texture> RenderModule::LabelTexture(const Immediate& item, int wrapWidth) {
  for (LabelCacheEntry& e : labelCache_) {
    if (e.text == item.text && e.style == item.style && e.wrapWidth == wrapWidth) {
      e.lastFrame = frame_;
      return e.texture;
    }
  }
  TextRasterizer::Style s;
  s.font = item.style.font;
  s.pixelSize = item.style.fontSize;
  s.fontStyle = item.style.fontStyle;
  s.color = item.style.color;
  s.wrapWidth = wrapWidth;
  s.richText = item.style.richText;
  // This aligns the lines within the texture; DrawImmediate places the texture itself within the
  // rectangle.
  const float column = AnchorColumn(item.style.alignment);
  s.align = column < 0.25f   ? TextRasterizer::Align::Left
            : column > 0.75f ? TextRasterizer::Align::Right
                             : TextRasterizer::Align::Center;
  auto texture = Texture::FromSurface(text_.Render(item.text, s), "label");
  labelCache_.push_back(LabelCacheEntry{item.text, item.style, wrapWidth, texture, frame_});
  return texture;
}

void RenderModule::DrawImmediate(DrawContext& dc, const Immediate& item) {
  if (item.texture) {
    const Texture& t = *item.texture;
    dc.DrawPicture(
        t, Rect{0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())}, 1, false,
        Quad::FromRect(item.rect.x, item.rect.y, item.rect.width, item.rect.height), item.tint);
    return;
  }
  const LabelStyle& st = item.style;
  const Rect inner{item.rect.x + static_cast<float>(st.paddingLeft),
                   item.rect.y + static_cast<float>(st.paddingTop),
                   item.rect.width - static_cast<float>(st.paddingLeft + st.paddingRight),
                   item.rect.height - static_cast<float>(st.paddingTop + st.paddingBottom)};
  // Zero means no wrapping, so a wrapped label narrower than one pixel is given width 1 instead.
  const int wrap = st.wordWrap ? std::max(1, static_cast<int>(inner.width)) : 0;
  auto texture = LabelTexture(item, wrap);
  if (!texture) return;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // The anchor shares out the spare room: with an inner x of 10, width 200, text 80 wide and
  // column 0.5, x is 70. Text wider than the room has negative spare room and, centred, sticks out
  // on both sides.
  const float x = inner.x + (inner.width - w) * AnchorColumn(st.alignment);
  const float y = inner.y + (inner.height - h) * AnchorRow(st.alignment);
  // Drawn at its own size on whole pixels, so the glyphs are not resampled. The tint is white
  // because the style's colour is already in the texture.
  dc.DrawPicture(*texture, Rect{0, 0, w, h}, 1, false,
                 Quad::FromRect(std::round(x), std::round(y), w, h), Color::White());
}

ScreenshotResult RenderModule::SaveScreenshot(const std::filesystem::path& file) {
  ScreenshotResult result;
  SyncScreenSize();
  // The offscreen target is kept between screenshots and rebuilt when the screen size has changed.
  if (!screenshotTarget_ || screenshotTarget_->width() != width_ ||
      screenshotTarget_->height() != height_)
    screenshotTarget_ = std::make_unique<OffscreenTarget>(width_, height_);
  if (!screenshotTarget_->ok()) {
    result.error = "no offscreen surface: " + screenshotTarget_->error();
    // Dropped so that the next call tries to create it anew.
    screenshotTarget_.reset();
    return result;
  }
  // The world and canvases are drawn as they stand now, with the immediate items of the last
  // finished frame.
  Draw(*screenshotTarget_, lastImmediate_);
  screenshotTarget_->Present();
  if (!screenshotTarget_->SavePng(file, &result.error)) return result;
  result.ok = true;
  result.width = width_;
  result.height = height_;
  return result;
}

}  // namespace engine
