// ZDTabOwned: a page or page stack that knows the dashboard tab owning it (not retained; given by
// the tab-bar controller when it loads the tab), so that a badge it sets lands on that tab.
// Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/ViewController.h"

class ZDTabBarItem;

class ZDTabOwned {
 public:
  ns::Ref<ZDTabBarItem> owningTabBarItem() const;
  void setOwningTabBarItem(ZDTabBarItem* item);

 protected:
  ~ZDTabOwned() = default;

 private:
  ns::Weak<ZDTabBarItem> mOwningTabBarItem;
};

// Sets the badge of the controller's owning tab; nothing for a controller that has none.
void ZDSetOwningTabBadgeValue(ui::ViewController& controller, const std::string& value);
