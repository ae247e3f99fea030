// ZDDashboardNotificationView: a one-line strip across the screen (21 points high): a background
// image, a line of small bold text and a disclosure arrow right after it, the two centred together.
// Built in code; it takes no special part in touches. Nothing in the client makes one yet: it is
// offered for tap responses to notices. Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/Geometry.h"
#include "platform/ui/views/View.h"

class ZDDashboardNotificationView : public ui::View {
 public:
  static constexpr double kHeight = 21.0;
  static constexpr double kFontSize = 11.0;
  static constexpr const char* kBackgroundImage = "ZuraDuzavDashboardNotificationBackground.png";
  static constexpr const char* kArrowImage = "ZuraDuzavNotificationDisclosureArrow.png";

  // Where the label and the arrow go on a strip of the width, for the measured text and the arrow.
  struct Frames {
    ui::Rect label;
    ui::Rect arrow;
  };
  static Frames framesFor(double stripWidth, ui::Size textSize, ui::Size arrowSize);

  // A strip as wide as the screen (its height in landscape mode) with the text.
  static ns::Ref<ZDDashboardNotificationView> notificationWithText(const std::string& text);

  explicit ZDDashboardNotificationView(const std::string& text);

 protected:
  ~ZDDashboardNotificationView() override = default;
};
