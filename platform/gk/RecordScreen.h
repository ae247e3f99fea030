// gk::RecordScreen: what the leaderboard and achievement screens share: a full-screen page with a
// bar that holds the screen's title and "Done", and below it the local records one per line (or a
// line saying there are none), read from the GameCenterRecords each time the screen appears (and
// written to the log as one line, "gk: <title> shows <records>").
// A presented screen stays until it is finished, either by finish() (the player's "Done", or a test
// or script) or by itself after the delay set with setFinishDelay (0: on the next pass of the main
// run loop). Finishing tells the delegate once per presentation; the delegate dismisses the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"

namespace gk {

class RecordScreen : public ui::ViewController {
 public:
  // Seconds after appearing at which screens finish by themselves; nothing: only finish() does.
  static void setFinishDelay(std::optional<double> seconds);
  static std::optional<double> finishDelay();

  // The player's "Done". Nothing when the screen is not showing or has finished already.
  void finish();

  // The text the screen shows below its bar: the records, one per line, or the line for none.
  std::string recordsText() const;

 protected:
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Tells the screen's delegate that it is done.
  virtual void reportFinished() = 0;
  // The local records as lines, in the order shown.
  virtual std::vector<std::string> recordLines() const = 0;
  // The line shown when there are none.
  virtual std::string noRecordsLine() const = 0;

 private:
  bool showing_ = false;
  ns::Ref<ui::Label> records_;
};

}  // namespace gk
