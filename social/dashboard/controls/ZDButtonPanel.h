// ZDButtonPanel: a grid of equal button slots under an optional header. Slots are filled by index;
// an empty slot shows the empty-slot image (or nothing). Each button sits in a ZDButtonPanelEntry
// that can lay a decoration image over it. Layout: as many columns as fit (or a fixed number), the
// grid centred across, and down when asked; slots beyond the grid are hidden. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

class ZDButtonPanelEntry final : public ui::View {
 public:
  // Enables and shows the button and wraps it: the entry takes the button's frame, the button moves
  // to the entry's origin.
  static ns::Ref<ZDButtonPanelEntry> entryWithButton(ns::Ref<ui::View> button);
  explicit ZDButtonPanelEntry(ns::Ref<ui::View> button);

  ui::View* button() const { return mButton.get(); }
  ui::View* decoration() const { return mDecoration.get(); }
  // The image over the button, centred in the button's frame; none removes it.
  void replaceDecoration(ns::Ref<ui::Image> image);

 private:
  ~ZDButtonPanelEntry() override = default;

  ns::Ref<ui::View> mButton;
  ns::Ref<ui::View> mDecoration;
};

class ZDButtonPanel : public ui::View {
 public:
  ZDButtonPanel(ui::Rect frame, int maxButtonCount, ui::Size buttonSize, ui::Size buttonSpacing,
                ns::Ref<ui::Image> emptyImage);
  static ns::Ref<ZDButtonPanel> panelWithFrame(ui::Rect frame, int maxButtonCount, ui::Size buttonSize,
                                               ui::Size buttonSpacing, ns::Ref<ui::Image> emptyImage);

  void configureMaxButtonCount(int maxButtonCount, ui::Size buttonSize, ui::Size buttonSpacing,
                               ns::Ref<ui::Image> emptyImage);
  // Puts the button, wrapped in an entry, in the slot (0 <= index < maxButtonCount).
  void setButton(ns::Ref<ui::View> button, int index);
  // Disables every slot holding the button and lays the image over it.
  void disableButton(const ui::View* button, ns::Ref<ui::Image> decorationImage);
  // Every slot back to a placeholder.
  void removeAllButtons();
  // A larger count adds placeholders.
  void setMaxButtons(int count);

  ui::View* headerView() const { return mHeaderView.get(); }
  void setHeaderView(ns::Ref<ui::View> header);
  bool centeredVertically() const { return mCenteredVertically; }
  void setCenteredVertically(bool centred) { mCenteredVertically = centred; }
  int fixedNumColumns() const { return mFixedNumColumns; }
  void setFixedNumColumns(int columns) { mFixedNumColumns = columns; }
  bool withNavBar() const { return mWithNavBar; }
  void setWithNavBar(bool withNavBar) { mWithNavBar = withNavBar; }
  const std::vector<ns::Ref<ui::View>>& buttons() const { return mButtons; }

  void setFrame(ui::Rect frame) override;
  void layoutSubviews() override;

 protected:
  ~ZDButtonPanel() override = default;

 private:
  void addPlaceholderButtons();

  int mMaxButtonCount = 0;
  ui::Size mButtonSize;
  ui::Size mButtonSpacing;
  ns::Ref<ui::Image> mEmptyButtonSlotImage;
  std::vector<ns::Ref<ui::View>> mButtons;
  ns::Ref<ui::View> mHeaderView;
  bool mCenteredVertically = false;
  int mFixedNumColumns = 0;
  bool mWithNavBar = false;
};
