// The two kinds of host program, which kplPluginInit tells apart by their ids.
#pragma once

#include "foundation/TmyString.h"

enum class HostVariant {
    Direct = 0,   // a directly attached codec module is tried first
    Managed = 1,  // codec boards through the manager only; the networking server may start by itself
};

HostVariant GetHostVariant();
void SetHostVariant(HostVariant variant);

inline constexpr char kNxoAutoStartSetting[] = "NxoServerAutoStart";

// Whether the networking server is to start without being asked, by the settings under that key.
bool NxoQueryServerAutoStart(const TmyString& settingsKey);
