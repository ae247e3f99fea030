// gk::RecordScreen: what the leaderboard and achievement screens share. The records themselves are
// not shown here: a presented screen only waits to be finished, either by finish() (the player's
// "Done", pressed by a test or script) or by itself after the delay set with setFinishDelay
// (0: on the next pass of the main run loop). Finishing tells the delegate once per presentation;
// the delegate dismisses the screen.
#pragma once

#include <optional>

#include "platform/ui/views/ViewController.h"

namespace gk {

class RecordScreen : public ui::ViewController {
 public:
  // Seconds after appearing at which screens finish by themselves; nothing: only finish() does.
  static void setFinishDelay(std::optional<double> seconds);
  static std::optional<double> finishDelay();

  // The player's "Done". Nothing when the screen is not showing or has finished already.
  void finish();

 protected:
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Tells the screen's delegate that it is done.
  virtual void reportFinished() = 0;

 private:
  bool showing_ = false;
};

}  // namespace gk
