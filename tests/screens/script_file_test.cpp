#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "screens/script_file.h"

TEST(ScriptFile, NameHasTheNumberInThreeDigits) {
    EXPECT_EQ(scriptFileName(101), "DAT\\SCEN\\Script101.dat");
    EXPECT_EQ(scriptFileName(7), "DAT\\SCEN\\Script007.dat");
}

TEST(ScriptFile, TheBytesThereAreReadAndTheRestStaysZero) {
    const size_t sizes[] = {
        0,         // an empty script: a hundred skips
        36,        // one command
        360,       // ten
        3600,      // all of them
        3600 + 36, // bytes past the hundredth command are not read
        3600 + 5,
        1,         // cut inside the first command
        36 + 20,   // cut inside the second
        3599,      // cut inside the last
    };
    for (const size_t size : sizes) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251 + 1);
        ScriptCommand commands[kScriptCommandCount];
        std::memset(commands, 0xAB, sizeof commands);  // leftovers of an earlier script

        readScriptCommands(bytes, commands);
        const auto* read = reinterpret_cast<const uint8_t*>(commands);
        const size_t filled = std::min(size, kScriptFileMaxBytes);
        for (size_t i = 0; i < kScriptFileMaxBytes; ++i) {
            ASSERT_EQ(read[i], i < filled ? bytes[i] : 0) << "size " << size << " byte " << i;
        }
    }
}
