// Off-screen bitmaps. One that could not be made has no handle, and drawing with it does nothing.
#pragma once

#include <optional>
#include <span>

#include "foundation/TmyObject.h"
#include "toolkit/Gdi.h"

class TmyBitmapBase : public TmyObject {
public:
    ~TmyBitmapBase() override { FreeDC(); }

    HBITMAP Handle() const { return bitmap_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // In bytes.
    int Stride() const { return stride_; }

    // For drawing into the bitmap. Made on first use, and owned by the bitmap.
    HDC GetDC();
    void FreeDC();

    // A null rectangle is the whole bitmap.
    void Draw(HDC dc, int x, int y, const RECT* source = nullptr, DWORD operation = SRCCOPY);
    void StretchDraw(HDC dc, const RECT& destination, const RECT* source = nullptr,
                     DWORD operation = SRCCOPY);
    // Leaves out the pixels of the key colour. A width and height of 0 keep the bitmap's size.
    void DrawTransparent(HDC dc, int x, int y, COLORREF key, int width = 0, int height = 0);
    void AlphaDraw(HDC dc, uint8_t alpha, const RECT* destination = nullptr, const RECT* source = nullptr);

    // Paints the pattern's light and shade in `color`. With `keyed`, all that is like the pattern's first
    // pixel becomes black, which no other pixel does, so that black can be the key of DrawTransparent.
    bool TintFrom(TmyBitmapBase& pattern, COLORREF color, bool keyed);

    // Row 0 is the top one. Null outside the bitmap, and where the pixels belong to the device.
    uint8_t* ScanLine(int y) const;

    // True when all of the bytes were written.
    static bool WriteBytes(HANDLE file, std::span<const uint8_t> bytes);

protected:
    TmyBitmapBase(int width, int height);

    void CreateDibSection(int bitsPerPixel);
    void CreateForDevice();
    void Blend(HDC dc, uint8_t alpha, BYTE alphaFormat, const RECT* destination, const RECT* source);

private:
    RECT OrWhole(const RECT* rect) const;

    UniqueBitmap bitmap_;
    UniqueMemoryDC dc_;
    std::optional<SelectedObject> selection_;
    uint8_t* bits_ = nullptr;
    int stride_ = 0;
    int width_;
    int height_;
};

class TmyBitmap24 : public TmyBitmapBase {
public:
    TmyBitmap24(int width, int height);
};

// Its pixels are 0xAARRGGBB.
class TmyBitmap32 : public TmyBitmapBase {
public:
    TmyBitmap32(int width, int height);
    // A copy. The source must not be selected into a DC.
    explicit TmyBitmap32(HBITMAP source);

    // Empty and 0 outside the bitmap.
    std::span<uint32_t> Row(int y) const;
    uint32_t GetPixel(int x, int y) const;

    // As AlphaDraw, and also by each pixel's own (premultiplied) alpha.
    void AlphaDrawPerPixel(HDC dc, uint8_t alpha, const RECT* destination = nullptr,
                           const RECT* source = nullptr);
};

// In the screen's format: quick to copy there, but its pixels are out of reach.
class TmyBitmapDD : public TmyBitmapBase {
public:
    TmyBitmapDD(int width, int height);
};

// Averages each block of 2 x 2 pixels into the destination's top left; it may be the source itself.
// False when it is too small.
bool TmyHalveBitmap(const TmyBitmap24& source, TmyBitmap24& destination);
