// ZDChoiceListDelegate: what hears the player's pick in a choice list: the chosen button's index, or
// -1 for a tap outside the buttons. Main thread.
#pragma once

class ZDChoiceListDelegate {
 public:
  virtual void userDidChoiceListWithAnswer(int answer) = 0;

 protected:
  ~ZDChoiceListDelegate() = default;
};
