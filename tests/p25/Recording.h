// The off-air Phase 1 recording, and what a decoder must make of it.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "p25/OffAirAudio.h"

inline const std::string kOffAirHeader = "APCO;V;Type: FDMA;ALGID: 128;MFID: 0;Cc: 659";
inline const std::string kOffAirVoice = "APCO;V;Type: FDMA;TGID: 1;SID: 1;ALGID: 128;MFID: 0;Cc: 659";

inline auto IsTheOffAirRecords() {
    return testing::AllOf(testing::SizeIs(82), testing::Contains(kOffAirHeader).Times(2),
                          testing::Contains(kOffAirVoice + ";BER: 0").Times(80));
}
