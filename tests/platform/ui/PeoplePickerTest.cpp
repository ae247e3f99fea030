// The people picker over the address book: people by name, a person's values of the displayed
// properties only, the chosen value's record id and identifier, refusing to go on, and cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/PeoplePickerNavigationController.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Drives the picker through taps on a real window and checks what it shows against what it tells
// its delegate. The journal turns each delegate call into one string, so a test compares contents
// and order together. The fixture writes a small address book, points the contacts store at it and
// builds the picker, but leaves each test to make it the window's root, so displayed properties
// can be set first. Taps find their view by its text, and the virtual clock is advanced after a
// person is tapped, before the next screen is examined.
class PeoplePickerJournal final : public ui::PeoplePickerDelegate {
 public:
  void peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController&) override {
    events.push_back("cancel");
  }
  bool peoplePickerShouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController&,
                                                      const plat::ContactRecord& person) override {
    events.push_back("person " + std::to_string(person.recordId));
    return goOn;
  }
  bool peoplePickerShouldContinueAfterSelectingPersonProperty(ui::PeoplePickerNavigationController&,
                                                              const plat::ContactRecord& person,
                                                              ui::ContactProperty property, int identifier) override {
    events.push_back("value " + std::to_string(person.recordId) + " " + std::to_string(static_cast<int>(property)) +
                     " " + std::to_string(identifier));
    // Refusing here leaves the chosen value to the delegate alone; the tests look no further than
    // the journal entry.
    return false;
  }
  // The answer given for a tapped person; a test flips it between taps to refuse one and accept
  // the next.
  bool goOn = true;
  std::vector<std::string> events;
};

class PeoplePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per test: ctest runs this fixture's tests side by side.
    const std::filesystem::path file =
        std::filesystem::path(TEST_BINARY_DIR) /
        (std::string("picker people ") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // Record 9 has no name and no phone, so it can show only as an e-mail address or as a nameless
    // entry. Ids differ from list positions (phone 5 is the second), so a picker reporting
    // positions would fail.
    std::ofstream(file) << R"([
      {"id": 7, "firstName": "Ann", "lastName": "Lee",
       "emails": [{"id": 0, "label": "home", "value": "ann@example.org"}],
       "phones": [{"id": 4, "label": "mobile", "value": "555-0142"}, {"id": 5, "label": "work", "value": "555-0199"}]},
      {"id": 9, "emails": [{"id": 2, "label": "work", "value": "nameless@example.org"}]}
    ])";
    plat::Contacts::setFile(file);
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    picker_ = ns::make<ui::PeoplePickerNavigationController>();
    picker_->setPeoplePickerDelegate(&journal_);
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    // The contacts file is set through a static call and outlives the fixture, so it is unset for
    // whatever runs next in this process.
    plat::Contacts::setFile(std::nullopt);
  }
  // The assertion returns from this helper only: a missing text fails the test, but the caller's
  // next lines still run.
  void tapText(const std::string& text) {
    ui::TestDriver driver(*window_);
    ui::View* found = driver.findWithText(text);
    ASSERT_NE(found, nullptr) << text;
    driver.tapView(*found);
  }

  ui_test::VirtualClock clock_;
  PeoplePickerJournal journal_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::PeoplePickerNavigationController> picker_;
};

TEST_F(PeoplePickerTest, AChosenValueComesBackWithItsRecordIdAndIdentifier) {
  picker_->setDisplayedProperties({ui::ContactProperty::Phone});
  window_->setRootViewController(picker_);
  ui::TestDriver driver(*window_);
  EXPECT_NE(driver.findWithText("Ann Lee"), nullptr);
  EXPECT_EQ(driver.findWithText("nameless@example.org"), nullptr) << "listed by a displayed value only";
  // With phones alone displayed, record 9 has nothing to be listed by and falls back to this
  // placeholder.
  EXPECT_NE(driver.findWithText("No Name"), nullptr);

  tapText("Ann Lee");
  clock_.advance(1);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"person 7"}));
  EXPECT_NE(driver.findWithText("555-0199"), nullptr);
  EXPECT_EQ(driver.findWithText("ann@example.org"), nullptr) << "e-mails are not displayed";
  tapText("555-0199");
  // Record 7, then 3 for the phone property, then 5, the id the file gives the work number.
  EXPECT_EQ(journal_.events.back(), "value 7 3 5");
}

TEST_F(PeoplePickerTest, BothPropertiesByDefaultARefusedPersonStaysAndCancelReports) {
  window_->setRootViewController(picker_);
  ui::TestDriver driver(*window_);
  EXPECT_NE(driver.findWithText("nameless@example.org"), nullptr) << "listed by the first displayed value";
  journal_.goOn = false;
  tapText("Ann Lee");
  clock_.advance(1);
  EXPECT_EQ(picker_->viewControllers().size(), 1u) << "the delegate did not go on";
  journal_.goOn = true;
  tapText("Ann Lee");
  clock_.advance(1);
  tapText("ann@example.org");
  EXPECT_EQ(journal_.events.back(), "value 7 4 0");
  // Goes back from the person's values to the list without animation, so Cancel can be tapped with
  // no clock advance.
  picker_->popViewControllerAnimated(false);
  tapText("Cancel");
  // A refused person is still reported, hence "person 7" twice.
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"person 7", "person 7", "value 7 4 0", "cancel"}));
}

}  // namespace
