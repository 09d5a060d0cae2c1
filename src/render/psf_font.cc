/*
 * Reads PSF1 and PSF2 console fonts, plain or gzipped, from bytes in memory. ReadPsf chooses a
 * reader by the magic number, inflating first where needed; both readers reduce their header to an
 * offset, a glyph size and a count for Glyphs, which checks them against the data and copies the
 * bitmaps. Anything after the bitmaps is ignored, and a failure yields a PsfError, never part of a
 * font.
 */
#include "render/psf_font.h"

#include <zlib.h>

#include <optional>

namespace ansireel {
namespace {

constexpr uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr size_t kPsf1HeaderBytes = 4;
constexpr size_t kPsf2HeaderBytes = 32;

uint32_t Le32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  // The cast stops a byte of 0x80 or more from being sign-extended over the higher ones. The
  // caller makes sure that four bytes are there.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

constexpr uint8_t kGzipMagic[] = {0x1F, 0x8B};

bool StartsWith(std::string_view bytes, const uint8_t* magic, size_t size) {
  if (bytes.size() < size) return false;
  for (size_t i = 0; i < size; ++i)
    if (static_cast<uint8_t>(bytes[i]) != magic[i]) return false;
  return true;
}

// Inflates gzip data; nullopt when it is broken or inflates past the limit.
std::optional<std::string> Gunzip(std::string_view bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip wrapper.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  std::string out;
  char chunk[16384];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(chunk, sizeof chunk - stream.avail_out);
    // This replaces even Z_STREAM_END, so data past the limit is refused although it ended
    // properly. Testing after each chunk keeps the excess under 16 KiB or so.
    if (out.size() > kPsfMaxInflatedBytes) status = Z_MEM_ERROR;
    // All input used and room left in the chunk means that the stream was cut short. A full chunk
    // may still have output pending, so that case goes round again.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

PsfResult Glyphs(std::string_view bytes, size_t offset, int width, int height, uint32_t count) {
  // PSF1 heights are checked only here; a height byte of 0 ends as kBadHeader.
  if (width < 1 || width > kPsfMaxGlyphSide || height < 1 || height > kPsfMaxGlyphSide) return PsfError::kBadHeader;
  if (count > static_cast<uint32_t>(kPsfMaxGlyphs)) return PsfError::kBadHeader;
  if (count < 256) return PsfError::kTooFewGlyphs;
  PsfFont font;
  font.width = width;
  font.height = height;
  font.glyph_count = static_cast<int>(count);
  font.bytes_per_row = (width + 7) / 8;
  const size_t size = static_cast<size_t>(count) * height * font.bytes_per_row;
  // Comparing by subtraction avoids overflow in offset + size, and the first test keeps the
  // subtraction from wrapping.
  if (bytes.size() < offset || bytes.size() - offset < size) return PsfError::kTruncated;
  font.glyphs.assign(bytes.begin() + offset, bytes.begin() + offset + size);
  return font;
}

PsfResult ReadPsf1(std::string_view bytes) {
  if (bytes.size() < kPsf1HeaderBytes) return PsfError::kTruncated;
  const uint8_t mode = static_cast<uint8_t>(bytes[2]);
  const int height = static_cast<uint8_t>(bytes[3]);
  // The width is fixed at 8 because this header supplies only a mode and a height.
  return Glyphs(bytes, kPsf1HeaderBytes, 8, height, (mode & kPsf1Mode512) ? 512 : 256);
}

PsfResult ReadPsf2(std::string_view bytes) {
  if (bytes.size() < kPsf2HeaderBytes) return PsfError::kTruncated;
  const uint32_t header_size = Le32(bytes, 8);
  const uint32_t count = Le32(bytes, 16);
  const uint32_t bytes_per_glyph = Le32(bytes, 20);
  const uint32_t height = Le32(bytes, 24);
  const uint32_t width = Le32(bytes, 28);
  // Glyphs start where the header says it ends, so one longer than 32 bytes is accepted up to the
  // limit.
  if (header_size < kPsf2HeaderBytes || header_size > kPsfMaxHeaderBytes) return PsfError::kBadHeader;
  // Must come before the next line, where a huge width would wrap in width + 7.
  if (width < 1 || width > kPsfMaxGlyphSide || height < 1 || height > kPsfMaxGlyphSide) return PsfError::kBadHeader;
  // A 12x24 glyph needs 24 * 2 = 48 bytes.
  if (bytes_per_glyph != height * ((width + 7) / 8)) return PsfError::kBadHeader;
  return Glyphs(bytes, header_size, static_cast<int>(width), static_cast<int>(height), count);
}

}  // namespace

std::string_view PsfErrorText(PsfError error) {
  switch (error) {
    case PsfError::kNotPsf: return "not a PSF font";
    case PsfError::kTruncated: return "truncated font data";
    case PsfError::kBadHeader: return "font header gives impossible sizes";
    case PsfError::kTooFewGlyphs: return "font has fewer than 256 characters";
    case PsfError::kNotGzip: return "broken gzip data";
  }
  return "broken font";
}

PsfResult ReadPsf(std::string_view bytes) {
  if (StartsWith(bytes, kGzipMagic, sizeof kGzipMagic)) {
    const std::optional<std::string> inflated = Gunzip(bytes);
    if (!inflated) return PsfError::kNotGzip;
    // Only one layer: gzip inside gzip is no console font.
    if (StartsWith(*inflated, kGzipMagic, sizeof kGzipMagic)) return PsfError::kNotPsf;
    // The check above keeps this recursion to one level. Glyphs copies the bitmaps, so the font
    // outlives `inflated`.
    return ReadPsf(*inflated);
  }
  if (StartsWith(bytes, kPsf2Magic, sizeof kPsf2Magic)) return ReadPsf2(bytes);
  if (StartsWith(bytes, kPsf1Magic, sizeof kPsf1Magic)) return ReadPsf1(bytes);
  return PsfError::kNotPsf;
}

}  // namespace ansireel
