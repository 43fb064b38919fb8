#include <cstdio>
#include <new>

#include "app/entry.h"
#include "platform/sdl/sdl_platform.h"

int main() {
    try {
        auto platform = plat::createSdlPlatform();
        if (!platform) {
            std::fprintf(stderr, "marevant: the game needs a display (SDL could not start).\n");
            return 1;
        }
        return runGame(*platform);
    } catch (const std::bad_alloc&) {
        // Too little memory to make the platform that would show a box; the game's own
        // running out is told in a box by runGame.
        std::fputs("marevant: out of memory; the game ends\n", stderr);
        return 1;
    }
}
