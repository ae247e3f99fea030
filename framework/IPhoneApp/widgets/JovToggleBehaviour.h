// JovToggleBehaviour: a button that cycles through state images: every child of its object is one
// state, and only the current one is visible and enabled. A click (a press that ends with the
// finger lifted on the button) moves to the next state, wrapping round, before the delegate hears
// ButtonReleased; a press begins with ButtonPressed and the press-scale feedback as for a button.
// A disabled toggle ignores presses entirely.
#pragma once

#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"

class JovToggleBehaviour : public JovBaseButtonBehaviour {
 public:
  JovToggleBehaviour(JovObject* object, int initial_index, JovObjectDelegate* delegate, int button_id);

  void SetActive(bool active, int touch_id) override;
  // Shows state `index` (modulo the number of states) in place of the current one.
  void SetToggle(int index);
  int GetToggle() const { return current_; }
  // Hides and disables state `hidden` with its subtree, then shows and enables state `shown`.
  void SetToggleImageVisible(int shown, int hidden);
  // Hides and disables every state.
  void DisableChildren();

 private:
  // Shows and enables `state` with its subtree, or hides and disables it; a missing state: nothing.
  static void SetStateShown(JovObject* state, bool shown);

  int current_;
};
