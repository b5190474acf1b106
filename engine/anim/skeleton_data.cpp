/*
 * Builds a SkeletonData from JSON and looks up its parts by name. Parse reads bones, slots,
 * animations and the default animation in that order, because each section turns names into
 * indices of lists read before it. The first fault ends it with a message in error and no
 * skeleton, so a caller doesn't see half-read data. Playback indexes its arrays without checking
 * again, so it relies on what is enforced here: parents ahead of children, known bones and slots,
 * and keys in time order.
 */
#include "engine/anim/skeleton_data.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_json.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

using nlohmann::json;
using namespace anim_json;

namespace {

// is_number has to come first, as get<double> throws on a string or a list.
bool Finite(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// A key list [[time, ...], ...] in time order; `read` takes the values after the time.
template <class Key, class ReadValues>
bool ReadKeys(const json& list, const std::string& where, std::size_t valueCount,
              std::vector<Key>& out, std::string& error, ReadValues&& read) {
  // An empty list passes and leaves the setup pose in force, like a missing timeline.
  if (!list.is_array()) return Fail(error, where, "must be a list of keys");
  float last = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& key = list[i];
    const std::string kwhere = At(where, i);
    // The length test lets the `read` callbacks use key[1], and key[2] when valueCount is 2,
    // without a check of their own.
    if (!key.is_array() || key.size() != valueCount + 1 || !Finite(key[0]))
      return Fail(error, kwhere,
                  "must be [time" + std::string(valueCount == 2 ? ", x, y" : ", value") + "]");
    Key k{};
    k.time = key[0].get<float>();
    if (k.time < 0) return Fail(error, kwhere, "a key's time must not be negative");
    // Equal times are allowed and make a jump: with keys [1, 0] and [1, 5] the value moves towards
    // 0 until 1, then is 5, since playback takes the last key at a given time.
    if (k.time < last) return Fail(error, kwhere, "keys must be in time order");
    last = k.time;
    if (!read(key, k, kwhere)) return false;
    out.push_back(std::move(k));
  }
  return true;
}

}  // namespace

// A linear scan whose index is what slots and timelines store; -1 means not found. During Parse it
// sees only what has been added so far, which the duplicate and parent checks depend on.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindAnimation(std::string_view name) const {
  for (std::size_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<SkeletonData> SkeletonData::Parse(const json& data, std::string& error) {
  SkeletonData s;
  // The comma runs Fail for its message, discards its result and returns nullopt; the same form is
  // used throughout Parse.
  if (!data.is_object()) return Fail(error, "", "a skeleton must be a JSON object"), std::nullopt;
  if (!CheckKeys(data, {"bones", "slots", "defaultAnimation", "animations"}, "", error))
    return std::nullopt;

  // Bones, parents first.
  auto bones = data.find("bones");
  // An empty list is refused too: a slot must name a bone, and its pose takes that bone's matrix.
  if (bones == data.end() || !bones->is_array() || bones->empty())
    return Fail(error, "bones", "must be a non-empty list"), std::nullopt;
  for (std::size_t i = 0; i < bones->size(); ++i) {
    const json& b = (*bones)[i];
    const std::string where = At("bones", i);
    if (!b.is_object()) return Fail(error, where, "must be an object"), std::nullopt;
    if (!CheckKeys(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}, where, error))
      return std::nullopt;
    Bone bone;
    if (!ReadName(b, "name", where, bone.name, error)) return std::nullopt;
    if (s.FindBone(bone.name) >= 0)
      return Fail(error, where, "a second bone named \"" + bone.name + "\""), std::nullopt;
    if (b.contains("parent")) {
      std::string parent;
      if (!ReadName(b, "parent", where, parent, error)) return std::nullopt;
      // This bone is added at the end of the pass, so the search can find neither itself nor a
      // later one. That rules out cycles and lets playback build world matrices in a single
      // forward pass.
      bone.parent = s.FindBone(parent);
      if (bone.parent < 0)
        return Fail(error, where, "parent \"" + parent + "\" is not a bone listed before it"),
               std::nullopt;
    }
    if (!ReadNumber(b, "x", where, bone.position.x, error) ||
        !ReadNumber(b, "y", where, bone.position.y, error) ||
        !ReadNumber(b, "rotation", where, bone.rotation, error) ||
        !ReadNumber(b, "scaleX", where, bone.scale.x, error) ||
        !ReadNumber(b, "scaleY", where, bone.scale.y, error))
      return std::nullopt;
    s.bones_.push_back(std::move(bone));
  }

  // Slots, in draw order.
  if (auto slots = data.find("slots"); slots != data.end()) {
    if (!slots->is_array()) return Fail(error, "slots", "must be a list"), std::nullopt;
    for (std::size_t i = 0; i < slots->size(); ++i) {
      const json& sl = (*slots)[i];
      const std::string where = At("slots", i);
      if (!sl.is_object()) return Fail(error, where, "must be an object"), std::nullopt;
      if (!CheckKeys(sl, {"name", "bone", "attachment", "color"}, where, error))
        return std::nullopt;
      Slot slot;
      if (!ReadName(sl, "name", where, slot.name, error)) return std::nullopt;
      // Timelines refer to slots by name, so a second slot of the same name could not be reached.
      if (s.FindSlot(slot.name) >= 0)
        return Fail(error, where, "a second slot named \"" + slot.name + "\""), std::nullopt;
      std::string bone;
      if (!ReadName(sl, "bone", where, bone, error)) return std::nullopt;
      slot.bone = s.FindBone(bone);
      if (slot.bone < 0) return Fail(error, where, "no bone named \"" + bone + "\""), std::nullopt;
      // A null attachment counts as none given, so the slot keeps the value it was built with.
      if (auto a = sl.find("attachment"); a != sl.end() && !a->is_null())
        if (!ReadText(sl, "attachment", where, slot.attachment, error)) return std::nullopt;
      if (auto c = sl.find("color"); c != sl.end()) {
        auto color = codec_detail::ParseColor(*c);
        if (!color) return Fail(error, where, "\"color\" is not a colour"), std::nullopt;
        slot.color = *color;
      }
      s.slots_.push_back(std::move(slot));
    }
  }

  // Animations.
  auto animations = data.find("animations");
  if (animations != data.end()) {
    if (!animations->is_array()) return Fail(error, "animations", "must be a list"), std::nullopt;
    for (std::size_t i = 0; i < animations->size(); ++i) {
      const json& a = (*animations)[i];
      const std::string where = At("animations", i);
      if (!a.is_object()) return Fail(error, where, "must be an object"), std::nullopt;
      if (!CheckKeys(a, {"name", "duration", "loop", "playTimes", "bones", "slots", "events"},
                     where, error))
        return std::nullopt;
      Animation anim;
      if (!ReadName(a, "name", where, anim.name, error)) return std::nullopt;
      // FindAnimation answers the first match, so a duplicate could not be played.
      if (s.FindAnimation(anim.name) >= 0)
        return Fail(error, where, "a second animation named \"" + anim.name + "\""), std::nullopt;

      bool loop = false;
      if (!ReadBool(a, "loop", where, loop, error)) return std::nullopt;
      if (auto p = a.find("playTimes"); p != a.end()) {
        // Only a true loop clashes with playTimes; "loop": false beside it is accepted.
        if (loop)
          return Fail(error, where, "give \"loop\" or \"playTimes\", not both"), std::nullopt;
        // is_number_integer turns down 2.0 as well as text, and the upper limit keeps the cast to
        // int in range. A 0 is stored as it is, the value playback reads as forever.
        if (!p->is_number_integer() || p->get<long long>() < 0 || p->get<long long>() > 1000000)
          return Fail(error, where, "\"playTimes\" must be a whole number from 0 (forever)"),
                 std::nullopt;
        anim.playTimes = static_cast<int>(p->get<long long>());
      }
      if (loop) anim.playTimes = 0;

      // Gathers the latest key or event time, which becomes the duration when the file gives none.
      float lastTime = 0;
      if (auto bt = a.find("bones"); bt != a.end()) {
        if (!bt->is_object())
          return Fail(error, where, "\"bones\" must map bone names to keys"), std::nullopt;
        // A JSON object holds each key once, so a bone gets at most one timeline per animation. An
        // unknown name is an error instead of being skipped, because playback indexes its bone
        // array with the result unchecked.
        for (auto it = bt->begin(); it != bt->end(); ++it) {
          const std::string bwhere = where + ".bones." + it.key();
          BoneTimeline timeline;
          timeline.bone = s.FindBone(it.key());
          if (timeline.bone < 0) return Fail(error, bwhere, "no such bone"), std::nullopt;
          const json& t = it.value();
          if (!t.is_object()) return Fail(error, bwhere, "must be an object"), std::nullopt;
          if (!CheckKeys(t, {"rotate", "translate", "scale"}, bwhere, error)) return std::nullopt;
          // ReadKeys hands these callbacks an entry whose time and length it has checked; they
          // judge just the values.
          auto one = [&](const json& key, FloatKey& k, const std::string& kw) {
            if (!Finite(key[1])) return Fail(error, kw, "the value must be a number");
            k.value = key[1].get<float>();
            return true;
          };
          auto two = [&](const json& key, Vec2Key& k, const std::string& kw) {
            if (!Finite(key[1]) || !Finite(key[2]))
              return Fail(error, kw, "x and y must be numbers");
            k.value = {key[1].get<float>(), key[2].get<float>()};
            return true;
          };
          if (auto r = t.find("rotate"); r != t.end())
            if (!ReadKeys(*r, bwhere + ".rotate", 1, timeline.rotate, error, one))
              return std::nullopt;
          if (auto tr = t.find("translate"); tr != t.end())
            if (!ReadKeys(*tr, bwhere + ".translate", 2, timeline.translate, error, two))
              return std::nullopt;
          if (auto sc = t.find("scale"); sc != t.end())
            if (!ReadKeys(*sc, bwhere + ".scale", 2, timeline.scale, error, two))
              return std::nullopt;
          for (const auto& k : timeline.rotate) lastTime = std::max(lastTime, k.time);
          for (const auto& k : timeline.translate) lastTime = std::max(lastTime, k.time);
          for (const auto& k : timeline.scale) lastTime = std::max(lastTime, k.time);
          anim.bones.push_back(std::move(timeline));
        }
      }
      if (auto st = a.find("slots"); st != a.end()) {
        if (!st->is_object())
          return Fail(error, where, "\"slots\" must map slot names to keys"), std::nullopt;
        for (auto it = st->begin(); it != st->end(); ++it) {
          const std::string swhere = where + ".slots." + it.key();
          SlotTimeline timeline;
          timeline.slot = s.FindSlot(it.key());
          if (timeline.slot < 0) return Fail(error, swhere, "no such slot"), std::nullopt;
          const json& t = it.value();
          if (!t.is_object()) return Fail(error, swhere, "must be an object"), std::nullopt;
          if (!CheckKeys(t, {"color", "attachment"}, swhere, error)) return std::nullopt;
          auto color = [&](const json& key, ColorKey& k, const std::string& kw) {
            auto c = codec_detail::ParseColor(key[1]);
            if (!c) return Fail(error, kw, "the value must be a colour");
            k.value = *c;
            return true;
          };
          auto attachment = [&](const json& key, AttachmentKey& k, const std::string& kw) {
            // Null leaves the name empty, which hides the slot from this key until the next one.
            if (key[1].is_null()) return true;
            if (!key[1].is_string())
              return Fail(error, kw, "the value must be a sprite name or null");
            k.name = key[1].get<std::string>();
            return true;
          };
          if (auto c = t.find("color"); c != t.end())
            if (!ReadKeys(*c, swhere + ".color", 1, timeline.color, error, color))
              return std::nullopt;
          if (auto at = t.find("attachment"); at != t.end())
            if (!ReadKeys(*at, swhere + ".attachment", 1, timeline.attachment, error, attachment))
              return std::nullopt;
          for (const auto& k : timeline.color) lastTime = std::max(lastTime, k.time);
          for (const auto& k : timeline.attachment) lastTime = std::max(lastTime, k.time);
          anim.slots.push_back(std::move(timeline));
        }
      }
      if (auto ev = a.find("events"); ev != a.end()) {
        if (!ev->is_array()) return Fail(error, where, "\"events\" must be a list"), std::nullopt;
        // Events may be listed in any order, unlike keys, as they are sorted below.
        for (std::size_t e = 0; e < ev->size(); ++e) {
          const json& ej = (*ev)[e];
          const std::string ewhere = where + "." + At("events", e);
          if (!ej.is_object()) return Fail(error, ewhere, "must be an object"), std::nullopt;
          if (!CheckKeys(ej, {"time", "name"}, ewhere, error)) return std::nullopt;
          Event event{0, {}};
          if (!ReadName(ej, "name", ewhere, event.name, error)) return std::nullopt;
          if (!ej.contains("time")) return Fail(error, ewhere, "\"time\" is missing"), std::nullopt;
          if (!ReadNumber(ej, "time", ewhere, event.time, error)) return std::nullopt;
          if (event.time < 0)
            return Fail(error, ewhere, "\"time\" must not be negative"), std::nullopt;
          lastTime = std::max(lastTime, event.time);
          anim.events.push_back(std::move(event));
        }
        // The stable sort keeps events of equal time in file order, so 0.8 a, 0.2 b, 0.8 c becomes
        // b, a, c. Playback reports them in this order, and the duration check below takes back()
        // as the latest.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
      }

      // An animation whose only keys lie at 0 gets duration 0, which playback shows as its pose at
      // time 0.
      anim.duration = lastTime;
      if (a.contains("duration")) {
        if (!ReadNumber(a, "duration", where, anim.duration, error)) return std::nullopt;
        if (anim.duration < 0)
          return Fail(error, where, "\"duration\" must not be negative"), std::nullopt;
        // Only events are held to a given duration. Keys past the end are accepted and still shape
        // the blend: with duration 1 and keys at 0 and 2, the last pose is halfway between them.
        if (!anim.events.empty() && anim.events.back().time > anim.duration)
          return Fail(error, where, "an event lies after the end of the animation"), std::nullopt;
      }
      s.animations_.push_back(std::move(anim));
    }
  }

  // The first animation listed is the default unless the file names another.
  if (!s.animations_.empty()) s.defaultAnimation_ = 0;
  if (auto def = data.find("defaultAnimation"); def != data.end()) {
    if (!def->is_string())
      return Fail(error, "defaultAnimation", "must be an animation name"), std::nullopt;
    // An unknown name here fails the whole load rather than falling back to the first animation;
    // this holds for a file without animations too.
    s.defaultAnimation_ = s.FindAnimation(def->get<std::string>());
    if (s.defaultAnimation_ < 0)
      return Fail(error, "defaultAnimation",
                  "no animation named \"" + def->get<std::string>() + "\""),
             std::nullopt;
  }
  return s;
}

}  // namespace engine
