#include "core/record_file.h"

namespace ansireel {

RecordFile::~RecordFile() {
  // An open file here means the run was cut short by an error that is already
  // being reported; what reached the disk stays, nothing more is written.
  if (file_.open()) {
    try {
      fs_.Close(file_);
    } catch (...) {
    }
  }
}

void RecordFile::Create(const std::string& name) {
  name_ = name;
  file_ = fs_.Create(name);
  fs_.Close(file_);
  OpenAppend(name);
}

void RecordFile::OpenAppend(const std::string& name) {
  name_ = name;
  file_ = fs_.OpenAppend(name);
  written_ = 0;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
}

void RecordFile::Flush() {
  if (buffer_.empty()) return;
  // Kept until written: after a run ends unexpectedly, the files are still
  // completed, and nothing of them may be lost.
  fs_.Write(file_, buffer_);
  buffer_.clear();
}

void RecordFile::Write(std::string_view bytes) {
  written_ += bytes.size();
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    fs_.Write(file_, bytes);
    return;
  }
  buffer_.append(bytes);
}

void RecordFile::Commit() {
  Flush();
  fs_.Sync(file_);
  fs_.Close(file_);
  file_ = fs_.OpenAppend(name_);
}

void RecordFile::Close() {
  Flush();
  fs_.Sync(file_);
  fs_.Close(file_);
}

}  // namespace ansireel
