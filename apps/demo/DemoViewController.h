// DemoViewController: the demonstration's game view controller: builds a DemoPhase for each phase
// number (the models screen for its number; any number it does not know builds the title screen),
// and writes frame captures.
#pragma once

#include <filesystem>

#include "framework/IPhoneApp/shell/IPhoneViewController.h"

class DemoViewController : public IPhoneViewController {
 public:
  using IPhoneViewController::IPhoneViewController;

  void doPhaseChange(int mode) override;

  // Frames (counted from the first one drawn) whose number is a multiple of `every` are written as
  // <folder>/frame_<number>.png before they are presented. An empty folder captures nothing.
  void setCapture(const std::filesystem::path& folder, int every);
  int framesDrawn() const { return frames_drawn_; }
  int framesCaptured() const { return frames_captured_; }

 private:
  std::filesystem::path capture_folder_;
  int capture_every_ = 1;
  int frames_drawn_ = 0;
  int frames_captured_ = 0;
};
