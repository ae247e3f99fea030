// UpdateTime: the two time components a game mode keeps, updated together with the same frame time.
#pragma once

#include <array>

#include "game/frontend/common/UpdateTimeComponent.h"

struct UpdateTime {
  std::array<UpdateTimeComponent, 2> components;

  void Update(float dt);
};
