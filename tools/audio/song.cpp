/*
 * Reads a song written as text and renders it to a stereo buffer that loops without a gap.
 * SongParser::Parse makes one pass over the file and stores patches, sections and the play order,
 * leaving the music itself as text. Render then expands each played section into Events on a grid
 * of steps, and turns the events into sound patch by patch. Chords, notes and patterns are
 * therefore checked during Render, and only in sections that are played. Mistakes in the song
 * surface as std::runtime_error carrying the path and line number.
 */
#include "song.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "synth_math.hpp"
#include "tone_builder.hpp"

namespace audio {
namespace {

enum class DrumKind { Kick, Snare, Hat, OpenHat, Crash, Tom, Clap, Shaker };

// An instrument or a drum. The defaults here are what a song gets for each setting its patch line
// leaves out.
struct Patch {
  std::string name;
  bool isDrum = false;
  DrumKind drum = DrumKind::Kick;
  Wave wave = Wave::Square;
  double duty = 0.5, dutyEnd = -1.0;
  double attack = 0.003, decay = 0.0, sustain = 1.0, release = 0.05, curve = 1.0;
  double vibrato = 0.0, vibratoRate = 5.5, vibratoDelay = 0.2;
  double gain = 0.3, pan = 0.0;
  // A lowPass of 0 leaves the filter out altogether.
  double lowPass = 0.0, lowPassEnd = 0.0, q = 0.707;
  double gate = 0.9;    // held fraction of each note's length
  int octave = 4;       // octave of derived parts (bass, arp, pad)
  double detune = 0.0;  // cents of a second, detuned copy (0: none)
  double pitch = 0.0;   // drums: tuning in Hz (0: the kit default)
  // The echo delay is in steps, so it follows the tempo; 0 means no echo.
  double echoSteps = 0.0, echoFeedback = 0.3, echoMix = 0.3;
  bool pingPong = false;
};

// One part of a section, kept as text because its meaning depends on the section's chords and bar
// length, which are applied in Expand. Besides the kinds listed, "comp" is stored here too. The
// line number lets errors found that late still point into the song file.
struct Line {
  std::string kind;  // notes, bass, arp, pad, drum
  std::string patch;
  std::string body;  // the rest of the line
  int lineNumber = 0;
};

// Holds its own copy of everything it plays, including what it took from a base section. When
// chords span several lines, chordsLine is the last of them.
struct Section {
  std::string name;
  int bars = 0;
  std::string chords;
  int chordsLine = 0;
  std::vector<Line> lines;
};

struct Chord {
  int root = 0;                // pitch class of the root
  int bass = 0;                // pitch class under a slash, else the root
  // In semitones, and possibly above 12: the ninth of add9 is 14.
  std::vector<int> intervals;  // from the root
};

// One note or drum hit. The patch is an index into patches_, and step may be fractional. Drum
// events leave the length and pitch fields at their defaults, since RenderDrum is not given them.
struct Event {
  int patch = 0;
  double step = 0.0;    // from the song's start
  double length = 1.0;  // in steps
  double midi = 60.0;
  double midiEnd = 0.0;  // > 0: slide to it
  double velocity = 1.0;
};

class SongParser {
 public:
  explicit SongParser(std::string path) : path_(std::move(path)) {}

  // Marked noreturn so that functions with a return value may end in a call to it.
  [[noreturn]] void Fail(int line, const std::string& why) const {
    throw std::runtime_error(path_ + ":" + std::to_string(line) + ": " + why);
  }

  // Names must be defined above their use: a patch before the parts that play it, a section before
  // "like" or "play" mentions it. Tempo, swing and steps apply to the whole song wherever they
  // stand, and the last value wins.
  void Parse() {
    std::ifstream in(path_);
    if (!in) throw std::runtime_error(path_ + ": cannot open the song file");
    std::string raw;
    int number = 0;
    Section* current = nullptr;
    while (std::getline(in, raw)) {
      ++number;
      // '#' starts a comment at the start of a line or after a space (C#5 is a note).
      std::string text = raw;
      // In "C#5:4 # hook" the first '#' follows a letter and stays, while the second follows a
      // space and cuts the text there.
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
          text = raw.substr(0, i);
          break;
        }
      }
      std::istringstream words(text);
      std::string keyword;
      // Blank and comment-only lines are skipped after the count went up, so reported numbers
      // match the file.
      if (!(words >> keyword)) continue;
      std::string rest;
      std::getline(words, rest);
      if (keyword == "song") {
        name_ = Trim(rest);
      } else if (keyword == "tempo") {
        tempo_ = Number(Trim(rest), number);
        // The limits keep a step between 0.05 s (tempo 300) and 0.5 s (tempo 30).
        if (tempo_ < 30 || tempo_ > 300) Fail(number, "tempo out of range");
      } else if (keyword == "swing") {
        swing_ = Number(Trim(rest), number);
      } else if (keyword == "steps") {
        stepsPerBar_ = static_cast<int>(Number(Trim(rest), number));
      } else if (keyword == "patch" || keyword == "kit") {
        ParsePatch(keyword == "kit", rest, number);
      } else if (keyword == "section") {
        std::istringstream s(rest);
        Section section;
        std::string barsWord, like;
        s >> section.name >> barsWord;
        if (section.name.empty() || barsWord.empty()) Fail(number, "section needs a name and bars");
        section.bars = static_cast<int>(Number(barsWord, number));
        // An optional "like BASE" makes this section a variation that starts as a copy of BASE.
        // Later edits touch only the copy.
        if (s >> like) {
          std::string base;
          s >> base;
          if (like != "like" || !sections_.count(base)) Fail(number, "unknown base section");
          const Section& b = sections_.at(base);
          // The inherited chords and notes fill exactly the base's length, and Expand would reject
          // them in a section of another length.
          if (b.bars != section.bars) Fail(number, "a variation must have its base's bar count");
          section.chords = b.chords;
          section.chordsLine = b.chordsLine;
          section.lines = b.lines;
          inherited_ = true;
        } else {
          inherited_ = false;
        }
        if (sections_.count(section.name)) Fail(number, "section defined twice");
        sectionOrder_.push_back(section.name);
        sections_[section.name] = section;
        // Elements of a std::map never move, so this pointer stays valid while further sections
        // are added.
        current = &sections_[section.name];
        replaced_.clear();
      } else if (keyword == "chords") {
        if (!current) Fail(number, "chords outside a section");
        // The first chords line of a variation discards the inherited chords; any further ones
        // extend the new list, as they do in an ordinary section.
        if (inherited_ && !replaced_.count("chords")) {
          current->chords.clear();
          replaced_["chords"] = true;
        }
        current->chords += " " + rest;
        current->chordsLine = number;
      } else if (keyword == "notes" || keyword == "bass" || keyword == "arp" || keyword == "pad" ||
                 keyword == "comp" || keyword == "drum") {
        if (!current) Fail(number, keyword + " outside a section");
        std::istringstream s(rest);
        Line line;
        line.kind = keyword;
        s >> line.patch;
        std::getline(s, line.body);
        line.lineNumber = number;
        if (!patchIndex_.count(line.patch)) Fail(number, "unknown patch " + line.patch);
        // All pitched kinds share one key per patch, so an arp line can take over from the base's
        // bass line for the same patch. Drums are tracked separately.
        const std::string key = (keyword == "drum" ? "drum/" : "part/") + line.patch;
        if (inherited_ && !replaced_.count(key)) {
          // The first line for a part in a variation replaces the base's lines for it.
          auto& lines = current->lines;
          lines.erase(std::remove_if(lines.begin(), lines.end(),
                                     [&](const Line& l) {
                                       return l.patch == line.patch &&
                                              (l.kind == keyword ||
                                               (keyword != "drum" && l.kind != "drum"));
                                     }),
                      lines.end());
          replaced_[key] = true;
        }
        // Checked after the removal above, so "off" in a variation silences an inherited part and
        // puts nothing in its place.
        if (Trim(line.body) == "off") continue;
        current->lines.push_back(line);
      } else if (keyword == "play") {
        std::istringstream s(rest);
        std::string name;
        // A section may be listed repeatedly, and several play lines add up in file order.
        while (s >> name) {
          if (!sections_.count(name)) Fail(number, "unknown section " + name);
          order_.push_back(name);
        }
      } else {
        Fail(number, "unknown keyword " + keyword);
      }
    }
    if (order_.empty()) Fail(number, "the song plays no section");
  }

  // Works in two stages: every played section becomes events in one list, then each patch picks
  // out its own events. Since Parse supplies the patches, sections and order, it has to run first.
  // The result is exactly loopFrames long.
  Buffer Render(SongInfo* info) {
    // A step is a quarter of a beat: at tempo 120 it lasts 60 / 120 / 4 = 0.125 s, and a bar of 16
    // steps lasts 2 s.
    const double stepSeconds = 60.0 / tempo_ / 4.0;
    double step = 0.0;
    std::vector<Event> events;
    for (const std::string& name : order_) {
      const Section& section = sections_.at(name);
      Expand(section, step, events);
      step += section.bars * stepsPerBar_;
    }
    const double totalSteps = step;
    // Rounded once from the song's total, so rounding errors of single sections cannot add up.
    const auto loopFrames =
        static_cast<std::size_t>(std::llround(totalSteps * stepSeconds * kSampleRate));

    // Each patch renders on its own bus, so its echo stays its own.
    Buffer master(2, loopFrames);
    for (std::size_t p = 0; p < patches_.size(); ++p) {
      const Patch& patch = patches_[p];
      Buffer bus(2, loopFrames);
      for (const Event& e : events) {
        if (e.patch != static_cast<int>(p)) continue;
        double start = e.step * stepSeconds;
        const double whole = std::floor(e.step);
        // Swing delays only whole, odd steps counted from the song's start; even and fractional
        // steps stay put. With swing 0.2 at tempo 120, step 5 moves from 0.625 s to 0.65 s. Note
        // lengths are not shortened to match.
        if (swing_ > 0.0 && e.step == whole && static_cast<long>(whole) % 2 == 1)
          start += swing_ * stepSeconds;
        if (patch.isDrum) {
          // The seed depends on the song name, step and patch, so every render of a song gives the
          // same noise. Whole steps lie 64 apart, which leaves room to add the patch index: step 2
          // of patch 3 gives 131.
          RenderDrum(patch, start, e.velocity,
                     SeedFrom(name_.c_str(), static_cast<std::uint64_t>(e.step * 64.0 + p)), bus);
        } else {
          RenderNote(patch, start, e, stepSeconds, bus);
        }
      }
      // Applied to the complete bus before mixing, so that the echoes' tail is there for the fold
      // below.
      if (patch.echoSteps > 0.0) {
        ApplyEcho(bus, patch.echoSteps * stepSeconds, patch.echoFeedback, patch.echoMix,
                  patch.pingPong, 4.0);
      }
      master.Mix(bus, 1.0);
    }
    // Fold everything that rings past the loop's end back onto its start.
    for (std::size_t i = loopFrames; i < master.frames(); ++i) {
      // The modulo handles tails longer than the whole loop: with 1000 loop frames, frame 2300 is
      // added to frame 300. Targets always lie below loopFrames, so no frame still to be read is
      // changed.
      master.left()[i % loopFrames] += master.left()[i];
      master.right()[i % loopFrames] += master.right()[i];
    }
    // The tail may be cut only now that it has been added to the start.
    master.Resize(loopFrames);
    info->name = name_;
    info->tempo = tempo_;
    info->bars = static_cast<int>(totalSteps / stepsPerBar_);
    // Taken from the rounded frame count, so it agrees with the buffer returned.
    info->seconds = static_cast<double>(loopFrames) / kSampleRate;
    info->frames = loopFrames;
    return master;
  }

 private:
  // Stripping '\r' as well lets files with Windows line endings parse like others.
  static std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
  }

  double Number(const std::string& text, int line) const {
    // Plain decimals, or fractions such as 4/3 for triplets.
    const auto slash = text.find('/');
    // Fail throws a runtime_error, which neither handler below catches, so its messages pass
    // through unchanged. The handlers deal with what std::stod throws on text that is no number or
    // does not fit a double.
    try {
      std::size_t used = 0;
      if (slash != std::string::npos) {
        double a = std::stod(text.substr(0, slash), &used);
        double b = std::stod(text.substr(slash + 1));
        if (b == 0.0) Fail(line, "division by zero in " + text);
        return a / b;
      }
      double v = std::stod(text, &used);
      if (used != text.size()) Fail(line, "not a number: " + text);
      return v;
    } catch (const std::invalid_argument&) {
      Fail(line, "not a number: " + text);
    } catch (const std::out_of_range&) {
      Fail(line, "number out of range: " + text);
    }
  }

  // Expects a name, a type and then key=value pairs without spaces around '='. The type names a
  // drum for a kit line and a waveform for a patch line. Values go through Number, so fractions
  // such as echo=4/3 work.
  void ParsePatch(bool isKit, const std::string& rest, int line) {
    std::istringstream s(rest);
    Patch patch;
    std::string type;
    s >> patch.name >> type;
    if (patch.name.empty() || type.empty()) Fail(line, "a patch needs a name and a type");
    patch.isDrum = isKit;
    if (isKit) {
      static const std::map<std::string, DrumKind> kinds = {
          {"kick", DrumKind::Kick},       {"snare", DrumKind::Snare},  {"hat", DrumKind::Hat},
          {"openhat", DrumKind::OpenHat}, {"crash", DrumKind::Crash},  {"tom", DrumKind::Tom},
          {"clap", DrumKind::Clap},       {"shaker", DrumKind::Shaker}};
      if (!kinds.count(type)) Fail(line, "unknown kit piece " + type);
      patch.drum = kinds.at(type);
    } else {
      static const std::map<std::string, Wave> waves = {{"square", Wave::Square},
                                                        {"triangle", Wave::Triangle},
                                                        {"saw", Wave::Saw},
                                                        {"sine", Wave::Sine},
                                                        {"noise", Wave::Noise}};
      if (!waves.count(type)) Fail(line, "unknown wave " + type);
      patch.wave = waves.at(type);
    }
    std::string pair;
    while (s >> pair) {
      const auto eq = pair.find('=');
      if (eq == std::string::npos) Fail(line, "expected key=value, got " + pair);
      const std::string key = pair.substr(0, eq);
      const double v = Number(pair.substr(eq + 1), line);
      // Maps each key to the field it sets in the local patch, so a new numeric setting needs only
      // a field and an entry here. Note that "vib" sets the vibrato amount and "vibrate" its rate.
      std::map<std::string, double*> fields = {{"duty", &patch.duty},
                                               {"dutyend", &patch.dutyEnd},
                                               {"a", &patch.attack},
                                               {"d", &patch.decay},
                                               {"s", &patch.sustain},
                                               {"r", &patch.release},
                                               {"curve", &patch.curve},
                                               {"vib", &patch.vibrato},
                                               {"vibrate", &patch.vibratoRate},
                                               {"vibdelay", &patch.vibratoDelay},
                                               {"gain", &patch.gain},
                                               {"pan", &patch.pan},
                                               {"lp", &patch.lowPass},
                                               {"lpend", &patch.lowPassEnd},
                                               {"q", &patch.q},
                                               {"gate", &patch.gate},
                                               {"detune", &patch.detune},
                                               {"pitch", &patch.pitch},
                                               {"echo", &patch.echoSteps},
                                               {"feedback", &patch.echoFeedback},
                                               {"mix", &patch.echoMix}};
      // These two are not doubles, so they cannot go through the pointer table.
      if (key == "octave") {
        patch.octave = static_cast<int>(v);
      } else if (key == "pingpong") {
        patch.pingPong = v != 0.0;
      } else if (fields.count(key)) {
        *fields.at(key) = v;
      } else {
        Fail(line, "unknown patch setting " + key);
      }
    }
    if (patchIndex_.count(patch.name)) Fail(line, "patch defined twice: " + patch.name);
    // The size before push_back is the index the new patch will get. Patches are never removed or
    // reordered, so the indices held in events stay right.
    patchIndex_[patch.name] = static_cast<int>(patches_.size());
    patches_.push_back(patch);
  }

  // "C", "F#m7", "Bb/D", ...
  Chord ParseChord(const std::string& symbol, int line) const {
    // Semitones above the root for each chord suffix; the empty suffix is a major chord. Every
    // entry has at least two tones, which the bass pattern code relies on when it picks the third
    // or fifth.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},  {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},     {"5", {0, 7}},           {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},    {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
        {"m7b5", {0, 3, 6, 10}}, {"7sus4", {0, 5, 7, 10}}};
    std::string body = symbol, bass;
    const auto slash = symbol.find('/');
    if (slash != std::string::npos) {
      body = symbol.substr(0, slash);
      bass = symbol.substr(slash + 1);
    }
    std::size_t used = 0;
    Chord chord;
    // For "F#m7" this returns 6 and consumes two characters, leaving "m7" to look up. For "Bb/D"
    // the part before the slash gives root 10 with an empty suffix, and the part after it gives
    // bass 2.
    chord.root = PitchClass(body, &used, line);
    const std::string quality = body.substr(used);
    if (!qualities.count(quality)) Fail(line, "unknown chord " + symbol);
    chord.intervals = qualities.at(quality);
    chord.bass = chord.root;
    if (!bass.empty()) {
      std::size_t bassUsed = 0;
      chord.bass = PitchClass(bass, &bassUsed, line);
      // Only a note name may follow the slash, so "C/Em" is rejected.
      if (bassUsed != bass.size()) Fail(line, "bad slash bass in " + symbol);
    }
    return chord;
  }

  // Gives 0 for C up to 11 for B and reports through *used how many characters made up the name,
  // so that callers can read on from there. Accidentals may be stacked. They are taken greedily: a
  // 'b' right after the letter is always a flat.
  int PitchClass(const std::string& text, std::size_t* used, int line) const {
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') Fail(line, "bad note name " + text);
    int pc = letters[text[0] - 'A'];
    std::size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
      pc += text[i] == '#' ? 1 : -1;
      ++i;
    }
    *used = i;
    // The remainder of a negative number is negative in C++, so 12 is added before the second one:
    // Cb is -1 and becomes 11.
    return (pc % 12 + 12) % 12;
  }

  // "C#5" -> 73.
  double Midi(const std::string& text, int line) const {
    std::size_t used = 0;
    // Called to validate the name and measure it. Its result is dropped because wrapping into
    // 0..11 would lose the octave crossing described below.
    PitchClass(text, &used, line);
    if (used >= text.size()) Fail(line, "note without octave: " + text);
    const std::string octaveText = text.substr(used);
    const int octave = static_cast<int>(Number(octaveText, line));
    // The accidental may cross the octave (Cb5 is B4); count from the letter's own octave.
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};
    int natural = letters[text[0] - 'A'];
    int offset = 0;
    for (std::size_t i = 1; i < used; ++i) offset += text[i] == '#' ? 1 : -1;
    // C#5 is 12 * 6 + 0 + 1 = 73. Cb5 is 72 + 0 - 1 = 71, the same as B4, whereas its pitch class
    // 11 would have given 83.
    return 12.0 * (octave + 1) + natural + offset;
  }

  // The chord sounding at each step of a section.
  std::vector<std::pair<double, Chord>> ChordTimeline(const Section& section) const {
    // Pairs of start step and chord, counted from the section's start and in rising order. With 16
    // steps to a bar, "C:8 G:8 | Am:16" yields starts 0, 8 and 16. A section without chords gives
    // an empty list, which is an error only for parts that need them.
    std::vector<std::pair<double, Chord>> timeline;
    if (Trim(section.chords).empty()) return timeline;
    std::istringstream s(section.chords);
    std::string token;
    double at = 0.0, barStart = 0.0;
    while (s >> token) {
      if (token == "|") {
        CheckBar(at - barStart, section.chordsLine, "chords");
        barStart = at;
        continue;
      }
      const auto colon = token.find(':');
      if (colon == std::string::npos) Fail(section.chordsLine, "chord without length: " + token);
      timeline.emplace_back(at, ParseChord(token.substr(0, colon), section.chordsLine));
      at += Number(token.substr(colon + 1), section.chordsLine);
    }
    // Fractional lengths such as 4/3 are not exact in binary, so totals are compared with a small
    // tolerance.
    if (std::fabs(at - section.bars * stepsPerBar_) > 1e-9)
      Fail(section.chordsLine, "chords of section " + section.name + " last " + std::to_string(at) +
                                   " steps, not " + std::to_string(section.bars * stepsPerBar_));
    return timeline;
  }

  // Called at each '|', which closes the bar before it. Bar lines are optional and one may follow
  // the last bar, but a leading or doubled one closes an empty bar and fails.
  void CheckBar(double steps, int line, const char* what) const {
    if (std::fabs(steps - stepsPerBar_) > 1e-9)
      Fail(line, std::string("a bar of ") + what + " lasts " + std::to_string(steps) +
                     " steps, not " + std::to_string(stepsPerBar_));
  }

  // Finds the last chord starting at or before the step. Timelines start at step 0, so the result
  // is null only for an empty one; callers rule that out first and use the pointer unchecked. It
  // points into the timeline and must not outlive it.
  static const Chord* ChordAt(const std::vector<std::pair<double, Chord>>& timeline, double step) {
    const Chord* found = nullptr;
    for (const auto& [at, chord] : timeline) {
      if (at <= step + 1e-9) found = &chord;
    }
    return found;
  }

  // Appends the events of one section, shifted by its offset in the song. It runs again for each
  // repeat of the section, so nothing may be carried over between calls except the event list.
  void Expand(const Section& section, double offset, std::vector<Event>& events) const {
    const auto timeline = ChordTimeline(section);
    const double sectionSteps = section.bars * stepsPerBar_;
    // Notes lines of one patch continue each other.
    std::map<std::string, double> noteCursor;
    std::map<std::string, int> lastLine;
    for (const Line& line : section.lines) {
      const int patch = patchIndex_.at(line.patch);
      if (line.kind == "notes") {
        // A patch seen for the first time starts at 0; its next notes line carries on where the
        // previous one stopped.
        double& cursor = noteCursor[line.patch];
        lastLine[line.patch] = line.lineNumber;
        ExpandNotes(line, patch, offset, cursor, events);
      } else if (line.kind == "drum") {
        // The null timeline is what tells ExpandPattern to read drum characters.
        ExpandPattern(line, patch, offset, sectionSteps, nullptr, events);
      } else if (line.kind == "bass") {
        if (timeline.empty()) Fail(line.lineNumber, "bass needs chords in its section");
        ExpandPattern(line, patch, offset, sectionSteps, &timeline, events);
      } else if (line.kind == "comp") {
        if (timeline.empty()) Fail(line.lineNumber, "comp needs chords in its section");
        ExpandPattern(line, patch, offset, sectionSteps, &timeline, events);
      } else if (line.kind == "arp") {
        if (timeline.empty()) Fail(line.lineNumber, "arp needs chords in its section");
        ExpandArp(line, patch, offset, sectionSteps, timeline, events);
      } else if (line.kind == "pad") {
        if (timeline.empty()) Fail(line.lineNumber, "pad needs chords in its section");
        ExpandPad(line, patch, offset, sectionSteps, timeline, events);
      }
    }
    // Checked after all lines, because a part may be spread over several. Only patches with notes
    // lines have a cursor, and each must fill the section exactly, with rests if need be.
    for (const auto& [patch, cursor] : noteCursor) {
      if (std::fabs(cursor - sectionSteps) > 1e-9)
        Fail(lastLine[patch], "notes for " + patch + " in section " + section.name + " last " +
                                  std::to_string(cursor) + " steps, not " +
                                  std::to_string(sectionSteps));
    }
  }

  void ExpandNotes(const Line& line, int patch, double offset, double& cursor,
                   std::vector<Event>& events) const {
    std::istringstream s(line.body);
    std::string token;
    // A token without ":length" reuses the length before it, starting from 4 on each line. Since
    // barStart is the cursor at the line's start, every notes line also begins a new bar for the
    // bar check.
    double length = 4.0, barStart = cursor;
    // These mark the run of events made by the latest note or chord, so that a tie can lengthen
    // all of it. They start fresh on each line, so a tie cannot reach back to the line above.
    int lastEvent = -1, lastCount = 0;
    while (s >> token) {
      if (token == "|") {
        CheckBar(cursor - barStart, line.lineNumber, "notes");
        barStart = cursor;
        continue;
      }
      double velocity = 1.0;
      // Accents have to come off before the split at ':', or they would end up in the length. They
      // multiply: "C5:4!!" has velocity 1.3 * 1.3 = 1.69.
      while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
        velocity *= token.back() == '!' ? 1.3 : 0.6;
        token.pop_back();
      }
      const auto colon = token.find(':');
      // Without a colon, find returns npos and substr takes the whole token.
      std::string pitch = token.substr(0, colon);
      if (colon != std::string::npos) length = Number(token.substr(colon + 1), line.lineNumber);
      if (length <= 0) Fail(line.lineNumber, "note length must be positive: " + token);
      if (pitch == "r") {
        // Forgetting the last note makes a tie after a rest an error instead of stretching the
        // note across the rest.
        lastEvent = -1;
      } else if (pitch == "~") {
        // Tie: the previous note(s) last longer.
        if (lastEvent < 0) Fail(line.lineNumber, "tie without a note before it");
        // "C4+E4:4 ~:2" leaves both notes 6 steps long. The cursor moves on by the tie's length
        // too.
        for (int i = 0; i < lastCount; ++i) events[lastEvent + i].length += length;
      } else {
        // "C4+E4+G4" becomes three events with the same step and length, each at full velocity.
        // Each note may have a slide of its own, as in "C4>G4+E4".
        lastEvent = static_cast<int>(events.size());
        lastCount = 0;
        std::istringstream chord(pitch);
        std::string one;
        while (std::getline(chord, one, '+')) {
          Event e;
          e.patch = patch;
          e.step = offset + cursor;
          e.length = length;
          e.velocity = velocity;
          const auto slide = one.find('>');
          e.midi = Midi(one.substr(0, slide), line.lineNumber);
          if (slide != std::string::npos) e.midiEnd = Midi(one.substr(slide + 1), line.lineNumber);
          events.push_back(e);
          ++lastCount;
        }
      }
      cursor += length;
    }
  }

  // Bass and drum patterns: one character per step, bars separated by '|', cycled through
  // the section. Drums: x hit, X accent, o ghost. Bass: R root, 3 third, 5 fifth, 7 seventh
  // (or octave), O octave, L fifth below, '-' holds the last note, '.' rests.
  void ExpandPattern(const Line& line, int patch, double offset, double sectionSteps,
                     const std::vector<std::pair<double, Chord>>* timeline,
                     std::vector<Event>& events) const {
    std::vector<std::string> bars;
    std::istringstream s(line.body);
    std::string word;
    while (s >> word) {
      // Bar lines may stand alone between spaces or join bars within a word; both spellings give
      // the same list of bars.
      if (word == "|") continue;
      std::istringstream parts(word);
      std::string bar;
      while (std::getline(parts, bar, '|')) {
        if (bar.empty()) continue;
        // "pattern*3" repeats a bar.
        int repeat = 1;
        const auto star = bar.find('*');
        if (star != std::string::npos) {
          repeat = static_cast<int>(Number(bar.substr(star + 1), line.lineNumber));
          bar = bar.substr(0, star);
          if (repeat < 1) Fail(line.lineNumber, "a repeat must be at least 1");
        }
        // Every stored bar has exactly one character per step, which keeps the indexing by step
        // below within range.
        if (static_cast<int>(bar.size()) != stepsPerBar_)
          Fail(line.lineNumber, "pattern bar '" + bar + "' has " + std::to_string(bar.size()) +
                                    " steps, not " + std::to_string(stepsPerBar_));
        for (int r = 0; r < repeat; ++r) bars.push_back(bar);
      }
    }
    if (bars.empty()) Fail(line.lineNumber, "empty pattern");
    const Patch& p = patches_[patch];
    // Index of the first event of the note or stab now sounding, or -1 when there is none to hold.
    // It survives bar lines, so a hold may cross them.
    int held = -1;
    for (int step = 0; step < static_cast<int>(sectionSteps); ++step) {
      // With two bars of 16 steps in a longer section, step 37 falls in bar 2, which cycles back
      // to bar 0, and reads its character 5.
      const std::string& bar = bars[(step / stepsPerBar_) % bars.size()];
      const char c = bar[step % stepsPerBar_];
      if (!timeline) {
        if (c == '.') continue;
        Event e;
        e.patch = patch;
        e.step = offset + step;
        e.velocity = c == 'X' ? 1.35 : c == 'o' ? 0.5 : 1.0;
        if (c != 'x' && c != 'X' && c != 'o')
          Fail(line.lineNumber, std::string("bad drum step ") + c);
        events.push_back(e);
        continue;
      }
      if (c == '-') {
        // The held note's events are the last in the list, so this lengthens one bass note or
        // every tone of a stab: "R---" ends up 4 steps long. A hold after a rest or at the very
        // start does nothing.
        for (int i = held; i >= 0 && i < static_cast<int>(events.size()); ++i)
          events[i].length += 1.0;
        continue;
      }
      if (c == '.') {
        held = -1;
        continue;
      }
      const Chord* chord = ChordAt(*timeline, step);
      if (line.kind == "comp") {
        // A chord stab: x normal, X accented, o soft.
        if (c != 'x' && c != 'X' && c != 'o')
          Fail(line.lineNumber, std::string("bad comp step ") + c);
        held = static_cast<int>(events.size());
        for (int interval : chord->intervals) {
          Event e;
          e.patch = patch;
          e.step = offset + step;
          e.midi = 12 * (p.octave + 1) + chord->root + interval;
          // The velocity is shared among the tones so that fuller chords are not louder: an
          // accented triad gets 1.35 / 3 = 0.45 per tone.
          e.velocity = (c == 'X' ? 1.35 : c == 'o' ? 0.5 : 1.0) / chord->intervals.size();
          events.push_back(e);
        }
        continue;
      }
      const int base = 12 * (p.octave + 1);
      // The root follows the slash bass, while the other tones are counted from the chord's own
      // root. For C/E at octave 2 the base is 36, so 'R' gives 40 and '5' gives 43.
      const int root = base + chord->bass;
      const auto tone = [&](std::size_t i) { return base + chord->root + chord->intervals[i]; };
      int midi = root;
      switch (c) {
        case 'R':
          midi = root;
          break;
        case 'O':
          midi = root + 12;
          break;
        case '3':
          // Picks the chord's second tone, whatever it is: the third of a triad, the fourth of
          // sus4, the fifth of a power chord.
          midi = tone(1 % chord->intervals.size());
          break;
        case '5':
          // A power chord has only two tones, so its last one, the fifth, is used.
          midi = tone(chord->intervals.size() > 2 ? 2 : chord->intervals.size() - 1);
          break;
        case 'L':
          // For C at octave 2 this gives 43 - 12 = 31, five below the root 36, which the loop
          // below leaves alone. For C/B the root is 47, and the loop lifts 31 back to 43.
          midi = tone(chord->intervals.size() > 2 ? 2 : chord->intervals.size() - 1) - 12;
          break;
        case '7':
          // The fourth tone is not always a seventh: it is the sixth in a 6 chord and the ninth in
          // add9. Triads fall back to the octave.
          midi = chord->intervals.size() > 3 ? tone(3) : root + 12;
          break;
        default:
          Fail(line.lineNumber, std::string("bad bass step ") + c);
      }
      // Keep chord tones above a slash bass within the octave of the root.
      while (midi < root - 7) midi += 12;
      Event e;
      e.patch = patch;
      e.step = offset + step;
      e.midi = midi;
      held = static_cast<int>(events.size());
      events.push_back(e);
    }
  }

  // Reads the key=value pairs of a part line; a repeated key keeps its last value. Keys are not
  // checked here, and ExpandArp looks only at those it knows.
  std::map<std::string, double> Settings(const Line& line) const {
    std::map<std::string, double> settings;
    std::istringstream s(line.body);
    std::string pair;
    while (s >> pair) {
      const auto eq = pair.find('=');
      if (eq == std::string::npos) Fail(line.lineNumber, "expected key=value, got " + pair);
      settings[pair.substr(0, eq)] = Number(pair.substr(eq + 1), line.lineNumber);
    }
    return settings;
  }

  // arp PATCH rate=1 octaves=2 mode=0 (0 up, 1 down, 2 up and down)
  void ExpandArp(const Line& line, int patch, double offset, double sectionSteps,
                 const std::vector<std::pair<double, Chord>>& timeline,
                 std::vector<Event>& events) const {
    auto settings = Settings(line);
    const double rate = settings.count("rate") ? settings["rate"] : 1.0;
    const int octaves = settings.count("octaves") ? static_cast<int>(settings["octaves"]) : 1;
    const int mode = settings.count("mode") ? static_cast<int>(settings["mode"]) : 0;
    if (rate <= 0.0) Fail(line.lineNumber, "arp rate must be positive");
    const Patch& p = patches_[patch];
    // The rate is the number of steps per note: 4/3 over 16 steps gives 12 notes, with llround
    // absorbing the inexact division.
    const int n = static_cast<int>(std::llround(sectionSteps / rate));
    for (int i = 0; i < n; ++i) {
      // Multiplying instead of adding up the rate keeps rounding errors from growing along the
      // section.
      const double step = i * rate;
      const Chord* chord = ChordAt(timeline, step);
      std::vector<int> tones;
      for (int o = 0; o < octaves; ++o) {
        for (int interval : chord->intervals)
          tones.push_back(12 * (p.octave + 1 + o) + chord->root + interval);
      }
      // Tones above an octave make sorting necessary: two octaves of add9 are collected as 0 4 7
      // 14 12 16 19 26.
      std::sort(tones.begin(), tones.end());
      std::vector<int> cycle = tones;
      if (mode == 1) std::reverse(cycle.begin(), cycle.end());
      if (mode == 2) {
        // The way down leaves out the top and bottom tones, so neither sounds twice in a row: 60
        // 64 67 becomes 60 64 67 64.
        for (int k = static_cast<int>(tones.size()) - 2; k > 0; --k) cycle.push_back(tones[k]);
      }
      // Count from the chord's start, so each chord begins on its lowest tone.
      double chordStart = 0.0;
      for (const auto& [at, c] : timeline) {
        if (at <= step + 1e-9) chordStart = at;
      }
      // With rate 2 and a chord starting at step 8, step 12 gives index 2, the third tone of the
      // cycle. In mode 1 the cycle starts on the highest tone instead of the lowest.
      const auto index = static_cast<std::size_t>(std::llround((step - chordStart) / rate));
      Event e;
      e.patch = patch;
      e.step = offset + step;
      e.length = rate;
      e.midi = cycle[index % cycle.size()];
      events.push_back(e);
    }
  }

  void ExpandPad(const Line& line, int patch, double offset, double sectionSteps,
                 const std::vector<std::pair<double, Chord>>& timeline,
                 std::vector<Event>& events) const {
    (void)line;
    const Patch& p = patches_[patch];
    for (std::size_t i = 0; i < timeline.size(); ++i) {
      const double at = timeline[i].first;
      // Each chord sounds until the next one starts, and the last until the section ends. A chord
      // written twice in a row is struck twice.
      const double end = i + 1 < timeline.size() ? timeline[i + 1].first : sectionSteps;
      const Chord& chord = timeline[i].second;
      for (int interval : chord.intervals) {
        Event e;
        e.patch = patch;
        e.step = offset + at;
        e.length = end - at;
        e.midi = 12 * (p.octave + 1) + chord.root + interval;
        // Shared among the tones as for comp stabs, so a triad gets a third each.
        e.velocity = 1.0 / static_cast<double>(chord.intervals.size());
        events.push_back(e);
      }
    }
  }

  void RenderNote(const Patch& p, double start, const Event& e, double stepSeconds,
                  Buffer& out) const {
    // The gate is the held part of the written length but at least 5 ms: 4 steps at tempo 120 with
    // gate 0.9 hold for 0.45 s. The seed comes from the song name and the start in milliseconds,
    // so repeated renders agree.
    Voice v(p.wave);
    v.At(start)
        .Midi(e.midi)
        .Duty(p.duty, p.dutyEnd)
        .Gate(std::max(e.length * stepSeconds * p.gate, 0.005))
        .Env(p.attack, p.decay, p.sustain, p.release, p.curve)
        .Vibrato(p.vibrato, p.vibratoRate, p.vibratoDelay)
        .Gain(p.gain * e.velocity)
        .Pan(p.pan)
        .Seed(SeedFrom(name_.c_str(), static_cast<std::uint64_t>(start * 1000.0)));
    // The slide takes half of the written length, whatever the patch's gate is.
    if (e.midiEnd > 0.0) v.SlideToMidi(e.midiEnd, e.length * stepSeconds * 0.5);
    if (p.lowPass > 0.0) v.LowPass(p.lowPass, p.lowPassEnd, p.q, p.decay > 0 ? p.decay : 0.0);
    if (p.detune != 0.0) {
      // Lowered before the copy is made, so both voices play at 0.6 of the gain and the pair does
      // not get much louder than a single voice.
      v.Gain(p.gain * e.velocity * 0.6);
      Voice copy = v;
      // 1200 cents make an octave, so a detune of 12 raises the copy by a factor of about 1.007.
      copy.Hz(v.tone().hz * Exp2(p.detune / 1200.0));
      // The slide target is shifted by the same ratio, or the two voices would end at the same
      // pitch. It reads hzEnd, so the main voice's slide must be set first.
      if (e.midiEnd > 0.0)
        copy.SlideTo(v.tone().hzEnd * Exp2(p.detune / 1200.0), e.length * stepSeconds * 0.5);
      copy.Into(out);
    }
    v.Into(out);
  }

  // Builds each drum from one or more short voices with fixed envelopes. For tonal drums the pitch
  // setting replaces the starting frequency; for hats, crash and shaker it replaces the filter
  // frequency.
  void RenderDrum(const Patch& p, double start, double velocity, std::uint64_t seed,
                  Buffer& out) const {
    const double g = p.gain * velocity;
    // Returns the voice unrendered so that each drum can add its own filter before calling Into.
    // All noise layers of one hit share its seed.
    auto noise = [&](double at, double gate, double release, double gain) {
      Voice v(Wave::Noise);
      v.At(at).Gate(gate).Env(0.0005, 0, 1, release, 2).Gain(gain).Pan(p.pan).Seed(seed);
      return v;
    };
    switch (p.drum) {
      case DrumKind::Kick: {
        // The body drops quickly from 150 Hz to 45 Hz by default, and the brief noise burst after
        // it adds the click of the beater.
        const double hz = p.pitch > 0 ? p.pitch : 150.0;
        Voice(Wave::Sine)
            .At(start)
            .Hz(hz)
            .SlideTo(hz * 0.3, 0.09)
            .Gate(0.04)
            .Env(0.001, 0, 1, 0.16, 2)
            .Gain(g)
            .Pan(p.pan)
            .Into(out);
        noise(start, 0.003, 0.01, 0.5 * g).LowPass(3000).Into(out);
        break;
      }
      case DrumKind::Snare: {
        const double hz = p.pitch > 0 ? p.pitch : 190.0;
        // Band-passed noise gives the rattle and high-passed noise the brightness, while the
        // triangle below adds a short tone falling from 190 Hz to 152 Hz by default.
        noise(start, 0.02, 0.13, g).BandPass(2500, 0, 0.8).Into(out);
        noise(start, 0.01, 0.08, 0.4 * g).HighPass(5000).Into(out);
        Voice(Wave::Triangle)
            .At(start)
            .Hz(hz)
            .SlideTo(hz * 0.8, 0.05)
            .Gate(0.02)
            .Env(0.001, 0, 1, 0.06, 2)
            .Gain(0.7 * g)
            .Pan(p.pan)
            .Into(out);
        break;
      }
      case DrumKind::Hat:
        noise(start, 0.004, 0.03, g).HighPass(p.pitch > 0 ? p.pitch : 7000).Into(out);
        break;
      case DrumKind::OpenHat:
        noise(start, 0.04, 0.18, g).HighPass(p.pitch > 0 ? p.pitch : 6000).Into(out);
        break;
      case DrumKind::Crash:
        noise(start, 0.08, 1.3, g).HighPass(p.pitch > 0 ? p.pitch : 4000).Into(out);
        break;
      case DrumKind::Tom: {
        // Built like the kick but with a slower and smaller drop, from 200 Hz to 110 Hz by
        // default.
        const double hz = p.pitch > 0 ? p.pitch : 200.0;
        Voice(Wave::Sine)
            .At(start)
            .Hz(hz)
            .SlideTo(hz * 0.55, 0.15)
            .Gate(0.06)
            .Env(0.001, 0, 1, 0.18, 2)
            .Gain(g)
            .Pan(p.pan)
            .Into(out);
        break;
      }
      case DrumKind::Clap:
        // Three bursts at 0, 11 and 22 ms imitate several hands; only the last rings out, with a
        // release of 0.12 s against 0.01 s.
        for (int i = 0; i < 3; ++i) {
          noise(start + 0.011 * i, 0.004, i == 2 ? 0.12 : 0.01, g).BandPass(1400, 0, 1.2).Into(out);
        }
        break;
      case DrumKind::Shaker:
        noise(start, 0.01, 0.04, g).BandPass(p.pitch > 0 ? p.pitch : 9000, 0, 1.5).Into(out);
        break;
    }
  }

  std::string path_;
  std::string name_;
  double tempo_ = 120.0, swing_ = 0.0;
  int stepsPerBar_ = 16;
  std::vector<Patch> patches_;
  // Position of each patch in patches_, by name.
  std::map<std::string, int> patchIndex_;
  std::map<std::string, Section> sections_;
  std::vector<std::string> sectionOrder_;
  std::vector<std::string> order_;
  // Tells whether the section now being read is a variation. Together with replaced_, which lists
  // the parts already overridden, it matters only during Parse.
  bool inherited_ = false;
  std::map<std::string, bool> replaced_;
};

}  // namespace

// The info pointer must not be null, since Render fills it in. Errors from either stage reach the
// caller as exceptions, and *info is written only once rendering has finished.
Buffer RenderSong(const std::string& path, SongInfo* info) {
  SongParser parser(path);
  parser.Parse();
  return parser.Render(info);
}

}  // namespace audio
