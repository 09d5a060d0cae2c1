// `--format NAME`, which the commands that read pictures share: the format
// a file is read in, whatever its content, record and name say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/picture_format.h"

namespace ansireel {

enum class FormatOptionTaken { kNo, kYes, kBadValue };

// Takes `--format NAME` at args[i] (then i is on NAME); kBadValue with the
// reason in `problem`.
inline FormatOptionTaken TakeFormatOption(const std::vector<std::string>& args, size_t& i,
                                          std::optional<PictureFormat>& format, std::string& problem) {
  if (args[i] != "--format") return FormatOptionTaken::kNo;
  format = i + 1 < args.size() ? FormatNamed(args[i + 1]) : std::nullopt;
  if (!format) {
    problem = std::string("--format needs one of ") + kFormatNames;
    return FormatOptionTaken::kBadValue;
  }
  ++i;
  return FormatOptionTaken::kYes;
}

}  // namespace ansireel
