// PacketTestValues: a kick packet with a distinct value in every field (the same values the Python
// layout reader expects), shared by the packet suites.
#pragma once

#include "game/gameplay/network/KickNetworkPacket.h"

inline KickNetworkPacket DistinctKickPacket() {
  KickNetworkPacket packet;
  packet.wind = {1.5f, -2.0f, 3.25f};
  packet.aftertouch_force = {-4.0f, 0.0f, 0.5f};
  for (std::size_t i = 0; i < KickNetworkPacket::kNodeCount; ++i) {
    Kx8BallExtrapolationNode& node = packet.nodes[i];
    const float f = static_cast<float>(i);
    node.valid = i % 2 == 0;
    node.bounces = static_cast<int16_t>(static_cast<int>(i % 7) - 3);
    node.time = f / 15.0f;
    node.position = {f, 0.11f, -f * 0.5f};
    node.velocity = {10.0f, 4.5f, -20.0f};
    node.angular_velocity = {30.0f, 0.0f, -1.0f};
    node.orientation = VyrQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
  }
  for (int i = 0; i < 2; ++i) {
    BlockerSyncData& blocker = packet.blockers[static_cast<std::size_t>(i)];
    blocker.object_index = 7 + i;
    blocker.position = {static_cast<float>(i), 0.0f, -9.0f};
    blocker.rotation = {0.0f, 0.5f * static_cast<float>(i), 0.0f};
    blocker.sideways_offset = 0.25f;
    blocker.pause_timer = 0.2f;
    blocker.direction = -1.0f;
  }
  return packet;
}
