#include <gtest/gtest.h>

#include <cstring>

#include "platform/sjis.h"

TEST(Cp932, ConvertsBothWays) {
    std::string s = plat::utf8ToCp932("艦隊A★");
    EXPECT_EQ(s, std::string("\x8A\xCD\x91\xE0" "A\x81\x9A"));
    EXPECT_EQ(plat::cp932ToUtf8(s), "艦隊A★");
    EXPECT_EQ(plat::cp932ToCodePoints(s), (std::vector<char32_t>{U'艦', U'隊', U'A', U'★'}));
    EXPECT_EQ(plat::cp932ToUtf8("\xB1"), "ｱ");  // half-width katakana is one byte
}

TEST(Cp932, InvalidBytesBecomeReplacementCharacters) {
    // A lone lead byte at the end, and a pair with an invalid trail byte.
    EXPECT_EQ(plat::cp932ToCodePoints("A\x81"), (std::vector<char32_t>{U'A', 0xFFFD}));
    EXPECT_EQ(plat::cp932ToCodePoints(std::string("\x81\x20", 2)).front(), 0xFFFD);
    EXPECT_EQ(plat::utf8ToCp932("\xF0\x9F\x98\x80x"), "?x");  // no CP932 form
}

TEST(Cp932, TruncationNeverSplitsACharacter) {
    const std::string s = plat::utf8ToCp932("AB艦隊");  // 2 single + 2 double bytes = 6 bytes
    struct Case {
        size_t max, expected;
    };
    for (Case c : {Case{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {10, 6}})
        EXPECT_EQ(plat::cp932FitLength(s, c.max), c.expected) << c.max;
    EXPECT_EQ(plat::cp932FitLength("A\x81", 5), 1u);  // a lone lead byte at the end is dropped
}

TEST(Cp932, FixedFieldsAreBounded) {
    char field[5] = {'a', 'b', 'c', 'd', 'e'};  // no terminator
    EXPECT_EQ(plat::fieldText(field, sizeof field), "abcde");
    char dst[5] = {'x', 'x', 'x', 'x', 'x'};
    plat::copyToField(dst, sizeof dst, plat::utf8ToCp932("A艦隊"));  // 5 bytes do not fit in 4
    EXPECT_EQ(std::string(dst, 5), std::string("A\x8A\xCD\0x", 5));
}

TEST(Cp932, LiteralsAreConvertedOnce) {
    const char* lit = "分隊";
    const std::string& a = plat::sj(lit);
    const std::string& b = plat::sj(lit);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a, std::string("\x95\xAA\x91\xE0"));
    // The same buffer holding another text later converts that text.
    char buffer[16] = "艦";
    EXPECT_EQ(plat::sj(buffer), plat::utf8ToCp932("艦"));
    std::strcpy(buffer, "隊");
    EXPECT_EQ(plat::sj(buffer), plat::utf8ToCp932("隊"));
}
