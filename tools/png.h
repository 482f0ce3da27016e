// SPDX-License-Identifier: MIT
// Writes 8-bit RGBA pictures as PNG files (for icons, screenshots and the art review).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cs::tools {

// pixels: width x height values of 0xAARRGGBB, row after row.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& pixels);

// Reads a picture that write_png wrote (8-bit RGBA, no row filters) into pixels;
// false for any other file.
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels);

}  // namespace cs::tools
