#include "app/sauce_command.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <string_view>

#include "app/recording_options.h"
#include "core/canvas.h"
#include "files/art_closing.h"
#include "files/picture_canvas.h"
#include "files/recording_recovery.h"
#include "formats/sauce.h"
#include "formats/sauce_writer.h"
#include "system/cp437.h"
#include "system/file_replace.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

constexpr int kStatusNoRecord = 1;
constexpr const char* kTemporaryMarker = ".sauce-";
// The record's text fields: the title, and the author and group.
constexpr size_t kSauceTitleLength = 35;
constexpr size_t kSauceNameLength = 20;

// The rows a record gives as the picture's lines: for the editor's own
// recordings the rows its text companion holds, for any other file the rows
// down to the last one drawn.
uint16_t PictureLines(std::string_view art) {
  const ClosingScan scan = ScanClosing(art, art.size());
  if (scan.verdict == ClosingVerdict::kOwn) {
    const RecoveredRecording r = RecoverRecording(art.substr(0, scan.content_end));
    return static_cast<uint16_t>(r.scrollCount - kCanvasRows + std::min(HighestRowOfClosing(scan.row), kLastCanvasRow));
  }
  return static_cast<uint16_t>(std::min(PictureCanvas(art).rows, 0xFFFF));
}

void Print(const SauceRecord& r, std::ostream& out) {
  // Fields are outside text: shown so that no terminal acts on them.
  const auto shown = [](const std::string& field) { return PrintableText(Cp437ToUtf8(field)); };
  out << "title: " << shown(r.title) << "\n"
      << "author: " << shown(r.author) << "\n"
      << "group: " << shown(r.group) << "\n"
      << "date: " << shown(r.date) << "\n"
      << "size: " << r.file_size << "\n"
      << "data type: " << int{r.data_type} << "\n"
      << "file type: " << int{r.file_type} << "\n"
      << "width: " << r.tinfo[0] << "\n"
      << "lines: " << r.tinfo[1] << "\n"
      << "flags: " << int{r.flags} << "\n"
      << "font: " << shown(r.font_name) << "\n";
  for (const std::string& line : r.comments) out << "comment: " << shown(line) << "\n";
}

// What a field's text loses on its way into the record: the characters
// code page 437 cannot spell (written as '?'), and what is past the field's
// length. One line each, for standard error.
void NoteField(const std::string& field, const std::string& utf8, size_t most, std::ostream& err) {
  const std::string codes = Utf8ToCp437(utf8);
  const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
  if (const auto replaced = marks(codes) - marks(utf8); replaced > 0) {
    err << "ansireel: " << field << ": " << replaced << (replaced == 1 ? " character" : " characters")
        << " code page 437 cannot spell, written as ?\n";
  }
  if (codes.size() > most) {
    err << "ansireel: " << field << ": cut to " << most << " characters, \"" << Cp437ToUtf8(codes.substr(0, most))
        << "\"\n";
  }
}

void NoteFields(const SauceOptions& fields, std::ostream& err) {
  if (fields.title) NoteField("--title", *fields.title, kSauceTitleLength, err);
  if (fields.author) NoteField("--author", *fields.author, kSauceNameLength, err);
  if (fields.group) NoteField("--group", *fields.group, kSauceNameLength, err);
  for (const std::string& line : fields.comments) NoteField("--comment", line, kSauceCommentLineBytes, err);
}

void Rewrite(const SauceCommand& command, FileSystem& fs, const std::string& file,
             const std::optional<SauceRecord>& record, const std::string& today) {
  std::string art(BeforeSauce(file, record));
  if (art.empty() || art.back() != kEndOfFileMark) art += kEndOfFileMark;
  // A record's lines stay what it said; a new one counts the picture's.
  const uint16_t lines = record && record->tinfo[1] != 0
                             ? record->tinfo[1]
                             : PictureLines(std::string_view(art).substr(0, art.size() - 1));
  SauceRecord fields = SauceRecordFor(command.fields, record, today);
  if (command.noComments) fields.comments.clear();
  fields.file_size = static_cast<uint32_t>(art.size() - 1);
  fields.tinfo[1] = lines;
  const std::string bytes = art + SauceBlockOf(fields);

  // Beside the file, then in its place: a failure leaves the file as it was.
  WriteFileWhole(fs, command.file, bytes, kTemporaryMarker);
}

// A temporary file an edit that was cut short left beside the file: its
// name says it is one (".sauce-" and six letters, or the ".sauce-new" of
// earlier versions), and its bytes are what that edit was writing, the
// file's picture from its first byte on. Anything else under such a name
// is somebody's and stays.
bool IsStaleTemporary(const std::string& name, std::string_view picture, FileSystem& fs) {
  const std::optional<uint64_t> size = fs.RegularFileSize(name);
  if (!size || *size > picture.size() + kSauceLongestBlock + 1) return false;
  const std::string bytes = fs.ReadWhole(name);
  const size_t shared = std::min(bytes.size(), picture.size());
  return bytes.compare(0, shared, picture, 0, shared) == 0;
}

void RemoveStaleTemporaries(const std::string& file, std::string_view picture, FileSystem& fs) {
  const std::string start = file + kTemporaryMarker;
  for (const std::string& name : fs.NamesBeside(file)) {
    if (name.compare(0, start.size(), start) != 0) continue;
    const std::string suffix = name.substr(start.size());
    if (suffix.size() != 6 && suffix != "new") continue;
    if (IsStaleTemporary(name, picture, fs)) fs.Erase(name);
  }
}

}  // namespace

CommandLine SauceCommandLine(SauceCommand& command) {
  CommandLine cli("sauce",
                  "Shows a file's SAUCE record, one field a line; with fields given, writes or replaces it\n"
                  "(fields not given are kept, the picture's bytes never change).");
  AddSauceOptions(cli, command.fields);
  cli.Add({.name = "--no-comments", .help = "drop the record's comments", .take = Set(command.noComments)});
  cli.Form({.words = "FILE", .summary = "show the record"});
  cli.Form({.words = "FILE",
            .options = {"--title", "--author", "--group", "--comment", "--no-comments"},
            .summary = "write or replace it"});
  return cli;
}

std::optional<SauceCommand> ParseSauceCommand(int argc, char** argv, std::string* problem) {
  SauceCommand command;
  const CommandLine cli = SauceCommandLine(command);
  const CommandLine::Parsed parsed = cli.Parse({argv + 1, argv + argc});
  if (parsed.help || parsed.problem) {
    *problem = parsed.problem.value_or("--help");
    return std::nullopt;
  }
  if (parsed.positionals.size() > 1) {
    *problem = "sauce takes one file";
    return std::nullopt;
  }
  if (parsed.positionals.empty()) {
    *problem = "sauce needs a file";
    return std::nullopt;
  }
  command.file = parsed.positionals[0];
  if (command.noComments && !command.fields.comments.empty()) {
    *problem = "--comment and --no-comments cannot be used together";
    return std::nullopt;
  }
  if (const std::string fields_problem = SauceOptionsProblem(command.fields); !fields_problem.empty()) {
    *problem = fields_problem;
    return std::nullopt;
  }
  return command;
}

int RunSauceCommand(const SauceCommand& command, FileSystem& fs, std::ostream& out, std::ostream& err,
                    const std::function<std::time_t()>& now) {
  try {
    // An editor recording into the file would go on writing into the old
    // one after the rename, and its drawing would be lost: the record waits
    // for the lock, held until the new file is in place.
    if (command.Edits() && !fs.Lock(command.file, /*create=*/false)) {
      throw IoErrorEnd("cannot write " + PrintableText(command.file) + ": another ansireel is recording into it", EWOULDBLOCK);
    }
    if (!command.Edits()) {
      // The record is in the file's last bytes: nothing else is read.
      uint64_t file_bytes = 0;
      const std::string tail = fs.ReadTail(command.file, kSauceLongestBlock, file_bytes);
      const std::optional<SauceRecord> record = ReadSauce(tail, file_bytes).record;
      if (!record) {
        out << PrintableText(command.file) << ": no SAUCE record\n";
        return kStatusNoRecord;
      }
      Print(*record, out);
      return 0;
    }
    fs.RequireRegular("write", command.file);
    const std::string file = fs.ReadWhole(command.file);
    const std::optional<SauceRecord> record = ReadSauce(file).record;
    RemoveStaleTemporaries(command.file, BeforeSauce(file, record), fs);
    NoteFields(command.fields, err);
    Rewrite(command, fs, file, record, SauceDateOf(now ? now() : std::time(nullptr)));
    return 0;
  } catch (const ProgramEnd& end) {
    err << end.report << "\n";
    // A file error's status is its error number, as everywhere in the
    // program; the line says which error it was.
    return end.status;
  }
}

int SauceMain(int argc, char** argv) {
  SauceCommand unused;
  const CommandLine cli = SauceCommandLine(unused);
  if (cli.Parse({argv + 1, argv + argc}).help) {
    std::cout << cli.Help();
    return 0;
  }
  std::string problem;
  const std::optional<SauceCommand> command = ParseSauceCommand(argc, argv, &problem);
  if (!command) {
    std::cerr << cli.Fault(problem) << "\n";
    return kStatusUsage;
  }
  FileSystem fs({}, FileNames::kHost);
  return RunSauceCommand(*command, fs, std::cout, std::cerr);
}

}  // namespace ansireel
