// Kx8BallExtrapolator: the launch, the integration step, the contact impulse and the two-pass
// re-extrapolation.
#include "game/gameplay/flight/Kx8BallExtrapolator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"

namespace {

// A node's flight ends after a step that leaves it this slow and this low, or spinning this slowly.
constexpr float kRestSpeed = 0.1f;
// Compared with the centre's absolute height, not its height above the ground: a ball lying on
// ground at 0 has its centre near 0.109.
constexpr float kRestHeight = 0.2f;
constexpr float kRestSpin = 0.1f;
// Below this normal speed a contact does not bounce.
constexpr float kBounceSpeed = 1.0f;
// Scales the impulse that would stop the sliding, not the normal impulse, so a contact removes 70%
// of the sliding speed however hard the ball lands.
constexpr float kFrictionCoefficient = 0.7f;

// u = rand() × 2^-31, the generator's value as a fraction.
float DrawFraction() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }

}  // namespace

// The links point into the array itself, so they are good only while the returned array lives. The
// null ends matter: a null next stops a pass at the end of the buffer. A count of zero or less
// gives null.
std::unique_ptr<Kx8BallExtrapolationNode[]> Kx8BallExtrapolator::CreateExtrapolationBuffer(int n) {
  if (n <= 0) return nullptr;
  auto nodes = std::make_unique<Kx8BallExtrapolationNode[]>(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    nodes[i].ResetData();
    nodes[i].previous = i > 0 ? &nodes[i - 1] : nullptr;
    nodes[i].next = i + 1 < n ? &nodes[i + 1] : nullptr;
  }
  return nodes;
}

// Replaces the whole record, so a field the caller left alone goes back to its default. Nodes
// already written keep the old physics until the flight is extrapolated again.
void Kx8BallExtrapolator::SetExtrapolationParameters(const Kx8BallExtrapolationParameters& parameters) {
  parameters_ = parameters;
}

VyrVector3 Kx8BallExtrapolator::BallFindChordToLowestPoint(const VyrQuaternion& orientation, float a,
                                                           float b) {
  if (a == b) return {0.0f, -a, 0.0f};
  // Support point of the ellipsoid (a, b, a) in the downward direction, found in the ball's frame.
  const VyrQuaternion inverse(-orientation.x, -orientation.y, -orientation.z, orientation.w);
  // The conjugate is the inverse only for a unit quaternion, which is why each step normalises the
  // orientation it stores.
  const VyrVector3 down = inverse.Transform(VyrVector3(0.0f, -1.0f, 0.0f));
  const VyrVector3 scaled(a * down.x, b * down.y, a * down.z);
  const float length = scaled.Magnitude();
  if (length == 0.0f) return {0.0f, -b, 0.0f};
  // With a = 0.1, b = 0.15 and no turn, scaled is (0, -0.15, 0) and its length 0.15, so the result
  // is (0, -0.0225 / 0.15, 0) = (0, -0.15, 0).
  return orientation.Transform(VyrVector3(a * scaled.x, b * scaled.y, a * scaled.z) / length);
}

void Kx8BallExtrapolator::Extrapolate(Kx8BallExtrapolationNode* node, int count, const VyrVector3& position,
                                      const VyrVector3& velocity, const VyrQuaternion& orientation,
                                      const VyrVector3& angular_velocity) {
  node->ResetData();
  const VyrVector3 chord = BallFindChordToLowestPoint(orientation, kBallRadius, kBallRadius);
  node->position = position;
  if (parameters_.ground_height >= chord.y + position.y) {
    // A centre at height 0 over ground at 0 becomes 0 + 0.11 + 0.01 = 0.12. The extra centimetre
    // makes the first step an airborne one; as a contact, it would reverse the normal speed
    // whatever its sign and turn an upward kick downwards.
    node->position.y = parameters_.ground_height - chord.y + 0.01f;
  }
  node->velocity = velocity;
  node->orientation = orientation;
  node->angular_velocity = angular_velocity;
  node->bounces = 0;
  node->time = 0.0f;
  ReExtrapolate(node, count);
}

// Works on copies of the source's state, then writes the destination in one go. A bounce takes two
// steps: one is cut short at the ground and counts the bounce, and the next starts in contact and
// applies the impulse.
float Kx8BallExtrapolator::OvalBallExtrapolation(const Kx8BallExtrapolationNode& source,
                                                 Kx8BallExtrapolationNode& destination, float previous_blend,
                                                 float blend, bool callbacks) {
  const float dt = parameters_.time_step;
  const float ground = parameters_.ground_height;
  VyrVector3 position = source.position;
  VyrVector3 velocity = source.velocity;
  VyrQuaternion orientation = source.orientation;
  VyrVector3 spin = source.angular_velocity;
  int bounces = source.bounces;
  const VyrVector3 chord = BallFindChordToLowestPoint(orientation, kBallRadius, kBallRadius);
  const float lowest = position.y + chord.y;

  float step = dt;
  bool reached_ground = false;
  if (ground < lowest) {
    velocity.y -= dt * parameters_.gravity;
    // Dividing by the negative mass pushes the ball against the vector: a wind.x of 0.4 changes
    // velocity.x by -0.067 m/s in a step of 1/15 s.
    velocity.x += dt * parameters_.wind.x / -kBallMass;
    velocity.z += dt * parameters_.wind.z / -kBallMass;
    if (bounces == 0) {
      velocity.x += dt * parameters_.curve.x / -kBallMass;
      velocity.z += dt * parameters_.curve.z / -kBallMass;
    }
    if (ground > lowest + velocity.y * dt) {
      ++bounces;
      if (callbacks) OnBounce(bounces);
      // Both terms are negative here, so the step is positive and shorter than dt. With the lowest
      // point at 0.2 m and a source speed of -5 m/s, velocity.y is -5.653, the step 0.0354 s, and
      // the speed is then worked out again for that time as -5.347.
      step = (ground - lowest) / velocity.y;
      velocity.y = source.velocity.y - step * parameters_.gravity;
      reached_ground = true;
    }
  } else {
    // Gravity is left out of the velocity in a contact step; the weight goes in as the extra
    // impulse, which adds no spin to a sphere because it is parallel to the chord.
    CollisionImpulse(chord, VyrVector3::Y_AXIS, VyrVector3(0.0f, dt * parameters_.gravity * kBallMass, 0.0f),
                     velocity, spin, dt, 0.0f);
  }

  Kx8BallExtrapolatorHelper::ApplyAirResistance(parameters_, velocity, step);
  // Moves the position directly. The differences between successive blends add up to the last
  // blend, so the whole displacement has been applied once the blend reaches 1.
  if (blend > 0.0f) position += total_wind_displacement_ * (blend - previous_blend);

  orientation = Kx8BallExtrapolatorHelper::ApplyAngularRotation(orientation, spin, step, kWorldOrder);
  orientation.Normalize();
  const VyrVector3 new_chord = BallFindChordToLowestPoint(orientation, kBallRadius, kBallRadius);
  float height = position.y + step * velocity.y;
  // The millimetre below the ground makes the next step take the contact branch, which is where
  // the bounce or the rolling is worked out.
  if (height + new_chord.y < ground || reached_ground) height = ground - new_chord.y - 0.001f;

  // A shortened step makes the nodes unevenly spaced, so a node's time can't be worked out from
  // its index.
  destination.time = source.time + step;
  destination.position = VyrVector3(position.x + step * velocity.x, height, position.z + step * velocity.z);
  destination.bounces = static_cast<int16_t>(bounces);
  destination.velocity = velocity;
  destination.orientation = orientation;
  destination.angular_velocity = spin;
  // The node's valid flag is not yet updated when the hook runs; RunPass sets it later.
  if (callbacks) OnExtrapolate(&destination);
  return step;
}

void Kx8BallExtrapolator::CollisionImpulse(const VyrVector3& offset, VyrVector3 normal,
                                           const VyrVector3& extra_impulse, VyrVector3& velocity,
                                           VyrVector3& angular_velocity, float dt, float randomness) {
  const VyrVector3 contact_velocity = velocity + angular_velocity.Cross(offset);
  float restitution = 0.0f;
  if (std::fabs(contact_velocity.Dot(normal)) >= kBounceSpeed) {
    restitution = parameters_.restitution;
    // Three separate statements fix the order of the draws; as arguments of one call, their order
    // would be unspecified.
    const float rx = DrawFraction();
    const float ry = DrawFraction();
    const float rz = DrawFraction();
    normal += VyrVector3(rx, ry, rz) * randomness;
    normal.Normalise();
  }

  const VyrVector3 normal_lever = offset.Cross(normal);
  // The denominator is the inverse mass felt at the contact. For an offset parallel to the normal
  // it is just 2.5, so a ball falling at 4 m/s gets 1.75 × 4 / 2.5 = 2.8 and leaves at -4 + 2.5 ×
  // 2.8 = 3 m/s.
  const float normal_impulse = -(1.0f + restitution) * contact_velocity.Dot(normal) /
                               (kInverseMass + normal.Dot((normal_lever * kInverseInertia).Cross(offset)));
  velocity += normal * (kInverseMass * normal_impulse);
  angular_velocity += normal_lever * (kInverseInertia * normal_impulse);

  // This gives minus the tangential velocity, so slide_speed comes out negative and the friction
  // impulse positive, against the sliding.
  VyrVector3 sliding = contact_velocity.Cross(normal).Cross(normal);
  if (sliding.Magnitude() > 1e-4f) {
    sliding.Normalise();
    const float slide_speed = contact_velocity.Dot(sliding);
    if (std::fabs(slide_speed) > 0.01f) {
      // Sliding at 3 m/s without spin on a ground contact: 0.7 × 3 / (2.5 + 3.75) = 0.336, which
      // slows the ball to 2.16 m/s and adds about 11.5 rad/s of spin.
      const float friction_impulse =
          -kFrictionCoefficient * slide_speed /
          (kInverseMass + sliding.Dot((offset.Cross(sliding) * kInverseInertia).Cross(offset)));
      velocity += sliding * (kInverseMass * friction_impulse);
      angular_velocity += offset.Cross(sliding * (kInverseInertia * friction_impulse));
    }
  }

  angular_velocity += offset.Cross(extra_impulse) * kInverseInertia;
  // The clamp keeps a long step or strong damping from reversing the motion. The defaults give 1 -
  // 0.95 / 15 = 0.937.
  const float damping = std::clamp(1.0f - dt * parameters_.ground_damping, 0.0f, 1.0f);
  velocity *= damping;
  angular_velocity *= damping;

  const float spin_squared = angular_velocity.Dot(angular_velocity);
  // An overflowed or NaN spin is dropped here, before it can reach the orientation; the velocity
  // is left as it is.
  if (!std::isfinite(spin_squared)) {
    angular_velocity = VyrVector3::ZERO;
  } else if (spin_squared > parameters_.maximum_spin * parameters_.maximum_spin) {
    angular_velocity *= parameters_.maximum_spin / std::sqrt(spin_squared);
  }
}

Kx8BallExtrapolationNode* Kx8BallExtrapolator::RunPass(Kx8BallExtrapolationNode* start, int count,
                                                       float first_bounce_time, bool final_pass,
                                                       float* found_bounce_time) {
  const float dt = parameters_.time_step;
  Kx8BallExtrapolationNode* node = start;
  float previous_blend = 0.0f;
  bool wind_arrived = false;
  // A limit of -1 matches no count, since counts rise from 0. Starting i at 1 makes count a number
  // of nodes, the start included.
  for (int i = 1; node->next != nullptr && i < count && node->bounces != parameters_.bounce_limit; ++i) {
    Kx8BallExtrapolationNode* next = node->next;
    float blend = 0.0f;
    if (first_bounce_time > 0.02f) {
      const float fraction = (node->time + dt / 2.0f) / first_bounce_time;
      // The cube holds most of the drift back until late in the flight. With the bounce at 1 s and
      // a node at 0.5 s, the fraction is 0.533 and the blend 0.152.
      blend = fraction > 1.0f ? 1.0f : fraction < 0.0f ? 0.0f : fraction * fraction * fraction;
    }
    OvalBallExtrapolation(*node, *next, previous_blend, blend, final_pass);
    node->valid = true;
    if (!wind_arrived && (blend == 1.0f || blend > 0.99f)) {
      wind_arrived = true;
      // Once the displacement is all but complete, its average speed is added a single time so
      // that the ball keeps drifting: 0.9 m at 1.5 s adds 0.6 m/s.
      next->velocity += total_wind_displacement_ / next->time;
    }
    if (final_pass) OnUpdate();
    node = next;
    // The first pass needs only this time. For a start in the air with no bounces, it stops before
    // the contact step and so draws no random values.
    if (!final_pass && node->bounces == 1) {
      *found_bounce_time = node->time;
      break;
    }
    const bool at_rest = node->velocity.Magnitude() <= kRestSpeed && node->position.y <= kRestHeight;
    // Low spin alone is enough, at any height or speed: a ball launched in the air without spin
    // gets a single step.
    if (at_rest || node->angular_velocity.Magnitude() <= kRestSpin) break;
    previous_blend = blend;
  }
  // Nodes beyond this one may still hold an older, longer flight, so walkers must stop here. If no
  // step ran, the start itself becomes invalid.
  node->valid = false;
  return node;
}

void Kx8BallExtrapolator::ReExtrapolate(Kx8BallExtrapolationNode* start, int count) {
  total_wind_displacement_.y = 0.0f;
  Kx8BallExtrapolationNode saved;
  start->CopyTo(saved);
  float first_bounce_time = 0.0f;
  // The displacement is spread by the time of the first bounce, which is known only after a trial
  // flight. This pass runs without hooks or displacement, and the start is then restored for the
  // real one.
  RunPass(start, count, 0.0f, false, &first_bounce_time);
  saved.CopyTo(*start);
  Kx8BallExtrapolationNode* last = RunPass(start, count, first_bounce_time, true, &first_bounce_time);
  for (Kx8BallExtrapolationNode* node = last; node != nullptr; node = node->previous) {
    if (node->valid) {
      // A reader that runs past the end of the flight is left with this node, and so finds a ball
      // at rest.
      node->velocity = VyrVector3::ZERO;
      break;
    }
  }
  // Used once: a later extrapolation after an impact must not add the same drift again.
  total_wind_displacement_ = VyrVector3::ZERO;
}
