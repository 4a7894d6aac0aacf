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

bool NxoQueryServerAutoStart(const TmyString& settingsKey) {
    return hostVariant == HostVariant::Managed && Settings(settingsKey).ReadBool(kNxoAutoStartSetting, false);
}
