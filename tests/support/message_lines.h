#pragma once
// A queued message's three lines as UTF-8, for comparing reports by what they say.
#include <array>
#include <string>

#include "platform/sjis.h"
#include "state/scenario_records.h"

namespace testing_support {

using MessageLines = std::array<std::string, kMessageLines>;

inline MessageLines messageLines(const EventMessage& m) {
    MessageLines out;
    for (int i = 0; i < kMessageLines; ++i) out[i] = plat::cp932ToUtf8(plat::fieldText(m.body.text[i], kMessageLineSize));
    return out;
}

}  // namespace testing_support
