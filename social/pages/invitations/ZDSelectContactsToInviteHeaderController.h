// ZDSelectContactsToInviteHeaderController: the contacts picker's header
// ("SelectContactsToInviteHeader"): its button opens the address book's people picker (in a
// popover on a large screen, else presented over the dashboard), showing e-mails and phones; a
// chosen value adds the person to the contacts page under their name, or under the value when they
// have none. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/plat/system/Contacts.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/system/PeoplePickerNavigationController.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/PopoverController.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDSelectContactsToInviteController;

class ZDSelectContactsToInviteHeaderController final : public ui::ViewController,
                                                       public ZDTableControllerHeader,
                                                       public ui::PeoplePickerDelegate {
 public:
  static constexpr double kBottomMargin = 20;

  explicit ZDSelectContactsToInviteHeaderController(std::string viewLayoutName)
      : ui::ViewController(std::move(viewLayoutName)) {}

  // "First Last", or the one present, or the chosen value when the person has no name.
  static std::string contactName(const plat::ContactRecord& person, const std::string& value);

  // The add button.
  void addContact();
  void resizeView(ui::View& view) override;

  void peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController& picker) override;
  bool peoplePickerShouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController&,
                                                      const plat::ContactRecord&) override {
    return true;
  }
  bool peoplePickerShouldContinueAfterSelectingPersonProperty(ui::PeoplePickerNavigationController& picker,
                                                              const plat::ContactRecord& person,
                                                              ui::ContactProperty property, int identifier) override;

  ui::Button* addContactButton() const { return mAddContactButton.get(); }
  void setAddContactButton(ns::Ref<ui::Button> button) { mAddContactButton = std::move(button); }
  ui::Label* addContactLabel() const { return mAddContactLabel.get(); }
  void setAddContactLabel(ns::Ref<ui::Label> label) { mAddContactLabel = std::move(label); }
  ui::ImageView* addContactIcon() const { return mAddContactIcon.get(); }
  void setAddContactIcon(ns::Ref<ui::ImageView> view) { mAddContactIcon = std::move(view); }
  void setContactInviteController(ns::Ref<ZDSelectContactsToInviteController> page);
  ui::PopoverController* peoplePickerPopover() const { return mPeoplePickerPopover.get(); }

 private:
  ~ZDSelectContactsToInviteHeaderController() override = default;

  void dismissPicker();

  ns::Ref<ui::Button> mAddContactButton;
  ns::Ref<ui::Label> mAddContactLabel;
  ns::Ref<ui::ImageView> mAddContactIcon;
  ns::Weak<ZDSelectContactsToInviteController> mContactInviteController;
  ns::Ref<ui::PopoverController> mPeoplePickerPopover;
  // The picker while it shows; it does not retain this header.
  ns::Ref<ui::PeoplePickerNavigationController> mPicker;
};
