/*
 * Decodes PNG and GIF files held in memory into plain pixels that tests can compare. Both
 * libraries pull their input through a callback on a Reader, which remembers how far the bytes are
 * used. ReadPng serves both PNG functions: DecodePng keeps the palette indexes and the file's own
 * form, DecodePngRgb has libpng turn any form into RGB. DecodeGif loads the whole file first, then
 * lays the frames over one another and keeps a copy of the screen after each. ToRgb brings an
 * indexed picture to the same 0xRRGGBB pixels.
 */
#include "render/picture_decode.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>

namespace ansireel::testing {
namespace {

struct Reader {
  // Not owned: the string must outlive the reader.
  const std::string* bytes;
  size_t at = 0;
};

void ReadFromString(png_structp png, png_bytep data, png_size_t length) {
  Reader* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error doesn't return; it jumps back to the setjmp in ReadPng, so the copy below runs only
  // with enough bytes left.
  if (reader->at + length > reader->bytes->size()) png_error(png, "short");
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
}

// What libpng gives: the file's own form, and its rows after the
// transforms asked for (indexes one a byte, or RGB).
struct PngRows {
  // Taken before the transforms: a 4-bit file says 4 here though its rows come out with one index
  // a byte.
  int bit_depth = 0;
  int colour_type = 0;
  PicturePalette palette{};
  int width = 0, height = 0;
  size_t row_bytes = 0;
  std::vector<png_byte> data;
};

// The caller owns the vectors because a libpng error leaves by longjmp, which runs no destructors
// for locals of this function.
bool ReadPng(Reader& reader, bool as_rgb, PngRows& out, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromString);
  png_read_info(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // Without a palette in the file the count stays 0 and the entries stay black; entries past the
  // sixteenth are left out.
  for (int i = 0; i < count && i < 16; ++i) out.palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  if (as_rgb) {
    // Expanding turns palette and low-depth grey into 8-bit samples and transparency into an alpha
    // channel. With alpha and the second byte of 16-bit samples stripped and grey tripled, any
    // file ends up with three bytes a pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
  } else {
    // Spreads indexes of 1, 2 or 4 bits to one a byte, their values unchanged.
    png_set_packing(png);
  }
  // Has to follow the transforms and precede the row size, which would otherwise still be that of
  // the file's own form.
  png_read_update_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.row_bytes = png_get_rowbytes(png, info);
  out.data.resize(out.row_bytes * out.height);
  rows.resize(out.height);
  for (int y = 0; y < out.height; ++y) rows[y] = &out.data[y * out.row_bytes];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

int ReadGifFromString(GifFileType* gif, GifByteType* data, int length) {
  Reader* reader = static_cast<Reader*>(gif->UserData);
  // Near the end giflib gets fewer bytes than it asked for and takes the short count as a failed
  // read.
  const size_t n = std::min<size_t>(length, reader->bytes->size() - reader->at);
  std::memcpy(data, reader->bytes->data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

}  // namespace

DecodedPng DecodePng(const std::string& bytes) {
  DecodedPng out;
  Reader reader{&bytes};
  PngRows png;
  std::vector<png_bytep> rows;
  // One byte a pixel is required. An RGB file 640 wide has rows of 1920 bytes and is refused.
  out.ok = ReadPng(reader, false, png, rows) && png.row_bytes == static_cast<size_t>(png.width);
  if (!out.ok) return out;
  out.bit_depth = png.bit_depth;
  out.colour_type = png.colour_type;
  out.palette = png.palette;
  out.image = IndexedImage(png.width, png.height);
  out.image.pixels.assign(png.data.begin(), png.data.end());
  return out;
}

std::optional<RgbPicture> DecodePngRgb(const std::string& bytes) {
  Reader reader{&bytes};
  PngRows png;
  std::vector<png_bytep> rows;
  if (!ReadPng(reader, true, png, rows)) return std::nullopt;
  RgbPicture out{png.width, png.height, {}};
  out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i + 2 < png.data.size(); i += 3)
    out.pixels.push_back(uint32_t{png.data[i]} << 16 | uint32_t{png.data[i + 1]} << 8 | png.data[i + 2]);
  return out;
}

std::vector<uint32_t> ToRgb(const IndexedImage& image, const PicturePalette& palette) {
  std::vector<uint32_t> rgb;
  rgb.reserve(image.pixels.size());
  for (uint8_t p : image.pixels) {
    // The mask keeps the index within the sixteen entries: 17 is read as 1.
    const Rgb c = palette[p & 15];
    rgb.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  }
  return rgb;
}

DecodedGif DecodeGif(const std::string& bytes) {
  DecodedGif out;
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadGifFromString, &error);
  if (!gif) return out;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  if (gif->SColorMap)
    for (int i = 0; i < 16 && i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType c = gif->SColorMap->Colors[i];
      out.palette[i] = {c.Red, c.Green, c.Blue};
    }
  // giflib files the blocks before a frame with that frame, those after
  // the last frame with the file.
  auto note_blocks = [&out](const ExtensionBlock* blocks, int count) {
    for (int i = 0; i < count; ++i) {
      const ExtensionBlock& block = blocks[i];
      if (block.Function == COMMENT_EXT_FUNC_CODE)
        out.comment.append(reinterpret_cast<char*>(block.Bytes), block.ByteCount);
      // This block marks a looping animation; the number of repeats is not looked at.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
        out.loops = true;
    }
  };
  note_blocks(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  // Kept from frame to frame, so pixels a frame doesn't cover or leaves transparent still show
  // what was there before.
  IndexedImage screen(out.width, out.height);
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& frame = gif->SavedImages[f];
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    std::vector<uint32_t> colours;
    for (int i = 0; map && i < map->ColorCount; ++i)
      colours.push_back(static_cast<uint32_t>(map->Colors[i].Red) << 16 | map->Colors[i].Green << 8 | map->Colors[i].Blue);
    out.frame_colours.push_back(std::move(colours));
    GraphicsControlBlock control{};
    // Set beforehand for frames without a control block, which leave it untouched: no pixel value
    // equals it, so all are drawn, and the delay stays 0.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, f, &control);
    note_blocks(frame.ExtensionBlocks, frame.ExtensionBlockCount);
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const uint8_t p = frame.RasterBits[y * d.Width + x];
        if (p == control.TransparentColor) continue;
        // A frame may cover just part of the screen. On a screen 640 wide, pixel (2, 1) of a frame
        // at left 16, top 32 lands at 33 * 640 + 18 = 21138.
        screen.pixels[static_cast<size_t>(d.Top + y) * out.width + d.Left + x] = p;
      }
    out.delays_cs.push_back(control.DelayTime);
    out.screens.push_back(screen);
  }
  // Frees the frames and maps, so everything returned has been copied out by now.
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

}  // namespace ansireel::testing
