#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screens/script_file.h"

TEST(ScriptFile, NameHasTheNumberInThreeDigits) {
    EXPECT_EQ(scriptFileName(101), "DAT\\SCEN\\Script101.dat");
    EXPECT_EQ(scriptFileName(7), "DAT\\SCEN\\Script007.dat");
}

TEST(ScriptFile, WholeCommandsAreReadTheRestStayZeroAndACutFileIsRefused) {
    const struct {
        size_t size;
        bool ok;
    } cases[] = {
        {0, true},           // an empty script: a hundred skips
        {36, true},          // one command
        {360, true},         // ten
        {3600, true},        // all of them
        {3600 + 36, true},   // bytes past the hundredth command are not read
        {3600 + 5, true},
        {1, false},          // cut inside the first command
        {36 + 20, false},    // cut inside the second
        {3599, false},       // cut inside the last
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(c.size);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251 + 1);
        ScriptCommand commands[kScriptCommandCount];
        std::memset(commands, 0xAB, sizeof commands);  // leftovers of an earlier script

        EXPECT_EQ(readScriptCommands(bytes, commands), c.ok) << c.size;
        const auto* read = reinterpret_cast<const uint8_t*>(commands);
        const size_t filled = c.ok ? std::min(c.size, kScriptFileMaxBytes) : 0;
        for (size_t i = 0; i < kScriptFileMaxBytes; ++i) {
            ASSERT_EQ(read[i], i < filled ? bytes[i] : 0) << "size " << c.size << " byte " << i;
        }
    }
}
