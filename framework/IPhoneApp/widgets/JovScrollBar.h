// JovScrollPane::JovScrollBar: the scroll pane's bar: three images (top cap, stretched middle, bottom
// cap) whose thumb shows how much of the content the pane shows and where. The pane lays it out
// after its input each frame; the bar's own tick does nothing (the pane refreshes it then).
//
// Threads: main thread only.
#pragma once

#include "framework/IPhoneApp/widgets/JovScrollPane.h"

class JovImage;

class JovScrollPane::JovScrollBar : public JovObject {
 public:
  // Three images from the textures named; none is placed until Initialise.
  JovScrollBar(const VyrString& top, const VyrString& middle, const VyrString& bottom);

  // Ticks only through Notify.
  void Tick(float /*dt*/) override {}

  // Covers `pane`: vertical bars hang from the pane's top right corner, `inset` in from the right
  // edge; horizontal bars lie along the bottom.
  void Initialise(const JovScrollPane& pane, float inset);
  // Lays the thumb out for the content's position (vertical panes), then refreshes the bar's and
  // the images' transforms.
  void Notify(const JovScrollPane& pane, const JovObject& content);
  // The thumb is pane height² / content height long (at least both caps, the whole bar when the
  // content is no taller than the pane), its top edge where the content's scroll position puts it;
  // the middle stretches between the caps.
  void LayoutChildrenVertically(const JovScrollPane& pane, const JovObject& content);

  JovImage* Top() const { return top_; }
  JovImage* Middle() const { return middle_; }
  JovImage* Bottom() const { return bottom_; }

 private:
  JovImage* top_;
  JovImage* middle_;
  JovImage* bottom_;
};
