// ScoreAdditionInfo and ScoreInfo: the argument of the score-increase event, and one player's score
// entry as the score tracker keeps it and the score-changed event carries it. Plain values.
#pragma once

struct ScoreAdditionInfo {
  int player = 0;
  int points = 0;
  int multiplier = 0;
};

struct ScoreInfo {
  int score = 0;                      // of the current game
  int best = 0;                       // raised as the score passes it
  int starting_best = 0;              // the best when the game began
  bool passed_best = false;           // the last addition took the score past the best
  bool passed_starting_best = false;  // likewise for the starting best; cleared at each new kick
};
