// ui::ActivityIndicatorView: the system's busy spinner (the platform's activity indicator). Not
// drawn yet: it holds its style and whether it spins; a stopped spinner hides itself when
// hidesWhenStopped is set (the default). Main thread only.
#pragma once

#include "platform/ui/views/View.h"

namespace ui {

enum class ActivityIndicatorStyle : int { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicatorView : public View {
 public:
  // A spinner of the style, sized as the platform sizes it (37 points for the large one, else 20).
  explicit ActivityIndicatorView(ActivityIndicatorStyle style);

  ActivityIndicatorStyle style() const { return style_; }
  bool isAnimating() const { return animating_; }
  void startAnimating();
  void stopAnimating();
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

 private:
  ActivityIndicatorStyle style_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace ui
