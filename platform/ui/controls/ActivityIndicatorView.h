// ui::ActivityIndicatorView: the system's busy spinner (the platform's activity indicator): twelve
// spokes around its centre, white or grey by style, the brightest one stepping round twelve times a
// second while it spins (a timer on the main loop, running only then). A stopped spinner hides
// itself when hidesWhenStopped is set (the default). Main thread only.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ui/views/View.h"

namespace ui {

enum class ActivityIndicatorStyle : int { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicatorView : public View {
 public:
  // A spinner of the style, sized as the platform sizes it (37 points for the large one, else 20).
  explicit ActivityIndicatorView(ActivityIndicatorStyle style);
  ~ActivityIndicatorView() override;

  ActivityIndicatorStyle style() const { return style_; }
  // The colour of the spokes changes; the size stays (a layout sets it).
  void setStyle(ActivityIndicatorStyle style);
  bool isAnimating() const { return animating_; }
  void startAnimating();
  void stopAnimating();
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  // Which spoke is brightest (0 to 11, clockwise from the top).
  int phase() const { return phase_; }

  void drawRect(Context& context, const Rect& rect) override;

 private:
  ActivityIndicatorStyle style_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
  int phase_ = 0;
  ns::Ref<ns::Timer> stepper_;
};

}  // namespace ui
