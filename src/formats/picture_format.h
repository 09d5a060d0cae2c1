// Which of the scene's formats a file is, and a picture read in it. The
// content says so first where the format has a signature (XBin, Tundra),
// then the SAUCE record's data and file type, then the name's extension;
// anything else is ANSI. A name given by the user (--format) overrides all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "formats/binary_picture.h"
#include "formats/sauce.h"

namespace ansireel {

enum class PictureFormat { kAnsi, kBin, kXBin, kAdf, kIdf, kPcBoard, kTundra, kAvatar };

// "ansi", "bin", "xbin", "adf", "idf", "pcboard", "tundra", "avatar".
std::string_view FormatName(PictureFormat format);
// The format a --format value names (those names, or the extensions
// `ans`, `xb`, `pcb`, `tnd`, `avt`), any case.
std::optional<PictureFormat> FormatNamed(std::string_view name);
// The names --format takes, for a usage line.
inline constexpr const char* kFormatNames = "ansi, bin, xbin, adf, idf, pcboard, tundra, avatar";

// `head` is the file's first bytes (at least 9 where it has them).
PictureFormat DetectFormat(std::string_view head, const std::optional<SauceRecord>& sauce, std::string_view name);

// Formats of cells (the binary ones), against formats of text that go
// through the console driver as ANSI does.
inline bool IsBinaryFormat(PictureFormat format) {
  return format != PictureFormat::kAnsi && format != PictureFormat::kPcBoard && format != PictureFormat::kAvatar;
}

// A binary format's picture from the file's bytes up to its SAUCE block;
// the reason it has none, as a line for a report.
std::variant<BinaryPicture, std::string> ReadBinaryPicture(PictureFormat format, std::string_view content,
                                                           const std::optional<SauceRecord>& sauce);

// A text format's content as the ANSI that draws it (ANSI as it is).
std::string TextFormatToAnsi(PictureFormat format, std::string_view content);

}  // namespace ansireel
