// Console fonts made in the tests: PSF 1 and PSF 2 headers around glyphs
// whose rows are a pattern of the glyph's code, and gzip packing.
#pragma once

#include <cstdint>
#include <string>

namespace ansireel::testing {

// Glyph `code`'s row `y`, byte `b`: a value that differs between glyphs,
// rows and bytes.
inline uint8_t FixtureRow(int code, int y, int b) { return static_cast<uint8_t>(code * 7 + y * 13 + b * 101); }

std::string Psf1Font(int height, bool has_512);
std::string Psf2Font(uint32_t width, uint32_t height, uint32_t count, uint32_t header_size = 32);
// The 32-byte header alone, sizes as given.
std::string Psf2Header(uint32_t width, uint32_t height, uint32_t count, uint32_t header_size = 32);
std::string Gzip(const std::string& bytes);

}  // namespace ansireel::testing
