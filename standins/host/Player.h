// The stand-in host's two ways to play a signal. Failures throw std::runtime_error with a line for the user.
#pragma once

#include <stop_token>

#include "host/Options.h"
#include "host/Signal.h"

// Through the decoder alone, as fast as it goes. Call records go to the standard output.
void PlayWithoutWindow(Signal& signal, const Options& options, const std::stop_token& stop);

// Through the plug-in, in real time, until the signal ends or the user closes the window.
void PlayWithWindow(Signal& signal, const Options& options, const std::stop_token& stop);
