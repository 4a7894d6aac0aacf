// Fonts, and text with an optional embossed shadow.
#pragma once

#include "foundation/TmyWString.h"
#include "toolkit/Gdi.h"
#include "toolkit/Geometry.h"
#include "toolkit/Look.h"

// How far the embossing reaches right of and below the text.
inline constexpr int kEmbossDepth = 2;

struct FontOptions {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE pitchAndFamily = DEFAULT_PITCH;
    BYTE characterSet = DEFAULT_CHARSET;
    BYTE quality = DEFAULT_QUALITY;
};

UniqueFont TmyCreateFont(int height, const char* faceName, const FontOptions& options = {});

// The box that TmyDrawTextEmbossed fills with the text, which may have several lines.
SIZE MeasureTextBlock(HDC dc, const TmyString& text, HFONT font);

// Both draw transparently in look.text, embossed against look.field. A null font is the selected one.
// A text that is too wide for the area ends in an ellipsis.
void TmyDrawTextEmbossed(HDC dc, const RECT& area, const TmyString& text, HFONT font, Placement placement,
                         const Look& look);
void TmyTextOutEmbossed(HDC dc, int x, int y, const TmyWString& text, HFONT font, const Look& look,
                        const RECT* clip = nullptr);
