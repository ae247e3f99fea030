// ui::NetworkActivityIndicator: the status bar's spinning network-activity indicator (kept by the
// platform's application object). Here it is a recorded flag: whether it shows, and how often it was
// switched on, which tests read. One per process. Main thread only.
#pragma once

namespace ui {

class NetworkActivityIndicator {
 public:
  static NetworkActivityIndicator& shared();

  bool isVisible() const { return visible_; }
  // Times it went from hidden to showing.
  int timesShown() const { return timesShown_; }
  void setVisible(bool visible);

 private:
  NetworkActivityIndicator() = default;

  bool visible_ = false;
  int timesShown_ = 0;
};

}  // namespace ui
