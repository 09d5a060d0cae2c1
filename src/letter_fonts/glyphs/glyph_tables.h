// The glyph tables of the seventeen fonts, one file each.
#pragma once

#include <iterator>
#include <span>

#include "letter_fonts/glyph.h"

namespace ansireel {

// Letter fonts.
std::span<const Glyph> OFontGlyphs();
std::span<const Glyph> YFontGlyphs();
std::span<const Glyph> VFontGlyphs();
std::span<const Glyph> BFontGlyphs();
std::span<const Glyph> PFontGlyphs();
std::span<const Glyph> LFontGlyphs();
std::span<const Glyph> GFontGlyphs();
std::span<const Glyph> IFontGlyphs();
std::span<const Glyph> KFontGlyphs();
std::span<const Glyph> NFontGlyphs();

// Overlay fonts.
std::span<const Glyph> F1FontGlyphs();
std::span<const Glyph> F2FontGlyphs();
std::span<const Glyph> F3FontGlyphs();
std::span<const Glyph> F4FontGlyphs();
std::span<const Glyph> F5FontGlyphs();
std::span<const Glyph> F6FontGlyphs();
std::span<const Glyph> UserCharacterFontGlyphs();

}  // namespace ansireel
