// The image picker over a library folder: the files by name, a chosen picture as original and (with
// editing) edited image, a file that is no picture, a file not in the library, no folder, cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/plat/system/Log.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/ImagePicker.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Runs the image picker against a real folder of small files and records what it tells its
// delegate. The fixture fills the folder, makes it the photo library, and connects a fresh picker
// to the journal. Tests then put the picker into a window and tap a file name, or call the picker
// directly, and read the journal's events and images afterwards. The library folder is set through
// a static call and so outlives any one picker, which is why teardown clears it again.
class PickerJournal final : public ui::ImagePickerDelegate {
 public:
  void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePicker&,
                                                          const ns::Dictionary& info) override {
    original = info.objectForKey(ui::ImagePicker::kOriginalImage).objectAs<ui::Image>();
    edited = info.objectForKey(ui::ImagePicker::kEditedImage).objectAs<ui::Image>();
    events.push_back("picked");
  }
  void imagePickerControllerDidCancel(ui::ImagePicker&) override { events.push_back("cancel"); }

  std::vector<std::string> events;
  ns::Ref<ui::Image> original;
  ns::Ref<ui::Image> edited;
};

class ImagePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs this fixture's tests side by side.
    folder_ =
        std::filesystem::path(TEST_BINARY_DIR) /
        (std::string("photo library ") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since a stray file would show up in
    // the listing.
    std::filesystem::remove_all(folder_);
    // A subfolder among the files, there to prove that the listing leaves folders out.
    std::filesystem::create_directories(folder_ / "albums");
    const ns::Ref<ui::Image> red = ui_test::paintedImage(4, 3, [](int, int) {
      return std::array<std::uint8_t, 4>{200, 10, 10, 255};
    });
    write("beach.png", *red->pngRepresentation());
    write("keeper.jpg", *red->jpegRepresentation(0.9));
    // Named like a picture but holding plain text: it is listed all the same, and fails only when
    // chosen.
    write("notes.png", ns::Data::fromString("not a picture at all"));
    ui::ImagePicker::setPhotoLibraryFolder(folder_);
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    picker_ = ns::make<ui::ImagePicker>();
    picker_->setDelegate(&journal_);
  }
  void TearDown() override {
    // Takes the picker off the window before its library is unset and deleted.
    window_->setRootViewController(nullptr);
    ui::ImagePicker::setPhotoLibraryFolder(std::nullopt);
    std::filesystem::remove_all(folder_);
  }
  void write(const std::string& name, const ns::Data& bytes) {
    // The stream is a temporary, so it is closed and the file complete when this statement ends.
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.bytes()), static_cast<std::streamsize>(bytes.length()));
  }
  void tapText(const std::string& text) {
    ui::TestDriver driver(*window_);
    ui::View* found = driver.findWithText(text);
    // A failed assertion leaves only this helper, not the calling test, so callers still check the
    // journal after a tap.
    ASSERT_NE(found, nullptr) << text;
    driver.tapView(*found);
  }

  ui_test::VirtualClock clock_;
  std::filesystem::path folder_;
  // Declared before the picker, and therefore destroyed after it: the picker is given this
  // object's address as its delegate.
  PickerJournal journal_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::ImagePicker> picker_;
};

TEST_F(ImagePickerTest, ThePageListsTheLibraryFilesByName) {
  EXPECT_EQ(ui::ImagePicker::photoNames(), (std::vector<std::string>{"beach.png", "keeper.jpg", "notes.png"}))
      << "files only, in name order";
  window_->setRootViewController(picker_);
  ui::TestDriver driver(*window_);
  EXPECT_EQ(picker_->topViewController()->title(), "Photos");
  for (const char* name : {"beach.png", "keeper.jpg", "notes.png"})
    EXPECT_NE(driver.findWithText(name), nullptr);
  EXPECT_EQ(driver.findWithText("albums"), nullptr);
}

TEST_F(ImagePickerTest, AChosenPictureComesBackAsOriginalAndWithEditingAsEditedToo) {
  struct Case {
    const char* name;
    bool editing;
  };
  for (const Case& c : {Case{"beach.png", true}, Case{"keeper.jpg", false}}) {
    SCOPED_TRACE(c.name);
    // Assigns over the journal in place. The picker keeps pointing at the same object, which now
    // starts without events or images from the previous case.
    journal_ = PickerJournal();
    picker_->setAllowsEditing(c.editing);
    window_->setRootViewController(picker_);
    tapText(c.name);
    ASSERT_EQ(journal_.events, (std::vector<std::string>{"picked"}));
    ASSERT_TRUE(journal_.original);
    EXPECT_EQ(journal_.original->size(), (ui::Size{4, 3}));
    // The first byte is the red of the first pixel, painted as 200. The margin of 8 is for the
    // JPEG, which does not keep exact values.
    EXPECT_NEAR(journal_.original->rgba()[0], 200, 8);
    // With editing on, the edited image is the very same object as the original, not an equal
    // copy; with editing off it is null.
    EXPECT_EQ(journal_.edited.get(), c.editing ? journal_.original.get() : nullptr);
    // Empties the window so that the next case shows the picker anew.
    window_->setRootViewController(nullptr);
  }
}

TEST_F(ImagePickerTest, AFileThatIsNoPictureIsLoggedAndNothingIsChosen) {
  std::vector<std::string> lines;
  // Collects log lines while the sink is in scope; the vector is declared first so that it
  // outlives the sink.
  plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
  window_->setRootViewController(picker_);
  tapText("notes.png");
  EXPECT_TRUE(journal_.events.empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("notes.png is no picture"), std::string::npos) << lines.back();
  // The names are matched against the library, so a path that climbs out of the folder is turned
  // down just like a name that is not there.
  EXPECT_FALSE(picker_->choosePhoto("../beach.png")) << "only the library's own files";
  EXPECT_FALSE(picker_->choosePhoto("gone.png"));
  EXPECT_TRUE(journal_.events.empty());
  EXPECT_TRUE(picker_->choosePhoto("beach.png")) << "the picker goes on working";
}

TEST_F(ImagePickerTest, WithoutAFolderTheLibraryIsEmpty) {
  // No folder set and a folder that does not exist both give an empty list.
  ui::ImagePicker::setPhotoLibraryFolder(std::nullopt);
  EXPECT_TRUE(ui::ImagePicker::photoNames().empty());
  ui::ImagePicker::setPhotoLibraryFolder(folder_ / "missing");
  std::vector<std::string> lines;
  {
    plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    EXPECT_TRUE(ui::ImagePicker::photoNames().empty());
  }
  // The one listing of a missing folder logs exactly one line. The sink is gone by the time a
  // photo is chosen below, so that call cannot change the count.
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(picker_->choosePhoto("beach.png"));
}

TEST_F(ImagePickerTest, CancelTellsTheDelegate) {
  window_->setRootViewController(picker_);
  ui::BarButtonItem* cancel = picker_->topViewController()->navigationItem().rightBarButtonItem();
  ASSERT_NE(cancel, nullptr);
  // Triggers the button's action directly, with no tap on the screen; a true result shows that the
  // button had an action to run.
  ASSERT_TRUE(cancel->sendAction());
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"cancel"}));
}

}  // namespace
