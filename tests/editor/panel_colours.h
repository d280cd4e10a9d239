// The panel's colours as the tests read them back (0xRRGGBB) and its background gradient.
#pragma once

#include <cstdint>

constexpr int panelWidth = 840;
constexpr int panelHeight = 520;

constexpr std::uint32_t headerBar = 0x0E121C;
constexpr std::uint32_t gold = 0xF0CB64;
constexpr std::uint32_t footerBar = 0x080A0F;
constexpr std::uint32_t readoutPanel = 0x0C101A;
constexpr std::uint32_t buttonFill = 0x121824;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t sky = 0x38BDF8;
constexpr std::uint32_t amber = 0xFACC15;
constexpr std::uint32_t slate = 0x94A3B8;
constexpr std::uint32_t captionOnButton = 0xCBD5E1;
constexpr std::uint32_t overGradient = 0x08;  // the background is the gradient's at its row

// The background gradient's colour at row y of the panel.
inline std::uint32_t gradientAt(int y) {
    const int top[3] = {0x0B, 0x0E, 0x16};
    const int bottom[3] = {0x06, 0x08, 0x0C};
    std::uint32_t colour = 0;
    for (int c = 0; c < 3; ++c) {
        const int v = top[c] + (bottom[c] - top[c]) * y / panelHeight;
        colour = (colour << 8) | static_cast<std::uint32_t>(v);
    }
    return colour;
}
