/*
 * Turns one picture into the bytes of another format and writes them to a file.
 * ParseConvertArguments takes the words through ConvertCommandLine's declarations and settles the
 * output kind once they are all read. Convert then opens the picture, reads its replay to the end,
 * works out the final cells and builds the whole output in memory before it writes.
 * RunConvertCommand joins the two and prints the report, which may come with status 0 as a note.
 */
#include "app/convert_command.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "app/common_options.h"
#include "app/picture_inputs.h"
#include "app/render_options.h"
#include "formats/ansi_writer.h"
#include "formats/picture_writers.h"
#include "formats/sauce_writer.h"
#include "render/picture_palette.h"
#include "render/psf_file.h"
#include "render/replay_render.h"
#include "system/ascii_case.h"
#include "system/file_replace.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

// The last dot decides, in either case: "a.tar.XB" is XBin. A dot before a slash belongs to a
// folder, so "out.bin/picture" has no extension and gives nullopt.
std::optional<ConvertKind> KindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  const std::string extension = AsciiLower(path.substr(dot + 1));
  if (extension == "ans") return ConvertKind::kAnsi;
  if (extension == "utf8ans") return ConvertKind::kUtf8Ansi;
  if (extension == "xb" || extension == "xbin") return ConvertKind::kXBin;
  if (extension == "bin") return ConvertKind::kBin;
  if (extension == "txt") return ConvertKind::kText;
  return std::nullopt;
}

// The replay's content, whole: what the file draws, up to its end mark.
std::string ContentOf(ReplaySource& source) {
  source.set_waiting_reads(true);
  // Gathers pieces of up to 65536 bytes. Any state other than kBytes ends the loop, a failed read
  // among them, so the caller has to look at read_error() before it trusts the content.
  std::string content, piece;
  while (source.Read(piece, 1 << 16) == ReplaySource::ReadState::kBytes) content += piece;
  return content;
}

// The final picture's cells: a binary picture's own, or the replay's on
// the tall canvas (every row it drew).
BinaryPicture FinalCells(const PictureInput& input, const std::string& content) {
  if (input.cells) return *input.cells;
  // The input's own replay has been read to its end by now, so a second one is made from the
  // collected bytes to be drawn from the start.
  const std::unique_ptr<ReplaySource> replay = ReplaySource::FromBytes(input.replay->name(), content);
  const CellGrid grid = FinalPicture(*replay, true);
  BinaryPicture picture;
  picture.columns = grid.columns;
  picture.rows = grid.rows;
  picture.cells = grid.cells;
  picture.rgb = grid.rgb;
  // The iCE flag is asked of the input's replay, whose record is at hand; the second replay was
  // given the content alone.
  picture.ice_colours = input.replay->sauce() && input.replay->sauce()->IceColours();
  return picture;
}

// The record the output carries: the input's fields, the output's size,
// kind and width.
std::string SauceFor(const std::optional<SauceRecord>& kept, const BinaryPicture& picture, size_t content_bytes,
                     SauceDataType type, uint8_t file_type) {
  // Starting from the kept record carries its other fields over; the assignments below replace
  // what describes the old file.
  SauceRecord record = kept ? *kept : EditorSauceRecord();
  record.data_type = static_cast<uint8_t>(type);
  record.file_type = file_type;
  record.file_size = static_cast<uint32_t>(content_bytes);
  // These fields are 16 bits wide, hence the cap on the rows. A character picture of 100 columns
  // and 50 rows gets {80, 50, 0, 0}, the width the ANSI form holds.
  record.tinfo = {static_cast<uint16_t>(std::min(picture.columns, kColumns)),
                  static_cast<uint16_t>(std::min(picture.rows, 0xFFFF)), 0, 0};
  if (type != SauceDataType::kCharacter) record.tinfo = {0, 0, 0, 0};
  // Replaces bit 0 and keeps the rest: flags 0x12 become 0x13 for a picture with iCE colours, and
  // 0x13 become 0x12 for one without.
  record.flags = static_cast<uint8_t>((record.flags & ~1) | (picture.ice_colours ? 1 : 0));
  if (type == SauceDataType::kCharacter && record.font_name.empty()) record.font_name = "IBM VGA";
  // The end mark stands between content and record. It is not part of file_size, because the
  // callers measure the content before they append this string.
  return std::string(1, kEndOfFileMark) + SauceBlockOf(record);
}

// The picture's own font wins. Otherwise the default font's first 256 glyphs are packed one byte a
// row, glyph after glyph, so the glyph of `code` starts at byte code * height.
PictureFont FontInUse(const PictureInput& input, const PsfFont& default_font) {
  if (input.cells && input.cells->font) return *input.cells->font;
  PictureFont font;
  font.height = default_font.height;
  font.glyph_count = 256;
  // A font wider than 8 dots keeps its left 8 (XBin's glyphs are 8 wide).
  for (int code = 0; code < 256; ++code)
    for (int y = 0; y < default_font.height; ++y) {
      uint8_t row = 0;
      // The leftmost dot is the highest bit: dots 0 and 2 set give 0x80 | 0x20 = 0xA0.
      for (int x = 0; x < 8; ++x) row = static_cast<uint8_t>(row | (default_font.Pixel(code, x, y) ? 0x80 >> x : 0));
      font.glyphs.push_back(row);
    }
  return font;
}

ProgramEnd Convert(const ConvertOptions& options) {
  const PictureList list = ListPictures({options.input});
  if (list.status != 0) return ProgramEnd{list.status, list.report};
  // A pack can list several pictures or none, and one output holds just one. The command line is
  // built here merely to word the fault, so its options go to throwaway variables.
  if (list.pictures.size() != 1) {
    ConvertOptions unused;
    ConvertChoices choices;
    return ProgramEnd{kStatusUsage,
                      ConvertCommandLine(unused, choices).Fault("convert takes one picture: PACK.zip:NAME")};
  }
  ReplayOpenError error;
  std::optional<PictureInput> input = OpenPictureRef(list.pictures.front(), options.format, &error);
  if (!input) {
    // Error number 0 means that no system call failed, so the message stands by itself with status
    // 1; otherwise the number goes into the report.
    if (error.error_number == 0) return ProgramEnd{1, "ansireel: " + error.message};
    return IoErrorEnd(error.message, error.error_number);
  }
  const std::optional<SauceRecord> sauce = input->replay->sauce();
  const std::string content = ContentOf(*input->replay);
  // Checked before anything is drawn or written, so a read that broke off does not become a
  // shortened output file.
  if (input->replay->read_error() != 0) return FileErrorEnd("read", options.input, input->replay->read_error());
  const BinaryPicture picture = FinalCells(*input, content);

  std::string bytes;
  switch (options.kind) {
    case ConvertKind::kAnsi: {
      // With --animation the replay's bytes are handed on; otherwise new ANSI is made from the
      // final cells. The introducer is changed before ansi.size() is taken, so the record counts
      // the bytes really written.
      std::string ansi = options.animation ? content : CompactAnsi(picture);
      if (options.music_prefix) ansi = WithMusicIntroducer(ansi, *options.music_prefix);
      bytes = ansi + SauceFor(sauce, picture, ansi.size(), SauceDataType::kCharacter, 1);
      break;
    }
    case ConvertKind::kUtf8Ansi:
      bytes = options.animation ? AnsiToUtf8Stream(content, options.music)
                                : Utf8Ansi(picture, Utf8AnsiOptions{.truecolor = options.truecolor});
      break;
    case ConvertKind::kXBin: {
      // Loaded even when the picture brings a font of its own, so a default font that cannot be
      // read ends every XBin conversion, before the output is touched.
      auto font = LoadPsfFile(kDefaultFontPath);
      if (const ProgramEnd* end = std::get_if<ProgramEnd>(&font)) return *end;
      const std::array<Rgb, 16> palette = picture.palette ? *picture.palette : VgaPicturePalette();
      bytes = WriteXBin(picture, FontInUse(*input, std::get<PsfFont>(font)), palette);
      // XBin gets a record only when the input had one; unlike BIN, it has no case here that needs
      // one for the width.
      if (sauce) bytes += SauceFor(sauce, picture, bytes.size(), SauceDataType::kXBin, 0);
      break;
    }
    case ConvertKind::kBin:
      // BIN's record holds half the width as its file type: 160 columns are stored as 80.
      bytes = WriteBin(picture);
      // The width needs a record where it is not the 80 every reader takes.
      if (sauce || picture.columns != kColumns)
        bytes += SauceFor(sauce, picture, bytes.size(), SauceDataType::kBinaryText,
                          static_cast<uint8_t>(std::min(picture.columns / 2, 255)));
      break;
    case ConvertKind::kText: bytes = WriteText(picture); break;
  }
  FileSystem files({}, FileNames::kHost);
  // Comes last, so that the faults returned above leave an existing output file as it was.
  WriteFileWhole(files, options.output, bytes);
  // ANSI for a DOS screen holds 80 columns: say what a wider picture lost.
  const bool screen_form = options.kind == ConvertKind::kAnsi;
  // A picture of 100 columns reports 20 left out. The status stays 0, since the file was written.
  if (screen_form && picture.columns > kColumns)
    return ProgramEnd{
        0, "ansireel: " + std::to_string(picture.columns - kColumns) + " columns left out of " + options.output};
  return ProgramEnd{};
}

}  // namespace

// The takers keep references to `options` and `choices`, so both must outlive the returned
// CommandLine.
CommandLine ConvertCommandLine(ConvertOptions& options, ConvertChoices& choices) {
  CommandLine cli("convert",
                  "Hands a picture of any format on in the form another program takes, by OUT's extension:\n"
                  "  .ans      compact DOS ANSI of the final picture, its SAUCE record kept or made\n"
                  "  .utf8ans  the same in UTF-8 for a modern terminal's cat, without SAUCE\n"
                  "  .xb       XBin, compressed, with the palette and font in use\n"
                  "  .bin      BIN pairs (a SAUCE record gives a width other than 80)\n"
                  "  .txt      the characters alone");
  cli.Add({.name = "-o",
           .values = "OUT",
           .help = "the file to write: OUT.ans, OUT.utf8ans, OUT.xb, OUT.bin or OUT.txt",
           .take = Text(options.output),
           .problem = "-o needs a file"});
  cli.Add({.name = "--animation",
           .help = ".ans and UTF-8: the replay itself, which still plays as it drew",
           .take = Set(options.animation)});
  cli.Add({.name = "--utf8", .help = "UTF-8 ANSI whatever OUT's name", .take = Set(choices.utf8)});
  cli.Add({.name = "--truecolor", .help = "UTF-8: the exact colours as 24-bit colour", .take = Set(options.truecolor)});
  cli.Add({.name = "--music",
           .values = "bananacom|none",
           .help = "UTF-8: the tunes as ESC[| (bananacom) or dropped",
           .fallback = "none",
           .take = Choice({"bananacom", "none"},
                          [&options, &choices](size_t i) {
                            // The index follows the order of the names given to Choice: 0 is
                            // bananacom. Since kDrop is also the default, music_given is needed to
                            // notice `--music none` on output that has no use for it.
                            options.music = i == 0 ? TuneHandling::kBananacom : TuneHandling::kDrop;
                            choices.music_given = true;
                          }),
           .problem = "--music needs bananacom or none"});
  cli.Add({.name = "--music-prefix",
           .values = "M|N|'|'",
           .help = ".ans: the tunes' introducer a BBS wants",
           .fallback = "as the picture has it",
           .take = Choice({"M", "N", "|"}, [&options](size_t i) { options.music_prefix = "MN|"[i]; }),
           .problem = "--music-prefix needs M, N or |"});
  AddFormatOption(cli, options.format);
  cli.Form({.words = "IN",
            .options = {"-o", "--animation", "--utf8", "--truecolor", "--music", "--music-prefix", "--format"},
            .required = {"-o"},
            .summary = "a picture handed on as DOS ANSI, UTF-8 ANSI, XBin, BIN or text"});
  cli.Epilogue("IN - is standard input; PACK.zip:NAME is a member of a pack.");
  return cli;
}

// Checks that involve two options wait until after Parse(), because options may come in any order
// and the kind depends on both OUT and --utf8. A request for help comes back as the string
// "--help", which RunConvertCommand has already dealt with by its own parse.
std::variant<ConvertOptions, std::string> ParseConvertArguments(const std::vector<std::string>& arguments) {
  ConvertOptions options;
  ConvertChoices choices;
  const CommandLine cli = ConvertCommandLine(options, choices);
  const CommandLine::Parsed parsed = cli.Parse(arguments);
  if (parsed.help) return std::string("--help");
  if (parsed.problem) return *parsed.problem;
  for (const std::string& word : parsed.positionals) {
    // An empty input doubles as "none given yet", so the second positional is the one named in the
    // fault.
    if (!options.input.empty()) return "one picture at a time: " + word;
    options.input = word;
  }
  if (options.input.empty()) return std::string("convert needs a picture");
  if (options.output.empty()) return std::string("convert needs -o OUT");
  const std::optional<ConvertKind> kind = KindOf(options.output);
  if (!kind && !choices.utf8) return "OUT must end in .ans, .utf8ans, .xb, .bin or .txt: " + options.output;
  // *kind is read only without --utf8, and the line above has then made sure that it holds a
  // value.
  options.kind = choices.utf8 ? ConvertKind::kUtf8Ansi : *kind;
  if (options.truecolor && options.kind != ConvertKind::kUtf8Ansi)
    return std::string("--truecolor is for UTF-8 output");
  if (choices.music_given && options.kind != ConvertKind::kUtf8Ansi) return std::string("--music is for UTF-8 output");
  if (options.music_prefix && options.kind != ConvertKind::kAnsi)
    return std::string("--music-prefix is for .ans output");
  if (options.animation && options.kind != ConvertKind::kAnsi && options.kind != ConvertKind::kUtf8Ansi)
    return std::string("--animation is for .ans and UTF-8 output");
  return options;
}

int RunConvertCommand(const std::vector<std::string>& arguments) {
  ConvertOptions unused;
  ConvertChoices choices;
  const CommandLine cli = ConvertCommandLine(unused, choices);
  // This first parse serves only to find --help; what it stores goes into `unused`. The real
  // options come from the second parse, which starts from fresh defaults.
  if (cli.Parse(arguments).help) {
    std::cout << cli.Help();
    return 0;
  }
  const auto parsed = ParseConvertArguments(arguments);
  if (const std::string* problem = std::get_if<std::string>(&parsed)) {
    std::cerr << cli.Fault(*problem) << "\n";
    return kStatusUsage;
  }
  // The string alternative has returned above, so `parsed` holds the options here.
  const ProgramEnd end = Guarded([&] { return Convert(std::get<ConvertOptions>(parsed)); });
  if (!end.report.empty()) std::cerr << end.report << "\n";
  return end.status;
}

}  // namespace ansireel
