// The stand-in host's command line.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/Registry.h"

// Holds the help text and the parsed command line that the player works from. The defaults
// describe a run without arguments: the demonstration, in a window, once, with no output file.
inline constexpr char kUsage[] =
    R"(usage: run [FILE.wav] [--no-window] [--out VOICE.wav] [--loop] [--host-id ID] [--set NAME=VALUE]...

Plays FM discriminator audio through the plug-in. Without a file it plays a demonstration.

  --no-window       use the decoder alone, as fast as it goes, and print its call records
  --out VOICE.wav   write what the host plays
With the window:
  --loop            repeat the file until the window is closed
  --host-id ID      the id that the host gives to the plug-in
  --set NAME=VALUE  store a setting before the start: digits as a DWORD, anything else as a string
  /l, /ll           the plug-in's diagnostics: trace to the debugger, and also to Tarvex\host.log in the
                    documents folder
)";

struct Options {
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> output;
    bool help = false;
    // What was asked for; without a display the run goes windowless all the same.
    bool window = true;
    bool loop = false;
    // Empty keeps the id that HostSetup starts with.
    std::optional<std::string> hostId;
    // Written in this order, so of two with the same name the last one stays.
    std::vector<Setting> settings;
};

// The arguments after the program's name. Throws std::runtime_error with a line for the user.
Options ParseOptions(std::span<wchar_t* const> arguments);
