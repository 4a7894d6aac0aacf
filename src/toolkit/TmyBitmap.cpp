#include "toolkit/TmyBitmap.h"

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"

namespace {

BITMAP Describe(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    return description;
}

}  // namespace

TmyBitmapBase::TmyBitmapBase(int width, int height) : width_(width), height_(height) {
    SetTraceFlags(kTraceToDebugger);
}

void TmyBitmapBase::CreateDibSection(int bitsPerPixel) {
    if (width_ <= 0 || height_ <= 0) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap_) {
        bits_ = static_cast<uint8_t*>(bits);
        stride_ = (width_ * (bitsPerPixel / 8) + 3) & ~3;
    }
}

void TmyBitmapBase::CreateForDevice() {
    const ScreenDC screen;
    bitmap_.Reset(CreateCompatibleBitmap(screen, width_, height_));
    stride_ = width_;
    if (!GetDC()) {
        Trace(0, "BitmapDD [%dx%d] not created, err=%d", width_, height_, static_cast<int>(GetLastError()));
    }
}

HDC TmyBitmapBase::GetDC() {
    if (!dc_ && bitmap_) {
        dc_.Reset(CreateCompatibleDC(nullptr));
        selection_.emplace(dc_.Get(), bitmap_.Get());
    }
    return dc_.Get();
}

void TmyBitmapBase::FreeDC() {
    selection_.reset();
    dc_.Reset();
}

RECT TmyBitmapBase::OrWhole(const RECT* rect) const {
    return rect ? *rect : RectAt(0, 0, width_, height_);
}

void TmyBitmapBase::Draw(HDC dc, int x, int y, const RECT* source, DWORD operation) {
    const RECT from = OrWhole(source);
    if (GetDC()) {
        BitBlt(dc, x, y, WidthOf(from), HeightOf(from), GetDC(), from.left, from.top, operation);
    }
}

void TmyBitmapBase::StretchDraw(HDC dc, const RECT& destination, const RECT* source, DWORD operation) {
    const RECT from = OrWhole(source);
    if (GetDC()) {
        StretchBlt(dc, destination.left, destination.top, WidthOf(destination), HeightOf(destination),
                   GetDC(), from.left, from.top, WidthOf(from), HeightOf(from), operation);
    }
}

void TmyBitmapBase::DrawTransparent(HDC dc, int x, int y, COLORREF key, int width, int height) {
    if (GetDC()) {
        TransparentBlt(dc, x, y, width != 0 ? width : width_, height != 0 ? height : height_, GetDC(), 0, 0,
                       width_, height_, key);
    }
}

void TmyBitmapBase::AlphaDraw(HDC dc, uint8_t alpha, const RECT* destination, const RECT* source) {
    Blend(dc, alpha, 0, destination, source);
}

void TmyBitmapBase::Blend(HDC dc, uint8_t alpha, BYTE alphaFormat, const RECT* destination,
                          const RECT* source) {
    const RECT to = OrWhole(destination);
    const RECT from = OrWhole(source);
    if (GetDC()) {
        AlphaBlend(dc, to.left, to.top, WidthOf(to), HeightOf(to), GetDC(), from.left, from.top,
                   WidthOf(from), HeightOf(from), {AC_SRC_OVER, 0, alpha, alphaFormat});
    }
}

bool TmyBitmapBase::TintFrom(TmyBitmapBase& pattern, COLORREF color, bool keyed) {
    constexpr COLORREF kAlmostBlack = 0x010101;
    const COLORREF key = GetPixel(pattern.GetDC(), 0, 0);
    for (int y = 0; y < pattern.Height(); ++y) {
        for (int x = 0; x < pattern.Width(); ++x) {
            const COLORREF pixel = GetPixel(pattern.GetDC(), x, y);
            const COLORREF tinted = TmyShadeColor(color, TmyColorBrightness(pixel) * 2 / 3 - 255);
            const COLORREF opaque = tinted == kBlack ? kAlmostBlack : tinted;
            SetPixelV(GetDC(), x, y, keyed && pixel == key ? kBlack : opaque);
        }
    }
    return true;
}

uint8_t* TmyBitmapBase::ScanLine(int y) const {
    if (!bits_ || y < 0 || y >= height_) {
        return nullptr;
    }
    GdiFlush();  // what GDI has queued must reach the pixels first
    return bits_ + static_cast<ptrdiff_t>(height_ - y - 1) * stride_;
}

bool TmyBitmapBase::WriteBytes(HANDLE file, std::span<const uint8_t> bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), bytes.size(), &written, nullptr) && written == bytes.size();
}

TmyBitmap24::TmyBitmap24(int width, int height) : TmyBitmapBase(width, height) {
    CreateDibSection(24);
}

TmyBitmap32::TmyBitmap32(int width, int height) : TmyBitmapBase(width, height) {
    CreateDibSection(32);
}

TmyBitmap32::TmyBitmap32(HBITMAP source) : TmyBitmap32(Describe(source).bmWidth, Describe(source).bmHeight) {
    const UniqueMemoryDC sourceDC(CreateCompatibleDC(nullptr));
    const SelectedObject selected(sourceDC.Get(), source);
    BitBlt(GetDC(), 0, 0, Width(), Height(), sourceDC.Get(), 0, 0, SRCCOPY);
}

std::span<uint32_t> TmyBitmap32::Row(int y) const {
    auto* pixels = reinterpret_cast<uint32_t*>(ScanLine(y));
    return {pixels, pixels ? static_cast<size_t>(Width()) : 0};
}

uint32_t TmyBitmap32::GetPixel(int x, int y) const {
    const std::span<uint32_t> row = Row(y);
    return static_cast<size_t>(x) < row.size() ? row[x] : 0;
}

void TmyBitmap32::AlphaDrawPerPixel(HDC dc, uint8_t alpha, const RECT* destination, const RECT* source) {
    Blend(dc, alpha, AC_SRC_ALPHA, destination, source);
}

TmyBitmapDD::TmyBitmapDD(int width, int height) : TmyBitmapBase(width, height) {
    CreateForDevice();
}

bool TmyHalveBitmap(const TmyBitmap24& source, TmyBitmap24& destination) {
    constexpr int kChannels = 3;
    const int width = source.Width() / 2;
    const int height = source.Height() / 2;
    if (!source.Handle() || !destination.Handle() || destination.Width() < width ||
        destination.Height() < height) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* upper = source.ScanLine(2 * y);
        const uint8_t* lower = source.ScanLine(2 * y + 1);
        uint8_t* halved = destination.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < kChannels; ++channel) {
                const int left = 2 * x * kChannels + channel;
                const int right = left + kChannels;
                halved[x * kChannels + channel] =
                    (upper[left] + upper[right] + lower[left] + lower[right]) / 4;
            }
        }
    }
    return true;
}
