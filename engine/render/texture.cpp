/*
 * Holds one picture and the copies it is drawn from: scaled, greyed or mirrored variants, small
 * stretched copies and one upload per renderer, each made on demand. A PNG is known by its header
 * alone until surface() calls Decode; afterwards the full size may be let go by Variant, packed by
 * Pack or dropped by ReleaseIfIdle, and surface() brings it back from the packed copy or the file.
 * version_ stamps the derived data, so Replace makes the old ones stale. The const methods fill
 * these caches without a lock, which is why PrepareAll keeps each texture on one thread.
 */
#include "engine/render/texture.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/render_target.hpp"

namespace engine {

namespace {

// Stretched copies: each at most this many pixels, and no more than this many bytes or entries
// of them per texture (the least recently drawn go first).
constexpr int kMostStretchedPixels = 160 * 160;
// A copy of the largest size takes 160 * 160 * 4 = 102,400 bytes, so 20 of them fit in these
// 2,097,152.
constexpr std::size_t kMostStretchedBytes = 2u << 20;
constexpr std::size_t kMostStretchedEntries = 96;

// Equal pixels in a row from which a packed full size keeps one for all.
constexpr int kPackedRunMin = 3;

// Full-size pixels that PrepareAll lets several threads read at once.
constexpr std::size_t kPreparingBytes = 24u << 20;

// Width and height from a PNG's header, after checking that the file starts and ends as a
// PNG does (a file cut short or of another kind is refused at once).
bool PngSize(const std::filesystem::path& file, int& w, int& h, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot open", false;
  unsigned char head[24] = {};
  // Eight bytes of signature, four of chunk length and the four letters IHDR come before the width
  // at 16 and the height at 20.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head))
    return error = "too short for a PNG", false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
      !std::equal(head + 12, head + 16, "IHDR"))
    return error = "not a PNG", false;
  // PNG stores the high byte first: 0, 0, 4, 0 reads as 1024. Where long has 32 bits a first byte
  // of 0x80 or more comes out negative, which the check for <= 0 below refuses.
  auto be32 = [&](int at) {
    return static_cast<long>(head[at]) << 24 | static_cast<long>(head[at + 1]) << 16 |
           static_cast<long>(head[at + 2]) << 8 | static_cast<long>(head[at + 3]);
  };
  const long width = be32(16), height = be32(20);
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return error = "PNG size out of range", false;
  char tail[8] = {};
  // The last eight bytes of a PNG are the letters IEND and their checksum, so a file with extra
  // data after them is refused as well.
  in.seekg(-8, std::ios::end);
  if (!in.read(tail, sizeof tail) || !std::equal(tail, tail + 4, "IEND"))
    return error = "PNG cut short (no IEND)", false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

}  // namespace

// Needs a non-null ARGB8888 surface; the callers check or convert beforehand. file_ stays empty,
// which marks the pixels as impossible to read again: Pack and ReleaseIfIdle leave such a texture
// alone.
Texture::Texture(SurfacePtr surface, std::string name)
    : name_(std::move(name)), surface_(std::move(surface)) {
  width_ = surface_->w;
  height_ = surface_->h;
  Rescan();
}

// May read the file or unpack, and can still answer null when there is no memory for the pixels.
SDL_Surface* Texture::surface() const {
  if (!surface_) Decode();
  return surface_.get();
}

bool Texture::opaque() const {
  // Asks scanned_ and not surface_, so the answer outlives the pixels and does not cause another
  // read once they were let go.
  if (!scanned_) Decode();
  return opaque_;
}

void Texture::Decode() const {
  // Variant uses this count to tell a first read from a repeated one, so it goes up for unpacking
  // as well as for reading the file.
  ++decodes_;
  if (!packed_.empty()) {
    SurfacePtr whole(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the unpacked copy the file is tried instead. The packed data stays after
    // unpacking and serves the next time too.
    if (whole) {
      for (int y = 0; y < height_; ++y) Unpack(y, 0, width_, pixel_ops::Row(whole.get(), y));
      surface_ = std::move(whole);
      Rescan();
      return;
    }
  }
  SurfacePtr loaded = pixel_ops::ToArgb(SurfacePtr(IMG_Load(file_.string().c_str())));
  // Variants, rectangles and packed rows are all measured by width_ and height_, so an image of
  // another size cannot be taken. A transparent one of the expected size stands in, and
  // decodeError_ keeps the reason.
  if (!loaded || loaded->w != width_ || loaded->h != height_) {
    decodeError_ = "cannot read image " + file_.string() + ": " +
                   (loaded ? std::string("its size changed") : std::string(IMG_GetError()));
    loaded.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (loaded) SDL_FillRect(loaded.get(), nullptr, 0);
  }
  surface_ = std::move(loaded);
  if (surface_) Rescan();
}

Texture::~Texture() {
  FreeUploads();
}

std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = pixel_ops::ConvertedToArgb(surface.get());
    if (!surface) return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(std::move(surface), std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string name,
                                       std::string* error) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // For a PNG only the header and the end are read here, so a broken file is reported at loading
  // while its pixels wait for the first surface(). Other formats are decoded at once and keep no
  // file_, so their pixels stay in memory.
  if (ext == ".png") {
    int w = 0, h = 0;
    std::string why;
    if (!PngSize(file, w, h, why)) {
      if (error) *error = "cannot read image " + file.string() + ": " + why;
      return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), file, w, h));
    return texture;
  }
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    if (error) *error = "cannot read image " + file.string() + ": " + IMG_GetError();
    return nullptr;
  }
  auto texture = FromSurface(std::move(loaded), std::move(name));
  if (!texture && error) *error = "cannot convert image " + file.string() + ": " + SDL_GetError();
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(Color color, int width, int height) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  SDL_FillRect(s.get(), nullptr,
               SDL_MapRGBA(s->format, pixel_ops::ToByte(color.r), pixel_ops::ToByte(color.g),
                           pixel_ops::ToByte(color.b), pixel_ops::ToByte(color.a)));
  return FromSurface(std::move(s), "solid");
}

void Texture::Replace(SurfacePtr surface) {
  // A null surface or a failed conversion leaves the old picture untouched.
  if (!surface) return;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = pixel_ops::ConvertedToArgb(surface.get());
    if (!surface) return;
  }
  surface_ = std::move(surface);
  // Forgetting the file keeps the new pixels from being let go and then replaced by the old ones
  // from disk.
  file_.clear();
  width_ = surface_->w;
  height_ = surface_->h;
  // runs_ and opaqueParts_ are not cleared here: their stored versions no longer match, and they
  // are rebuilt when next asked for. Variants and stretched copies do go, so references to them
  // must not be kept across this call.
  ++version_;
  Rescan();
  FreeUploads();
  variants_.clear();
  ClearStretched();
}

void Texture::Rescan() const {
  scanned_ = true;
  opaque_ = pixel_ops::IsOpaque(surface_.get());
  // An opaque picture is copied without blending, which gives the same pixels for less work.
  SDL_SetSurfaceBlendMode(surface_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Texture::FreeUploads() {
  for (Upload& u : uploads_)
    if (!u.token.expired()) SDL_DestroyTexture(u.texture);  // else its renderer freed it
  uploads_.clear();
}

float Texture::QuantiseScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) return 1;
  // Steps of 1/256 let nearly equal scales share one variant: 0.7 * 256 = 179.2 becomes 179 / 256
  // = 0.6992.
  const float q = std::round(std::clamp(scale, 1.0f / 64, 8.0f) * 256.0f) / 256.0f;
  return q;
}

// The reference belongs to this texture and lasts until Keep drops that variant for a newer one,
// or Replace or ReleaseIfIdle clears them; draw with it at once and do not store it.
const Texture& Texture::Variant(float scale, bool flipX, bool grey) const {
  const VariantKey key{static_cast<int>(std::lround(QuantiseScale(scale) * 256)), flipX, grey};
  if (key == VariantKey{}) return *this;
  ++useCounter_;
  for (VariantEntry& v : variants_) {
    if (v.key == key && v.sourceVersion == version_) {
      v.lastUse = useCounter_;
      return *v.texture;
    }
  }
  // Made from this original: scaled first, then greyed, then mirrored. A mirrored or greyed
  // variant is made from the plain one at its scale when there is one: the same pixels, and the
  // full size (let go once that one was made) is not read again for it.
  const float s = key.scale256 / 256.0f;
  SurfacePtr pixels;
  if (const Texture* from = ScaledOnly(key); from && from->surface_) {
    SDL_Surface* source = from->surface_.get();
    // The greyed copy is held by pixels while source points into it. If greying fails, source is
    // null and the code goes on to the full-size path.
    if (key.grey && !from->greyed_) source = (pixels = pixel_ops::Greyed(source)).get();
    if (source && key.flipX) pixels = pixel_ops::MirroredX(source);
    if (pixels) return Keep(key, std::move(pixels));
  }
  // The full size, read from a file, is let go once a variant stands for it on screen (and
  // scaled where it lies); if it has had to be read again, it is wanted at full size too and
  // stays.
  SDL_Surface* full = surface();
  // Must come after surface(), which may raise decodes_: a first read gives 1 and the full size
  // may go, a second gives 2 and it stays.
  const bool letGo = !file_.empty() && decodes_ == 1 && key.scale256 != 256 && full;
  if (key.scale256 != 256) {
    // Rounded and kept at 1 or more: a width of 301 at scale 0.5 gives 150.5 and so 151.
    const int w = std::max(1, static_cast<int>(std::lround(width() * s)));
    const int h = std::max(1, static_cast<int>(std::lround(height() * s)));
    if (letGo) {
      // The runs describe the full-size surface that is moved away in the next step. surface_ is
      // null afterwards, and the next surface() decodes again.
      runs_.reset();
      pixels = pixel_ops::Scaled(std::move(surface_), w, h);
    } else {
      pixels = pixel_ops::Scaled(full, w, h);
    }
  } else {
    pixels = pixel_ops::ConvertedToArgb(surface());
  }
  if (pixels && grey) pixels = pixel_ops::Greyed(pixels.get());
  if (pixels && flipX) pixels = pixel_ops::MirroredX(pixels.get());
  if (!pixels) return *this;  // out of memory: the original (read again if it was let go)
  return Keep(key, std::move(pixels));
}

const Texture* Texture::ScaledOnly(const VariantKey& key) const {
  if (key.scale256 == 256 || (!key.flipX && !key.grey)) return nullptr;
  // Greyed and mirrored: from the greyed one if there is one, else from the plain one.
  const VariantKey greyed{key.scale256, false, key.grey};
  const VariantKey plain{key.scale256, false, false};
  const Texture* found = nullptr;
  // The plain variant is only remembered, not returned at once, because the better greyed one may
  // come later in the list.
  for (const VariantEntry& v : variants_) {
    if (v.sourceVersion != version_) continue;
    if (key.flipX && key.grey && v.key == greyed) return v.texture.get();
    if (v.key == plain) found = v.texture.get();
  }
  return found;
}

const Texture& Texture::Keep(const VariantKey& key, SurfacePtr pixels) const {
  auto made = std::unique_ptr<Texture>(new Texture(std::move(pixels), name_));
  // The true ratio after rounding, not the scale asked for: 151 / 301 = 0.5017 where 0.5 was
  // wanted.
  made->scaleFromOriginal_ = static_cast<float>(made->width()) / static_cast<float>(width());
  made->flippedX_ = key.flipX;
  made->greyed_ = key.grey;
  // Stale variants go first, so that they do not cost a current one its place when the list is
  // full.
  std::erase_if(variants_, [&](const VariantEntry& v) { return v.sourceVersion != version_; });
  if (variants_.size() >= kMaxVariants) {
    auto oldest =
        std::min_element(variants_.begin(), variants_.end(),
                         [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    variants_.erase(oldest);
  }
  variants_.push_back(VariantEntry{key, version_, useCounter_, std::move(made)});
  return *variants_.back().texture;
}

void Texture::ClearStretched() const {
  stretched_.clear();
  stretchedBytes_ = 0;
}

std::size_t Texture::StretchEntry::bytes() const {
  // An entry that is only noted has no texture yet and counts 0, so the size may be added only
  // once the texture is set.
  return texture ? static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4
                 : 0;
}

const Texture* Texture::Stretched(const SDL_Rect& src, int width, int height, bool mirror) const {
  // The limit is on the area, not the sides: 200 * 128 = 25,600 still passes. Null tells the
  // caller to draw the picture without a ready copy.
  if (width <= 0 || height <= 0 || width * height > kMostStretchedPixels) return nullptr;
  const StretchKey key{src.x, src.y, src.w, src.h, width, height, mirror};
  ++stretchCounter_;
  auto found = stretched_.end();
  // The one asked for last comes first (a level draws many of the same item in a row).
  if (lastStretched_ < stretched_.size() && stretched_[lastStretched_].key == key)
    found = stretched_.begin() + static_cast<std::ptrdiff_t>(lastStretched_);
  else
    found = std::find_if(stretched_.begin(), stretched_.end(),
                         [&](const StretchEntry& e) { return e.key == key; });
  if (found != stretched_.end() && found->sourceVersion != version_) {
    ClearStretched();  // new pixels: every copy is old
    found = stretched_.end();
  }
  if (found != stretched_.end()) {
    found->lastUse = stretchCounter_;
    lastStretched_ = static_cast<std::size_t>(found - stretched_.begin());
    if (found->texture) return found->texture.get();
    // The same rectangle and size asked for a second time: now the copy is made.
    SurfacePtr pixels = pixel_ops::StretchedCopy(surface(), src, width, height, mirror);
    if (!pixels) return nullptr;
    found->texture = std::unique_ptr<Texture>(new Texture(std::move(pixels), name_));
    stretchedBytes_ += found->bytes();
    // Trimming erases from the vector and can invalidate found, but the texture is held by its own
    // pointer and does not move, so its address is taken first.
    const Texture* made = found->texture.get();
    TrimStretched(made);
    return made;
  }
  // Asked for the first time: noted only (a picture being resized by an animation asks for a new
  // size every frame and is better drawn straight).
  stretched_.push_back(StretchEntry{key, version_, stretchCounter_, nullptr});
  TrimStretched(nullptr);
  return nullptr;
}

void Texture::TrimStretched(const Texture* keep) const {
  bool erased = false;
  while (stretched_.size() > kMostStretchedEntries || stretchedBytes_ > kMostStretchedBytes) {
    auto oldest = stretched_.end();
    // Looks for the least recently used entry; keep spares the copy that Stretched is about to
    // return.
    for (auto it = stretched_.begin(); it != stretched_.end(); ++it)
      if (it->texture.get() != keep &&
          (oldest == stretched_.end() || it->lastUse < oldest->lastUse))
        oldest = it;
    if (oldest == stretched_.end()) return;
    stretchedBytes_ -= oldest->bytes();
    stretched_.erase(oldest);
    erased = true;
  }
  // Erasing shifts the positions, so the remembered one is set past the end, where Stretched's
  // range check skips it.
  if (erased) lastStretched_ = stretched_.size();
}

SDL_Texture* Texture::TextureFor(const RenderTarget& target) const {
  const int* id = target.lifeToken().get();
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    // Tested before the id, because a new renderer's token may lie at the address of a dead one
    // and would then be given a texture that no longer exists.
    if (it->token.expired()) {
      it = uploads_.erase(it);  // its renderer is gone and took the texture with it
      continue;
    }
    if (it->tokenId == id) {
      // Pixels replaced since the upload make it useless; its renderer still lives, so the texture
      // is destroyed here and made anew below.
      if (it->version == version_) return it->texture;
      SDL_DestroyTexture(it->texture);
      uploads_.erase(it);
      break;
    }
    ++it;
  }
  SDL_Texture* made = SDL_CreateTextureFromSurface(target.renderer(), surface());
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!target.isSoftware()) SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  uploads_.push_back(Upload{target.lifeToken(), id, made, version_});
  return made;
}

const pixel_ops::AlphaRuns* Texture::alphaRuns() const {
  // Null means opaque, with no runs to follow, and is not an error.
  if (opaque()) return nullptr;
  if (!runs_ || runsVersion_ != version_) {
    runs_ = std::make_unique<pixel_ops::AlphaRuns>(pixel_ops::FindAlphaRuns(surface()));
    runsVersion_ = version_;
  }
  return runs_.get();
}

bool Texture::RegionOpaque(const SDL_Rect& src) const {
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > width_ ||
      src.y + src.h > height_)
    return false;
  if (opaque()) return true;
  if (opaquePartsVersion_ != version_) {
    opaqueParts_.clear();
    opaquePartsVersion_ = version_;
  }
  // Four fields of 16 bits make one key; the range check above keeps out negative numbers, and
  // sides up to the 16384 that PngSize admits fit.
  const std::uint64_t key =
      static_cast<std::uint64_t>(src.x) << 48 | static_cast<std::uint64_t>(src.y) << 32 |
      static_cast<std::uint64_t>(src.w) << 16 | static_cast<std::uint64_t>(src.h);
  if (const auto it = opaqueParts_.find(key); it != opaqueParts_.end()) return it->second;
  const pixel_ops::AlphaRuns* runs = alphaRuns();
  const bool solid = runs && pixel_ops::RegionSolid(*runs, src);
  opaqueParts_.emplace(key, solid);
  return solid;
}

bool Texture::NeedsPreparing(float scale, bool grey) const {
  // Builds the key as Variant does but only looks, creating nothing. A picture is ready when its
  // pixels are in memory and scanned and, if it has transparency, its runs are current.
  const VariantKey key{static_cast<int>(std::lround(QuantiseScale(scale) * 256)), false, grey};
  const Texture* v = nullptr;
  if (key == VariantKey{}) {
    v = this;
  } else {
    for (const VariantEntry& e : variants_)
      if (e.key == key && e.sourceVersion == version_) v = e.texture.get();
  }
  return !v || !v->surface_ || !v->scanned_ ||
         (!v->opaque_ && (!v->runs_ || v->runsVersion_ != v->version_));
}

void Texture::PrepareAll(const std::vector<Preparation>& art, int threads) {
  std::vector<Preparation> work;
  for (const Preparation& p : art)
    if (p.texture && p.texture->NeedsPreparing(p.scale, p.grey)) work.push_back(p);
  if (work.empty()) return;
  // One texture's variants are made one after the other, on the same thread.
  std::sort(work.begin(), work.end(), [](const Preparation& a, const Preparation& b) {
    // std::less gives pointers to unrelated objects a consistent order, which plain < does not
    // promise and sorting needs.
    return std::less<const Texture*>()(a.texture, b.texture);
  });
  std::vector<std::pair<std::size_t, std::size_t>> groups;  // [first, last) of one texture
  // Sorted work of A, A, B gives the groups [0, 2) and [2, 3).
  for (std::size_t i = 0; i < work.size(); ++i)
    if (i == 0 || work[i].texture != work[i - 1].texture)
      groups.emplace_back(i, i + 1);
    else
      groups.back().second = i + 1;
  // Biggest first; pictures read at once hold their full sizes together, so no more are read at
  // once than kPreparingBytes allow (one at least), which keeps the peak memory near that of
  // reading them one after the other.
  auto bytes = [&](const std::pair<std::size_t, std::size_t>& g) {
    const Texture& t = *work[g.first].texture;
    return static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()) * 4;
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const auto& a, const auto& b) { return bytes(a) > bytes(b); });
  std::mutex mutex;
  std::condition_variable freed;
  std::size_t next = 0, inFlight = 0;
  auto run = [&] {
    for (;;) {
      std::size_t g, cost;
      {
        std::unique_lock lock(mutex);
        if (next >= groups.size()) return;
        cost = bytes(groups[next]);
        // With 16 MB being read, a picture of 8 MB may start and one of 12 MB has to wait. When
        // nothing is in flight the next group starts whatever its size, or one above the limit
        // would wait for ever.
        freed.wait(lock, [&] {
          return next >= groups.size() || inFlight == 0 || inFlight + cost <= kPreparingBytes;
        });
        if (next >= groups.size()) return;
        g = next++;
        // Another thread may have taken the group seen before the wait, so next is checked and the
        // cost read again. Groups run from big to small, so the new cost is no higher than the one
        // waited for and the limit still holds.
        cost = bytes(groups[g]);
        inFlight += cost;
      }
      for (std::size_t i = groups[g].first; i < groups[g].second; ++i) {
        const Preparation& p = work[i];
        // The same scale may be listed twice, and an earlier entry of the group may have prepared
        // it.
        if (!p.texture->NeedsPreparing(p.scale, p.grey)) continue;
        const Texture& v = p.texture->Variant(p.scale, false, p.grey);
        v.surface();  // read again if a smaller variant let the full size go
        v.alphaRuns();
      }
      {
        std::lock_guard lock(mutex);
        inFlight -= cost;
      }
      freed.notify_all();
    }
  };
  // The calling thread works too, so three groups with eight threads start only two helpers.
  const int helpers = std::min(static_cast<int>(groups.size()), std::max(1, threads)) - 1;
  {
    // The jthreads join at the end of this block, before the mutex, the groups and the work list
    // they refer to go away.
    std::vector<std::jthread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(run);
    run();
  }
}

std::shared_ptr<Texture> Texture::Cut(const SDL_Rect& rect) const {
  // Works from pixels in memory, whole or packed, and does not read the file; the rectangle must
  // lie wholly inside the picture.
  if ((!surface_ && packed_.empty()) || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > width_ || rect.y + rect.h > height_)
    return nullptr;
  SurfacePtr pixels(
      SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels) return nullptr;
  for (int y = 0; y < rect.h; ++y) {
    std::uint32_t* to = pixel_ops::Row(pixels.get(), y);
    if (surface_)
      std::memcpy(to, pixel_ops::Row(surface_.get(), rect.y + y) + rect.x,
                  static_cast<std::size_t>(rect.w) * 4);
    else
      Unpack(rect.y + y, rect.x, rect.w, to);
  }
  auto piece = std::shared_ptr<Texture>(new Texture(std::move(pixels), name_));
  // A solid piece of a picture with transparency still counts as not opaque, and so blends as the
  // whole picture does.
  if (!opaque_ && piece->opaque_) {
    piece->opaque_ = false;
    SDL_SetSurfaceBlendMode(piece->surface_.get(), SDL_BLENDMODE_BLEND);
  }
  return piece;
}

bool Texture::Pack() {
  // Only a picture that can be read again from its file is packed, and only once.
  if (file_.empty() || !surface_ || !packed_.empty()) return false;
  std::vector<std::uint32_t> words, rows;
  rows.reserve(static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // Rows differ in length once packed, so each one's first word is noted; Unpack can then start
    // at any row.
    rows.push_back(static_cast<std::uint32_t>(words.size()));
    const std::uint32_t* row = pixel_ops::Row(surface_.get(), y);
    int x = 0;
    while (x < width_) {
      int same = 1;
      while (x + same < width_ && row[x + same] == row[x]) ++same;
      if (same >= kPackedRunMin) {
        // A header word holds the count shifted left by one, with the low bit set when a single
        // pixel stands for all. The row A A A A B C becomes 9, A, 4, B, C: five words for six
        // pixels.
        words.push_back(static_cast<std::uint32_t>(same) << 1 | 1u);
        words.push_back(row[x]);
        x += same;
        continue;
      }
      // Pixels up to the next run worth packing, copied as they are.
      int count = 0;
      // Stops where three equal pixels begin; the last one or two of a row are taken as they are.
      // No such run starts at x itself, so count is at least 1 and the loop moves on.
      while (x + count < width_ &&
             !(x + count + kPackedRunMin <= width_ &&
               std::all_of(row + x + count + 1, row + x + count + kPackedRunMin,
                           [&](std::uint32_t p) { return p == row[x + count]; })))
        ++count;
      words.push_back(static_cast<std::uint32_t>(count) << 1);
      words.insert(words.end(), row + x, row + x + count);
      x += count;
    }
  }
  // footprint counts capacity, so spare room would be held and reported.
  words.shrink_to_fit();
  packed_ = std::move(words);
  packedRows_ = std::move(rows);
  FreeUploads();
  ClearStretched();
  runs_.reset();
  // Dropped only after packing is complete. Variants stay, and a later surface() unpacks the
  // picture again.
  surface_.reset();
  return true;
}

// Writes pixels x0 to x0 + width - 1 of row y to out, which must have room for width of them. The
// span may not pass the row's end, or the next row's words would be read. In the row 9, A, 4, B,
// C, asking for two pixels from 3 takes one A from the run and then B.
void Texture::Unpack(int y, int x0, int width, std::uint32_t* out) const {
  const std::uint32_t* word = packed_.data() + packedRows_[static_cast<std::size_t>(y)];
  const int x1 = x0 + width;
  int x = 0;
  while (x < x1) {
    const int count = static_cast<int>(*word >> 1);
    const bool repeated = *word & 1u;
    ++word;
    const int from = std::max(x, x0), to = std::min(x + count, x1);
    if (repeated) {
      if (from < to) std::fill(out + (from - x0), out + (to - x0), *word);
      // The words are stepped over even when the block lies left of the span, or the next header
      // would be read from the wrong place.
      ++word;
    } else {
      if (from < to) std::copy(word + (from - x), word + (to - x), out + (from - x0));
      word += count;
    }
    x += count;
  }
}

Texture::Footprint& Texture::Footprint::operator+=(const Footprint& other) {
  full += other.full;
  variants += other.variants;
  stretched += other.stretched;
  uploads += other.uploads;
  pieces += other.pieces;
  return *this;
}

Texture::Footprint Texture::footprint() const {
  // Four bytes a pixel: 1024 by 1024 is 4 MB, and two uploads of it add 8 MB.
  const std::size_t area = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  Footprint f;
  if (surface_) f.full = area;
  f.full += (packed_.capacity() + packedRows_.capacity()) * 4;
  if (runs_) f.full += runs_->bytes();
  f.stretched = stretchedBytes_;
  f.uploads = uploads_.size() * area;
  for (const VariantEntry& v : variants_) {
    const Footprint made = v.texture->footprint();
    // A variant's own full size is counted under variants, while its stretched copies and uploads
    // join those of the original.
    f.variants += made.full;
    f.stretched += made.stretched;
    f.uploads += made.uploads;
  }
  return f;
}

bool Texture::ReleaseIfIdle(std::uint64_t drawnBefore) {
  // A picture drawn in frame 100 stays when drawnBefore is 100 and may go when it is 101. One
  // without a file is kept, since its pixels could not be restored.
  if (file_.empty() || lastDrawn_ >= drawnBefore ||
      (!surface_ && variants_.empty() && packed_.empty()))
    return false;
  FreeUploads();
  // The variants are destroyed here, so no reference from Variant may be in use during this call.
  // Name, file, size and the opaque flag stay, enough to decode again.
  variants_.clear();
  ClearStretched();
  runs_.reset();
  surface_.reset();
  packed_ = {};
  packedRows_ = {};
  decodes_ = 0;  // read afresh when next drawn, and let go again once prepared
  return true;
}

}  // namespace engine
