// The four rows of a networking dialog that tell how a connection is doing.
#pragma once

#include <array>

#include "netmode/NxoEndpoint.h"

class TmyControl;
class Tmy_Label;

class NxoStatsView {
public:
    static constexpr uint32_t kRefreshMs = 1000;

    // The labels belong to the panel.
    void Create(TmyControl* panel, int top);
    void Update(const NxoStats& stats);

private:
    std::array<Tmy_Label*, 4> values_{};
};
