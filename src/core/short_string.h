// A string with a fixed capacity: assigning a longer value cuts it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ansireel {

template <size_t Capacity>
class ShortString {
 public:
  ShortString() = default;
  ShortString(std::string_view s) { Assign(s); }  // NOLINT: reads like a string field
  ShortString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  ShortString& operator+=(std::string_view s) {
    Assign(value_ + std::string(s));
    return *this;
  }
  const std::string& str() const { return value_; }
  operator std::string_view() const { return value_; }  // NOLINT
  size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  char operator[](size_t i) const { return value_[i]; }
  static constexpr size_t capacity() { return Capacity; }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.value_ == b; }

 private:
  void Assign(std::string_view s) { value_.assign(s.substr(0, Capacity)); }
  std::string value_;
};

}  // namespace ansireel
