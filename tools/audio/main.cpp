// bramblix-synth: renders every sound effect and music track of Bramblix from the recipes in
// sound_effects.cpp and the songs in songs/, and checks committed audio against them.
//
//   bramblix-synth build --songs DIR --out DIR --manifest FILE [--wav DIR]
//   bramblix-synth check --songs DIR --assets DIR --manifest FILE [--wav DIR]
//   bramblix-synth render NAME --songs DIR --wav FILE   (one sound, for listening)
//   bramblix-synth list --songs DIR                      (catalogue rows in Markdown)
//   bramblix-synth names --songs DIR                     (every sound name, one a line)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <vorbis/codec.h>

#include "loudness.hpp"
#include "pcm_file.hpp"
#include "sha256.hpp"
#include "song.hpp"
#include "sound_effects.hpp"
#include "synth_math.hpp"

namespace fs = std::filesystem;
using namespace audio;

namespace {

// Songs are scaled to this loudness first; the ceiling below is applied afterwards by the limiter.
constexpr double kMusicLufs = -16.0;
constexpr double kMusicCeilingDb = -1.0;
constexpr float kEffectQuality = 0.4f;  // mono, about 60 kbps
constexpr float kMusicQuality = 0.1f;   // stereo, about 75 kbps for these songs
// Lowest signal-to-error ratio accepted between a committed file and a fresh render. Vorbis
// at our settings stays far above it; a different or changed sound falls far below (0 dB or
// less for unrelated signals).
constexpr double kMinSnrDb = 8.0;

// Each entry names a .song file in the songs folder and must equal the name written inside that
// file. Build, check and names go through the songs in this order, after the effects.
const char* const kSongs[] = {"MainMenu", "WorldBg1", "WorldBg2", "WorldBg3",
                              "WorldBg4", "WorldBg5", "BossBg1"};

// One finished sound with its measurements; peak and loudness are taken from the buffer before it
// is turned into PCM. bars and tempo are filled in for songs only.
struct Rendered {
  std::string name;
  bool isMusic = false;
  Pcm pcm;
  double peakDb = 0.0;
  double lufs = 0.0;
  double seconds = 0.0;
  int bars = 0;
  double tempo = 0.0;
};

// Keeps peaks under `ceilingDb` with a smooth gain that looks ahead 2 ms; the loop is treated
// as a circle so the gain at its end meets the gain at its start.
void LimitLoop(Buffer& b, double ceilingDb) {
  // Works in three passes: the gain each sample needs, the lowest need nearby, then an average of
  // those lows. The gain thus falls before a peak and rises after it without a jump.
  const double ceiling = DbToGain(ceilingDb);
  const std::size_t n = b.frames();
  const std::size_t w = kSampleRate / 500;
  std::vector<double> need(n);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Both channels share one gain, so the stereo balance does not shift while it moves.
    double p = std::max(std::fabs(b.left()[i]), std::fabs(b.right()[i]));
    // At a -1 dB ceiling, about 0.891, a peak of 1.2 needs a gain of about 0.74.
    need[i] = p > ceiling ? ceiling / p : 1.0;
    any = any || need[i] < 1.0;
  }
  if (!any) return;
  std::vector<double> low(n), gain(n);
  for (std::size_t i = 0; i < n; ++i) {  // minimum over ±w (sparse: peaks are rare)
    double m = 1.0;
    // n is added before w is taken off because the index is unsigned; that works as long as the
    // buffer has at least w frames.
    for (std::size_t k = 0; k <= 2 * w; ++k) m = std::min(m, need[(i + n + k - w) % n]);
    low[i] = m;
  }
  for (std::size_t i = 0; i < n; ++i) {  // average over ±w/2
    double s = 0.0;
    // Every low averaged here lies within w of sample i, so none exceeds what i itself needs; the
    // average then keeps i under the ceiling.
    for (std::size_t k = 0; k <= w; ++k) s += low[(i + n + k - w / 2) % n];
    gain[i] = s / static_cast<double>(w + 1);
  }
  for (std::size_t i = 0; i < n; ++i) {
    b.left()[i] *= gain[i];
    b.right()[i] *= gain[i];
  }
}

// Looks the name up among the effects first and takes it for a song otherwise, so a name shared by
// both gives the effect. Effects keep the level they are rendered at, while songs are brought to
// the common loudness.
Rendered RenderOne(const std::string& name, const fs::path& songs) {
  Rendered r;
  r.name = name;
  for (const SoundEffect& e : SoundEffects()) {
    if (name == e.name) {
      Buffer b = RenderEffect(e);
      r.peakDb = PeakDb(b);
      r.lufs = IntegratedLoudness(b);
      r.seconds = static_cast<double>(b.frames()) / kSampleRate;
      r.pcm = Quantise(b);
      return r;
    }
  }
  SongInfo info;
  Buffer b = RenderSong((songs / (name + ".song")).string(), &info);
  if (info.name != name) throw std::runtime_error(name + ".song names itself " + info.name);
  const double before = IntegratedLoudness(b);
  // A song measured at -20 LUFS is raised by 4 dB.
  b.Scale(DbToGain(kMusicLufs - before));
  LimitLoop(b, kMusicCeilingDb);
  r.isMusic = true;
  r.peakDb = PeakDb(b);
  // Measured again, because the limiter may have taken the song a little below the target.
  r.lufs = IntegratedLoudness(b);
  r.seconds = info.seconds;
  r.bars = info.bars;
  r.tempo = info.tempo;
  r.pcm = Quantise(b);
  return r;
}

// Build, check and names all go by this list: a sound missing from it has its file deleted by
// build and reported as a failure by check.
std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (const SoundEffect& e : SoundEffects()) names.push_back(e.name);
  for (const char* s : kSongs) names.push_back(s);
  return names;
}

struct Options {
  std::string command, name;
  fs::path songs, out, assets, manifest, wav;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  if (argc < 2) throw std::runtime_error("usage: bramblix-synth build|check|render|list ...");
  o.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    // A first word without leading dashes becomes the name; a second one falls through to the
    // error.
    if (a == "--songs")
      o.songs = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--assets")
      o.assets = value();
    else if (a == "--manifest")
      o.manifest = value();
    else if (a == "--wav")
      o.wav = value();
    else if (a.rfind("--", 0) != 0 && o.name.empty())
      o.name = a;
    else
      throw std::runtime_error("unknown option " + a);
  }
  // Asked of every command, including list and names, which do not use it.
  if (o.songs.empty()) throw std::runtime_error("--songs DIR is required");
  return o;
}

std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string FileHash(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  Sha256 sha;
  char chunk[65536];
  // The last read usually comes up short and sets the stream to failed, yet its bytes still count:
  // gcount tells how many arrived, and the loop ends only after they are hashed.
  while (in) {
    in.read(chunk, sizeof chunk);
    sha.Update(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return sha.HexDigest();
}

void WriteWavOrThrow(const fs::path& path, const Pcm& pcm) {
  std::string error;
  if (!WriteWav(path.string(), pcm, &error)) throw std::runtime_error(error);
}

int Build(const Options& o) {
  if (o.out.empty() || o.manifest.empty())
    throw std::runtime_error("build needs --out and --manifest");
  fs::create_directories(o.out);
  if (!o.wav.empty()) fs::create_directories(o.wav);
  // Gathered in memory and written after all sounds succeeded, so an error on the way leaves the
  // old manifest as it was.
  std::ostringstream manifest;
  manifest
      << "# Bramblix audio manifest, written by tools/build-audio; checked by tools/check-audio.\n"
      << "# encoder: " << vorbis_version_string() << "\n"
      << "# name\tkind\tchannels\tframes\tseconds\tpeak_dbfs\tlufs\tpcm_sha256\togg_sha256\n";
  std::uintmax_t total = 0;
  std::printf("%-20s %-6s %8s %8s %8s %9s\n", "sound", "kind", "seconds", "peak", "LUFS", "bytes");
  for (const std::string& name : AllNames()) {
    Rendered r = RenderOne(name, o.songs);
    const fs::path file = o.out / (name + ".ogg");
    std::string error;
    if (!WriteOgg(file.string(), r.pcm, r.isMusic ? kMusicQuality : kEffectQuality, name, &error))
      throw std::runtime_error(error);
    if (!o.wav.empty()) WriteWavOrThrow(o.wav / (name + ".wav"), r.pcm);
    const auto bytes = fs::file_size(file);
    total += bytes;
    // ReadManifest depends on this column order and splits at whitespace, so a name must not
    // contain any.
    manifest << name << '\t' << (r.isMusic ? "music" : "effect") << '\t' << r.pcm.channels << '\t'
             << r.pcm.frames() << '\t' << Fixed(r.seconds, 3) << '\t' << Fixed(r.peakDb, 2) << '\t'
             << Fixed(r.lufs, 2) << '\t' << PcmHash(r.pcm) << '\t' << FileHash(file) << '\n';
    std::printf("%-20s %-6s %8.2f %8.2f %8.2f %9ju\n", name.c_str(), r.isMusic ? "music" : "effect",
                r.seconds, r.peakDb, r.lufs, bytes);
  }
  // Sounds that no source renders any more leave the folder.
  const auto names = AllNames();
  // An .ogg or .wav file whose name without extension is not in the list is deleted; files of
  // other types stay.
  for (const auto& entry : fs::directory_iterator(o.out)) {
    const auto ext = entry.path().extension();
    if ((ext == ".ogg" || ext == ".wav") &&
        std::find(names.begin(), names.end(), entry.path().stem().string()) == names.end()) {
      std::printf("removed %s\n", entry.path().filename().string().c_str());
      fs::remove(entry.path());
    }
  }
  std::ofstream(o.manifest) << manifest.str();
  std::printf("total %.2f MB in %zu files\n", static_cast<double>(total) / 1e6, AllNames().size());
  return 0;
}

struct ManifestEntry {
  std::size_t frames = 0;
  int channels = 0;
  std::string hash, oggHash;
};

std::map<std::string, ManifestEntry> ReadManifest(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the manifest " + path.string());
  std::map<std::string, ManifestEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    // kind, seconds, peak and lufs are read only to get past their columns to the ones that are
    // kept.
    std::string name, kind, seconds, peak, lufs;
    ManifestEntry e;
    if (!(s >> name >> kind >> e.channels >> e.frames >> seconds >> peak >> lufs >> e.hash >>
          e.oggHash))
      throw std::runtime_error("damaged manifest line: " + line);
    entries[name] = e;
  }
  return entries;
}

// Signal-to-error ratio of `decoded` against `pcm`, over the whole sound and its worst
// 0.5 s window that carries signal.
void CompareDecoded(const Pcm& pcm, const std::vector<float>& decoded, double* whole,
                    double* worst) {
  const std::size_t n = std::min(pcm.samples.size(), decoded.size());
  // Stereo samples are interleaved, so half a second holds twice as many of them as in mono.
  const std::size_t window = static_cast<std::size_t>(kSampleRate / 2) * pcm.channels;
  double signal = 0.0, error = 0.0, wSignal = 0.0, wError = 0.0;
  *worst = 200.0;
  // An error a tenth of the signal's amplitude gives 20 dB; a perfect match would divide by zero
  // and gives 200 instead.
  auto ratio = [](double s, double e) { return e > 0.0 ? 10.0 * Log10(s / e) : 200.0; };
  for (std::size_t i = 0; i < n; ++i) {
    // Brings the 16-bit samples to the decoder's scale, where full level is 1.
    const double s = pcm.samples[i] / 32768.0;
    const double d = decoded[i] - s;
    signal += s * s;
    error += d * d;
    wSignal += s * s;
    wError += d * d;
    if ((i + 1) % window == 0 || i + 1 == n) {
      // Only windows loud enough to judge (above -40 dBFS RMS).
      const double frames = static_cast<double>(i % window + 1);
      // In near silence even faint encoder noise would give a poor ratio, so such windows do not
      // count towards the worst.
      if (wSignal / frames > 1e-4) *worst = std::min(*worst, ratio(wSignal, wError));
      wSignal = wError = 0.0;
    }
  }
  *whole = signal > 0.0 ? ratio(signal, error) : 200.0;
}

// Renders every sound again and goes on after a mismatch, so one run lists the problems of all
// sounds. Stray files and manifest entries without a source raise the failure count as well. A
// thrown error, such as a song file that names itself differently, ends the whole run.
int Check(const Options& o) {
  if (o.assets.empty() || o.manifest.empty())
    throw std::runtime_error("check needs --assets and --manifest");
  if (!o.wav.empty()) fs::create_directories(o.wav);
  const auto manifest = ReadManifest(o.manifest);
  const auto names = AllNames();
  int passed = 0, failed = 0;
  for (const std::string& name : names) {
    std::vector<std::string> problems;
    Rendered r = RenderOne(name, o.songs);
    if (!o.wav.empty()) WriteWavOrThrow(o.wav / (name + ".wav"), r.pcm);
    const std::string hash = PcmHash(r.pcm);
    auto m = manifest.find(name);
    if (m == manifest.end()) {
      problems.push_back("missing from the manifest");
    } else if (m->second.hash != hash || m->second.frames != r.pcm.frames()) {
      // Does not stop the tests of the file below, so one sound can show both problems.
      problems.push_back("the sources render different PCM than the manifest records");
    }
    const fs::path file = o.assets / (name + ".ogg");
    std::vector<float> decoded;
    int channels = 0;
    long rate = 0;
    std::string error;
    double whole = 0.0, worst = 0.0;
    // The order matters, as later tests rely on earlier ones: the file must exist before it is
    // hashed, be decoded before its format is known, and match in format and length before samples
    // are compared one to one.
    if (!fs::exists(file)) {
      problems.push_back("no file " + file.string());
    } else if (m != manifest.end() && FileHash(file) != m->second.oggHash) {
      problems.push_back(
          "the committed file is not the one the manifest records (rebuild with "
          "tools/build-audio and commit both)");
    } else if (!ReadOgg(file.string(), &decoded, &channels, &rate, &error)) {
      problems.push_back(error);
    } else if (channels != r.pcm.channels || rate != kSampleRate) {
      problems.push_back("committed file has " + std::to_string(channels) + " channels at " +
                         std::to_string(rate) + " Hz");
    } else if (decoded.size() != r.pcm.samples.size()) {
      problems.push_back("committed file lasts " + std::to_string(decoded.size() / channels) +
                         " frames, the render " + std::to_string(r.pcm.frames()));
    } else {
      CompareDecoded(r.pcm, decoded, &whole, &worst);
      // The worst window catches a short damaged passage that the ratio over the whole sound would
      // average away.
      if (whole < kMinSnrDb || worst < kMinSnrDb)
        problems.push_back("committed file differs from the render (SNR " + Fixed(whole, 1) +
                           " dB, worst window " + Fixed(worst, 1) + " dB)");
    }
    if (problems.empty()) {
      ++passed;
      // Loudness and peak as the game will hear them, after the encoder.
      Buffer heard(channels, decoded.size() / channels);
      for (std::size_t i = 0; i < heard.frames(); ++i) {
        // Frame 3 of a stereo file sits at samples 6 and 7.
        heard.left()[i] = decoded[i * channels];
        if (channels == 2) heard.right()[i] = decoded[i * 2 + 1];
      }
      std::printf(
          "ok      %-20s SNR %5.1f dB (worst window %5.1f dB), decoded %6.2f LUFS, peak %6.2f "
          "dBFS\n",
          name.c_str(), whole, std::min(worst, 99.9), IntegratedLoudness(heard), PeakDb(heard));
    } else {
      ++failed;
      for (const std::string& p : problems)
        std::printf("FAILED  %-20s %s\n", name.c_str(), p.c_str());
    }
  }
  // Nothing else belongs in the audio folder.
  for (const auto& entry : fs::directory_iterator(o.assets)) {
    // Stricter than the cleaning in build: a file of any other type fails here, even under a known
    // name.
    const std::string stem = entry.path().stem().string();
    if (std::find(names.begin(), names.end(), stem) == names.end() ||
        entry.path().extension() != ".ogg") {
      ++failed;
      std::printf("FAILED  %-20s no source renders %s\n", stem.c_str(),
                  entry.path().filename().string().c_str());
    }
  }
  for (const auto& [name, entry] : manifest) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      ++failed;
      std::printf("FAILED  %-20s listed in the manifest but has no source\n", name.c_str());
    }
  }
  std::printf("audio: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

int RenderSingle(const Options& o) {
  // Unlike in build and check, --wav names a file here, and its folder is not created.
  if (o.name.empty() || o.wav.empty()) throw std::runtime_error("render needs NAME and --wav FILE");
  Rendered r = RenderOne(o.name, o.songs);
  WriteWavOrThrow(o.wav, r.pcm);
  std::printf("%s: %.2f s, peak %.2f dBFS, %.2f LUFS", o.name.c_str(), r.seconds, r.peakDb, r.lufs);
  if (r.isMusic) std::printf(", %d bars at %.0f BPM", r.bars, r.tempo);
  std::printf("\n");
  return 0;
}

int Names() {
  for (const std::string& name : AllNames()) std::printf("%s\n", name.c_str());
  return 0;
}

// Covers the effects only; the songs get no row.
int List(const Options& o) {
  (void)o;
  std::printf("| Name | Played by | Sound |\n|---|---|---|\n");
  for (const SoundEffect& e : SoundEffects())
    std::printf("| \"%s\" | %s | %s |\n", e.name, e.usedBy, e.description);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exceptions thrown by the commands end here as one line on stderr and exit code 1, the same
  // code a failed check gives.
  try {
    const Options o = ParseOptions(argc, argv);
    if (o.command == "build") return Build(o);
    if (o.command == "check") return Check(o);
    if (o.command == "render") return RenderSingle(o);
    if (o.command == "list") return List(o);
    if (o.command == "names") return Names();
    throw std::runtime_error("unknown command " + o.command);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bramblix-synth: %s\n", e.what());
    return 1;
  }
}
