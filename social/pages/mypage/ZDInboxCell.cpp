// The inbox row: its two kinds, its growing texts and its expansion.
#include "social/pages/mypage/ZDInboxCell.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ui/tables/TableView.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/services/mypage/ZDSubscription.h"

// Fills an inbox row from its subscription and fits the row's height to its texts. awakeFromNib
// fixes the limits for the title and preview, onResourceChanged sets texts and pictures for one of
// the two kinds, and sizeTexts then measures and stacks the labels within those limits. Expansion
// belongs to the table: the cell asks it which rows are open and derives its arrow from the
// answer.
double ZDInboxCell::greatestHeight(const ui::Label* label) {
  if (label == nullptr) return 0;
  return label->frame().size.height * std::max(label->numberOfLines(), 1);
}

void ZDInboxCell::awakeFromNib() {
  ZDTableCellHelper::awakeFromNib();
  // The limits are taken once, before sizeTexts overwrites the label frames; read later, they
  // would start from an already fitted height. A label 18 high with 2 lines may grow to 36, and
  // one with 0 lines counts as one line and stays at 18.
  mTitleGreatestHeight = greatestHeight(mTitleLabel.get());
  mPreviewGreatestHeight = greatestHeight(mBodyPreviewLabel.get());
}

void ZDInboxCell::onResourceChanged(ns::Object* resource) {
  auto* subscription = dynamic_cast<ZDSubscription*>(resource);
  if (subscription == nullptr) return;
  std::string title;
  if (subscription->isForumThread()) {
    ns::Ref<ZDForumThread> thread = subscription->discussion();
    const bool locked = thread && thread->isLocked();
    if (mIconView) {
      mIconView->setImage(
          ZDImageLoader::loadImage(locked ? "ZDForumThreadLockedIcon.png" : "ZDForumThreadNormalIcon.png"));
      // Both branches set the width, hidden flags and texts in full, because a reused cell may
      // last have shown the other kind.
      mIconView->setFrame(
          ui::Rect{mIconView->frame().origin, {kThreadIconWidth, mIconView->frame().size.height}});
    }
    if (mTypeLabel) mTypeLabel->setText("Forum Posting");
    title = subscription->title();
    if (mProfilePictureView) mProfilePictureView->setHidden(true);
    if (mExpandButton) mExpandButton->setHidden(true);
  } else {
    if (mIconView) {
      mIconView->setImage(ZDImageLoader::loadImage("ZDPlayerFrameIM.png"));
      mIconView->setFrame(
          ui::Rect{mIconView->frame().origin, {kConversationIconWidth, mIconView->frame().size.height}});
    }
    if (mTypeLabel) mTypeLabel->setText("IM Conversation");
    ns::Ref<ZDUser> other = subscription->otherUser();
    // A conversation without its other user still gets a row, with an empty title.
    title = other ? other->name() : "";
    if (mProfilePictureView) {
      mProfilePictureView->useProfilePictureFromUser(other.get());
      mProfilePictureView->setUnframed(true);
      mProfilePictureView->setHidden(false);
    }
    if (mExpandButton) mExpandButton->setHidden(false);
  }
  if (mTitleLabel) mTitleLabel->setText(title);
  if (mBodyPreviewLabel) mBodyPreviewLabel->setText(subscription->summary());
  // Measuring has to follow both setText calls, since the heights come from the labels' current
  // text.
  sizeTexts();
  if (mUnreadBadge) mUnreadBadge->setValue(subscription->unreadCount());
}

void ZDInboxCell::sizeTexts() {
  double bottom = 0;
  if (mTitleLabel) {
    ui::Rect title = mTitleLabel->frame();
    title.size.height = std::min(ZDLabelTextHeight(*mTitleLabel, title.size.width), mTitleGreatestHeight);
    mTitleLabel->setFrame(title);
    bottom = title.origin.y + title.size.height;
  }
  if (mBodyPreviewLabel) {
    ui::Rect preview = mBodyPreviewLabel->frame();
    // The preview starts where the fitted title ends, so a one-line title leaves no gap. Without a
    // title label it keeps its own position.
    if (mTitleLabel) preview.origin.y = bottom;
    preview.size.height =
        std::min(ZDLabelTextHeight(*mBodyPreviewLabel, preview.size.width), mPreviewGreatestHeight);
    mBodyPreviewLabel->setFrame(preview);
    bottom = preview.origin.y + preview.size.height;
  }
  ui::Rect cell = frame();
  // With the texts ending at 40, the margin gives 45 and the minimum of 54 wins; ending at 70, the
  // cell becomes 75 high.
  cell.size.height = std::max(bottom + kBottomMargin, kMinimumHeight);
  setFrame(cell);
}

void ZDInboxCell::layoutSubviews() {
  ZDTableCellHelper::layoutSubviews();
  fixupExpandIcon();
}

void ZDInboxCell::toggleExpansion() {
  ns::Ref<ZDTableControllerHelper> table = owningTable();
  if (!table) return;
  ui::TableView& view = table->tableView();
  // An update recycles the table's cells, so the rows are worked out before any changes.
  const std::vector<ui::IndexPath> visible = view.indexPathsForVisibleRows();
  std::optional<ui::IndexPath> mine = view.indexPathForCell(*this);
  if (!mine) return;
  for (const ui::IndexPath& path : visible) {
    if (path == *mine || !table->isExpandedAtIndexPath(path)) continue;
    // Closing a row removes the action row beneath it, which shifts later rows of that section up
    // by one. If row 2 is open and this cell is row 5, row 3 disappears and this cell must be
    // toggled as row 4.
    table->toggleExpansionAtIndexPath(path);
    // The collapsed row's action row above this one is gone.
    if (path.section == mine->section && path.row < mine->row) --mine->row;
    break;
  }
  table->toggleExpansionAtIndexPath(*mine);
}

void ZDInboxCell::fixupExpandIcon() {
  if (!mExpandButton) return;
  ns::Ref<ZDTableControllerHelper> table = owningTable();
  std::optional<ui::IndexPath> path;
  if (table) path = table->tableView().indexPathForCell(*this);
  // The arrow is read from the table each time rather than kept in the cell, so a cell reused for
  // another row can't carry over the old state.
  const bool expanded = path && table->isExpandedAtIndexPath(*path);
  mExpandButton->setImage(
      ZDImageLoader::loadImage(expanded ? "ZDButtonArrowUp.png" : "ZDButtonArrowDown.png"),
      ui::ControlState::Normal);
}
