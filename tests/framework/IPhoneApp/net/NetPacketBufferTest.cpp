// The packet header on the wire and the checks on received packets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "tests/support/VyrLogCapture.h"

namespace {

// A game packet of the largest kind the game sends: header and 10,664 bytes of its own.
struct BigPacket : NetPacketBase {
  // Bytes need no alignment padding after the 8-byte header, so sizeof(BigPacket) is 8 + 10664 =
  // 10672, the value the tests expect in the size field.
  uint8_t payload[10664];
};

// On the wire, four bytes are followed by a two-byte size and a two-byte type, low byte first.
// Size 10672 is 0x29B0 and goes out as B0 29; type 1001 is 0x03E9 and goes out as E9 03.
TEST(NetPacketBufferTest, HeaderIsLittleEndianAndTheGameBytesFollowUnchanged) {
  NetPacketBase heartBeat;
  heartBeat.type = NetPacketBase::kTypeHeartBeat;
  // The size was never set here, so the 8 shows that a new packet starts out claiming just its
  // header.
  EXPECT_EQ(*NetPacketBuffer::ToWire(&heartBeat), (std::vector<uint8_t>{0, 0, 0, 0, 8, 0, 1, 0}));

  auto big = std::make_unique<BigPacket>();
  big->size = sizeof(BigPacket);
  big->type = 1001;
  // The payload counts up from 7 and wraps after 255, so shifted or swapped bytes would show in
  // the memcmp below.
  std::iota(std::begin(big->payload), std::end(big->payload), uint8_t{7});
  std::vector<uint8_t> wire = *NetPacketBuffer::ToWire(big.get());
  ASSERT_EQ(wire.size(), 10672u);
  EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + 8),
            (std::vector<uint8_t>{0, 0, 0, 0, 0xB0, 0x29, 0xE9, 0x03}));

  std::optional<NetPacketBuffer> received = NetPacketBuffer::FromWire(wire.data(), wire.size());
  ASSERT_TRUE(received);
  const auto* back = static_cast<const BigPacket*>(received->Packet());
  EXPECT_EQ(back->size, 10672);
  EXPECT_EQ(back->type, 1001);
  EXPECT_EQ(0, std::memcmp(back->payload, big->payload, sizeof big->payload));
}

// ToWire refuses null and a size below the 8 header bytes. FromWire accepts a packet just when its
// size field equals the number of bytes that arrived, so one byte too few or too many is refused.
TEST(NetPacketBufferTest, RefusesPacketsThatDoNotHoldWhatTheyClaim) {
  test_support::VyrLogCapture log;
  NetPacketBase shortClaim;
  shortClaim.size = 7;
  EXPECT_FALSE(NetPacketBuffer::ToWire(nullptr));
  EXPECT_FALSE(NetPacketBuffer::ToWire(&shortClaim));

  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // The empty case may pass a null data pointer with length 0, so the length has to be checked
  // before any byte is read. The last case claims 0x29B0 = 10672 bytes and brings 8, which gives
  // the second log line checked below.
  const std::vector<Case> refused = {
      {{}, "empty"},
      {{0, 0, 0, 0, 8, 0, 1}, "shorter than the header"},
      {{0, 0, 0, 0, 9, 0, 1, 0}, "size field larger than what arrived"},
      {{0, 0, 0, 0, 8, 0, 1, 0, 0xAA}, "more bytes than the size field"},
      {{0, 0, 0, 0, 0xB0, 0x29, 0xE9, 0x03}, "a type-1001 header without its body"},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(NetPacketBuffer::FromWire(c.bytes.data(), c.bytes.size())) << c.why;
  EXPECT_TRUE(log.Logged("shorter than its header"));
  EXPECT_TRUE(log.Logged("size field says 10672 bytes but 8 arrived"));
}

}  // namespace
