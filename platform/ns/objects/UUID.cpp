// Random identifiers from getrandom.
#include "platform/ns/objects/UUID.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

#include "platform/plat/system/Log.h"

namespace ns {

// Fills the bytes from the kernel, or from the standard library's device if that fails, then
// overwrites the six bits that mark version and variant, leaving 122 random. The text form is
// built from those bytes on each call.
UUID::UUID() {
  size_t filled = 0;
  while (filled < bytes_.size()) {
    ssize_t got = getrandom(bytes_.data() + filled, bytes_.size() - filled, 0);
    // A signal interrupted the call; asking again keeps that from counting as failure.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled < bytes_.size()) {
    // Without the kernel's source the identifier must still be unique within the run.
    plat::Log("uuid: getrandom failed (%d); using the standard library's random device", errno);
    std::random_device device;
    for (uint8_t& byte : bytes_) byte = static_cast<uint8_t>(device());
  }
  bytes_[6] = static_cast<uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  bytes_[8] = static_cast<uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

std::string UUID::UUIDString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (size_t index = 0; index < bytes_.size(); ++index) {
    // The indexes count bytes, two digits each, so the first dash follows eight digits.
    if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
    text += kDigits[bytes_[index] >> 4];
    text += kDigits[bytes_[index] & 0x0F];
  }
  return text;
}

}  // namespace ns
