#pragma once
#include <string>

namespace plat {
// The file of the fixed-pitch Japanese Gothic face the game's text uses (IPA Gothic), looked
// for at its packaged place and then in the usual font folders; empty when none is found.
std::string findGothicFontFile();
}  // namespace plat
