// What a module owes the thread that unloads it.
//
// Windows tells a module of a thread's end only while the module is loaded. The host's UI thread, which
// unloads the plug-in, and the plug-in's UI thread, which unloads the decoder library, outlive the module, so
// the runtime's per-thread records for them (the threads library keeps a duplicated thread handle and an
// event for every thread that it meets) would never be freed: each start and close of the plug-in would cost
// two handles. At FreeLibrary the module therefore lets its runtime see that thread go.
#pragma once

#include <windows.h>

// From DllMain, on DLL_PROCESS_DETACH by FreeLibrary (its third argument null), and from nowhere else: it
// runs the module's thread-detach callbacks for the calling thread.
void DetachUnloadingThread(HMODULE module) noexcept;
