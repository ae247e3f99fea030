// The page loader: which interface files and classes it tries for a page, a view and a cell, in
// which order, on a phone and a large screen, with and without the game's overrides; the cell height
// rule; the load parameters.
#include "social/dashboard/navigation/ZDControllerLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/plat/system/Log.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/system/Screen.h"

namespace {

enum class Kind { Page, View, Cell };
enum class Overrides { None, PrefixOnly, SuffixOnly, Both };

// The first flag marks a large screen, the second landscape. The large class sets both, which is
// why views on it also try their landscape layout.
constexpr ZDScreenClass kPhonePortrait{false, false};
constexpr ZDScreenClass kPhoneLandscape{false, true};
constexpr ZDScreenClass kLarge{true, true};

// Every name any case could try, for the short names "Root" (pages), "Panel" (views) and "Row" (cells),
// with the suffixes "Zd" and "Ov" and the prefixes "ZD" and "OV".
std::vector<std::string> everyFileName(Kind kind) {
  // Two suffixes times three variants give six names per kind. registerEverything and TearDown
  // both use this list, so a name added here is registered and cleaned up alike.
  std::vector<std::string> files;
  for (const char* suffix : {"Zd", "Ov"}) {
    for (const char* variant : {"IPad", "Landscape", ""}) {
      switch (kind) {
        case Kind::Page: files.push_back(std::string("RootController") + variant + suffix); break;
        case Kind::View: files.push_back(std::string("Panel") + variant + suffix); break;
        // For a cell the variant stands before the word Cell, as in RowIPadCellZd, while for a
        // page it follows Controller, as in RootControllerIPadZd.
        case Kind::Cell: files.push_back(std::string("Row") + variant + "Cell" + suffix); break;
      }
    }
  }
  return files;
}

// The loader's settings and the registries of layouts, controllers and classes are static and
// outlive a case. Whatever a case registers must therefore be taken out again, here for the shared
// names or in the case itself for others.
class ZDControllerLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::registerInterfaceClasses();
    ZDControllerLoader::setClassNamePrefix("ZD");
    ZDControllerLoader::setAssetFileSuffix("Zd");
  }

  void TearDown() override {
    for (Kind kind : {Kind::Page, Kind::View, Kind::Cell}) {
      // Names are removed whether or not they are still registered, since the order case takes
      // some of them away itself.
      for (const std::string& file : everyFileName(kind)) ui::InterfaceFiles::unregisterLayout(file);
    }
    for (const char* prefix : {"ZD", "OV"}) {
      ZDControllerLoader::unregisterController(std::string(prefix) + "RootController");
      ui::ClassRegistry::unregisterClass(std::string(prefix) + "RowCell");
    }
    ZDControllerLoader::setClassNamePrefix("");
    ZDControllerLoader::setAssetFileSuffix("");
    // An override is switched off by having no value, while the plain prefix and suffix go back to
    // empty strings.
    ZDControllerLoader::setOverrideClassNamePrefix(std::nullopt);
    ZDControllerLoader::setOverrideAssetFileSuffix(std::nullopt);
    // Undoes the 1024 by 768 screen of the device case, which would otherwise make later cases run
    // as on a large screen.
    ui::Screen::mainScreen().configure({320, 480}, 1.0, 20.0);
  }

  static void setOverrides(Overrides overrides) {
    if (overrides == Overrides::PrefixOnly || overrides == Overrides::Both) {
      ZDControllerLoader::setOverrideClassNamePrefix("OV");
    }
    if (overrides == Overrides::SuffixOnly || overrides == Overrides::Both) {
      ZDControllerLoader::setOverrideAssetFileSuffix("Ov");
    }
  }

  // Files and classes that answer with their own name: a page by its title, a view or cell by a
  // tag (its index in `names`).
  static void registerEverything(Kind kind, std::vector<std::string>& names) {
    for (const std::string& file : everyFileName(kind)) {
      // The name goes in before the tag is computed, so its index is names.size() - 1. Swapping
      // the two steps would shift every tag by one.
      names.push_back(file);
      ui::InterfaceObjectLayout object;
      if (kind == Kind::Page) {
        object.className = "UIViewController";
        object.properties = {{"title", ns::Value(file)}};
      } else {
        object.className = kind == Kind::View ? "UIView" : "UITableViewCell";
        object.properties = {{"tag", ns::Value(static_cast<int64_t>(names.size() - 1))}};
      }
      ui::InterfaceFiles::registerLayout(file, ui::InterfaceLayout{{object}, {}, {}});
    }
    // Classes are the fallback after the files, for pages and cells only. Views get no class here,
    // and their expected lists name nothing but files.
    for (const char* prefix : {"ZD", "OV"}) {
      if (kind == Kind::Page) {
        std::string className = std::string(prefix) + "RootController";
        names.push_back(className);
        // className is captured by value because the factory is called long after this round of
        // the loop has ended.
        ZDControllerLoader::registerController(className, [className] {
          auto page = ns::make<ui::ViewController>();
          page->setTitle(className);
          return page;
        });
      } else if (kind == Kind::Cell) {
        std::string className = std::string(prefix) + "RowCell";
        names.push_back(className);
        // Fixed now and copied into the factory: names goes on growing, so reading its size when a
        // cell is made would give the wrong index.
        const int tag = static_cast<int>(names.size() - 1);
        ui::ClassDescription description;
        description.name = className;
        description.superclass = "UITableViewCell";
        description.make = [tag] {
          auto cell = ns::make<ui::TableViewCell>();
          cell->setTag(tag);
          return ns::Ref<ns::Object>(cell);
        };
        // Claims no object as an instance of this class; what the factory makes is a plain
        // TableViewCell with a tag.
        description.isInstance = [](const ns::Object&) { return false; };
        ui::ClassRegistry::registerDescription(std::move(description));
      }
    }
  }

  // The name of what the loader gave, or "" for nothing.
  static std::string loadedName(Kind kind, ZDScreenClass screen, const std::vector<std::string>& names) {
    // Turns what was loaded back into the registered name: a page carries it as its title, a view
    // or cell as an index into names. A tag outside the list makes at() throw instead of reading
    // past the end.
    switch (kind) {
      case Kind::Page: {
        auto page = ZDControllerLoader::load("Root", nullptr, screen);
        return page ? page->title() : "";
      }
      case Kind::View: {
        auto view = ZDControllerLoader::loadView("Panel", nullptr, screen);
        return view ? names.at(static_cast<size_t>(view->tag())) : "";
      }
      case Kind::Cell: {
        auto cell = ZDControllerLoader::loadCell("Row", nullptr, screen);
        return cell ? names.at(static_cast<size_t>(cell->tag())) : "";
      }
    }
    return "";
  }

  // The caller does not say whether name is a file or a class, so both registries are told. A file
  // is never called what a class is here, so only the one meant is lost.
  static void forget(Kind kind, const std::string& name) {
    ui::InterfaceFiles::unregisterLayout(name);
    if (kind == Kind::Page) ZDControllerLoader::unregisterController(name);
    if (kind == Kind::Cell) ui::ClassRegistry::unregisterClass(name);
  }
};

// tried is the complete list of names in the order expected, since the test also checks that
// nothing answers once they are used up.
struct NamesCase {
  const char* label;
  Kind kind;
  ZDScreenClass screen;
  Overrides overrides;
  std::vector<std::string> tried;
};

TEST_F(ZDControllerLoaderTest, TriesItsNamesInOrderAndNoOthers) {
  const std::vector<std::string> pagePhone = {"RootControllerZd", "ZDRootController"};
  const std::vector<std::string> pageLandscape = {"RootControllerLandscapeZd", "RootControllerZd", "ZDRootController"};
  // A page on a large screen goes from the IPad name straight to the plain one, and so does a
  // cell. A view tries the landscape name in between.
  const std::vector<std::string> pageLarge = {"RootControllerIPadZd", "RootControllerZd", "ZDRootController"};
  const std::vector<std::string> viewPhone = {"PanelZd"};
  const std::vector<std::string> viewLandscape = {"PanelLandscapeZd", "PanelZd"};
  const std::vector<std::string> viewLarge = {"PanelIPadZd", "PanelLandscapeZd", "PanelZd"};
  const std::vector<std::string> cellPhone = {"RowCellZd", "ZDRowCell"};
  const std::vector<std::string> cellLandscape = {"RowLandscapeCellZd", "RowCellZd", "ZDRowCell"};
  const std::vector<std::string> cellLarge = {"RowIPadCellZd", "RowCellZd", "ZDRowCell"};
  // first is taken by value and extended, so the shared lists stay unchanged for the other rows.
  auto join = [](std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  // With only a prefix or only a suffix the expected names equal those without overrides: an
  // override counts when both are set. Then all its names come first, followed by the full list of
  // the plain ones.
  const std::vector<NamesCase> cases = {
      {"page phone portrait", Kind::Page, kPhonePortrait, Overrides::None, pagePhone},
      {"page phone landscape", Kind::Page, kPhoneLandscape, Overrides::None, pageLandscape},
      {"page large", Kind::Page, kLarge, Overrides::None, pageLarge},
      {"page prefix only", Kind::Page, kPhoneLandscape, Overrides::PrefixOnly, pageLandscape},
      {"page suffix only", Kind::Page, kLarge, Overrides::SuffixOnly, pageLarge},
      {"page both phone", Kind::Page, kPhonePortrait, Overrides::Both,
       join({"RootControllerOv", "OVRootController"}, pagePhone)},
      {"page both large", Kind::Page, kLarge, Overrides::Both,
       join({"RootControllerIPadOv", "RootControllerOv", "OVRootController"}, pageLarge)},
      {"view phone portrait", Kind::View, kPhonePortrait, Overrides::None, viewPhone},
      {"view phone landscape", Kind::View, kPhoneLandscape, Overrides::None, viewLandscape},
      {"view large", Kind::View, kLarge, Overrides::None, viewLarge},
      {"view prefix only", Kind::View, kLarge, Overrides::PrefixOnly, viewLarge},
      {"view suffix only", Kind::View, kPhoneLandscape, Overrides::SuffixOnly,
       join({"PanelLandscapeOv", "PanelOv"}, viewLandscape)},
      {"view both", Kind::View, kLarge, Overrides::Both, join({"PanelIPadOv", "PanelLandscapeOv", "PanelOv"}, viewLarge)},
      {"cell phone portrait", Kind::Cell, kPhonePortrait, Overrides::None, cellPhone},
      {"cell phone landscape", Kind::Cell, kPhoneLandscape, Overrides::None, cellLandscape},
      {"cell large", Kind::Cell, kLarge, Overrides::None, cellLarge},
      {"cell prefix only", Kind::Cell, kPhonePortrait, Overrides::PrefixOnly, cellPhone},
      {"cell suffix only", Kind::Cell, kPhoneLandscape, Overrides::SuffixOnly, cellLandscape},
      {"cell both", Kind::Cell, kPhoneLandscape, Overrides::Both,
       join({"RowLandscapeCellOv", "RowCellOv", "OVRowCell"}, cellLandscape)},
  };
  for (const NamesCase& test : cases) {
    SCOPED_TRACE(test.label);
    // All rows share one test, so the fixture is reset by hand. The names a row was not expected
    // to try are still registered at its end and would answer in the next.
    TearDown();
    SetUp();
    setOverrides(test.overrides);
    std::vector<std::string> names;
    registerEverything(test.kind, names);
    // With every name present the loader answers with the first it tries; taking that one away shows
    // the next. Once the expected names are gone, nothing answers, though the others are still there.
    for (const std::string& expected : test.tried) {
      // For a page on an upright phone, six files and two classes are registered. RootControllerZd
      // answers first, then ZDRootController; the six names left over must then give nothing.
      EXPECT_EQ(loadedName(test.kind, test.screen, names), expected);
      forget(test.kind, expected);
    }
    EXPECT_EQ(loadedName(test.kind, test.screen, names), "");
  }
}

TEST_F(ZDControllerLoaderTest, LargeScreenFromTheDeviceCountsAsLandscape) {
  std::vector<std::string> names;
  // Both kinds share one list. The pages add six files and two classes, so the views' tags begin
  // at 8 and still index the right names.
  registerEverything(Kind::Page, names);
  registerEverything(Kind::View, names);
  // Without the IPad layouts the next choice becomes visible, and that is where pages and views
  // differ.
  ui::InterfaceFiles::unregisterLayout("RootControllerIPadZd");
  ui::InterfaceFiles::unregisterLayout("PanelIPadZd");
  ui::Screen::mainScreen().configure({1024, 768}, 1.0, 20.0);
  // No screen class is passed, so the loader takes it from the configured screen.
  // RootControllerLandscapeZd is registered too, yet the page passes over it.
  EXPECT_EQ(ZDControllerLoader::load("Root")->title(), "RootControllerZd");
  EXPECT_EQ(names.at(static_cast<size_t>(ZDControllerLoader::loadView("Panel")->tag())), "PanelLandscapeZd");
}

TEST_F(ZDControllerLoaderTest, LargeScreenCellsAreAtLeastSixtyHigh) {
  struct HeightCase {
    ZDScreenClass screen;
    double height;
    double loaded;
  };
  // On the large screen 44 is raised to 60 and 80 stays as it is, so 60 is a minimum and not a
  // fixed height. On the phone 44 is left alone.
  for (const HeightCase& test : {HeightCase{kLarge, 44, 60}, HeightCase{kLarge, 80, 80},
                                 HeightCase{kPhonePortrait, 44, 44}}) {
    SCOPED_TRACE(testing::Message() << test.screen.largeScreen << " " << test.height);
    ui::InterfaceObjectLayout cell{"", "UITableViewCell",
                                   {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 320, test.height})}}, {}};
    // Each round registers the same name again, and the new layout has to replace the last one, or
    // the second round would still see a height of 44.
    ui::InterfaceFiles::registerLayout("RowCellZd", ui::InterfaceLayout{{cell}, {}, {}});
    auto loaded = ZDControllerLoader::loadCell("Row", nullptr, test.screen);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->frame().size.height, test.loaded);
    EXPECT_EQ(loaded->frame().size.width, 320);
  }
}

// A cell class made by name hears its short name and the owner.
class NamedCell : public ui::TableViewCell, public ZDLoadableCell {
 public:
  // Keeps the name where the test can read it back through reuseIdentifier().
  void initWithShortName(const std::string& shortName) override { setReuseIdentifier(shortName); }
  void setOwner(ns::Object* owner) override { owner_ = owner; }
  ns::Object* owner_ = nullptr;
};

TEST_F(ZDControllerLoaderTest, CellClassHearsItsShortNameAndOwner) {
  // No layout is registered for the row, so the loader runs through its file names and ends at the
  // class.
  ui::ClassRegistry::registerClass<NamedCell>("ZDRowCell", "UITableViewCell");
  auto owner = ns::make<ui::ViewController>();
  auto cell = ZDControllerLoader::loadCell("Row", owner.get(), kPhonePortrait);
  auto* named = dynamic_cast<NamedCell*>(cell.get());
  ASSERT_NE(named, nullptr);
  // The cell is told the short name it was asked for by, without the prefix and the word Cell.
  EXPECT_EQ(named->reuseIdentifier(), "Row");
  EXPECT_EQ(named->owner_, owner.get());
}

// A page that takes a greeting and a count as load parameters.
class ParameterPage : public ui::ViewController {
 public:
  // One entry per setter that ran, in the order of the calls.
  std::vector<std::string> applied;
};

// It inherits the page that has setters, so a setter run by the loader would leave a trace in
// applied. An empty list is therefore real evidence.
class WholeDictionaryPage : public ParameterPage, public ZDCustomLoader {
 public:
  void customLoader(const ns::Dictionary& params) override { received = params; }
  ns::Dictionary received;
};

// Registers the page's factory under className and describes ParameterPage with two setters.
// Neither name is on TearDown's list, so each caller has to unregister both.
void registerParameterPage(const std::string& className, ZDControllerLoader::Factory factory) {
  ZDControllerLoader::registerController(className, std::move(factory));
  ui::ClassDescription& description = ui::ClassRegistry::registerClass<ParameterPage>("ParameterPage", "UIViewController");
  description.properties = {
      {"greeting",
       [](ns::Object& page, const ns::Value& value) {
         // A setter returns false for a value of the wrong type and leaves the page unchanged.
         if (value.type() != ns::Value::Type::String) return false;
         dynamic_cast<ParameterPage&>(page).applied.push_back("greeting " + value.stringValue());
         return true;
       }},
      {"count",
       [](ns::Object& page, const ns::Value& value) {
         if (!value.isNumber()) return false;
         dynamic_cast<ParameterPage&>(page).applied.push_back("count " + value.stringValue());
         return true;
       }},
  };
}

TEST_F(ZDControllerLoaderTest, ParametersGoToTheirSettersAndUnknownKeysAreLogged) {
  registerParameterPage("ZDParamsController", [] { return ns::make<ParameterPage>(); });
  std::vector<std::string> lines;
  // Collects log lines for as long as sink is in scope, and lines is declared first so that it
  // outlives the sink.
  plat::ScopedLogSink sink([&lines](plat::LogLevel, const char* line) { lines.emplace_back(line); });
  ns::Dictionary params{{"count", ns::Value(int64_t{3})}, {"colour", ns::Value("red")}, {"greeting", ns::Value("hi")}};

  auto page = ZDControllerLoader::loadWithParamsDictionary("Params", params, nullptr, kPhonePortrait);

  auto* loaded = dynamic_cast<ParameterPage*>(page.get());
  ASSERT_NE(loaded, nullptr);
  // The entries follow params, where count stands before greeting, and not the property list,
  // which has them the other way round. The unknown key in between does not stop the later one.
  EXPECT_EQ(loaded->applied, (std::vector<std::string>{"count 3", "greeting hi"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ControllerLoader received unknown key colour = red"), std::string::npos) << lines[0];
  // Comes after the check on lines, so anything logged about the missing page does not disturb
  // that count.
  EXPECT_EQ(ZDControllerLoader::loadWithParamsDictionary("Nothing", params, nullptr, kPhonePortrait), nullptr);
  ZDControllerLoader::unregisterController("ZDParamsController");
  ui::ClassRegistry::unregisterClass("ParameterPage");
}

TEST_F(ZDControllerLoaderTest, CustomLoaderGetsTheWholeDictionaryAndNoSetterRuns) {
  registerParameterPage("ZDParamsController", [] { return ns::make<WholeDictionaryPage>(); });
  ns::Dictionary params{{"greeting", ns::Value("hi")}, {"colour", ns::Value("red")}};

  auto page = ZDControllerLoader::loadWithParamsDictionary("Params", params, nullptr, kPhonePortrait);

  auto* loaded = dynamic_cast<WholeDictionaryPage*>(page.get());
  ASSERT_NE(loaded, nullptr);
  // The dictionary arrives whole, including colour, for which there is no setter.
  EXPECT_EQ(loaded->received, params);
  EXPECT_TRUE(loaded->applied.empty());
  ZDControllerLoader::unregisterController("ZDParamsController");
  ui::ClassRegistry::unregisterClass("ParameterPage");
}

TEST_F(ZDControllerLoaderTest, ClassLookUpsPreferTheOverridePrefix) {
  ZDControllerLoader::registerController("ZDRootController", [] { return ns::make<ui::ViewController>(); });
  EXPECT_EQ(ZDControllerLoader::getControllerClass("Root"), "ZDRootController");
  ZDControllerLoader::setOverrideClassNamePrefix("OV");
  ZDControllerLoader::setOverrideAssetFileSuffix("Ov");
  // Both classes are registered from here on, so the answer below depends on preference and not on
  // which one exists.
  ZDControllerLoader::registerController("OVRootController", [] { return ns::make<ui::ViewController>(); });
  EXPECT_EQ(ZDControllerLoader::getControllerClass("Root"), "OVRootController");
  EXPECT_EQ(ZDControllerLoader::getControllerClass("Missing"), std::nullopt);
  // A view of this test's own: the dashboard's views stay registered once another case registered them.
  EXPECT_EQ(ZDControllerLoader::getViewClass("Probe"), std::nullopt);
  // The look-up builds the name from the prefix, the short name and the word View, and it answers
  // as soon as that class is registered.
  ui::ClassRegistry::registerClass<ui::View>("ZDProbeView", "UIView");
  EXPECT_EQ(ZDControllerLoader::getViewClass("Probe"), "ZDProbeView");
  // TearDown does not know this name. Left in place, it would make the nullopt check above fail if
  // the test ran again in the same process.
  ui::ClassRegistry::unregisterClass("ZDProbeView");
}

}  // namespace
