#include "engine/platform/utf16_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf16Text, TextsCrossToJavaAndBackUnchanged) {
  const std::string texts[] = {
      "", "LevelStart", "US$3.99", "€1,99 Über", "🎮 ok", "a\tb\nc", std::string("nul\0inside", 10)};
  for (const std::string& text : texts) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << text;
  }
  EXPECT_EQ(Utf8ToUtf16("🎮"), (std::u16string{0xD83C, 0xDFAE}));  // a surrogate pair
  EXPECT_EQ(Utf8ToUtf16("é€"), (std::u16string{0x00E9, 0x20AC}));
}

TEST(Utf16Text, MalformedSequencesBecomeTheReplacementCharacterAndTheRestStays) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},          // not a lead byte
      {"a\xC3", u"a\uFFFD"},  // cut short at the end
      {"\xE2\x82"
       "x",
       u"\uFFFD\uFFFDx"},                       // cut short before the next character
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // an overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written in UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  // A lone surrogate from Java.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
