// The button panel's slots and grid.
#include "social/dashboard/controls/ZDButtonPanel.h"

#include <cmath>

#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/ImageView.h"

namespace {

// How far the first row rises under a navigation bar, on a panel of more than kLiftAbove slots.
constexpr double kNavBarLift = 15;
// Compared with the slot count, filled or not: 4 slots lift the row, 3 do not.
constexpr int kLiftAbove = 3;

}  // namespace

// The base is built before the members, so the frame is read while the parameter still holds the
// button.
ZDButtonPanelEntry::ZDButtonPanelEntry(ns::Ref<ui::View> button)
    : ui::View(button->frame()), mButton(std::move(button)) {
  mButton->setFrame(ui::Rect{{0, 0}, mButton->frame().size});
  addSubview(mButton);
}

ns::Ref<ZDButtonPanelEntry> ZDButtonPanelEntry::entryWithButton(ns::Ref<ui::View> button) {
  // A button that disableButton switched off becomes usable again when it is put in a slot; a view
  // that is not a control is only shown. The button must not be null, which setButton checks.
  if (auto* control = dynamic_cast<ui::Control*>(button.get())) control->setEnabled(true);
  button->setHidden(false);
  return ns::make<ZDButtonPanelEntry>(std::move(button));
}

void ZDButtonPanelEntry::replaceDecoration(ns::Ref<ui::Image> image) {
  if (mDecoration) mDecoration->removeFromSuperview();
  mDecoration = nullptr;
  if (!image) return;
  auto decoration = ns::make<ui::ImageView>(std::move(image));
  decoration->setContentMode(ui::ContentMode::Center);
  // The view covers the button exactly, while the content mode keeps the image at its own size in
  // the middle.
  decoration->setFrame(mButton->frame());
  mDecoration = decoration;
  addSubview(decoration);
  bringSubviewToFront(decoration.get());
}

ZDButtonPanel::ZDButtonPanel(ui::Rect frame, int maxButtonCount, ui::Size buttonSize, ui::Size buttonSpacing,
                             ns::Ref<ui::Image> emptyImage)
    : ui::View(frame) {
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  configureMaxButtonCount(maxButtonCount, buttonSize, buttonSpacing, std::move(emptyImage));
}

ns::Ref<ZDButtonPanel> ZDButtonPanel::panelWithFrame(ui::Rect frame, int maxButtonCount, ui::Size buttonSize,
                                                     ui::Size buttonSpacing, ns::Ref<ui::Image> emptyImage) {
  return ns::make<ZDButtonPanel>(frame, maxButtonCount, buttonSize, buttonSpacing, std::move(emptyImage));
}

void ZDButtonPanel::configureMaxButtonCount(int maxButtonCount, ui::Size buttonSize, ui::Size buttonSpacing,
                                            ns::Ref<ui::Image> emptyImage) {
  // The fields come first, since removeAllButtons builds the new placeholders from them.
  mMaxButtonCount = maxButtonCount;
  mButtonSize = buttonSize;
  mButtonSpacing = buttonSpacing;
  mEmptyButtonSlotImage = std::move(emptyImage);
  removeAllButtons();
}

void ZDButtonPanel::setButton(ns::Ref<ui::View> button, int index) {
  // A bad index or a null button is ignored and the slot keeps what it had.
  if (index < 0 || static_cast<std::size_t>(index) >= mButtons.size() || !button) return;
  mButtons[index]->removeFromSuperview();
  ns::Ref<ZDButtonPanelEntry> entry = ZDButtonPanelEntry::entryWithButton(std::move(button));
  addSubview(entry);
  // The entry still has the button's own frame here; layoutSubviews gives it the slot's origin and
  // leaves its size alone.
  mButtons[index] = entry;
}

void ZDButtonPanel::disableButton(const ui::View* button, ns::Ref<ui::Image> decorationImage) {
  for (const ns::Ref<ui::View>& slot : mButtons) {
    auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
    // Placeholders fail the cast and are passed over. The search goes on after a match, which is
    // why the image is copied to each entry rather than moved.
    if (!entry || entry->button() != button) continue;
    if (auto* control = dynamic_cast<ui::Control*>(entry->button())) control->setEnabled(false);
    entry->replaceDecoration(decorationImage);
  }
}

void ZDButtonPanel::removeAllButtons() {
  for (const ns::Ref<ui::View>& slot : mButtons) slot->removeFromSuperview();
  mButtons.clear();
  // A negative count would turn into a huge unsigned size, so it reserves 0.
  mButtons.reserve(mMaxButtonCount > 0 ? mMaxButtonCount : 0);
  addPlaceholderButtons();
}

void ZDButtonPanel::setMaxButtons(int count) {
  // Going from 4 to 6 appends two placeholders and leaves the first four slots as they are; a
  // smaller count removes none.
  const bool grew = count > mMaxButtonCount;
  mMaxButtonCount = count;
  if (grew) addPlaceholderButtons();
}

void ZDButtonPanel::setHeaderView(ns::Ref<ui::View> header) {
  if (mHeaderView) mHeaderView->removeFromSuperview();
  mHeaderView = std::move(header);
  if (mHeaderView) addSubview(mHeaderView);
}

void ZDButtonPanel::setFrame(ui::Rect frame) {
  ui::View::setFrame(frame);
  // Rows, columns and centring all depend on the size, so the grid has to be worked out again.
  setNeedsLayout();
}

void ZDButtonPanel::addPlaceholderButtons() {
  // Only tops up to the count, so filled slots stay. The cast keeps the comparison signed, and a
  // negative count adds nothing.
  while (static_cast<int>(mButtons.size()) < mMaxButtonCount) {
    ns::Ref<ui::View> placeholder;
    if (mEmptyButtonSlotImage) {
      auto image = ns::make<ui::ImageView>(mEmptyButtonSlotImage);
      image->setContentMode(ui::ContentMode::Center);
      image->setFrame(ui::Rect{{0, 0}, mButtonSize});
      placeholder = image;
    } else {
      // A plain view holds the place, so every slot has a view to lay out or replace.
      placeholder = ns::make<ui::View>(ui::Rect{{0, 0}, mButtonSize});
    }
    addSubview(placeholder);
    mButtons.push_back(placeholder);
  }
}

void ZDButtonPanel::layoutSubviews() {
  ui::View::layoutSubviews();
  if (!mHeaderView && mButtons.empty()) return;
  const ui::Size panel = bounds().size;
  double headerHeight = 0;
  if (mHeaderView) {
    const ui::Size header = mHeaderView->frame().size;
    mHeaderView->setFrame(ui::Rect{{std::round((panel.width - header.width) / 2), 0}, header});
    headerHeight = header.height;
  }
  const double available = panel.height - headerHeight;
  const ui::Size button = mButtonSize;
  const ui::Size spacing = mButtonSpacing;
  // n rows need n - 1 gaps, so one extra gap is added before dividing: 260 points for buttons 60
  // high with gaps of 10 give 270 / 70, so 3 rows.
  const int rows =
      static_cast<int>(std::floor((available + spacing.height) / (button.height + spacing.height)));
  const int columns =
      mFixedNumColumns != 0
          ? mFixedNumColumns
          : static_cast<int>(std::floor((panel.width + spacing.width) / (button.width + spacing.width)));
  // The full grid is centred, even when the slots do not fill a row: 3 columns of 90 with gaps of
  // 10 take 290, so a 320-point panel starts them at 15.
  const double x0 = std::round((panel.width - ((columns - 1) * spacing.width + columns * button.width)) / 2);
  // Uncentred, the grid starts below the header rather than under it.
  double y =
      mCenteredVertically
          ? std::round(headerHeight + (available - ((rows - 1) * spacing.height + rows * button.height)) / 2)
          : headerHeight;
  std::size_t slot = 0;
  for (int row = 0; row < rows; ++row) {
    // Only the first row's drawn position rises; y itself is unchanged, so the rows below stay
    // where they were.
    const double rowY = (row == 0 && mMaxButtonCount > kLiftAbove && mWithNavBar) ? y - kNavBarLift : y;
    double x = x0;
    for (int column = 0; column < columns && slot < mButtons.size(); ++column, ++slot) {
      ui::View& view = *mButtons[slot];
      view.setFrame(ui::Rect{{x, rowY}, view.frame().size});
      // An earlier, smaller layout may have hidden this slot.
      view.setHidden(false);
      x += button.width + spacing.width;
    }
    y += button.height + spacing.height;
  }
  // Slot carries on from the grid: 3 rows of 3 place slots 0 to 8, and a tenth is hidden. With no
  // room for a row, all are.
  for (; slot < mButtons.size(); ++slot) mButtons[slot]->setHidden(true);
}
