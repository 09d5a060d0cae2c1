// The encoder of the crunched-screen format: the inverse of
// ShowCrunchedScreen, for the project's screen tool only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen_image.h"

namespace ansireel::screens_tool {

// The crunched bytes that paint exactly the image's cells from its start
// offset and nothing else.
std::vector<uint8_t> Crunch(const ScreenImage& image);

// Decodes `data` with the program's own decoder over two differently filled
// pages and compares every cell with the image; empty when they agree,
// otherwise what differs first.
std::string CheckCrunched(const ScreenImage& image, const std::vector<uint8_t>& data);

}  // namespace ansireel::screens_tool
