// Test support: SAUCE records built field by field, for files that carry one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ansireel::testing {

struct SauceFields {
  std::string title = "Test Title";
  std::string author = "Author";
  std::string group = "Group";
  std::string date = "19960401";
  uint32_t file_size = 0;
  uint8_t data_type = 1;
  uint8_t file_type = 1;
  uint16_t width = 80;
  uint16_t lines = 25;
  uint8_t flags = 0;
  std::vector<std::string> comments;
  // Written in the record instead of comments.size() when not negative.
  int comment_count = -1;
  std::string version = "00";
};

// The COMNT block (if there are comments) and the 128-byte record.
std::string SauceBlock(const SauceFields& fields);

}  // namespace ansireel::testing
