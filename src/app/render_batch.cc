#include "app/render_batch.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

#include "app/picture_inputs.h"
#include "app/progress_line.h"
#include "app/render_picture.h"
#include "formats/sauce.h"
#include "formats/zip_pack.h"
#include "system/cp437.h"
#include "system/file_replace.h"
#include "system/file_system.h"

namespace ansireel {
namespace {

const char* ExtensionOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng: return "png";
    case PictureKind::kGif: return "gif";
    case PictureKind::kHtml: return "html";
    case PictureKind::kMp4: return "mp4";
    case PictureKind::kWebm: return "webm";
  }
  return "png";
}

// The name a picture gets in DIR/: its path inside a pack, or the file's
// own name, with the kind's extension for its own.
std::string OutputName(const PictureRef& ref, PictureKind kind, bool keep_extension) {
  std::string name = ref.member ? ref.member_name : ref.path.substr(ref.path.find_last_of('/') + 1);
  if (name.empty() || name == "-") name = "standard-input";
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of('/');
  if (!keep_extension && dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1))
    name.resize(dot);
  return name + "." + ExtensionOf(kind);
}

bool MakeFolders(const std::string& path, int* error_number) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string folder = path.substr(0, at);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      *error_number = errno;
      return false;
    }
  }
  return true;
}

// The description of a pack, beside its renders as UTF-8 text.
ProgramEnd WriteDescription(const PictureRef& ref, const std::string& output) {
  return Guarded([&]() -> ProgramEnd {
    std::string problem;
    int error_number = 0;
    const std::optional<std::string> bytes = ReadPackMember(ref.path, *ref.member, &problem, &error_number);
    if (!bytes) return ProgramEnd{1, "ansireel: refused " + ref.label + ": " + problem};
    if (!MakeFolders(output, &error_number)) return FileErrorEnd("make", output, error_number);
    FileSystem files({}, FileNames::kHost);
    WriteFileWhole(files, output, Cp437TextToUtf8(PictureContent(*bytes)));
    return ProgramEnd{};
  });
}

}  // namespace

ProgramEnd RunRenderBatch(const RenderOptions& options, const PsfFont& font) {
  PictureList list = ListPictures(options.inputs);
  if (list.status != 0) return ProgramEnd{list.status, list.report};
  std::string folder = options.output;
  int error_number = 0;
  if (!MakeFolders(folder, &error_number))
    return ProgramEnd{error_number, FileErrorEnd("make", folder, error_number).report};

  // Outputs are named before any work starts, so the same inputs give the
  // same files whatever the threads do: a second picture of one name keeps
  // its own extension before the kind's.
  struct Job {
    const PictureRef* ref;
    std::string output;
    ProgramEnd end;
  };
  std::vector<Job> jobs;
  std::set<std::string> taken;
  for (const PictureRef& ref : list.pictures) {
    // A description is FILE_ID.txt; the next pack's is FILE_ID-2.txt.
    std::string name = ref.description ? ref.member_name.substr(0, ref.member_name.size() - 4) + ".txt"
                                       : OutputName(ref, options.kind, false);
    if (!ref.description && taken.count(name)) name = OutputName(ref, options.kind, true);
    // Still taken (one name in two packs): a number before the kind.
    const std::string kept = name;
    const std::string extension = ref.description ? std::string(".txt") : std::string(".") + ExtensionOf(options.kind);
    for (int n = 2; taken.count(name); ++n)
      name = kept.substr(0, kept.size() - extension.size()) + "-" + std::to_string(n) + extension;
    taken.insert(name);
    jobs.push_back(Job{&ref, folder + name, {}});
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t threads = std::min<size_t>(jobs.size(), options.jobs > 0 ? options.jobs : cores);
  std::atomic<size_t> next{0};
  std::mutex progress_lock;
  size_t done = 0;
  ProgressLine progress(std::to_string(jobs.size()) + " pictures", jobs.size(), !options.quiet);
  const auto work = [&] {
    OpenPack open_pack;  // this thread's
    for (size_t i; (i = next++) < jobs.size();) {
      Job& job = jobs[i];
      if (job.ref->description) {
        job.end = WriteDescription(*job.ref, job.output);
      } else {
        int folder_error = 0;
        // A member whose name leaves the folder is refused when it is read,
        // before any folder of its name is made.
        const bool safe = !job.ref->member || IsSafeMemberName(job.ref->member_name);
        if (safe && !MakeFolders(job.output, &folder_error)) {
          job.end = FileErrorEnd("make", job.output, folder_error);
        } else {
          job.end = RenderPicture(options, *job.ref, job.output, font, false, {}, &open_pack);
        }
      }
      const std::lock_guard<std::mutex> hold(progress_lock);
      progress.Update(++done);
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();

  ProgramEnd outcome;
  for (const Job& job : jobs) {
    // A picture made with a word to say (one cut at a PNG's most rows)
    // says it; the first failure's status is the run's.
    if (job.end.report.empty()) continue;
    if (outcome.status == 0) outcome.status = job.end.status;
    outcome.report += (outcome.report.empty() ? "" : "\n") + job.end.report;
  }
  return outcome;
}

}  // namespace ansireel
