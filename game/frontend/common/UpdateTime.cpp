// UpdateTime: both components, one frame time.
#include "game/frontend/common/UpdateTime.h"

void UpdateTime::Update(float dt) {
  for (UpdateTimeComponent& component : components) component.Update(dt);
}
