// The game's match packets on the wire: exact sizes, field-by-field round trips, the Python struct
// reader's view of every byte, and the received packets that must be dropped (wrong size, numbers
// that are not finite or out of bounds).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "game/frontend/multiplayer/SeedPacket.h"
#include "game/gameplay/network/GoalCorrectionPacket.h"
#include "game/gameplay/network/KickNetworkPacket.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "tests/game/gameplay/network/PacketTestValues.h"
#include "tests/standin/ChildProcess.h"

namespace {

// Runs the bytes through both checks a received kick meets, first the transport's and then the
// packet type's. Either one failing gives nullopt, so an empty result alone does not tell which of
// them refused.
std::optional<KickNetworkPacket> Receive(const std::vector<uint8_t>& wire) {
  const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
  if (!packet) return std::nullopt;
  return KickNetworkPacket::FromPacket(packet->Packet());
}

// Writes the float's exact bit pattern, so NaN and infinity reach the wire unchanged. There is no
// bounds check: the caller must keep offset + 4 within the wire.
void StoreFloat(std::vector<uint8_t>& wire, std::size_t offset, float value) {
  VyrEndian::StoreLittle32(wire.data() + offset, std::bit_cast<uint32_t>(value));
}

TEST(KickPacketsTest, SizesAreFixed) {
  // The sum ties the total to its parts: 32 bytes of header, wind and force, 145 nodes of 72 bytes
  // (10440) and 5 blockers of 40 (200). A change to one record's size breaks this line as well as
  // the plain number below.
  EXPECT_EQ(KickNetworkPacket::kSize, 32u + 145u * 72u + 5u * 40u);
  EXPECT_EQ(KickNetworkPacket::kSize, 10672u);
  EXPECT_EQ(KickNetworkPacket().ToWire().size(), 10672u);
  EXPECT_EQ(KickTimedOutPacket::ToWire(), (std::vector<uint8_t>{0, 0, 0, 0, 8, 0, 0xEC, 0x03}));
  EXPECT_EQ(SeedPacket{}.ToWire().size(), 12u);
  EXPECT_EQ(GoalCorrectionPacket{}.ToWire().size(), 16u);
}

TEST(KickPacketsTest, AFreshPacketHasEmptyNodesAndNoBlockers) {
  const std::optional<KickNetworkPacket> read = Receive(KickNetworkPacket().ToWire());
  ASSERT_TRUE(read);
  for (const Kx8BallExtrapolationNode& node : read->nodes) {
    EXPECT_FALSE(node.valid);
    EXPECT_EQ(node.time, -1.0f);
  }
  // An index of -1 marks a record as unused. It also ends the list, as the last case of the bounds
  // test shows.
  for (const BlockerSyncData& blocker : read->blockers) EXPECT_EQ(blocker.object_index, -1);
  EXPECT_EQ(read->wind.x, 0.0f);
  EXPECT_EQ(read->aftertouch_force.z, 0.0f);
}

TEST(KickPacketsTest, EveryFieldSurvivesTheRoundTripAndOnlyItsOwnTypeIsRead) {
  const KickNetworkPacket sent = DistinctKickPacket();
  const std::vector<uint8_t> wire = sent.ToWire();
  const std::optional<KickNetworkPacket> read = Receive(wire);
  ASSERT_TRUE(read);
  // Comparing the wire written again with the first one covers the fields that are not listed
  // below. A field the reader skipped would fall back to its default and change the bytes,
  // provided the sent value differs from that default.
  EXPECT_EQ(read->ToWire(), wire);
  EXPECT_EQ(read->blockers[1].object_index, 8);
  EXPECT_EQ(read->blockers[2].object_index, -1);
  // 144 is the last of the 145 nodes, so a read loop that stops one short fails here.
  EXPECT_EQ(read->nodes[144].position.x, 144.0f);
  EXPECT_EQ(read->nodes[144].next, nullptr);

  SeedPacket seed;
  seed.seed = 123456;
  const std::vector<uint8_t> seed_wire = seed.ToWire();
  const auto seed_packet = NetPacketBuffer::FromWire(seed_wire.data(), seed_wire.size());
  EXPECT_EQ(SeedPacket::FromPacket(seed_packet->Packet())->seed, 123456);
  // The seed packet has already passed FromWire, so these two refusals come from the packet types'
  // own checks.
  EXPECT_FALSE(KickNetworkPacket::FromPacket(seed_packet->Packet()));
  EXPECT_FALSE(KickTimedOutPacket::IsKickTimedOut(seed_packet->Packet()));

  GoalCorrectionPacket goal;
  goal.goal = true;
  goal.flames = true;
  // A negative round shows that the sign survives the trip.
  goal.round = -3;
  const std::vector<uint8_t> goal_wire = goal.ToWire();
  const auto goal_packet = NetPacketBuffer::FromWire(goal_wire.data(), goal_wire.size());
  const std::optional<GoalCorrectionPacket> goal_read =
      GoalCorrectionPacket::FromPacket(goal_packet->Packet());
  ASSERT_TRUE(goal_read);
  EXPECT_TRUE(goal_read->goal && goal_read->flames);
  EXPECT_EQ(goal_read->round, -3);
}

// A packet whose size field matches its length passes the transport, so the type's own size check
// is what keeps a short packet from being read past its end.
TEST(KickPacketsTest, PacketsOfTheWrongSizeAreDropped) {
  // 10671 and 10673 lie one byte either side of the real 10672, so the check has to be for the
  // exact size and not for a minimum.
  for (const uint16_t size : {uint16_t{8}, uint16_t{12}, uint16_t{10671}, uint16_t{10673}}) {
    std::vector<uint8_t> wire = KickNetworkPacket().ToWire();
    wire.resize(size);
    // The size field sits at offset 4 as a little-endian 16-bit number. Left at 10672 it would no
    // longer match the resized wire, and the test would not reach the kick's own check.
    VyrEndian::StoreLittle16(wire.data() + 4, size);
    EXPECT_FALSE(Receive(wire)) << size;
  }
  for (const uint16_t size : {uint16_t{8}, uint16_t{11}, uint16_t{16}}) {
    std::vector<uint8_t> wire = SeedPacket{}.ToWire();
    wire.resize(size);
    VyrEndian::StoreLittle16(wire.data() + 4, size);
    const auto packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
    // Proves that the transport let the packet through, which leaves the refusal on the next line
    // to SeedPacket alone.
    ASSERT_TRUE(packet);
    EXPECT_FALSE(SeedPacket::FromPacket(packet->Packet())) << size;
  }
  std::vector<uint8_t> timed_out = KickTimedOutPacket::ToWire();
  // Four extra zero bytes behind a correct notice, with the size field raised to match, must also
  // be refused.
  timed_out.resize(12);
  VyrEndian::StoreLittle16(timed_out.data() + 4, 12);
  EXPECT_FALSE(KickTimedOutPacket::IsKickTimedOut(NetPacketBuffer::FromWire(timed_out.data(), 12)->Packet()));
}

TEST(KickPacketsTest, NumbersThatAreNotFiniteOrOutOfBoundsDropTheKick) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::size_t offset;
    float value;
  };
  // Node 10 starts 720 bytes into the node array. Within a node the cases use valid at +4, time at
  // +8, position from +12, velocity from +24, spin from +36 and orientation from +48 to +60.
  const std::size_t node = KickNetworkPacket::kNodesOffset + 10 * 72;
  // Record 1 holds object 8 in the distinct packet and stands before the terminator in record 2,
  // so its fields are read. Damage in a record after the terminator would go unnoticed.
  const std::size_t blocker = KickNetworkPacket::kBlockersOffset + 40;
  // Values such as 1e30 and 3e38 are finite floats, so a finiteness test alone would let them pass
  // and each field needs a bound too. The two rows at 144 * 72 make sure that the checks reach the
  // last node.
  const Case cases[] = {
      {"wind NaN", 8, nan},
      {"force infinite", 24, -infinity},
      {"force huge", 20, 1e30f},
      {"node time NaN", node + 8, nan},
      {"node position infinite", node + 12, infinity},
      {"node position far out", node + 20, -5000.0f},
      {"node velocity huge", node + 24, 3e38f},
      {"node spin NaN", node + 40, nan},
      {"node spin huge", node + 36, 1.5e17f},
      {"node time far out", node + 8, -1e30f},
      {"node orientation NaN", node + 60, nan},
      {"node orientation huge", node + 48, 2e19f},
      {"last node position NaN", KickNetworkPacket::kNodesOffset + 144 * 72 + 12, nan},
      {"last node spin huge", KickNetworkPacket::kNodesOffset + 144 * 72 + 44, -1.5e17f},
      {"blocker position NaN", blocker + 4, nan},
      {"blocker position far out", blocker + 12, 1e9f},
      {"blocker rotation huge", blocker + 20, 1e20f},
      {"blocker offset huge", blocker + 28, -1e30f},
      {"blocker pause timer huge", blocker + 32, 1e25f},
      {"blocker direction infinite", blocker + 36, infinity},
      {"blocker direction huge", blocker + 36, 3e38f},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh good packet, which leaves the one overwritten float as the
    // reason for the drop.
    std::vector<uint8_t> wire = DistinctKickPacket().ToWire();
    StoreFloat(wire, c.offset, c.value);
    EXPECT_FALSE(Receive(wire)) << c.what;
  }
  std::vector<uint8_t> bad_index = DistinctKickPacket().ToWire();
  // -1 is legal as the terminator, so -2 is the nearest negative index that must be refused.
  VyrEndian::StoreLittle32(bad_index.data() + blocker, static_cast<uint32_t>(-2));
  EXPECT_FALSE(Receive(bad_index));
  std::vector<uint8_t> bad_valid = DistinctKickPacket().ToWire();
  // The valid flag is one byte, and 2 is neither false nor true.
  bad_valid[node + 4] = 2;
  EXPECT_FALSE(Receive(bad_valid));
  // Records after the terminator are not read.
  std::vector<uint8_t> after_end = DistinctKickPacket().ToWire();
  // Record 3 follows the terminator in record 2. The same NaN at the same field drops the packet
  // when it is in record 1.
  StoreFloat(after_end, KickNetworkPacket::kBlockersOffset + 3 * 40 + 4, nan);
  EXPECT_TRUE(Receive(after_end));
}

// A round trip in C++ cannot notice a layout that writer and reader both get wrong in the same
// way. Here a separate reader checks the bytes: the test writes four files, passes their folder to
// the script and expects "layout ok" and exit code 0.
TEST(KickPacketsTest, PythonStructReaderSeesTheDocumentedLayout) {
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "packet_layout";
  std::filesystem::create_directories(folder);
  // The stream closes at the end of each call, so every file is complete before the child process
  // starts.
  const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("kick.bin", DistinctKickPacket().ToWire());
  write("timed_out.bin", KickTimedOutPacket::ToWire());
  SeedPacket seed;
  seed.seed = 35423422;
  write("seed.bin", seed.ToWire());
  GoalCorrectionPacket goal;
  goal.goal = true;
  goal.round = 42;
  write("goal.bin", goal.ToWire());

  standin::ChildProcess reader(
      {"/usr/bin/python3", "-B", std::string(TEST_SOURCE_DIR) + "/tests/game/gameplay/network/packet_layout.py",
       folder.string()},
      standin::ChildProcess::Pipes::StdinAndStdout);
  std::string line;
  // An exception leaves the line empty. The comparison below then reports the failure, and the
  // child is still waited for.
  try {
    line = reader.readLine(std::chrono::seconds(30));
  } catch (const std::exception&) {
  }
  EXPECT_EQ(line, "layout ok");
  EXPECT_EQ(reader.wait(), 0);
}

}  // namespace
