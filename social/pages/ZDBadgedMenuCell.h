// ZDBadgedMenuCell: a menu row with an icon, a title and a count badge, as the inbox's top level
// fills the fan club's rows (cell "FanClub"). The cell class that the name loads adopts it; the
// outlets may be null when its layout lacks them. Main thread.
#pragma once

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ZDBadgeView.h"

class ZDBadgedMenuCell {
 public:
  virtual ui::ImageView* iconView() const = 0;
  virtual ui::Label* titleLabel() const = 0;
  virtual ZDBadgeView* badgeView() const = 0;

 protected:
  ~ZDBadgedMenuCell() = default;
};
