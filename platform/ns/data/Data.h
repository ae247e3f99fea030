// ns::Data: an immutable-by-convention run of bytes (the platform's data object), held by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Data {
 public:
  Data() = default;
  Data(const void* bytes, size_t length);
  explicit Data(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // The bytes of a text, without a terminating NUL.
  static Data fromString(std::string_view text) { return Data(text.data(), text.size()); }

  const uint8_t* bytes() const { return bytes_.data(); }
  size_t length() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  std::vector<uint8_t>::const_iterator begin() const { return bytes_.begin(); }
  std::vector<uint8_t>::const_iterator end() const { return bytes_.end(); }

  void append(const void* bytes, size_t length);
  // Room for that many bytes in all, so appends up to it copy nothing already held.
  void reserve(size_t length) { bytes_.reserve(length); }
  void append(const Data& other) { append(other.bytes(), other.length()); }

  // The bytes as a string (for text replies; no encoding check).
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

  bool operator==(const Data& other) const = default;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace ns
