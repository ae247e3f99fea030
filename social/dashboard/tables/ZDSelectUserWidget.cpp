// The device users' widget.
#include "social/dashboard/tables/ZDSelectUserWidget.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/tables/TableView.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace {

// Hosts the device users' table in a view that layouts can place, with two flags and a delegate
// that layouts can set. registerClass publishes these, and flag() wraps a setter as a property
// that refuses values that are not numbers. awakeFromNib makes the table controller, so the list
// methods do nothing before it has run. A tap travels from the controller through clickedUser to
// the delegate.
template <void (ZDSelectUserWidget::*Setter)(bool)>
ui::ClassDescription::Property flag() {
  return [](ns::Object& object, const ns::Value& value) {
    auto* widget = dynamic_cast<ZDSelectUserWidget*>(&object);
    if (widget == nullptr || !value.isNumber()) return false;
    (widget->*Setter)(value.boolValue());
    return true;
  };
}

}  // namespace

void ZDSelectUserWidget::registerClass() {
  ui::ClassDescription& description =
      ui::ClassRegistry::registerClass<ZDSelectUserWidget>("ZDSelectUserWidget", "UIView");
  description.properties = {{"hideHeader", flag<&ZDSelectUserWidget::setHideHeader>()},
                            {"disallowEdit", flag<&ZDSelectUserWidget::setDisallowEdit>()}};
  description.outlets = {{"delegate", [](ns::Object& object, ns::Object* target) {
                            // A target that does not implement the delegate interface casts to
                            // null, which leaves the widget with no delegate.
                            if (auto* widget = dynamic_cast<ZDSelectUserWidget*>(&object))
                              widget->setDelegate(dynamic_cast<ZDSelectUserWidgetDelegate*>(target));
                          }}};
}

ZDSelectUserWidget::~ZDSelectUserWidget() {
  // The controller is reference counted and may outlive the widget, while its owner pointer is raw
  // and would then dangle.
  if (mWidgetController) mWidgetController->setOwner(nullptr);
  mDelegate = nullptr;
}

void ZDSelectUserWidget::awakeFromNib() {
  ui::View::awakeFromNib();
  setBackgroundColour(ui::Colour{0, 0, 0, 0});
  setOpaque(false);
  mWidgetController = ns::make<ZDSelectUserController>();
  // The owner is set before the view is first asked for, so the widget's flags can already be read
  // if loading the view needs them.
  mWidgetController->setOwner(this);
  ui::View& table = mWidgetController->view();
  table.setAutoresizingMask(zd_layout::kFlexibleSize);
  // The frame is in the widget's own coordinates, hence the zero origin with the widget's size;
  // the mask then follows later resizing.
  table.setFrame(ui::Rect{{0, 0}, frame().size});
  addSubview(ns::Ref<ui::View>(&table));
}

void ZDSelectUserWidget::setUserResources(const std::vector<ns::Ref<ZDUser>>& users) {
  if (!mWidgetController) return;
  auto series = ZDPaginatedSeries::paginatedSeries();
  // An empty vector is still passed on, as a loaded list with no users.
  for (const ns::Ref<ZDUser>& user : users) series->addObject(user);
  mWidgetController->showUsers(std::move(series));
}

void ZDSelectUserWidget::reloadUserList() {
  if (mWidgetController) mWidgetController->reloadDataFromServer();
}

void ZDSelectUserWidget::setEditing(bool editing) {
  if (mWidgetController) mWidgetController->tableView().setEditing(editing, true);
}

void ZDSelectUserWidget::clickedUser(ZDUser& user) {
  if (mDelegate != nullptr) mDelegate->selectUserWidget(*this, user);
}
