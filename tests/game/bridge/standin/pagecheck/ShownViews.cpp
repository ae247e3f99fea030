// The walk from the window down, each view taking what its superviews hand down, then the keyboard
// laid over what it covers.
#include "tests/game/bridge/standin/pagecheck/ShownViews.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ui/alerts/AlertOverlay.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/text/KeyboardView.h"
#include "platform/ui/views/ScrollView.h"

namespace page_check {
namespace {

// The demangled name carries its namespace, as in "ui::Label", and names the view's actual class
// rather than ui::View. The names in the parked set are compared with this string, so they must be
// written the same way. The demangler allocates its result with malloc, hence std::free; if it
// fails, the raw type name is used.
std::string className(const ui::View& view) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status),
                                             std::free);
  return status == 0 ? name.get() : typeid(view).name();
}

// What a view hands down to its subviews.
struct Inherited {
  ui::Rect clip;
  ui::View* clipper = nullptr;
  bool scrolling = false;
  bool parked = false;
  ui::TableViewCell* row = nullptr;
  bool inAlert = false;
  bool touchable = true;
  double alpha = 1;
};

// Adds the view before its subviews, which gives the list its drawing order. Returning early drops
// the whole subtree: a view of opacity 0.5 inside one of 0.01 comes to 0.005 and goes with all it
// holds.
void walk(ui::View& view, const Inherited& from, const std::set<std::string>& parked, std::vector<Shown>& shown) {
  if (view.isHidden() || from.alpha * view.alpha() <= 0.01) return;
  Shown item;
  item.view = &view;
  item.alpha = from.alpha * view.alpha();
  item.screen = screenRectOf(view);
  // A view clipped away entirely is still listed, with an empty visible rectangle, because its
  // subviews may lie elsewhere; users of the list have to test for that.
  item.visible = item.screen.intersection(from.clip);
  item.clipper = from.clipper;
  item.scrolling = from.scrolling;
  item.parked = from.parked || parked.contains(className(view));
  item.touchable = from.touchable && view.isUserInteractionEnabled();
  item.row = from.row;
  item.inAlert = from.inAlert;
  if (auto* cell = dynamic_cast<ui::TableViewCell*>(&view)) item.row = cell;
  if (dynamic_cast<ui::AlertOverlay*>(&view) != nullptr) item.inAlert = true;
  shown.push_back(item);
  // Filled by position, so the order must match the fields of Inherited; swapping two neighbouring
  // flags there would still compile. The clip passes on unchanged unless this view clips, so
  // subviews may show outside a superview that does not.
  Inherited down{from.clip, from.clipper, from.scrolling, item.parked, item.row, item.inAlert, item.touchable,
                 item.alpha};
  const bool scrolls = dynamic_cast<ui::ScrollView*>(&view) != nullptr;
  // A scroll view counts as clipping even when its flag is off. A plain clipping view inside a
  // scroll view sets scrolling back to false, since only the nearest clipper counts.
  if (view.clipsToBounds() || scrolls) {
    down.clip = item.visible;
    down.clipper = &view;
    down.scrolling = scrolls;
  }
  // Walks a copy of the list that holds its own references, so the loop stays valid if the view's
  // list changes meanwhile.
  for (const ns::Ref<ui::View>& subview : std::vector<ns::Ref<ui::View>>(view.subviews()))
    walk(*subview, down, parked, shown);
}

// The keyboard's keys lie over the page: what they cover wholly does not show.
void hideUnderTheKeyboard(std::vector<Shown>& shown) {
  const auto keys = std::find_if(shown.begin(), shown.end(), [](const Shown& item) {
    return dynamic_cast<const ui::KeyboardView*>(item.view) != nullptr;
  });
  if (keys == shown.end()) return;
  const ui::Rect covered = keys->visible;
  // Only views listed before the keyboard lie beneath it; its own keys and whatever is drawn later
  // come after it. The views it lies in are spared, and a view covered only in part keeps its full
  // visible rectangle.
  for (auto item = shown.begin(); item != keys; ++item) {
    if (!isAncestor(keys->view, item->view) && within(item->visible, covered)) item->visible = ui::Rect{};
  }
}

}  // namespace

std::vector<Shown> shownViews(ui::View& window, const ui::Rect& screen, const std::set<std::string>& parked) {
  std::vector<Shown> shown;
  Inherited root;
  root.clip = screen;
  walk(window, root, parked, shown);
  // Has to follow the finished walk, as it needs the keyboard's place in the order and the clipped
  // rectangles of the views before it.
  hideUnderTheKeyboard(shown);
  return shown;
}

std::string describe(const ui::View& view) {
  const ui::Rect screen = screenRectOf(view);
  char text[160];
  // A result longer than the buffer is cut off at 159 characters, so a very long class name can
  // lose its rectangle.
  std::snprintf(text, sizeof text, "%s (%g, %g, %g, %g)", className(view).c_str(), screen.origin.x, screen.origin.y,
                screen.size.width, screen.size.height);
  return text;
}

ui::Rect screenRectOf(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

bool within(const ui::Rect& inner, const ui::Rect& outer) {
  // Lets edges differ by a fraction of a point: with the outer edge at x 10, an inner edge at 9.6
  // passes and one at 9.4 does not.
  constexpr double kSlack = 0.5;
  return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

double area(const ui::Rect& rect) { return rect.isEmpty() ? 0 : rect.size.width * rect.size.height; }

// Views that merely touch, or overlap in a sliver, do not meet: 20 by 0.04 gives 0.8 and is
// ignored, 20 by 0.1 gives 2 and counts.
bool meets(const ui::Rect& a, const ui::Rect& b) { return area(a.intersection(b)) > 1; }

bool isAncestor(const ui::View* ancestor, const ui::View* view) {
  for (const ui::View* at = view; at != nullptr; at = at->superview())
    if (at == ancestor) return true;
  return false;
}

bool related(const ui::View* a, const ui::View* b) { return isAncestor(a, b) || isAncestor(b, a); }

bool isTouchableControl(const Shown& item) {
  const auto* control = dynamic_cast<const ui::Control*>(item.view);
  if (control == nullptr || !control->isEnabled() || !item.touchable || item.visible.isEmpty()) return false;
  // Fields, switches and segmented controls respond to a touch by themselves, so they count
  // without a registered event; another control, such as a button, needs one.
  return control->allControlEvents() != 0 || dynamic_cast<const ui::TextField*>(control) != nullptr ||
         dynamic_cast<const ui::Switch*>(control) != nullptr ||
         dynamic_cast<const ui::SegmentedControl*>(control) != nullptr;
}

}  // namespace page_check
