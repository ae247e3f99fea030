// ZDDeviceIdentifier: the identifier the client sends as "udid". There is no hardware serial here,
// so it is a random UUID made on first use and kept in the user defaults, stable from then on.
// Main thread.
#pragma once

#include <string>

namespace ZDDeviceIdentifier {

// The user-defaults key the identifier is kept under.
inline constexpr const char* kStoredKey = "ZuraDuzavUserOptionDeviceUniqueIdentifier";

// The kept identifier; made and stored on the first call.
std::string uniqueIdentifier();

}  // namespace ZDDeviceIdentifier
