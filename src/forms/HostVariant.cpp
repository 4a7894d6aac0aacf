#include "forms/HostVariant.h"

#include "forms/Settings.h"

namespace {
HostVariant hostVariant = HostVariant::Managed;
}

HostVariant GetHostVariant() {
    return hostVariant;
}

void SetHostVariant(HostVariant variant) {
    hostVariant = variant;
}

bool NxoQueryServerAutoStart() {
    return hostVariant == HostVariant::Managed && Settings().ReadBool(kNxoAutoStartSetting, false);
}
