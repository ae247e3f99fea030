// ui::ApplicationIconBadge: the number shown on the application's icon (kept by the platform's
// application object). Here there is no icon: the number is recorded for tests to read. One per
// process. Main thread only.
#pragma once

namespace ui {

class ApplicationIconBadge {
 public:
  static ApplicationIconBadge& shared();

  // 0 shows no badge.
  int number() const { return number_; }
  void setNumber(int number) { number_ = number; }

 private:
  ApplicationIconBadge() = default;

  int number_ = 0;
};

}  // namespace ui
