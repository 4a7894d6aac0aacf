// What the benchmarks of false syncs share.
#pragma once

#include <array>
#include <cstddef>

#include "SensitivityCurve.h"

// Hours of signal in each row: KVD_FALSE_SYNC_HOURS where it is set, else `defaultHours`. A value that is
// not a number of hours ends the program with a message. The rows ask for it as they are registered, so
// that a bad value ends the program before any row runs.
double FalseSyncHoursPerRow(double defaultHours);

// Whole pieces of `secondsPerPiece`, at least `hours` of them.
size_t PiecesOfHours(double hours, double secondsPerPiece);
// The hours that so many pieces hold.
double HoursOfPieces(size_t pieces, double secondsPerPiece);

// What a piece counts: a count for each value of `Counter` below `Counter::Count`. Tallies add up.
template <class Counter>
class Tally {
public:
    size_t& operator[](Counter counter) { return counts_[static_cast<size_t>(counter)]; }
    size_t operator[](Counter counter) const { return counts_[static_cast<size_t>(counter)]; }
    double Share(Counter part, Counter whole) const {
        return static_cast<double>((*this)[part]) / static_cast<double>((*this)[whole]);
    }

    Tally& operator+=(const Tally& more) {
        for (size_t i = 0; i < counts_.size(); ++i) {
            counts_[i] += more.counts_[i];
        }
        return *this;
    }

private:
    std::array<size_t, static_cast<size_t>(Counter::Count)> counts_{};
};

// Runs piece(index) for every index below `pieces`, on all cores, and adds up what they counted.
template <class Piece>
auto SumOfPieces(size_t pieces, Piece piece) {
    decltype(piece(size_t{})) total{};
    for (const auto& counts : ForEachIndex(pieces, piece)) {
        total += counts;
    }
    return total;
}
