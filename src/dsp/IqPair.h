// A complex sample as it lies in memory. Unlike std::complex it may be made of integers.
#pragma once

template <class T>
struct IqPair {
    T re;
    T im;

    template <class Other>
    explicit operator IqPair<Other>() const {
        return {static_cast<Other>(re), static_cast<Other>(im)};
    }

    friend IqPair operator+(IqPair a, IqPair b) { return {a.re + b.re, a.im + b.im}; }
    friend IqPair operator-(IqPair a, IqPair b) { return {a.re - b.re, a.im - b.im}; }
    bool operator==(const IqPair&) const = default;
};
