// The values that the border and text painters draw with. A palette stores the same nine.
#pragma once

#include <windows.h>

#include <cstdint>

// "Outside" is the colour around the control, usually its parent's face.
enum class BorderStyle : uint32_t {
    None = 0,
    Light = 1,        // one ring, lighter than the face
    Rounded = 2,      // an etched rounded rectangle, drawn over the inside
    Sunken = 3,       // a bevel, lit from the bottom right
    Raised = 4,       // a bevel, lit from the top left
    ThinSunken = 5,   // one ring of Sunken
    Flat = 6,         // a margin in the outside colour, then a frame line without its corners
    FlatShadow = 7,   // Flat with a drop shadow in the margin
    Shadow = 8,       // a margin with a drop shadow, and no line
    Ridge = 9,        // Raised around Sunken, so twice as thick
    Margin = 10,      // in the outside colour
    Padding = 11,     // in the face colour
    Panel = 12,       // a frame line with a band and a shadow
    FlatJoined = 13,  // FlatShadow reaching the left edge, to continue the control beside it
    FlatPadded = 14,  // a frame line, then padding in the field colour
};

// An emboss value: the shade is chosen by whether the text is darker than its background.
inline constexpr int8_t kAutomaticEmboss = 127;

// A frame colour: the frame takes the text colour. So does any other value with a top byte.
inline constexpr COLORREF kFrameInTextColor = 0xFF000000;

struct Look {
    COLORREF face = 0x636363;
    COLORREF field = 0x000000;  // also what embossing is shaded from
    COLORREF text = 0xFFFFFF;
    COLORREF disabledText = 0x888888;
    int borderWidth = 3;
    BorderStyle borderStyle = BorderStyle::None;
    uint8_t borderShade = 100;
    int8_t emboss = 0;  // the amount for TmyShadeColor; 0 is none
    COLORREF frame = kFrameInTextColor;
};
