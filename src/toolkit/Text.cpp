#include "toolkit/Text.h"

#include <algorithm>

#include "toolkit/Color.h"

namespace {

constexpr UINT kPlainText = DT_NOPREFIX | DT_EXPANDTABS;

// What automatic embossing shades the background by: a little under dark text, by half under light text.
constexpr int kEmbossUnderDarkText = -32;
constexpr int kEmbossUnderLightText = -128;

COLORREF EmbossColor(const Look& look) {
    if (look.emboss != kAutomaticEmboss) {
        return TmyShadeColor(look.field, look.emboss);
    }
    const bool darkOnLight = TmyColorBrightness(look.text) < TmyColorBrightness(look.field);
    return TmyShadeColor(look.field, darkOnLight ? kEmbossUnderDarkText : kEmbossUnderLightText);
}

// `draw` takes the distance right of and below the text's place.
template <class Draw>
void DrawLayers(HDC dc, HFONT font, const Look& look, Draw draw) {
    const SavedDC saved(dc);
    const SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    if (look.emboss != 0) {
        SetTextColor(dc, EmbossColor(look));
        for (int offset = 1; offset <= kEmbossDepth; ++offset) {
            draw(offset);
        }
    }
    SetTextColor(dc, look.text);
    draw(0);
}

UINT FormatFor(Placement placement) {
    UINT format = kPlainText | DT_END_ELLIPSIS | DT_NOCLIP;
    if (Has(placement, Placement::Bottom)) {
        format |= DT_BOTTOM;
    } else if (Has(placement, Placement::VCenter)) {
        format |= DT_VCENTER;
    }
    if (Has(placement, Placement::Right)) {
        format |= DT_RIGHT;
    } else if (Has(placement, Placement::HCenter)) {
        format |= DT_CENTER;
    }
    return format;
}

}  // namespace

UniqueFont TmyCreateFont(int height, const char* faceName, const FontOptions& options) {
    return UniqueFont(CreateFontA(height, 0, 0, 0, options.bold ? FW_BOLD : FW_DONTCARE, options.italic,
                                  options.underline, options.strikeOut, options.characterSet,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, options.quality,
                                  options.pitchAndFamily, faceName));
}

SIZE MeasureTextBlock(HDC dc, const TmyString& text, HFONT font) {
    const SelectedObject selected(dc, font);
    RECT box{};
    DrawTextA(dc, text.CStr(), static_cast<int>(text.Length()), &box, kPlainText | DT_CALCRECT);
    return SizeOf(box);
}

void TmyDrawTextEmbossed(HDC dc, const RECT& area, const TmyString& text, HFONT font, Placement placement,
                         const Look& look) {
    if (text.IsEmpty()) {
        return;
    }
    const SIZE size = MeasureTextBlock(dc, text, font);
    const POINT corner = TmyPlaceInRect(area, placement, size);
    const RECT box{std::max(corner.x, area.left), corner.y, std::min(corner.x + size.cx, area.right),
                   corner.y + size.cy};
    DrawLayers(dc, font, look, [&](int offset) {
        RECT layer = box;
        TmyOffsetRect(layer, offset, offset);
        layer.bottom = std::min(layer.bottom, area.bottom);
        DrawTextA(dc, text.CStr(), static_cast<int>(text.Length()), &layer, FormatFor(placement));
    });
}

void TmyTextOutEmbossed(HDC dc, int x, int y, const TmyWString& text, HFONT font, const Look& look,
                        const RECT* clip) {
    // The blank keeps the overhang of the last character from being cut.
    const TmyWString shown = clip ? text + L" " : text;
    DrawLayers(dc, font, look, [&](int offset) {
        ExtTextOutW(dc, x + offset, y + offset, clip ? ETO_CLIPPED : 0, clip, shown.CStr(), shown.Length(),
                    nullptr);
    });
}
