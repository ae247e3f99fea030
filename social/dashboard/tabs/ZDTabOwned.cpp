// The badge of a controller's own tab.
#include "social/dashboard/tabs/ZDTabOwned.h"

#include "social/dashboard/tabs/ZDTabBarItem.h"

// Links a page to its dashboard tab through a weak reference, so a badge value reaches the tab
// only while it exists.
ns::Ref<ZDTabBarItem> ZDTabOwned::owningTabBarItem() const { return mOwningTabBarItem.lock(); }

void ZDTabOwned::setOwningTabBarItem(ZDTabBarItem* item) { mOwningTabBarItem = ns::Weak<ZDTabBarItem>(item); }

void ZDSetOwningTabBadgeValue(ui::ViewController& controller, const std::string& value) {
  auto* owned = dynamic_cast<ZDTabOwned*>(&controller);
  if (owned == nullptr) return;
  // Locking gives a strong reference that keeps the tab alive during the call.
  if (ns::Ref<ZDTabBarItem> item = owned->owningTabBarItem()) item->setBadgeValue(value);
}
