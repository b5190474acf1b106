#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text as Java holds it (UTF-16) and as the game does (UTF-8). A malformed sequence on either
// side becomes U+FFFD, so a bad byte from outside never cuts a text short or breaks a call.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
