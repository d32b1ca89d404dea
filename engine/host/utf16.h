#pragma once
// UTF-16 <-> UTF-8, for host strings. The JVM's own "modified UTF-8" writes characters outside the
// Basic Multilingual Plane as two 3-byte surrogates and NUL as two bytes, which JSON decoders
// reject; converting from the UTF-16 code units gives standard UTF-8 for every character.
// A lone surrogate becomes U+FFFD.
#include <string>

namespace engine {

std::string utf8FromUtf16(const char16_t* units, size_t count);
std::u16string utf16FromUtf8(const std::string& text);  // invalid bytes become U+FFFD

}  // namespace engine
