// LivesInfo: the record of the lives-changed event: the new number of lives and the number before.
#pragma once

struct LivesInfo {
  int lives = 0;
  int previous_lives = 0;
};
