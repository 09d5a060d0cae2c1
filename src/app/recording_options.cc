#include "app/recording_options.h"

#include <algorithm>
#include <string_view>

#include "app/picture_inputs.h"
#include "corrections/canvas_cells.h"
#include "files/art_closing.h"
#include "files/picture_canvas.h"
#include "files/recording_recovery.h"
#include "files/sitting_note.h"
#include "formats/sauce.h"
#include "formats/sauce_writer.h"
#include "formats/zip_pack.h"
#include "pc/tall_canvas.h"
#include "system/cp437.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// The opening every recording of the editor's begins with.
constexpr std::string_view kArtOpening = "\x1B[2J";
// The name dialogue keeps 14 characters of a typed name.
constexpr size_t kMaxBaseName = 14;
constexpr int kStatusRefused = 1;

[[noreturn]] void Refuse(const std::string& line) { throw ProgramEnd{kStatusRefused, "ansireel: " + line}; }

std::string BaseNameOf(const std::string& name) { return name.substr(0, name.find('.')); }

// The editor's own form (code page 437, as the name dialogue takes it) of a
// name the command line gives in UTF-8; nullopt when it has a character no
// name the editor makes can hold.
std::optional<std::string> EditorNameOf(const std::string& utf8) {
  std::string codes = Utf8ToCp437(utf8);
  if (!IsValidUtf8(utf8) || Cp437TextToUtf8(codes) != utf8) return std::nullopt;
  return codes;
}

// The lowest row of the canvas that holds something other than a blank
// on black.
int LowestDrawnRow(const TextScreen& page) {
  for (int row = kCanvasRows; row >= 1; --row) {
    for (int c = 1; c <= kColumns; ++c) {
      if (!BlankOnBlack(page.GetCell(CellIndexOf(c, row)))) return row;
    }
  }
  return 1;
}

// A recording whose sitting was cut short: all of it that is whole is
// kept, the record and the highest row come from the note, raised to the
// rows the sitting drew on.
ContinuedRecording ResumeCutShort(ContinuedRecording& out, FileSystem& fs, const std::string& name, std::string file,
                                  const SittingNote& note, const std::optional<SauceRecord>& record,
                                  std::optional<SauceRecord>& kept) {
  if (file.size() < kArtOpening.size()) {
    // Cut before its opening was whole: the opening is what the file lacks.
    FileHandle art = fs.OpenAppend(name);
    fs.Write(art, kArtOpening.substr(file.size()));
    fs.Sync(art);
    fs.Close(art);
    file = kArtOpening;
  }
  // A record given to the file meanwhile (ansireel sauce) is newer than
  // the note's; the drawing ends where a replay ends, at the first 0x1A.
  std::string_view body = BeforeSauce(file, record);
  body = body.substr(0, body.find(kEndOfFileMark));
  out.keptBytes = CutShortEnd(body);
  out.recovered = RecoverRecording(body.substr(0, out.keptBytes));
  out.highestRow = std::max({note.highestRow, LowestDrawnRow(out.recovered.page),
                             std::min(out.recovered.cursorRow, kCanvasRows)});
  kept = record ? record : note.sauce;
  return out;
}

ContinuedRecording PrepareContinue(const std::string& name, FileSystem& fs, std::optional<SauceRecord>& kept) {
  ContinuedRecording out;
  out.baseName = BaseNameOf(EditorNameOf(name).value_or(name));
  const std::string file_name = out.baseName + ".ANS";
  const std::string shown = PrintableText(fs.HostName(file_name));
  // Held for the run, as the name dialogue holds a new file's: two editors
  // appending to one recording would mix their drawings.
  if (!fs.Lock(file_name, /*create=*/false)) {
    Refuse(shown + " is in use: another ansireel is recording into it");
  }
  fs.RequireRegular("open", file_name);
  const std::string file = fs.ReadWhole(file_name);
  const std::optional<SauceRecord> record = ReadSauce(file).record;
  const ClosingScan scan = ScanClosing(file, BeforeSauce(file, record).size());
  // The picture's path as the shell would name it: --open takes paths.
  const std::string open_hint = "; to start a new recording from the picture: ansireel --open " + PrintableText(fs.PathOf(file_name));
  if (scan.verdict != ClosingVerdict::kOwn) {
    // A sitting cut short left its note, and the file has the opening.
    const std::optional<SittingNote> note = FindSittingNote(fs, file_name);
    if (note && (file.starts_with(kArtOpening) || kArtOpening.starts_with(file))) {
      return ResumeCutShort(out, fs, file_name, file, *note, record, kept);
    }
  }
  switch (scan.verdict) {
    case ClosingVerdict::kOwn: break;
    case ClosingVerdict::kForeign:
      Refuse(shown + " was not written by ansireel (it does not end with the editor's closing)" + open_hint);
    case ClosingVerdict::kDamaged:
      Refuse(shown + " has a damaged closing, so the recording cannot be carried on" + open_hint);
  }
  out.keptBytes = scan.content_end;
  out.highestRow = HighestRowOfClosing(scan.row);
  out.recovered = RecoverRecording(std::string_view(file).substr(0, scan.content_end));
  kept = record;
  return out;
}

}  // namespace

void AddSauceOptions(CommandLine& cli, SauceOptions& options) {
  cli.Add(
      {.name = "--title", .values = "T", .help = "the SAUCE title, up to 35 characters", .take = Text(options.title)});
  cli.Add({.name = "--author",
           .values = "A",
           .help = "the SAUCE author, up to 20 characters",
           .take = Text(options.author)});
  cli.Add(
      {.name = "--group", .values = "G", .help = "the SAUCE group, up to 20 characters", .take = Text(options.group)});
  cli.Add({.name = "--comment",
           .values = "TEXT",
           .help = "a comment line of up to 64 characters, again for each (at most 255)",
           .take = Texts(options.comments),
           .repeats = true});
}

void AddRecordingOptions(CommandLine& cli, RecordingOptions& options) {
  cli.Add({.name = "--continue",
           .values = "NAME",
           .help = "carry on the recording NAME.ANS in the working directory",
           .take = Text(options.continueName)});
  cli.Add({.name = "--open",
           .values = "PICTURE",
           .help = "start a new recording whose canvas is the picture (PACK.zip:NAME: one in a pack)",
           .take = Text(options.openPath)});
  cli.Add({.name = "--format",
           .values = "NAME",
           .help = std::string("--open's picture read as: ") + kFormatNames,
           .fallback = "from the file",
           .take =
               [&options](const std::vector<std::string>& v) {
                 if (!FormatNamed(v[0])) return false;
                 options.openFormatName = v[0];
                 return true;
               },
           .problem = std::string("--format needs one of ") + kFormatNames});
  AddSauceOptions(cli, options);
}

std::string SauceOptionsProblem(const SauceOptions& options) {
  if (options.comments.size() > static_cast<size_t>(kSauceMostComments)) return "at most 255 --comment lines";
  return {};
}

std::string RecordingOptionsProblem(const RecordingOptions& options) {
  if (options.continueName && options.openPath) return "--continue and --open cannot be used together";
  if (options.openFormatName && !options.openPath) return "--format is for --open";
  if (options.openFormatName && !FormatNamed(*options.openFormatName))
    return std::string("--format needs one of ") + kFormatNames;
  if (options.continueName) {
    const std::optional<std::string> name = EditorNameOf(*options.continueName);
    if (!name) return "--continue: a picture's name holds only characters of code page 437";
    const std::string base = BaseNameOf(*name);
    if (base.empty() || base[0] == ' ' || base[0] == '*') return "--continue needs the name of a picture";
    if (base.size() > kMaxBaseName) return "--continue: a picture's name has at most 14 characters";
    if (base.find('/') != std::string::npos) return "--continue takes a name, not a path (use --dir)";
  }
  return SauceOptionsProblem(options);
}

SauceRecord SauceRecordFor(const SauceOptions& options, const std::optional<SauceRecord>& kept,
                           const std::string& today) {
  SauceRecord fields = kept.value_or(EditorSauceRecord());
  if (!kept || fields.date.empty()) fields.date = today;
  if (options.title) fields.title = Utf8ToCp437(*options.title);
  if (options.author) fields.author = Utf8ToCp437(*options.author);
  if (options.group) fields.group = Utf8ToCp437(*options.group);
  if (!options.comments.empty()) {
    fields.comments.clear();
    for (const std::string& line : options.comments) fields.comments.push_back(Utf8ToCp437(line));
  }
  return fields;
}

// A picture file, or a member of a pack (PACK.zip:NAME), as the canvas.
OpenedPicture OpenPictureCanvas(const std::string& path, std::optional<PictureFormat> format, FileSystem& here) {
  if (LooksLikeZipName(path))
    throw ProgramEnd{2, "ansireel: --open takes one member of a pack: " + path + ":NAME"};
  if (const auto member = PackMemberPath(path)) {
    const PictureList list = ListPictures({path});
    if (list.status != 0) throw ProgramEnd{list.status, list.report};
    const PictureRef& ref = list.pictures.front();
    std::string problem;
    int error_number = 0;
    const std::optional<std::string> bytes = ReadPackMember(ref.path, *ref.member, &problem, &error_number);
    if (!bytes) throw ProgramEnd{error_number != 0 ? error_number : 1, "ansireel: refused " + path + ": " + problem};
    return PictureCanvas(*bytes, ref.member_name, format);
  }
  return StreamedPictureCanvas(here, path, format);
}

RecordingStart PrepareRecording(const RecordingOptions& options, FileSystem& fs,
                                const std::function<std::time_t()>& now) {
  RecordingStart start;
  std::optional<SauceRecord> kept;
  if (options.continueName) start.continued = PrepareContinue(*options.continueName, fs, kept);
  if (options.openPath) {
    // A path from the command line means what it means in the shell, not
    // a name in the editor's directory.
    FileSystem here({}, FileNames::kHost);
    const std::optional<PictureFormat> format =
        options.openFormatName ? FormatNamed(*options.openFormatName) : std::nullopt;
    start.opened = OpenPictureCanvas(*options.openPath, format, here);
  }
  // A continued recording keeps its record; a new one gets one when asked.
  if (kept || options.WantsSauce()) {
    start.sauce = SauceRecordFor(options, kept, SauceDateOf(now ? now() : std::time(nullptr)));
  }
  return start;
}

}  // namespace ansireel
