// ui::BarItemButton: a button drawn as the platform's bar buttons are (navigation bars, the search
// bar's cancel button): a bold caption on a framed panel of the bar's darker shade, blue for the
// done style; a back button's panel points to the left. Plain items show the caption alone. It sizes
// itself to its caption (at least 30 points wide, kHeight high). Main thread only.
#pragma once

#include <string>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"

namespace ui {

class BarItemButton final : public Button {
 public:
  static constexpr double kHeight = 30.0;

  BarItemButton(std::string caption, BarButtonItemStyle style, bool isBackButton);

  void drawRect(Context& context, const Rect& rect) override;

 private:
  ~BarItemButton() override = default;

  BarButtonItemStyle style_;
  bool back_;
};

}  // namespace ui
