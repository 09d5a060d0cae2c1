// The ADF reader on any bytes: a picture that keeps to its invariants, or
// a typed error with its text.
#include "formats/adf_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto read = ReadAdf(file);
  if (const auto* picture = std::get_if<BinaryPicture>(&read)) {
    CheckPicture(*picture);
  } else {
    FUZZ_CHECK(!AdfErrorText(std::get<1>(read)).empty());
  }
  return 0;
}
