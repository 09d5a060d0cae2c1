// Where a picture writer puts its bytes as it makes them: a file being
// written, or a string in the tests. A picture is never held whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ansireel {

using ByteSink = std::function<void(std::string_view bytes)>;

// A sink that gathers everything into `out`.
inline ByteSink StringSink(std::string& out) {
  return [&out](std::string_view bytes) { out.append(bytes); };
}

}  // namespace ansireel
