#pragma once
#include "platform/platform.h"

// The process's start-up and frame loop on a platform; returns the exit code.
int runGame(plat::Platform& platform);
