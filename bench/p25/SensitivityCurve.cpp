#include "SensitivityCurve.h"

#include <algorithm>
#include <cstdio>

namespace {

// Half the steps of 0.065 that would do for Phase 1: the inbound curves fall within a few of those.
constexpr double kNoiseStep = 0.0325;
constexpr size_t kNoiseSteps = 25;  // up to 0.78, where even the ideal receiver gets little right

double Ratio(const CurvePoint& point) {
    return point.decoder / point.Ideal();
}

}  // namespace

std::vector<double> NoiseSteps() {
    std::vector<double> steps;
    for (size_t i = 0; i < kNoiseSteps; ++i) {
        steps.push_back(static_cast<double>(i) * kNoiseStep);
    }
    return steps;
}

double CurvePoint::Ideal() const {
    return idealByFilter.empty() ? 0 : *std::ranges::max_element(idealByFilter);
}

bool MeetsGoal(const Curve& curve) {
    return std::ranges::all_of(curve.points, [](const CurvePoint& point) {
        return point.Ideal() < kGoalIdealShare || point.decoder >= kGoalRatio * point.Ideal();
    });
}

void Report(const Curve& curve, benchmark::State& state) {
    std::printf("curve,noise,decoder,ideal,ratio");
    for (const std::string& filter : curve.filterNames) {
        std::printf(",ideal_%s", filter.c_str());
    }
    std::printf("\n");
    double worstRatio = 1;
    for (const CurvePoint& point : curve.points) {
        std::printf("%s,%.3f,%.3f,%.3f,", curve.name.c_str(), point.noise, point.decoder, point.Ideal());
        // Where the ideal receiver gets nothing right, there is no ratio.
        if (point.Ideal() > 0) {
            std::printf("%.3f", Ratio(point));
        }
        for (const double share : point.idealByFilter) {
            std::printf(",%.3f", share);
        }
        std::printf("\n");
        if (point.Ideal() >= kGoalIdealShare) {
            worstRatio = std::min(worstRatio, Ratio(point));
        }
    }
    const bool met = MeetsGoal(curve);
    std::printf("%s,goal,%s\n", curve.name.c_str(), met ? "met" : "missed");
    std::fflush(stdout);
    // A benchmark may report a curve for each slot: its counters hold the worst of them.
    const auto keepWorst = [&](const char* name, double value) {
        if (const auto [counter, added] = state.counters.try_emplace(name, value); !added) {
            counter->second.value = std::min(counter->second.value, value);
        }
    };
    keepWorst("goal_met", met ? 1 : 0);
    keepWorst("worst_ratio", worstRatio);
}
