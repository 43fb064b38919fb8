#include <cstdio>

#include "app/entry.h"
#include "platform/sdl/sdl_platform.h"

int main() {
    auto platform = plat::createSdlPlatform();
    if (!platform) {
        std::fprintf(stderr, "marevant: the game needs a display (SDL could not start).\n");
        return 1;
    }
    return runGame(*platform);
}
