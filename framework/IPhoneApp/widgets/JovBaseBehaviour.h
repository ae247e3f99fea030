// JovBaseBehaviour: what an interface object does with touches (buttons, toggles, drag
// scrolling). The object that holds it ticks it each frame and passes on Enable and Disable.
#pragma once

class JovBaseBehaviour {
 public:
  virtual ~JovBaseBehaviour() = default;

  virtual void Tick(float dt) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};
