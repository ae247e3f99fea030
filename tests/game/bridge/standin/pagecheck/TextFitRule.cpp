// A cut text is a fault unless it ends in an ellipsis, in a row or a bar, and neither wrapping nor a
// smaller font would show it whole.
#include "tests/game/bridge/standin/pagecheck/TextFitRule.h"

#include <algorithm>

#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/NavigationBar.h"

namespace page_check {
namespace {

// A page's title in its navigation bar: like a row's text it may be any length the server sends.
bool isBarTitle(const Shown& item) {
  return dynamic_cast<const ui::Label*>(item.view) != nullptr &&
         dynamic_cast<const ui::NavigationBar*>(item.view->superview()) != nullptr;
}

// A text cut short that a font a quarter smaller (but no smaller than 12 points) would fit whole: a
// title of a few words has room enough and loses them for nothing.
bool fitsSmaller(const Text& text) {
  constexpr double kSmallestReadable = 12;
  const double size = std::max(kSmallestReadable, text.font.pointSize * 0.75);
  return size < text.font.pointSize && fitsOneLine(text.text, text.font.withSize(size), text.room);
}

// A one-line label cut short whose words, wrapped, would fit the height left free above and below
// it (between its neighbours, within its superview).
bool couldWrap(const Shown& item) {
  auto* label = dynamic_cast<ui::Label*>(item.view);
  const ui::View* parent = label != nullptr ? label->superview() : nullptr;
  if (parent == nullptr || label->numberOfLines() != 1 || isBarTitle(item)) return false;
  const ui::Rect own = label->frame();
  double top = parent->bounds().minY();
  double bottom = parent->bounds().maxY();
  for (const ns::Ref<ui::View>& sibling : parent->subviews()) {
    if (sibling.get() == label || sibling->isHidden() || sibling->alpha() <= 0.01) continue;
    const ui::Rect frame = sibling->frame();
    if (frame.maxX() <= own.minX() || frame.minX() >= own.maxX()) continue;
    if (frame.maxY() <= own.minY() + 0.5) top = std::max(top, frame.maxY());
    if (frame.minY() >= own.maxY() - 0.5) bottom = std::min(bottom, frame.minY());
  }
  const ui::Size wrapped = ui::sizeWithFont(label->text(), label->fittedFont(), ui::Size{own.size.width, 1e9},
                                            ui::LineBreakMode::WordWrap);
  return wrapped.height <= bottom - top + 0.5;
}

}  // namespace

void checkTextFit(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Text& text : page.texts()) {
    if (!text.cut || !page.counts(*text.shown)) continue;
    const std::string cuts = describe(*text.shown->view) + " cuts \"" + text.text + "\"";
    if (!text.ellipsis) {
      findings.push_back(cuts);
    } else if (text.shown->row == nullptr && !isBarTitle(*text.shown)) {
      findings.push_back(cuts + " short: only a row's or a bar's title may end in an ellipsis");
    } else if (couldWrap(*text.shown)) {
      findings.push_back(cuts + " short where it has room to wrap");
    } else if (fitsSmaller(text)) {
      findings.push_back(cuts + " short where a smaller font would fit it");
    }
  }
}

}  // namespace page_check
