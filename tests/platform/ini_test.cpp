/*
 * Checks profileInt, which reads one integer from INI text in memory, against a table of cases. It
 * also checks profileIntFromFile, which does the same for a file whose name is found without
 * regard to case. Only the first matching section and the first matching key count. The default
 * comes back when either is missing or the value is empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {
// Views the string's bytes as the span profileInt takes. The default of -1 tells a key that was
// not found apart from the 0 given for a value with no digits.
int lookup(const std::string& text, const char* section, const char* key, int def = -1) {
    return plat::profileInt(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), section, key, def);
}
}  // namespace

TEST(ProfileInt, AnswersAsWindowsDoes) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"[System]\nappendTotalNum=3\n", "System", "appendTotalNum", 3},
        {"[system]\r\nAPPENDTOTALNUM=4\r\n", "SYSTEM", "appendTotalNum", 4},     // case-insensitive, CRLF
        {"  [ System ]  \n  key  =  12  \n", "System", "key", 12},               // blanks ignored
        {"[System]\nkey=-7\n", "System", "key", -7},                             // sign
        {"[System]\nkey=+5x\n", "System", "key", 5},                              // leading integer only
        {"[System]\nkey=abc\n", "System", "key", 0},                              // non-numeric is 0
        {"[System]\nkey=\n", "System", "key", -1},                                // empty: default
        {"[System]\nkey=1\nkey=2\n", "System", "key", 1},                         // first key wins
        {"[System]\nkey=1\n[System]\nkey=2\nother=9\n", "System", "other", -1},   // first section only
        {"[Other]\nkey=1\n", "System", "key", -1},                                // missing section
        {"[System]\nkeys=1\n", "System", "key", -1},                              // missing key
        {"[System]\n;key=1\n", "System", "key", -1},                              // comment
        {"key=1\n[System]\n", "System", "key", -1},                               // before any section
        {"[System]\nkey=0x10\n", "System", "key", 0},                             // decimal only
        {"[System]\nkey=1", "System", "key", 1},                                  // no final line end
        {"", "System", "key", -1},
    };
    // For example, "+5x" gives 5: the sign and the leading digits are read and the rest is
    // ignored.
    for (const auto& c : cases) EXPECT_EQ(lookup(c.text, c.section, c.key), c.expected) << c.text;
}

TEST(ProfileInt, MissingFileGivesDefault) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    // A missing file gives the default, not 0.
    EXPECT_EQ(plat::profileIntFromFile("append.dat", "System", "appendTotalNum", -1), -1);
    dir.writeFile("append.dat", "[System]\nappendTotalNum=2\n");
    // The upper-case name finds the file written in lower case.
    EXPECT_EQ(plat::profileIntFromFile("APPEND.DAT", "System", "appendTotalNum", -1), 2);
}
