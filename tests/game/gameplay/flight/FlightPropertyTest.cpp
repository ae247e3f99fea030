// Properties of flights over seeded random launches: finite numbers, the ball never below the
// ground, ground contacts that never add energy, re-extrapolation in place without allocating, and
// one seed giving one flight.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "game/gameplay/flight/Kx8BallExtrapolator.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook (its header ships with clang only).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, std::size_t),
                                                         void (*on_free)(const volatile void*));
#else
#include <malloc.h>
#endif

namespace {

// Allocations made while a test looks: counted by the sanitizer's allocation hook, or (without the
// sanitizer) seen as a change of the bytes in use.
#if defined(__SANITIZE_ADDRESS__)
std::atomic<long> allocations{0};

// Runs inside the allocator, so it must not allocate, which would call it again. The counter is
// atomic because an allocation may come from another thread.
void CountAllocation(const volatile void* /*memory*/, std::size_t /*size*/) { ++allocations; }
// Frees do not lower the count, so an allocation that is given back before the next look still
// shows.
void IgnoreFree(const volatile void* /*memory*/) {}

// The static installs the hooks once, on the first call, and allocations before that are not
// counted. A failed installation gives -1, which the test rejects before it compares anything.
long AllocationsSoFar() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
  return installed ? allocations.load() : -1;
}
#else
long AllocationsSoFar() { return static_cast<long>(mallinfo2().uordblks); }
#endif

}  // namespace

namespace {

constexpr int kFlightNodes = 160;
constexpr int kLaunches = 300;

struct Launch {
  VyrVector3 position;
  VyrVector3 velocity;
  VyrVector3 spin;
};

// Uses a generator of its own, so making launches does not disturb the std::rand() sequence that
// the bounces draw from.
std::vector<Launch> RandomLaunches(unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<Launch> launches;
  for (int i = 0; i < kLaunches; ++i) {
    // Heights run from -0.09 to 0.31, so some launches start below the ground. Spin can reach 40 *
    // sqrt(3) = 69 rad/s, above the cap. Braced lists are evaluated left to right, which fixes the
    // value each field gets for a seed.
    launches.push_back({{20 * unit(generator), 0.11f + unit(generator) * 0.2f, 22 + 12 * unit(generator)},
                        {10 * unit(generator), 6 + 6 * unit(generator), -20 + 15 * unit(generator)},
                        {40 * unit(generator), 40 * unit(generator), 40 * unit(generator)}});
  }
  return launches;
}

// ½ m v² + ½ I w², from the inverse mass and inertia.
float Energy(const VyrVector3& velocity, const VyrVector3& spin) {
  // Dividing by an inverse mass multiplies by the mass. Height is left out, so the sum suits
  // states at one place, such as those before and after a contact.
  return 0.5f * velocity.Dot(velocity) / Kx8BallExtrapolator::kInverseMass +
         0.5f * spin.Dot(spin) / Kx8BallExtrapolator::kInverseInertia;
}

bool Finite(const VyrVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST(FlightPropertyTest, FlightsStayFiniteAndAboveTheGround) {
  // Bounces draw from std::rand(), so this seed and the launches' seed together make a failure
  // repeatable.
  std::srand(5);
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(kFlightNodes);
  Kx8BallExtrapolator extrapolator;
  for (const Launch& launch : RandomLaunches(17)) {
    extrapolator.Extrapolate(&buffer[0], kFlightNodes, launch.position, launch.velocity, VyrQuaternion(),
                             launch.spin);
    for (const Kx8BallExtrapolationNode* node = &buffer[0]; node != nullptr && node->valid;
         node = node->next) {
      ASSERT_TRUE(Finite(node->position) && Finite(node->velocity) && Finite(node->angular_velocity));
      ASSERT_TRUE(std::isfinite(node->orientation.w));
      // 0.109 is the height a contact node is given, so it is the lowest a flight may go; 1e-6
      // allows for rounding.
      ASSERT_GE(node->position.y, 0.109f - 1e-6f) << node->time;
    }
  }
}

TEST(FlightPropertyTest, AGroundContactNeverAddsEnergyThoughSpinMayRaiseTheSpeed) {
  std::mt19937 generator(23);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Kx8BallExtrapolator extrapolator;
  Kx8BallExtrapolationParameters parameters;
  parameters.ground_damping = 0.99f;
  extrapolator.SetExtrapolationParameters(parameters);
  int faster = 0;
  for (int i = 0; i < 2000; ++i) {
    // The vertical speed is between -8 and 0, so no sample is already leaving the ground.
    VyrVector3 velocity(15 * unit(generator), -8 * std::fabs(unit(generator)), 15 * unit(generator));
    VyrVector3 spin(45 * unit(generator), 45 * unit(generator), 45 * unit(generator));
    // Taken before the call, because the impulse changes velocity and spin in place.
    const float before = Energy(velocity, spin);
    const float speed = velocity.Magnitude();
    extrapolator.CollisionImpulse({0, -0.11f, 0}, VyrVector3::Y_AXIS, VyrVector3(0, 9.8f * 0.4f / 15, 0),
                                  velocity, spin, 1.0f / 15, 0.0f);
    // The relative part of the tolerance covers large energies, the absolute part those near zero.
    ASSERT_LE(Energy(velocity, spin), before * (1 + 1e-5f) + 1e-6f) << i;
    faster += velocity.Magnitude() > speed ? 1 : 0;
  }
  // Friction can turn spin into speed, so faster balls are legal. At least one sample must show
  // it, or the energy check would not have covered that case.
  EXPECT_GT(faster, 0);
}

TEST(FlightPropertyTest, ReExtrapolationRewritesTheBufferInPlaceWithoutAllocating) {
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(kFlightNodes);
  Kx8BallExtrapolator extrapolator;
  const std::vector<Launch> launches = RandomLaunches(29);
  // The launches and this list are filled before the first look at the allocations, so their own
  // growth is not counted.
  std::vector<Kx8BallExtrapolationNode*> links;
  for (int i = 0; i < kFlightNodes; ++i) links.push_back(buffer[i].next);
  const long before = AllocationsSoFar();
  ASSERT_GE(before, 0);
#if defined(__SANITIZE_ADDRESS__)
  // The counter sees an allocation.
  auto probe = std::make_unique<int>(1);
  // A counter that never moved would make the final comparison pass without testing anything.
  ASSERT_GT(AllocationsSoFar(), before);
  probe.reset();
  // The probe stays in the count after it is freed, so the starting point is taken again.
  const long start = AllocationsSoFar();
#else
  const long start = before;
#endif
  for (const Launch& launch : launches) {
    extrapolator.Extrapolate(&buffer[0], kFlightNodes, launch.position, launch.velocity, VyrQuaternion(),
                             launch.spin);
    // Starting at node 3 leaves 157 nodes up to the end of the array.
    extrapolator.ReExtrapolate(&buffer[3], kFlightNodes - 3);
  }
  EXPECT_EQ(AllocationsSoFar(), start);
  for (int i = 0; i < kFlightNodes; ++i) EXPECT_EQ(buffer[i].next, links[static_cast<std::size_t>(i)]);
}

TEST(FlightPropertyTest, OneSeedGivesOneFlight) {
  const std::vector<Launch> launches = RandomLaunches(31);
  // Each run reseeds and builds a new buffer, so nothing carries over from the previous one. The
  // seed is set once for all launches, so a flight that drew a different number of values would
  // also change the flights after it.
  auto record = [&](unsigned seed) {
    std::srand(seed);
    auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(kFlightNodes);
    Kx8BallExtrapolator extrapolator;
    std::vector<uint8_t> bytes;
    for (const Launch& launch : launches) {
      extrapolator.Extrapolate(&buffer[0], kFlightNodes, launch.position, launch.velocity, VyrQuaternion(),
                               launch.spin);
      // Nodes beyond the flight's end are recorded too. Records hold no pointers, so two buffers
      // at different addresses can be compared byte by byte.
      for (int i = 0; i < kFlightNodes; ++i) {
        uint8_t node[Kx8BallExtrapolationNode::kRecordSize];
        buffer[i].WriteRecord(node);
        bytes.insert(bytes.end(), node, node + sizeof node);
      }
    }
    return bytes;
  };
  const std::vector<uint8_t> first = record(41);
  EXPECT_EQ(record(41), first);
  // Two empty recordings would also be equal; a full one has 300 * 160 * 72 = 3,456,000 bytes.
  EXPECT_GT(first.size(), 0u);
}
