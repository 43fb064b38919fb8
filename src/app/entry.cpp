#include "app/entry.h"

int runGame(plat::Platform& platform) {
    if (!platform.acquireSingleInstance("marevantApp")) return 0;
    return 0;
}
