// Interface files: classes by name, the builder's order (make and set, connect, decoded, awake), the
// owner's outlets and actions, and names data cannot reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/PopoverController.h"

namespace {

// Builds object graphs from layouts written as data and checks what the builder made, which hooks
// ran and what it refused. SetUp registers two test classes beside the built-in ones. A layout
// then reaches the builder either under the name "Page", when a controller is asked for its view,
// or straight through build(). Hooks of labels and page append to one static journal, which
// outlives each test and so has to be cleared before the next. Refusals are read from stderr
// instead, since a bad name stops neither the build nor the other objects.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A label that notes its hooks (and what its text was when it heard them).
class NotingLabel : public ui::Label {
 public:
  // The text is read when the hook runs, so the entry "decoded one" also proves that properties
  // were set first; a hook run before them would log no text after the word.
  void decoded() override { journal().push_back("decoded " + text()); }
  void awakeFromNib() override { journal().push_back("awake " + text()); }
};

// heading is a plain pointer into the view tree and keeps no label alive. The decoded override is
// there to be missed: if the builder treated the owner as one of its objects, "owner decoded"
// would turn up in the journal and break the exact comparison.
class PageController : public ui::ViewController {
 public:
  explicit PageController(std::string layout) : ViewController(std::move(layout)) {}
  ui::Label* heading = nullptr;
  int taps = 0;
  void decoded() override { journal().push_back("owner decoded"); }

 protected:
  void viewDidLoad() override { journal().push_back("viewDidLoad"); }
};

class InterfaceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    // The two classes registered next name UILabel and UIViewController as their superclasses, and
    // both of those names come from this call.
    ui::registerInterfaceClasses();
    ui::ClassRegistry::registerClass<NotingLabel>("NotingLabel", "UILabel");
    ui::ClassDescription& page = ui::ClassRegistry::registerClass<PageController>("PageController", "UIViewController");
    // The setter gets plain ns::Object references. The static_cast holds because the outlet is
    // registered on PageController; the target may be anything the data names, so it is cast
    // dynamically and a target that is no label leaves heading null.
    page.outlets["heading"] = [](ns::Object& owner, ns::Object* target) {
      static_cast<PageController&>(owner).heading = dynamic_cast<ui::Label*>(target);
    };
    page.actions["go"] = [](ns::Object& owner, ns::Object&) { ++static_cast<PageController&>(owner).taps; };
  }
  void TearDown() override {
    // Registrations are reached through static calls and would carry over into later tests. This
    // also runs after tests that registered no layout.
    ui::InterfaceFiles::unregisterLayout("Page");
    ui::ClassRegistry::unregisterClass("NotingLabel");
    ui::ClassRegistry::unregisterClass("PageController");
  }

  // One root with three children and a second top-level object beside it. Decoding follows the
  // written order, children included, which gives one, two, three. Only objects that a connection
  // refers to carry an identifier; the others leave it empty.
  static ui::InterfaceLayout pageLayout() {
    ui::InterfaceObjectLayout first{"first", "NotingLabel", {{"text", "one"}, {"frame", ns::Array{10, 20, 100, 30}}}, {}};
    ui::InterfaceObjectLayout second{"", "NotingLabel", {{"text", "two"}}, {}};
    ui::InterfaceObjectLayout button{"go", "UIButton", {{"title", "Go"}, {"tag", 7}}, {}};
    ui::InterfaceObjectLayout root{"root",
                                   "UIView",
                                   {{"frame", ns::Array{0, 0, 320, 460}}, {"backgroundColor", ns::Array{1, 0, 0}}},
                                   {first, second, button}};
    ui::InterfaceObjectLayout spare{"", "NotingLabel", {{"text", "three"}}, {}};
    // "owner" stands for the object handed to the builder. In the action, the first "go" is the
    // button's identifier and the last is the action registered on PageController.
    return ui::InterfaceLayout{{root, spare},
                               {{"owner", "view", "root"}, {"owner", "heading", "first"}},
                               {{"go", ui::kControlEventTouchUpInside, "owner", "go"}}};
  }
};

TEST_F(InterfaceFilesTest, AControllerViewComesFromItsLayoutWithOutletsActionsAndHooksInOrder) {
  ui::InterfaceFiles::registerLayout("Page", pageLayout());
  // The string is the layout's name; asking for view() is what sets the build going.
  auto page = ns::make<PageController>("Page");
  ui::View& view = page->view();

  EXPECT_EQ(view.frame(), ui::Rect::make(0, 0, 320, 460));
  // The layout gives three components, so alpha comes out as 1.
  EXPECT_EQ(view.backgroundColour(), (ui::Colour{1, 0, 0, 1}));
  ASSERT_EQ(view.subviews().size(), 3u);
  ASSERT_NE(page->heading, nullptr);
  EXPECT_EQ(page->heading, view.subviews()[0].get());
  EXPECT_EQ(page->heading->text(), "one");
  EXPECT_EQ(page->heading->frame(), ui::Rect::make(10, 20, 100, 30));
  // Every object is decoded before any wakes; then the view is loaded. The owner is not one of the
  // file's objects and hears neither hook.
  EXPECT_EQ(journal(), (std::vector<std::string>{"decoded one", "decoded two", "decoded three", "awake one",
                                                 "awake two", "awake three", "viewDidLoad"}));

  auto* button = dynamic_cast<ui::Button*>(view.viewWithTag(7));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->title(), "Go");
  // Only touch-up-inside is connected. The first call raises taps to 1 and the touch-down after it
  // finds no action, so the count stays there.
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  button->sendActionsForControlEvents(ui::kControlEventTouchDown);
  EXPECT_EQ(page->taps, 1);
}

TEST_F(InterfaceFilesTest, ActionsDoNotKeepTheirTargetAlive) {
  ui::InterfaceFiles::registerLayout("Page", pageLayout());
  ns::Ref<ui::View> view;
  {
    auto page = ns::make<PageController>("Page");
    // Holding the view keeps the button reachable after the page's last reference goes at the end
    // of the block.
    view = ns::Ref<ui::View>(&page->view());
    // The count is read after the outlet and the action were connected, so neither of them has
    // retained the page.
    EXPECT_EQ(page->retainCount(), 1);
  }
  auto* button = dynamic_cast<ui::Button*>(view->viewWithTag(7));
  ASSERT_NE(button, nullptr);
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);  // the page is gone: nothing runs
}

TEST_F(InterfaceFilesTest, NamesNoClassListsAreRefusedAndTheRestBuilds) {
  ui::InterfaceLayout layout;
  // Good and bad entries are mixed on purpose. The unknown class yields no object, which puts the
  // label at index 0 and the field at index 1 of the result; the unknown child is dropped without
  // taking its parent along.
  layout.objects = {
      {"", "NoSuchView", {}, {}},
      {"label",
       "UILabel",
       {{"text", "kept"}, {"placeholder", "a field's property"}, {"frame", "not a rectangle"}, {"tag", 3}},
       {{"", "NSFileManager", {}, {}}}},
      {"field", "UITextField", {{"secureTextEntry", true}, {"returnKeyType", 99}}, {}},
  };
  layout.outlets = {{"owner", "stealKeys", "label"}, {"field", "delegate", "nothing"}};
  // The owner does have an action "go", so the first refusal is about the sender, a label; the
  // second is about the action's name.
  layout.actions = {{"label", ui::kControlEventTouchUpInside, "owner", "go"}, {"field", 1, "owner", "removeFile"}};
  // No layout is registered as "Page" here. That does no harm, because the owner's view is not
  // asked for and build() gets the layout directly.
  auto owner = ns::make<PageController>("Page");
  testing::internal::CaptureStderr();
  const std::vector<ns::Ref<ns::Object>> built = ui::InterfaceFiles::build(layout, owner.get());
  const std::string log = testing::internal::GetCapturedStderr();

  ASSERT_EQ(built.size(), 2u);
  auto* label = dynamic_cast<ui::Label*>(built[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "kept");
  EXPECT_EQ(label->tag(), 3);
  // A refused value leaves the property at its default, while text and tag of the same object are
  // still applied.
  EXPECT_EQ(label->frame(), ui::Rect{});
  EXPECT_TRUE(label->subviews().empty());
  auto* field = dynamic_cast<ui::TextField*>(built[1].get());
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::Default);
  // Each refusal has to name the culprit, so the messages are searched for one by one, and a
  // failure prints the whole log.
  for (const char* line : {"no class \"NoSuchView\"", "UILabel has no property \"placeholder\"",
                           "property \"frame\" cannot take that value", "no class \"NSFileManager\"",
                           "property \"returnKeyType\" cannot take that value", "no outlet \"stealKeys\"",
                           "no outlet \"delegate\" from \"field\"", "no action \"go\" from \"label\"",
                           "no action \"removeFile\""}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

TEST_F(InterfaceFilesTest, ClassesAreMadeByNameAndKnownByTheirMostDerivedClass) {
  ns::Ref<ns::Object> popover = ui::ClassRegistry::make("UIPopoverController");
  EXPECT_NE(dynamic_cast<ui::PopoverController*>(popover.get()), nullptr);
  EXPECT_FALSE(ui::ClassRegistry::make("NoSuchClass"));

  auto table = ns::make<ui::TableViewController>();
  // The lookup starts from the object and has to give the table controller's own entry, not that
  // of its superclass UIViewController.
  const ui::ClassDescription* description = ui::ClassRegistry::classOf(*table);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->name, "UITableViewController");
  EXPECT_TRUE(ui::ClassRegistry::isSubclass(*description, "UIViewController"));
  EXPECT_FALSE(ui::ClassRegistry::isSubclass(*description, "UIView"));
  EXPECT_NE(ui::ClassRegistry::findOutlet(*description, "view"), nullptr) << "inherited";
  // An unknown layout gives no list at all, which a caller can tell from a layout that built
  // nothing.
  EXPECT_EQ(ui::InterfaceFiles::instantiate("NoSuchLayout", nullptr), std::nullopt);
}

TEST_F(InterfaceFilesTest, ValueFormsOfTheReaders) {
  EXPECT_EQ(ui::interfaceRect(ns::Array{1, 2, 3.5, 4}), ui::Rect::make(1, 2, 3.5, 4));
  EXPECT_EQ(ui::interfaceRect(ns::Array{1, 2, 3}), std::nullopt);
  // A string holding a digit is not converted; one wrong element refuses the whole rectangle.
  EXPECT_EQ(ui::interfaceRect(ns::Array{1, 2, "3", 4}), std::nullopt);
  EXPECT_EQ(ui::interfaceSize(ns::Array{5, 6}), (ui::Size{5, 6}));
  // Three components mean an alpha of 1, a fourth sets it, and two are too few.
  EXPECT_EQ(ui::interfaceColour(ns::Array{0, 0.5, 1}), (ui::Colour{0, 0.5, 1, 1}));
  EXPECT_EQ(ui::interfaceColour(ns::Array{0, 0.5, 1, 0.25}), (ui::Colour{0, 0.5, 1, 0.25}));
  EXPECT_EQ(ui::interfaceColour(ns::Array{0, 0.5}), std::nullopt);
  // Bold can come from the flag or from the font's name; a size of 0 and a bare number in place of
  // a dictionary are refused.
  EXPECT_EQ(ui::interfaceFont(ns::Dictionary{{"size", 14}, {"bold", true}}), ui::Font::boldSystemFont(14));
  EXPECT_EQ(ui::interfaceFont(ns::Dictionary{{"name", "Helvetica-Bold"}, {"size", 12}}), ui::Font::boldSystemFont(12));
  EXPECT_EQ(ui::interfaceFont(ns::Dictionary{{"size", 0}}), std::nullopt);
  EXPECT_EQ(ui::interfaceFont(12), std::nullopt);
}

}  // namespace
