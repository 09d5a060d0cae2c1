// Art packs on any bytes: a pack that opens lists its members, and every
// member reads to exactly its claimed size or is refused with a reason;
// none is larger than the bound.
#include "formats/zip_pack.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  std::string problem;
  const auto pack = ZipPack::FromBytes(std::string(reinterpret_cast<const char*>(data), size), &problem);
  if (!pack) {
    FUZZ_CHECK(!problem.empty());
    return 0;
  }
  for (size_t i = 0; i < pack->members().size() && i < 64; ++i) {
    const auto read = pack->Read(i);
    if (read.index() == 0) {
      FUZZ_CHECK(std::get<0>(read).size() == pack->members()[i].size);
      FUZZ_CHECK(std::get<0>(read).size() <= kMostMemberBytes);
      FUZZ_CHECK(IsSafeMemberName(pack->members()[i].name));
    } else {
      FUZZ_CHECK(!std::get<1>(read).empty());
    }
  }
  return 0;
}
