#pragma once

#include <algorithm>

// The range of type sizes the program accepts, on screen and in print. Outside it a
// text becomes unreadable: a huge size makes every line one glyph wide, and some
// faces draw nothing but boxes.
namespace platform {

inline constexpr int kMinTypeSize = 6;
inline constexpr int kMaxTypeSize = 72;

constexpr int clampTypeSize(int size)
{
    return std::clamp(size, kMinTypeSize, kMaxTypeSize);
}

} // namespace platform
