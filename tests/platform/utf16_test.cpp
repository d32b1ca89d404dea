// Host strings arrive as UTF-16; the bridge needs standard UTF-8 for every character.
#include <gtest/gtest.h>

#include "engine/host/utf16.h"

namespace {

// Converts UTF-16 to UTF-8 and back over one table of units and expected bytes. The first test
// checks the bytes, the second sends them through the reverse conversion, and the last gives
// malformed UTF-8 to the reverse alone. Broken input yields U+FFFD, which is EF BF BD in UTF-8, in
// place of an error.
struct Conversion {
    const char* what;
    std::u16string units;
    std::string utf8;
};

// The explicit length 3 keeps the NUL row from ending at its zero. One literal is split before "b"
// because \xBD would otherwise take the b as a further hex digit.
const std::vector<Conversion> conversions = {
    {"ASCII", u"hideAd", "hideAd"},
    {"two-byte character", u"\u00e9", "\xC3\xA9"},
    {"three-byte character", u"\u20ac", "\xE2\x82\xAC"},
    {"emoji from a surrogate pair", u"\U0001F9F5", "\xF0\x9F\xA7\xB5"},
    {"NUL is one zero byte", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"lone high surrogate", std::u16string{u'a', char16_t(0xD83E), u'b'}, "a\xEF\xBF\xBD" "b"},
    {"lone low surrogate", std::u16string{char16_t(0xDDF5)}, "\xEF\xBF\xBD"},
    {"high surrogate at the end", std::u16string{u'x', char16_t(0xD83E)}, "x\xEF\xBF\xBD"},
};

}  // namespace

TEST(Utf16, HostStringsBecomeStandardUtf8) {
    for (const auto& row : conversions)
        EXPECT_EQ(engine::utf8FromUtf16(row.units.data(), row.units.size()), row.utf8) << row.what;
}

TEST(Utf16, ValidTextRoundTrips) {
    for (const auto& row : conversions) {
        const std::string utf8 = engine::utf8FromUtf16(row.units.data(), row.units.size());
        const std::u16string back = engine::utf16FromUtf8(utf8);
        // Compares the UTF-8 and not the units: a lone surrogate is U+FFFD by now and cannot turn
        // back.
        EXPECT_EQ(engine::utf8FromUtf16(back.data(), back.size()), utf8) << row.what;
    }
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    // Each rejected byte gives its own U+FFFD: two for C0 80, three for ED A0 BE.
    EXPECT_EQ(engine::utf16FromUtf8("\xC0\x80"), (std::u16string{0xFFFD, 0xFFFD}));   // overlong NUL
    EXPECT_EQ(engine::utf16FromUtf8("a\xF0\x9F"), (std::u16string{u'a', 0xFFFD, 0xFFFD}));  // cut short
    EXPECT_EQ(engine::utf16FromUtf8("\xED\xA0\xBE"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}
