// Fading and scrolling for the pages with a message box.
#include "social/pages/chat/ZDMessageBoxPieces.h"

#include <algorithm>
#include <vector>

#include "platform/ui/views/Animations.h"

namespace zd_message_box {

void fadeViews(std::initializer_list<ui::View*> views, double alpha, bool animated) {
  // The list's backing array lasts only as long as the caller's expression, so the pointers are
  // copied into a vector that the closure can own.
  std::vector<ui::View*> shown(views);
  auto apply = [shown, alpha] {
    for (ui::View* view : shown) {
      if (view != nullptr) view->setAlpha(alpha);
    }
  };
  if (animated) {
    ui::Animations::shared().animate("fade", kFadeSeconds, apply);
  } else {
    apply();
  }
}

void moveContentOffsetY(ui::TableView& table, double amount, bool animated) {
  // The floor of 0 covers content shorter than the table and keeps clamp's bounds in order. With
  // content 500 and table 400 the limit is 100, so 60 + 85 stops at 100.
  const double furthest = std::max(0.0, table.contentSize().height - table.frame().size.height);
  ui::Point offset = table.contentOffset();
  offset.y = std::clamp(offset.y + amount, 0.0, furthest);
  table.setContentOffset(offset, animated);
}

}  // namespace zd_message_box
