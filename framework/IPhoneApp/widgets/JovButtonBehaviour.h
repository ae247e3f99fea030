// JovButtonBehaviour: a push button. While pressed its object shows the pressed image instead of the
// normal one (when it has both) and scales up a little; ButtonPressed goes to the delegate when a
// press begins, ButtonReleased only when it ends with the finger lifted on the button (a click) —
// sliding off the button ends the press without a click.
#pragma once

#include "framework/IPhoneApp/widgets/JovBaseButtonBehaviour.h"

class JovButtonBehaviour : public JovBaseButtonBehaviour {
 public:
  // The normal and pressed images are the object's children at those indexes (a negative index or
  // a missing child: none). With a normal image the object takes its dimensions.
  JovButtonBehaviour(JovObject* object, int normal_index, int pressed_index, JovObjectDelegate* delegate,
                     int button_id);

  void SetActive(bool active, int touch_id) override;

 private:
  // Shows one of the two images and hides the other, each with its subtree; only with both.
  void ShowPressedImage(bool pressed);

  JovObject* normal_image_ = nullptr;
  JovObject* pressed_image_ = nullptr;
};
