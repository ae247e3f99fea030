// JovScrollPane::JovScrollBar: placement on the pane and the thumb's layout.
#include "framework/IPhoneApp/widgets/JovScrollBar.h"

#include <algorithm>
#include <cmath>

#include "framework/IPhoneApp/ui/JovImage.h"

// Builds a scroll bar from three child images and places them to show the visible part of the
// content. Initialise sizes and aligns the bar to the pane once; after that the pane calls Notify,
// which lays out a vertical thumb and refreshes the transforms.
JovScrollPane::JovScrollBar::JovScrollBar(const VyrString& top, const VyrString& middle, const VyrString& bottom)
    : top_(new JovImage(top)), middle_(new JovImage(middle)), bottom_(new JovImage(bottom)) {
  AddObject(top_);
  AddObject(middle_);
  AddObject(bottom_);
}

void JovScrollPane::JovScrollBar::Initialise(const JovScrollPane& pane, float inset) {
  const VyrVector3 alignment = pane.IsVertical() ? VyrVector3(1.0f, 1.0f, 0.0f) : VyrVector3::ZERO;
  for (JovObject* part : {static_cast<JovObject*>(this), static_cast<JovObject*>(top_),
                          static_cast<JovObject*>(middle_), static_cast<JovObject*>(bottom_)}) {
    part->SetAlignment(alignment);
  }
  SetDimensions(pane.GetDimensions());
  if (pane.IsVertical()) {
    SetPosition({pane.GetDimensions().x - inset, pane.GetDimensions().y, 0.0f});
  } else {
    SetPosition({0.0f, 5.0f, 0.0f});
  }
}

void JovScrollPane::JovScrollBar::Notify(const JovScrollPane& pane, const JovObject& content) {
  if (pane.IsVertical()) LayoutChildrenVertically(pane, content);
  // Qualified because the bar's own Tick is empty; the zero step refreshes without advancing time.
  JovObject::Tick(0.0f);
}

void JovScrollPane::JovScrollBar::LayoutChildrenVertically(const JovScrollPane& pane, const JovObject& content) {
  const float pane_height = pane.GetDimensions().y;
  const float content_height = content.GetDimensions().y;
  const float y = content.GetPosition().y;
  const float bar_width = GetDimensions().x;
  const float top_height = top_->GetDimensions().y;
  const float bottom_height = bottom_->GetDimensions().y;
  // Content no taller than the pane shows whole: the thumb fills the bar (and nothing divides by
  // the zero scroll range).
  const bool scrolls = content_height > pane_height;
  // A pane of 300 over content of 900 gives 300 * 300 / 900 = 100.
  float thumb = scrolls ? std::floor(pane_height * pane_height / content_height) : pane_height;
  thumb = std::max(thumb, top_height + bottom_height);
  float thumb_top = pane_height;
  if (scrolls) {
    // Maps the content's range onto the thumb's travel: with pane 300, content 900 and thumb 100,
    // y = 300 puts the top at 300, y = 600 at 200 and y = 900 at 100, where the thumb rests on the
    // bottom.
    thumb_top = std::floor(pane_height -
                           (pane_height - thumb) * (y - pane_height) / (content_height - pane_height));
  }
  // Content dragged past its range would push the thumb off the bar: y = 200 above gives 333, held
  // at 300.
  thumb_top = std::max(std::min(thumb_top, pane_height), thumb);
  top_->SetPosition({bar_width, thumb_top, 0.0f});
  // Positions are top edges, so the bottom cap sits its own height above the thumb's lower end:
  // top 200, thumb 100 and caps of 10 give 110.
  const float bottom_y =
      std::max(std::min(thumb_top - thumb + bottom_height, pane_height - top_height), bottom_height);
  bottom_->SetPosition({bar_width, bottom_y, 0.0f});
  middle_->SetPosition({bar_width, thumb_top - top_height, 0.0f});
  const VyrVector3& middle_size = middle_->GetDimensions();
  // The middle fills what the caps leave, here 200 - 10 - 110 = 80, and never goes negative.
  middle_->SetDimensions(
      {middle_size.x, std::max(0.0f, std::min(thumb, thumb_top - top_height - bottom_y)), middle_size.z});
}
