// Writing and checking the hello frame.
#include "platform/gk/HelloFrame.h"

#include <cstring>
#include <string>

#include "platform/plat/system/Log.h"

namespace gk {

namespace {
// Builds and parses the payload that introduces a player: four magic bytes, a version byte, then
// two length-prefixed texts. encode() and decode() must agree on this order, and decode() accepts
// only a payload that the fields fill exactly. An identifier "ab" with alias "c" takes 5 + 4 + 3 =
// 12 bytes.
constexpr char kMagic[] = {'G', 'K', 'L', 'B'};
constexpr uint8_t kVersion = 1;

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
  // The length field has two bytes, so longer text is cut to 65535 bytes to match it.
  const size_t length = std::min<size_t>(text.size(), 0xFFFF);
  out.push_back(static_cast<uint8_t>(length));
  out.push_back(static_cast<uint8_t>(length >> 8));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// Reads one length-prefixed text at *offset, moving it past; false when the payload is too short.
bool ReadText(const ns::Data& payload, size_t* offset, std::string* text) {
  // Needs *offset to be at most the payload length, or the unsigned subtraction would wrap;
  // decode() checks this before the first call.
  if (payload.length() - *offset < 2) return false;
  const size_t length = payload.bytes()[*offset] | static_cast<size_t>(payload.bytes()[*offset + 1]) << 8;
  *offset += 2;
  if (payload.length() - *offset < length) return false;
  text->assign(reinterpret_cast<const char*>(payload.bytes()) + *offset, length);
  *offset += length;
  return true;
}
}  // namespace

std::vector<uint8_t> HelloFrame::encode(const Player& player) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.push_back(kVersion);
  AppendText(out, player.playerID);
  AppendText(out, player.alias);
  return out;
}

std::optional<Player> HelloFrame::decode(const ns::Data& payload) {
  Player player;
  size_t offset = sizeof kMagic + 1;
  // The order matters: the length test guards the reads of the magic and version, and each text
  // starts where the previous one ended. The last test rejects trailing bytes.
  const bool readable =
      payload.length() >= offset && std::memcmp(payload.bytes(), kMagic, sizeof kMagic) == 0 &&
      payload.bytes()[sizeof kMagic] == kVersion && ReadText(payload, &offset, &player.playerID) &&
      ReadText(payload, &offset, &player.alias) && offset == payload.length();
  if (!readable || player.playerID.empty()) {
    plat::Log("gk: the peer's hello of %zu bytes is not one this stand-in understands", payload.length());
    return std::nullopt;
  }
  return player;
}

}  // namespace gk
