// What the stand-in host plays when it is given no file.
#pragma once

#include "host/Signal.h"

// A Phase 1 call with a voice to be heard, and then a Phase 2 call in each time slot.
MemorySignal Demonstration();
