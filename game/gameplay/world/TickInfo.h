// TickInfo: what each kick state of the game world receives in a frame: the flight node at or before
// the ball's time, the node after it (null when none) and the frame's scaled delta time.
#pragma once

class Kx8BallExtrapolationNode;

struct TickInfo {
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  float dt = 0.0f;
};
