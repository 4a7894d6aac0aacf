#include "toolkit/Glyph.h"

#include "toolkit/Gdi.h"
#include "toolkit/Geometry.h"

namespace {

enum class Direction { Down, Up, Left, Right };

bool IsVertical(Direction direction) {
    return direction == Direction::Down || direction == Direction::Up;
}

// Draws in coordinates relative to the glyph's square.
class GlyphPainter {
public:
    GlyphPainter(HDC dc, int size, COLORREF color) : dc_(dc), size_(size), color_(color) {}

    void Paint(Glyph glyph) const {
        const int half = size_ / 2;
        const int quarter = size_ / 4;
        switch (glyph) {
        case Glyph::None:
        case Glyph::CheckBox:
            break;
        case Glyph::Down:
            return Triangle(Direction::Down, {0, 0}, size_, size_);
        case Glyph::Up:
            return Triangle(Direction::Up, {0, 0}, size_, size_);
        case Glyph::Left:
            return Triangle(Direction::Left, {0, 0}, size_, size_);
        case Glyph::Right:
            return Triangle(Direction::Right, {0, 0}, size_, size_);
        case Glyph::Bar:
            return Fill(0, 0, size_, size_ / 3);
        case Glyph::Cross:
            DrawLine(dc_, 0, 0, size_, size_);
            return DrawLine(dc_, size_ - 1, 0, -1, size_);
        case Glyph::Square:
            return Fill(0, 0, size_, size_);
        case Glyph::Circle:
            Ellipse(dc_, 0, 0, 2 * half, 2 * half);
            break;
        case Glyph::DoubleRight:
            return TwoTriangles(Direction::Right);
        case Glyph::DoubleLeft:
            return TwoTriangles(Direction::Left);
        case Glyph::Pause:
            return Pause();
        case Glyph::Spin:
            Triangle(Direction::Up, {quarter, 0}, half, half);
            return Triangle(Direction::Down, {quarter, size_ - half}, half, half);
        case Glyph::NarrowRight:
            return Triangle(Direction::Right, {quarter, 0}, size_, half);
        case Glyph::ArrowRight:
            return Arrow(Direction::Right);
        case Glyph::ArrowLeft:
            return Arrow(Direction::Left);
        case Glyph::ArrowUp:
            return Arrow(Direction::Up);
        case Glyph::ArrowDown:
            return Arrow(Direction::Down);
        }
    }

private:
    void Fill(int x, int y, int width, int height) const {
        TmyFillRect(dc_, RectAt(x, y, width, height), color_);
    }

    // `length` lines from the base to the tip, inside the box whose top left corner is `corner`.
    void Triangle(Direction direction, POINT corner, int base, int length) const {
        const bool tipFirst = direction == Direction::Up || direction == Direction::Left;
        for (int line = 0; line < length; ++line) {
            const int inset = length < base ? line : line / 2;
            const int along = tipFirst ? length - 1 - line : line;
            if (IsVertical(direction)) {
                Fill(corner.x + inset, corner.y + along, base - 2 * inset, 1);
            } else {
                Fill(corner.x + along, corner.y + inset, 1, base - 2 * inset);
            }
        }
    }

    void TwoTriangles(Direction direction) const {
        const int half = size_ / 2;
        Triangle(direction, {0, size_ / 4}, half, half);
        Triangle(direction, {half, size_ / 4}, half, half);
    }

    void Pause() const {
        const int bar = size_ / 3 + 1;
        Fill(0, 0, bar, size_);
        Fill(size_ - bar, 0, bar, size_);
    }

    // An odd base gives a tip of one pixel.
    void Arrow(Direction direction) const {
        const int base = size_ % 2 == 0 ? size_ - 1 : size_;
        const int length = base / 2 + 1;
        const SIZE box = IsVertical(direction) ? SIZE{base, length} : SIZE{length, base};
        Triangle(direction, TmyPlaceInRect(RectAt(0, 0, size_, size_), Placement::Center, box), base, length);
    }

    HDC dc_;
    int size_;
    COLORREF color_;
};

}  // namespace

void TmyDrawGlyph(HDC dc, POINT origin, int size, Glyph glyph, COLORREF color) {
    if (size <= 0) {
        return;
    }
    const SavedDC saved(dc);
    OffsetWindowOrgEx(dc, -origin.x, -origin.y, nullptr);
    UseColor(dc, color);
    GlyphPainter(dc, size, color).Paint(glyph);
}
