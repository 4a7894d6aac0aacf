// Palettes, colours, borders, glyphs and bitmaps; none of it needs a window.
#include <gtest/gtest.h>

#include <map>

#include "toolkit/Border.h"
#include "toolkit/Color.h"
#include "toolkit/Glyph.h"
#include "toolkit/Text.h"
#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyControl.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// The bitmap as rows of letters. A colour that is not in the legend is a '?'.
std::string Sketch(const TmyBitmap32& bitmap, const std::map<COLORREF, char>& legend) {
    // The top row comes first and a space parts the rows, so a bitmap of width w takes w + 1
    // characters a row. TextTest relies on that to turn a position in the string back into a row
    // and a column.
    std::string sketch;
    for (int y = 0; y < bitmap.Height(); ++y) {
        sketch += y > 0 ? " " : "";
        for (const uint32_t pixel : bitmap.Row(y)) {
            // A pixel in memory has red and blue the other way round from a COLORREF, and the
            // legend is keyed by COLORREF. The swap also clears the top byte, so alpha never
            // decides whether a colour is found.
            const auto letter = legend.find(TmySwapRedBlue(pixel));
            sketch += letter != legend.end() ? letter->second : '?';
        }
    }
    return sketch;
}

// Notes the last width that arrives through the virtual setter, then hands it on so that the
// control still behaves normally. A heard of -1 means that no call has come yet.
struct WidthWatcher : TmyControl {
    explicit WidthWatcher(TmyControl* parent) : TmyControl(parent, 0, 0, 10, 10) {}
    void SetBorderWidth(int width) override {
        heard = width;
        TmyControl::SetBorderWidth(width);
    }
    int heard = -1;
};

TEST(PaletteTest, ControlsShareUntilTheyChangeSomething) {
    TmyControl parent(nullptr, 0, 0, 10, 10);
    const auto* follower = new TmyControl(&parent, 0, 0, 1, 1);
    auto* loner = new TmyControl(&parent, 0, 0, 1, 1);
    // A setter on the control gives it a palette of its own, so the shared text colour set on the
    // next line reaches follower but no longer loner.
    loner->SetFaceColor(1);
    parent.Palette().SetEntry(PaletteEntry::Text, 2, Sharing::Shared);
    // This splits parent from the palette it shared: follower, which existed before, still shows
    // the default field colour.
    parent.SetFieldColor(3);

    EXPECT_EQ(follower->GetFaceColor(), Look{}.face);
    EXPECT_EQ(follower->GetTextColor(), 2u);
    EXPECT_EQ(follower->GetFieldColor(), Look{}.field);
    EXPECT_EQ(loner->GetTextColor(), Look{}.text);

    // Without room for the entry the call changes nothing and the entry reads as 0. After
    // SetEntryCount(10) the same call takes effect, and the 4 then survives the private Assign,
    // which does bring over the field colour 3.
    loner->SetColor(PaletteEntry::Selection, 4);
    EXPECT_EQ(loner->GetPaletteEntry(PaletteEntry::Selection), 0u);
    loner->Palette().SetEntryCount(10);
    loner->SetColor(PaletteEntry::Selection, 4);
    loner->Palette().Assign(parent.Palette(), Sharing::Private);
    EXPECT_EQ(loner->GetFieldColor(), 3u);
    EXPECT_EQ(loner->GetPaletteEntry(PaletteEntry::Selection), 4u);
}

TEST(PaletteTest, StyleReachesItsFollowersButTheyCannotChangeIt) {
    TmyPalette style("Test", {.face = 5, .borderWidth = 2});
    WidthWatcher control(nullptr);
    control.Palette().Assign(style);
    EXPECT_EQ(control.heard, 2);
    style.SetEntry(PaletteEntry::BorderWidth, 7);
    EXPECT_EQ(control.heard, 7);

    // The control's own change cuts it loose from the style. Its new palette keeps the name
    // "Test", the style keeps face 5, and the width 8 set afterwards no longer arrives, so 7
    // remains.
    control.SetFaceColor(6);
    EXPECT_EQ(style.GetLook().face, 5u);
    EXPECT_EQ(control.Palette().GetName(), "Test");
    style.SetEntry(PaletteEntry::BorderWidth, 8);
    EXPECT_EQ(control.GetBorderWidth(), 7);
}

TEST(ColorTest, Arithmetic) {
    // A positive amount moves each channel towards 255 in steps of 1/256, a negative one towards
    // 0, and fractions are dropped: 0x00 becomes 255 * 128 / 256 = 127 (7F), and 0x81 becomes 129
    // + 63 = 192 (C0). The top byte AB passes through untouched.
    EXPECT_EQ(TmyShadeColor(0xAB00FF81, 128), 0xAB7FFFC0);
    EXPECT_EQ(TmyShadeColor(0x0000FF81, -128), 0x00008041u);
    // The factor version rounds where the other cuts off: 127.5 becomes 0x80 here, not 0x7F. A
    // factor beyond -1 stops at black.
    EXPECT_EQ(TmyShadeColorByFactor(0x0000FF81, 0.5), 0x0080FFC0u);
    EXPECT_EQ(TmyShadeColorByFactor(0x0000FF81, -2.0), 0u);
    // The amount is the second colour's share of 256: 255 * 64 / 256 = 63 (3F) comes from it, and
    // 255 * 192 / 256 = 191 (BF) stays from the first, whose top byte is kept.
    EXPECT_EQ(TmyBlendColor(0xAB0000FF, 0x00FF0000, 64), 0xAB3F00BF);
    EXPECT_EQ(TmySwapRedBlue(0xAB112233), 0x00332211u);
}

TEST(BorderTest, StylesDrawTheirRingsAndLeaveTheInside) {
    constexpr COLORREF kOutside = 0x0000AA;
    // Each field has a colour of its own, so a letter in a sketch tells which field a ring was
    // drawn from.
    Look look{.face = 0x808080, .field = 0x00AA00, .text = 0xAA0000, .borderWidth = 2, .borderShade = 255};
    const std::map<COLORREF, char> legend = {
        {0x123456, '.'}, {kOutside, 'o'}, {look.face, 'f'}, {look.field, 'i'}, {look.text, 'T'},
        {kBlack, '#'},   {0x404040, 'd'}, {0xC0C0C0, 'l'},  {kWhite, 'W'},
    };
    // The inset is how far the rectangle must have shrunk on each side afterwards; the sketch is
    // six rows of six pixels.
    const struct {
        BorderStyle style;
        int inset;
        const char* sketch;
    } cases[] = {
        {BorderStyle::None, 0, "...... ...... ...... ...... ...... ......"},
        {BorderStyle::Light, 1, "llllll l....l l....l l....l l....l llllll"},
        {BorderStyle::Sunken, 2, "dddddl d###Wl d#..Wl d#..Wl dWWWWl llllll"},
        {BorderStyle::Raised, 2, "WWWWW# Wllld# Wl..d# Wl..d# Wdddd# ######"},
        {BorderStyle::Flat, 2, "oooooo ooTToo oT..To oT..To ooTToo oooooo"},
        {BorderStyle::FlatShadow, 2, "oooooo ooTToo oT..T# oT..T# ooTTo# oo###o"},
        {BorderStyle::Padding, 2, "ffffff ffffff ff..ff ff..ff ffffff ffffff"},
        {BorderStyle::FlatPadded, 2, "TTTTTT ToiioT Ti..iT Ti..iT ToiioT TTTTTT"},
        {BorderStyle::Ridge, 0, "...... ...... ...... ...... ...... ......"},  // no room
    };
    for (const auto& [style, inset, sketch] : cases) {
        TmyBitmap32 canvas(6, 6);
        RECT rect = RectAt(0, 0, 6, 6);
        // No style paints in this colour, so every '.' is a pixel that the border left alone.
        TmyFillRect(canvas.GetDC(), rect, 0x123456);
        look.borderStyle = style;
        DrawBorderStyle(canvas.GetDC(), rect, look, kOutside);
        EXPECT_EQ(Sketch(canvas, legend), sketch);
        // DrawBorderStyle narrows rect in place to what is left inside. With an inset of 2, left
        // is 2 and bottom is 4.
        EXPECT_EQ(rect.left, inset);
        EXPECT_EQ(rect.bottom, 6 - inset);
    }
}

TEST(GlyphTest, ShapesPointTheRightWay) {
    const std::pair<Glyph, const char*> cases[] = {
        {Glyph::Down, "xxxxx xxxxx .xxx. .xxx. ..x.."},
        {Glyph::Left, "...xx .xxxx xxxxx .xxxx ...xx"},
        {Glyph::ArrowUp, "..... ..x.. .xxx. xxxxx ....."},
        {Glyph::ArrowRight, ".x... .xx.. .xxx. .xx.. .x..."},
        {Glyph::Cross, "x...x .x.x. ..x.. .x.x. x...x"},
    };
    for (const auto& [glyph, sketch] : cases) {
        TmyBitmap32 canvas(5, 5);
        // Nothing fills the canvas beforehand, so the '.' pixels also need a new bitmap to start
        // out black.
        TmyDrawGlyph(canvas.GetDC(), {0, 0}, 5, glyph, kWhite);
        EXPECT_EQ(Sketch(canvas, {{kBlack, '.'}, {kWhite, 'x'}}), sketch);
    }
}

TEST(TextTest, IsPlacedAndEmbossed) {
    TmyBitmap32 canvas(100, 60);
    // Without antialiasing the strokes have exact colours that the legend can name; blended edges
    // would turn into '?'.
    const UniqueFont font = TmyCreateFont(-16, "Arial", {.bold = true, .quality = NONANTIALIASED_QUALITY});
    TmyDrawTextEmbossed(canvas.GetDC(), RectAt(0, 0, 100, 60), "H", font.Get(),
                        Placement::Right | Placement::Bottom,
                        {.field = 0x404040, .emboss = kAutomaticEmboss});
    const std::string sketch = Sketch(canvas, {{kBlack, '.'}, {kWhite, 'T'}, {0x202020, 's'}});
    const size_t firstInk = sketch.find('T');
    // 100 pixels and the space between rows. Dividing a position by it gives the row and the
    // remainder gives the column, so a shadow two rows down and two columns right lies 2 * 101 + 2
    // = 204 characters further on.
    constexpr size_t kRowLength = 101;
    ASSERT_NE(firstInk, std::string::npos);
    EXPECT_GT(firstInk / kRowLength, 40u);
    EXPECT_GT(firstInk % kRowLength, 85u);
    // Smoothing may blur the last pixel of either.
    EXPECT_NEAR(sketch.rfind('s'), sketch.rfind('T') + 2 * kRowLength + 2, 1);
}

TEST(BitmapTest, RowsCountFromTheTopAndHalvingAverages) {
    TmyBitmap24 source(5, 2);
    // Five pixels of three bytes make 15, rounded up to a multiple of four.
    EXPECT_EQ(source.Stride(), 16);
    EXPECT_EQ(source.ScanLine(2), nullptr);
    SetPixelV(source.GetDC(), 2, 0, RGB(255, 100, 7));
    // The bytes of a pixel run blue, green, red, so the first byte of pixel 2 is its blue, 7.
    EXPECT_EQ(source.ScanLine(0)[2 * 3], 7);

    TmyBitmap24 tooSmall(1, 1);
    EXPECT_FALSE(TmyHalveBitmap(source, tooSmall));
    TmyBitmap24 half(2, 1);
    ASSERT_TRUE(TmyHalveBitmap(source, half));
    // Target pixel 1 averages columns 2 and 3 of both rows. One of those four pixels is coloured,
    // which gives 255 / 4 = 63, 100 / 4 = 25 and 7 / 4 = 1. The odd fifth column is dropped.
    EXPECT_EQ(GetPixel(half.GetDC(), 1, 0), RGB(63, 25, 1));

    // A width of zero yields no bitmap, and reading a pixel from it must still answer 0.
    TmyBitmap32 failed(0, 5);
    EXPECT_EQ(failed.Handle(), nullptr);
    EXPECT_EQ(failed.GetPixel(0, 0), 0u);
}

TEST(BitmapTest, TintedPatternIsTransparentOnlyWhereItIsKeyed) {
    TmyBitmap32 pattern(3, 1);
    // Pixel 0 is the magenta key, pixel 1 is almost mid-grey and takes the tint itself, and pixel
    // 2 is left black.
    pattern.Row(0)[0] = 0xFF00FF;
    pattern.Row(0)[1] = 0x807F80;
    TmyBitmap32 tinted(3, 1);
    // Keyed pixels come out black, the colour that DrawTransparent skips below. A pattern pixel
    // that is really black therefore has to become 0x010101, or it would vanish as well.
    tinted.TintFrom(pattern, 0x2040C0, true);

    TmyBitmap32 canvas(3, 1);
    TmyFillRect(canvas.GetDC(), RectAt(0, 0, 3, 1), kWhite);
    tinted.DrawTransparent(canvas.GetDC(), 0, 0, kBlack);
    EXPECT_EQ(Sketch(canvas, {{kWhite, '.'}, {0x2040C0, 'c'}, {0x010101, '#'}}), ".c#");
}

}  // namespace
