// ZDUserRelationshipIndicator: a small image that shows when the local player follows a user and is
// hidden otherwise. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"

class ZDUser;

class ZDUserRelationshipIndicator : public ui::ImageView {
 public:
  using ui::ImageView::ImageView;

  // Shows the followed image for a user the local player follows; clears and hides itself otherwise.
  void setUser(const ZDUser& user);

 protected:
  ~ZDUserRelationshipIndicator() override = default;
};
