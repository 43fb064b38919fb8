#pragma once
#include <memory>

#include "platform/platform.h"

namespace plat {
// The platform on SDL2. Returns null with a message on standard error when SDL cannot start
// (no display, for example).
std::unique_ptr<Platform> createSdlPlatform();
}  // namespace plat
