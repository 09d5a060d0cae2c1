/*
 * Decides which format a file is in and sends its content to the matching reader or text
 * converter. DetectFormat gives the format; cell formats then go through ReadBinaryPicture, which
 * brings the readers' different error types down to one report line, while text formats go through
 * TextFormatToAnsi. One table of names serves --format, the format's printed name and the file
 * extensions, so a change to it affects all three.
 */
#include "formats/picture_format.h"

#include <algorithm>
#include <cctype>

#include "formats/adf_reader.h"
#include "formats/avatar_text.h"
#include "formats/bin_reader.h"
#include "formats/idf_reader.h"
#include "formats/pcboard_text.h"
#include "formats/tundra_reader.h"
#include "formats/xbin_reader.h"
#include "system/ascii_case.h"

namespace ansireel {
namespace {

struct Named {
  std::string_view name;
  PictureFormat format;
};
// clang-format off
// name        format                   (the first of a format is its name)
constexpr Named kNames[] = {
    {"ansi",    PictureFormat::kAnsi},   {"ans", PictureFormat::kAnsi},
    {"bin",     PictureFormat::kBin},
    {"xbin",    PictureFormat::kXBin},   {"xb",  PictureFormat::kXBin},
    {"adf",     PictureFormat::kAdf},
    {"idf",     PictureFormat::kIdf},
    {"pcboard", PictureFormat::kPcBoard}, {"pcb", PictureFormat::kPcBoard},
    {"tundra",  PictureFormat::kTundra}, {"tnd", PictureFormat::kTundra},
    {"avatar",  PictureFormat::kAvatar}, {"avt", PictureFormat::kAvatar},
};
// SAUCE's character file types of the text formats.
constexpr uint8_t kSaucePcBoard = 4, kSauceAvatar = 5, kSauceTundra = 8;
// clang-format on

template <typename Error, typename Text>
std::variant<BinaryPicture, std::string> Either(std::variant<BinaryPicture, Error> read, Text text) {
  // The error's text is copied into a string, so the result doesn't depend on where the view
  // points.
  if (auto* error = std::get_if<Error>(&read)) return std::string(text(*error));
  return std::move(std::get<BinaryPicture>(read));
}

std::variant<BinaryPicture, std::string> ReadInFormat(PictureFormat format, std::string_view content,
                                                      const std::optional<SauceRecord>& sauce) {
  // Only BIN uses this width; XBin, ADF and IDF readers are given the content alone.
  const int columns = BinColumns(sauce);
  switch (format) {
    case PictureFormat::kBin: return Either<BinError>(ReadBin(content, columns), BinErrorText);
    case PictureFormat::kXBin: return Either<XBinError>(ReadXBin(content), XBinErrorText);
    case PictureFormat::kAdf: return Either<AdfError>(ReadAdf(content), AdfErrorText);
    case PictureFormat::kIdf: return Either<IdfError>(ReadIdf(content), IdfErrorText);
    case PictureFormat::kTundra: {
      // Tundra takes its width from the record's first type field, with 80 columns where that is 0
      // or there is no record, and 4096 at the most.
      const int width = sauce && sauce->tinfo[0] > 0 ? sauce->tinfo[0] : kColumns;
      return Either<TundraError>(ReadTundra(content, std::min(width, 4096)), TundraErrorText);
    }
    // The text formats end here, as they have no cells until a console has drawn them.
    default: return std::string("not a format of cells");
  }
}

}  // namespace

// Takes the first entry of a format, so the full name must stay ahead of its short forms in the
// table.
std::string_view FormatName(PictureFormat format) {
  for (const Named& named : kNames)
    if (named.format == format) return named.name;
  return "ansi";
}

std::optional<PictureFormat> FormatNamed(std::string_view name) {
  // The table's names are lower case, so only the input needs folding.
  const std::string lower = AsciiLower(name);
  for (const Named& named : kNames)
    if (named.name == lower) return named.format;
  return std::nullopt;
}

PictureFormat DetectFormat(std::string_view head, const std::optional<SauceRecord>& sauce, std::string_view name) {
  // substr stops at the end of a short head, which then simply compares unequal.
  if (head.substr(0, kXBinSignature.size()) == kXBinSignature) return PictureFormat::kXBin;
  if (head.substr(0, kTundraSignature.size()) == kTundraSignature) return PictureFormat::kTundra;
  if (sauce) {
    // These tests come after the signatures, so a record that names another type can't override an
    // XBin or Tundra signature. A character type not listed here goes on to the extension.
    if (sauce->data_type == static_cast<uint8_t>(SauceDataType::kBinaryText)) return PictureFormat::kBin;
    if (sauce->data_type == static_cast<uint8_t>(SauceDataType::kXBin)) return PictureFormat::kXBin;
    if (sauce->data_type == static_cast<uint8_t>(SauceDataType::kCharacter)) {
      if (sauce->file_type == kSaucePcBoard) return PictureFormat::kPcBoard;
      if (sauce->file_type == kSauceAvatar) return PictureFormat::kAvatar;
      if (sauce->file_type == kSauceTundra) return PictureFormat::kTundra;
    }
  }
  // The folders are cut off first, so that a dot in one isn't taken for an extension:
  // `art.bin/readme` has none and is ANSI.
  const size_t slash = name.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return PictureFormat::kAnsi;
  // Only the part after the last dot counts: `PIC.ANS.XB` gives `xb`, hence XBin. A name ending in
  // a dot gives an empty extension, which matches no entry.
  const std::string extension = AsciiLower(base.substr(dot + 1));
  // .ans and every name the table does not have are ANSI; so are the
  // long names, which no archive gives as extensions.
  for (const Named& named : kNames)
    if (named.name == extension && named.name.size() <= 3) return named.format;
  return PictureFormat::kAnsi;
}

std::variant<BinaryPicture, std::string> ReadBinaryPicture(PictureFormat format, std::string_view content,
                                                           const std::optional<SauceRecord>& sauce) {
  // The flag is applied after reading and only ever turned on, so a record without it leaves iCE
  // colours that the reader set itself, as IDF's does.
  auto read = ReadInFormat(format, content, sauce);
  // A record's iCE flag holds for any picture (BIN has no other).
  if (auto* picture = std::get_if<BinaryPicture>(&read); picture && sauce && sauce->IceColours())
    picture->ice_colours = true;
  return read;
}

std::string TextFormatToAnsi(PictureFormat format, std::string_view content) {
  if (format == PictureFormat::kPcBoard) return PcBoardToAnsi(content);
  if (format == PictureFormat::kAvatar) return AvatarToAnsi(content);
  return std::string(content);
}

}  // namespace ansireel
