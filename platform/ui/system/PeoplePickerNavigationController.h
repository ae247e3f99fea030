// ui::PeoplePickerNavigationController: the address book's people picker (the platform's people
// picker navigation controller). Its root page lists the people of plat::Contacts by name, with a
// "Cancel" button; choosing a person asks the delegate whether to go on, and if so shows that
// person's values of the displayed properties (e-mail, phone; both by default), each a row;
// choosing a value tells the delegate the person and the value's property and identifier. A person
// without a name is listed under their first displayed value (else "No Name"). The delegate is not
// retained. Main thread only.
#pragma once

#include <vector>

#include "platform/plat/system/Contacts.h"
#include "platform/ui/views/NavigationController.h"

namespace ui {

class PeoplePickerNavigationController;

// The properties the picker can show (the platform's numbers).
enum class ContactProperty : int { Phone = 3, Email = 4 };

class PeoplePickerDelegate {
 public:
  virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController&) {}
  // A person was chosen; true shows the person's values.
  virtual bool peoplePickerShouldContinueAfterSelectingPerson(PeoplePickerNavigationController&,
                                                              const plat::ContactRecord&) {
    return true;
  }
  // A value was chosen, by its property and its identifier within the person; the answer says
  // whether the picker acts on it itself (the stand-in has nothing to do either way).
  virtual bool peoplePickerShouldContinueAfterSelectingPersonProperty(PeoplePickerNavigationController&,
                                                                      const plat::ContactRecord&, ContactProperty,
                                                                      int /*identifier*/) {
    return false;
  }

 protected:
  ~PeoplePickerDelegate() = default;
};

class PeoplePickerNavigationController : public NavigationController {
 public:
  PeoplePickerNavigationController();

  PeoplePickerDelegate* peoplePickerDelegate() const { return pickerDelegate_; }
  void setPeoplePickerDelegate(PeoplePickerDelegate* delegate) { pickerDelegate_ = delegate; }
  const std::vector<ContactProperty>& displayedProperties() const { return properties_; }
  void setDisplayedProperties(std::vector<ContactProperty> properties) { properties_ = std::move(properties); }

  // What the pages report.
  void cancel();
  void choosePerson(const plat::ContactRecord& person);
  void chooseValue(const plat::ContactRecord& person, ContactProperty property, int identifier);

 protected:
  ~PeoplePickerNavigationController() override = default;

 private:
  PeoplePickerDelegate* pickerDelegate_ = nullptr;
  std::vector<ContactProperty> properties_{ContactProperty::Email, ContactProperty::Phone};
};

}  // namespace ui
