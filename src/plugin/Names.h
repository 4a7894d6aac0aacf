// What the plug-in calls itself.
#pragma once

#include <string_view>

// Towards the host.
inline constexpr std::string_view kPluginName = "Velmar APCO P25 Phase 2";
// Towards the user.
inline constexpr char kProductName[] = "Velmar APCO P25 Phase 2 Decoder";
