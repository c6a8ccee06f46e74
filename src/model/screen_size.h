// The phone screen a game is made for: its default and how a typed size is read.
#pragma once

#include <QString>
#include <optional>

namespace karvento {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const ScreenSize& other) const { return !(*this == other); }
};

// A common phone screen: what a project without a chosen size is made and
// previewed for.
inline constexpr ScreenSize defaultScreenSize{240, 320};

// The sides a chosen screen may have: the level canvas is 1000 × 1000, and
// the frame of the screen has to fit on it; below 32 no phone exists.
inline constexpr int screenSideMin = 32;
inline constexpr int screenSideMax = 1000;
inline bool screenSideAllowed(int side)
{
    return side >= screenSideMin && side <= screenSideMax;
}

// A typed width or height: trimmed, read as a decimal number (point or comma)
// and rounded to a whole number; nothing when the text is not a number.
std::optional<int> parseScreenDimension(const QString& text);

// The size to use for width × height: the default when either is not positive.
ScreenSize screenSizeOrDefault(int width, int height);

} // namespace karvento
