// The unit text at the right end of an edit.
#pragma once

#include "toolkit/TmyControl.h"

// The width of the strip that it takes.
inline int SuffixWidth(const TmyControl& edit, const TmyString& suffix) {
    constexpr int kMargins = 2;
    return suffix.IsEmpty() ? 0 : edit.MeasureText(suffix).cx + kMargins;
}
