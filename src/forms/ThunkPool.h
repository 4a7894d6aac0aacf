// Executable pages for the thunks by which thread timers reach the plug-in's own controls. Pages come on
// demand and go with their last thunk. Any thread.
#pragma once

#include "foundation/TmyEvent.h"
#include "foundation/TmyThunk.h"

// What a thread timer calls.
using TimerTarget = TmyEvent<void()>;

// A TIMERPROC that calls `target`, which must outlive it. Null when no page can be had.
TmyThunk* AllocThunk(const TimerTarget& target);
void FreeThunk(TmyThunk* thunk);
// Runs by itself when the module is unloaded.
void FreeAllThunks();

using UniqueThunk = Unique<TmyThunk*, FreeThunk>;
