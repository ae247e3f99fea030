// netdemo's event lines, big packet and echo.
#include "apps/netdemo/DemoNetHandler.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetGameCenter.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"

namespace {
// FNV-1a, 64 bits: enough to tell the two sides' copies apart from one changed byte.
unsigned long long Fingerprint(const std::vector<uint8_t>& bytes) {
  // An empty input returns this starting value unchanged. The multiplication below wraps modulo
  // 2^64, which unsigned arithmetic guarantees and the hash depends on.
  unsigned long long hash = 0xcbf29ce484222325ULL;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
  return hash;
}

std::string Hex(const uint8_t* bytes, size_t length) {
  std::string text;
  // Holds two hex digits and the terminating zero snprintf adds; the zero padding in the format
  // keeps 0x08 as "08", so the text is exactly twice as long as the input.
  char digits[3];
  for (size_t i = 0; i < length; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}
}  // namespace

void DemoNetHandler::MatchRequestSucceeded() { std::printf("event: MatchRequestSucceeded\n"); }

void DemoNetHandler::MatchRequestFailed(const VyrString& error) {
  std::printf("event: MatchRequestFailed %s\n", error.c_str());
  // main pumps its run loop only while finished() is false, so setting this ends the
  // demonstration.
  finished_ = true;
}

void DemoNetHandler::MatchDisconnected() {
  std::printf("event: MatchDisconnected\n");
  finished_ = true;
}

void DemoNetHandler::PlayerConnected(const VyrString& playerID) {
  std::printf("event: PlayerConnected %s\n", playerID.c_str());
}

void DemoNetHandler::PlayerDisconnected(const VyrString& playerID, const VyrString& reason) {
  std::printf("event: PlayerDisconnected %s [%s]\n", playerID.c_str(), reason.c_str());
}

void DemoNetHandler::ReceivedPlayerInfo() {
  const NetGameCenter* transport = Net::Transport();
  // Only the first entry's alias is printed; without a transport or any entry the line ends in an
  // empty alias.
  const std::string alias =
      transport != nullptr && !transport->playerInfo().empty() ? transport->playerInfo().front().alias : "";
  std::printf("event: ReceivedPlayerInfo alias=%s\n", alias.c_str());
}

void DemoNetHandler::MatchReady() {
  std::printf("event: MatchReady host=%d local=%s\n", Net::IsHost() ? 1 : 0, Net::GetLocalPlayerID().c_str());
  if (options_.sendBigPacket) SendBigPacket();
}

void DemoNetHandler::SendBigPacket() {
  // Heap storage aligned for the header, the game's bytes after it.
  std::vector<NetPacketBase> storage(kBigPacketSize / sizeof(NetPacketBase));
  NetPacketBase* packet = storage.data();
  packet->size = kBigPacketSize;
  packet->type = 1001;
  auto* body = reinterpret_cast<uint8_t*>(packet) + NetPacketBase::kHeaderSize;
  // Body byte i is i * 131 plus the id character at i modulo the id's length, cut to 8 bits. For
  // the id "9" (character code 57) the body starts 57, 188, 63, the last being 319 - 256. The id
  // must not be empty, or the modulo divides by zero; DemoOptions::Parse refuses an empty one.
  for (unsigned i = 0; i < kBigPacketSize - NetPacketBase::kHeaderSize; ++i) {
    body[i] = static_cast<uint8_t>(
        i * 131 + static_cast<unsigned char>(options_.playerID[i % options_.playerID.size()]));
  }
  const bool sent = Net::SendPacket(packet, true);
  // The fingerprint is taken over the wire form, as in ReceivedData, so the sender's and the
  // receiver's lines can be compared directly.
  std::printf("event: sent type=1001 size=%u ok=%d fnv=%016llx\n", kBigPacketSize, sent ? 1 : 0,
              Fingerprint(*NetPacketBuffer::ToWire(packet)));
}

void DemoNetHandler::ReceivedData(const NetPacketBase* packet, const VyrString& playerID) {
  const std::vector<uint8_t> wire = *NetPacketBuffer::ToWire(packet);
  std::printf("event: received type=%u size=%u from=%s header=%s fnv=%016llx\n", packet->type, packet->size,
              playerID.c_str(), Hex(wire.data(), NetPacketBase::kHeaderSize).c_str(), Fingerprint(wire));
  // Packets with a type below kFirstGameType are printed but not sent back.
  if (options_.echo && packet->type >= NetPacketBase::kFirstGameType) Net::SendPacket(packet, true);
}
