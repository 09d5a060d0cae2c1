#include "app/headless_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/editor.h"
#include "core/main_loop.h"
#include "headless/headless_host.h"
#include "headless/script.h"
#include "platform/pc_console.h"
#include "platform/program_end.h"

namespace ansireel {

namespace {

std::string Resolve(const std::string& directory, const std::string& path) {
  if (directory.empty() || path.empty() || path[0] == '/') return path;
  return directory + "/" + path;
}

}  // namespace

void WriteDump(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    throw ProgramEnd{error == 0 ? EIO : error,
                     "ansireel: cannot write dump " + path + ": " + std::strerror(error == 0 ? EIO : error)};
  }
}

namespace {

HeadlessOutcome Run(const HeadlessOptions& options) {
  HeadlessOutcome outcome;
  ScriptError error;
  auto script = ParseScript(options.script_text, &error);
  if (!script) {
    outcome.status = 2;
    outcome.report = "ansireel: script line " + std::to_string(error.line) + ": " + error.message;
    return outcome;
  }
  const std::string directory = options.directory;
  HeadlessHost host(std::move(*script), [directory](const std::string& path, const std::string& bytes) {
    WriteDump(Resolve(directory, path), bytes);
  });
  host.set_video_mode(options.video_mode);
  try {
    FileSystem fs(options.directory);
    fs.faults = options.faults;
    fs.standard_input = options.standard_input;
    PcConsole pc(host);
    host.AttachDisplay(pc.display());
    Editor ed(pc, fs);
    ed.start = PrepareRecording(options.recording, fs, options.clock);
    ed.tdf.folders = options.font_folders;
    static_cast<ProgramEnd&>(outcome) = RunEditor(ed);
    host.FinishDumps();
  } catch (const ProgramEnd& end) {
    static_cast<ProgramEnd&>(outcome) = end;
  }
  outcome.speaker_log = host.speaker_log();
  outcome.elapsed_ms = host.now_ms();
  return outcome;
}

}  // namespace

HeadlessOutcome RunHeadless(const HeadlessOptions& options) {
  return GuardedRun<HeadlessOutcome>([&] { return Run(options); });
}

}  // namespace ansireel
