// Kx8BallExtrapolator: integrates the ball's whole flight ahead of time, in fixed steps (gravity,
// wind, curve, air drag, spin and ground contacts), into a linked buffer of nodes; ReExtrapolate
// rewrites the flight from any node onward in place, so a buffer is allocated once per world.
//
// The ball is a hollow sphere of radius 0.11 m and mass 0.4 kg. A ground contact with a normal
// speed of at least 1 m/s draws three values from the process-wide rand() generator, even when the
// randomness is 0, so the generator's sequence is part of a flight's outcome.
//
// A flight ends when a step leaves the ball slow and low, or spinning at 0.1 rad/s or less; the node
// after the last step is marked not valid and the last valid node's velocity is zeroed.
//
// Ownership: the extrapolator never owns the nodes it writes. Threads: main thread only.
#pragma once

#include <memory>

#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolationParameters.h"

class Kx8BallExtrapolator {
 public:
  static constexpr float kBallRadius = 0.11f;
  static constexpr float kBallMass = 0.4f;
  static constexpr float kInverseMass = 2.5f;
  // 1 / (2/3 × 0.4 × 0.11²).
  static constexpr float kInverseInertia = 309.91736f;
  // ApplyAngularRotation's order for a step: the step's rotation applied after the orientation.
  static constexpr int kWorldOrder = 1;

  Kx8BallExtrapolator() = default;
  Kx8BallExtrapolator(const Kx8BallExtrapolator&) = delete;
  Kx8BallExtrapolator& operator=(const Kx8BallExtrapolator&) = delete;
  virtual ~Kx8BallExtrapolator() = default;

  // `n` nodes in one array, reset, each linked to its neighbours in array order.
  static std::unique_ptr<Kx8BallExtrapolationNode[]> CreateExtrapolationBuffer(int n);

  // Hooks of the second pass: a bounce (its new count), the end of each step, each written node.
  virtual void OnBounce(int /*bounces*/) {}
  virtual void OnUpdate() {}
  virtual void OnExtrapolate(Kx8BallExtrapolationNode* /*node*/) {}

  virtual void SetExtrapolationParameters(const Kx8BallExtrapolationParameters& parameters);
  const Kx8BallExtrapolationParameters& GetExtrapolationParameters() const { return parameters_; }

  // Starts a flight at `node` (lifted clear of the ground when launched below it) and integrates it
  // over at most count - 1 steps.
  virtual void Extrapolate(Kx8BallExtrapolationNode* node, int count, const VyrVector3& position,
                           const VyrVector3& velocity, const VyrQuaternion& orientation,
                           const VyrVector3& angular_velocity);
  // Integrates the flight again from `start` (its state kept) over at most count - 1 steps.
  virtual void ReExtrapolate(Kx8BallExtrapolationNode* start, int count);

  // Spread over the flight up to its first bounce by the next ReExtrapolate, then cleared.
  void SetTotalWindDisplacement(const VyrVector3& displacement) { total_wind_displacement_ = displacement; }

  // When off, the rectangle test reports hits without changing the flight.
  void SetCollisionResponse(bool enabled) { collision_response_enabled_ = enabled; }
  bool IsCollisionResponseEnabled() const { return collision_response_enabled_; }

  // One step from `source` into `destination`; returns its length in seconds (shorter than the time
  // step when the ball reaches the ground within it).
  float OvalBallExtrapolation(const Kx8BallExtrapolationNode& source, Kx8BallExtrapolationNode& destination,
                              float previous_blend, float blend, bool callbacks);

  // The impulse of a contact at offset `offset` from the centre against a surface of normal
  // `normal`, with `extra_impulse` added to the spin; damps and caps the spin as a ground contact.
  void CollisionImpulse(const VyrVector3& offset, VyrVector3 normal, const VyrVector3& extra_impulse,
                        VyrVector3& velocity, VyrVector3& angular_velocity, float dt, float randomness);

  // The offset from the centre to the lowest point of an oval ball of radii a (across) and b (along
  // its axis) turned by `orientation`; (0, -a, 0) for a sphere.
  static VyrVector3 BallFindChordToLowestPoint(const VyrQuaternion& orientation, float a, float b);

 private:
  // One pass of ReExtrapolate; returns the node after its last step.
  Kx8BallExtrapolationNode* RunPass(Kx8BallExtrapolationNode* start, int count, float first_bounce_time,
                                    bool final_pass, float* found_bounce_time);

  Kx8BallExtrapolationParameters parameters_;
  VyrVector3 total_wind_displacement_;
  bool collision_response_enabled_ = true;
};
