// The people picker's pages: everyone, then one person's values.
#include "platform/ui/system/PeoplePickerNavigationController.h"

#include <algorithm>

#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/views/NavigationItem.h"

namespace ui {
namespace {

// Email picks the e-mails; other values fall through to the phones.
const std::vector<plat::ContactValue>& valuesOf(const plat::ContactRecord& person, ContactProperty property) {
  return property == ContactProperty::Email ? person.emails : person.phones;
}

std::string nameOf(const plat::ContactRecord& person, const std::vector<ContactProperty>& properties) {
  if (!person.firstName.empty() && !person.lastName.empty()) return person.firstName + " " + person.lastName;
  // At least one of the two is empty here, so joining them gives the other without a stray space.
  if (!person.firstName.empty() || !person.lastName.empty()) return person.firstName + person.lastName;
  // Takes the first value of the first displayed property that has any. With the default order,
  // e-mail then phone, a nameless person with just a phone number is listed under that number.
  for (ContactProperty property : properties) {
    if (!valuesOf(person, property).empty()) return valuesOf(person, property).front().value;
  }
  return "No Name";
}

// Both pages build their rows here. Both labels are set each time, even to an empty detail,
// because a reused cell still carries the text of its former row.
ns::Ref<TableViewCell> rowCell(TableView& table, const std::string& text, const std::string& detail) {
  ns::Ref<TableViewCell> cell = table.dequeueReusableCellWithIdentifier("contact");
  if (!cell) cell = ns::make<TableViewCell>(TableViewCellStyle::Value2, "contact");
  cell->textLabel().setText(text);
  cell->detailTextLabel().setText(detail);
  return cell;
}

// The picker a page is on; null when it is on none.
PeoplePickerNavigationController* peoplePickerOf(const ViewController& page) {
  return dynamic_cast<PeoplePickerNavigationController*>(page.navigationController());
}

// One person's values of the displayed properties: a section per property that has any.
class PersonPage final : public TableViewController {
 public:
  // The picker is passed in because the page is built before it is pushed, when peoplePickerOf
  // could not find it yet. The person is the page's own copy, independent of the list it was
  // chosen from.
  PersonPage(const PeoplePickerNavigationController& picker, plat::ContactRecord person) : person_(std::move(person)) {
    setTitle("Info");
    for (ContactProperty property : picker.displayedProperties()) {
      // Properties without values are left out, so a section number is an index into sections_,
      // not into the displayed properties. The choice is made once: a later setDisplayedProperties
      // does not alter an open page.
      if (!valuesOf(person_, property).empty()) sections_.push_back(property);
    }
  }
  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections_.size()); }
  int tableViewNumberOfRowsInSection(TableView&, int section) override {
    return static_cast<int>(valuesOf(person_, sections_[static_cast<std::size_t>(section)]).size());
  }
  ns::Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    const plat::ContactValue& value = valueAt(path);
    return rowCell(table, value.label, value.value);
  }
  void tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
    if (PeoplePickerNavigationController* picker = peoplePickerOf(*this)) {
      picker->chooseValue(person_, sections_[static_cast<std::size_t>(path.section)], valueAt(path).identifier);
    }
  }

 private:
  ~PersonPage() override = default;
  // The section picks the property and the row picks the value within it. The path must lie within
  // the counts this page reports to its table.
  const plat::ContactValue& valueAt(const IndexPath& path) const {
    return valuesOf(person_, sections_[static_cast<std::size_t>(path.section)])[static_cast<std::size_t>(path.row)];
  }

  plat::ContactRecord person_;
  std::vector<ContactProperty> sections_;
};

// Everyone, by name.
class PeoplePage final : public TableViewController {
 public:
  PeoplePage() { setTitle("All Contacts"); }
  int tableViewNumberOfRowsInSection(TableView&, int) override { return static_cast<int>(people_.size()); }
  ns::Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    return rowCell(table, names_[static_cast<std::size_t>(path.row)], "");
  }
  void tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
    if (PeoplePickerNavigationController* picker = peoplePickerOf(*this)) {
      picker->choosePerson(people_[static_cast<std::size_t>(path.row)]);
    }
  }

 protected:
  void viewDidLoad() override {
    PeoplePickerNavigationController* picker = peoplePickerOf(*this);
    // The names depend on the picker's displayed properties, so the page must be on its picker
    // before its view loads. Otherwise the list stays empty and there is no Cancel button.
    if (picker == nullptr) return;
    people_ = plat::Contacts::allPeople();
    // names_ is filled in step with people_, so one row number indexes both.
    for (const plat::ContactRecord& person : people_) names_.push_back(nameOf(person, picker->displayedProperties()));
    auto cancel = ns::make<BarButtonItem>(BarButtonSystemItem::Cancel);
    cancel->setAction(
        [this](BarButtonItem&) {
          if (PeoplePickerNavigationController* held = peoplePickerOf(*this)) held->cancel();
        },
        this);
    navigationItem().setRightBarButtonItem(cancel);
  }

 private:
  ~PeoplePage() override = default;

  std::vector<plat::ContactRecord> people_;
  std::vector<std::string> names_;
};

}  // namespace

PeoplePickerNavigationController::PeoplePickerNavigationController() : NavigationController(ns::make<PeoplePage>()) {}

void PeoplePickerNavigationController::cancel() {
  // The delegate may let go of the picker while it is being told; this reference keeps it alive
  // until the call is over.
  ns::Ref<ViewController> keepAlive(this);
  if (pickerDelegate_ != nullptr) pickerDelegate_->peoplePickerNavigationControllerDidCancel(*this);
}

void PeoplePickerNavigationController::choosePerson(const plat::ContactRecord& person) {
  ns::Ref<ViewController> keepAlive(this);
  // The delegate can stop here by answering false, which leaves the list showing. Without a
  // delegate the person's page is pushed.
  if (pickerDelegate_ != nullptr && !pickerDelegate_->peoplePickerShouldContinueAfterSelectingPerson(*this, person)) {
    return;
  }
  pushViewController(ns::make<PersonPage>(*this, person), true);
}

void PeoplePickerNavigationController::chooseValue(const plat::ContactRecord& person, ContactProperty property,
                                                   int identifier) {
  ns::Ref<ViewController> keepAlive(this);
  if (pickerDelegate_ != nullptr) {
    // The delegate's answer is not used: the page stays as it is whether it says true or false.
    pickerDelegate_->peoplePickerShouldContinueAfterSelectingPersonProperty(*this, person, property, identifier);
  }
}

}  // namespace ui
