// UpdateTime: both components, one frame time.
#include "frontend/UpdateTime.h"

void UpdateTime::Update(float dt) {
  for (UpdateTimeComponent& component : components) component.Update(dt);
}
