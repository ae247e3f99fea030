// ZDSelectUserWidget: a view, placed in a layout, listing the accounts used on this device for the
// player to pick one. It runs a ZDSelectUserController inside, filling its bounds; a tap on a user
// is passed to the delegate. hideHeader drops the "Device Users" section and its header;
// disallowEdit keeps rows from being swiped away. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/tables/ZDSelectUserController.h"
#include "social/services/common/ZDUser.h"

class ZDSelectUserWidget;

class ZDSelectUserWidgetDelegate {
 public:
  virtual void selectUserWidget(ZDSelectUserWidget& widget, ZDUser& user) = 0;

 protected:
  ~ZDSelectUserWidgetDelegate() = default;
};

class ZDSelectUserWidget : public ui::View {
 public:
  ZDSelectUserWidget() = default;

  // Clear and not opaque; makes the table page, filling the widget.
  void awakeFromNib() override;

  // The list, as a full load.
  void setUserResources(const std::vector<ns::Ref<ZDUser>>& users);
  // Asks the server again.
  void reloadUserList();
  void setEditing(bool editing);
  // Passes the user on to the delegate.
  void clickedUser(ZDUser& user);

  ZDSelectUserController* widgetController() const { return mWidgetController.get(); }
  // Not retained.
  ZDSelectUserWidgetDelegate* delegate() const { return mDelegate; }
  void setDelegate(ZDSelectUserWidgetDelegate* delegate) { mDelegate = delegate; }
  bool hideHeader() const { return mHideHeader; }
  void setHideHeader(bool hide) { mHideHeader = hide; }
  bool disallowEdit() const { return mDisallowEdit; }
  void setDisallowEdit(bool disallow) { mDisallowEdit = disallow; }

  // The class, its properties and its delegate outlet for layouts.
  static void registerClass();

 protected:
  ~ZDSelectUserWidget() override;

 private:
  ns::Ref<ZDSelectUserController> mWidgetController;
  ZDSelectUserWidgetDelegate* mDelegate = nullptr;
  bool mHideHeader = false;
  bool mDisallowEdit = false;
};
