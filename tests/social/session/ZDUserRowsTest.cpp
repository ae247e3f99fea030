// The user rows: what a user's row says online, offline and for the local player, the gamer score
// stepping aside while editing, the check box, the who's-playing row; and the friend picker over
// the dashboard handing its delegate the user of a chosen row, or, with no friends, offering the
// import page that works for the picker.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/drawing/PngEncoder.h"
#include "social/dashboard/pages/ZDFriendPickerController.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/pages/common/ZDUserCell.h"
#include "social/pages/friends/ZDImportFriendsController.h"
#include "social/pages/friends/ZDWhosPlayingCell.h"
#include "social/services/friends/ZDGamePlayer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDFriendPagesFixture.h"

namespace {

using friends_test::FriendPagesFixture;

// The row tests load cells by name and fill them from users built in memory, while the picker
// tests script the server's user list and drive the real page until its reply has been handled.
class UserRows : public FriendPagesFixture {
 protected:
  // Yields a null Ref when the loaded cell is not a Cell, because the dynamic_cast gives null;
  // callers therefore assert on the row before using it. The local Ref holds the cell until the
  // returned one has been built.
  template <typename Cell>
  static ns::Ref<Cell> loadRow(const std::string& name) {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name);
    return ns::Ref<Cell>(dynamic_cast<Cell*>(loaded.get()));
  }

  // A square PNG of that side in the fixture's bundle.
  void writeImage(const std::string& name, int side) const {
    // The pixels are all one opaque colour, so the side length is the only thing that tells two
    // such images apart.
    const std::optional<ns::Data> png = ui::encodePng(ui_test::paintedPixels(side, side, [](int, int) {
      return std::array<std::uint8_t, 4>{9, 9, 9, 255};
    }));
    // A failed ASSERT leaves only this helper, not the calling test, which carries on without the
    // file.
    ASSERT_TRUE(png.has_value());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the caller goes on to load it.
    std::ofstream(folder_ / "bundle" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }

  // Only the id and the online flag vary; the name, score and game are the fixed values the row
  // tests expect back. The id 42 stands for the local player in those tests, any other id for
  // somebody else.
  static ns::Ref<ZDUser> someone(const std::string& id, bool online) {
    auto user = ns::make<ZDUser>();
    user->setResourceId(id);
    user->setName("Ann");
    user->setGamerScore("120");
    user->setOnlineAsString(online ? "true" : "false");
    user->setLastPlayedGameName("Free Kick");
    return user;
  }
};

TEST_F(UserRows, AUserRowSaysWhatTheUserPlaysAndWhetherTheyAreOnline) {
  // The id and the flag act separately: 42 with the flag off still reads "You are playing", yet
  // its online label stays hidden, as it does for user 7 offline.
  struct Case {
    const char* label;
    std::string id;
    bool online;
    std::string lastPlayed;
    bool onlineShown;
  };
  setReachable(false);
  for (const Case& each :
       {Case{"online", "7", true, "playing Free Kick", true},
        Case{"offline", "7", false, "Last played Free Kick", false},
        Case{"the local player offline", "42", false, "You are playing Free Kick", false}}) {
    SCOPED_TRACE(each.label);
    auto row = loadRow<ZDUserCell>("User");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hasConstantHeight());
    row->changeResource(someone(each.id, each.online));
    EXPECT_EQ(row->nameLabel()->text(), "Ann");
    EXPECT_EQ(row->gamerScoreLabel()->text(), "120");
    EXPECT_EQ(row->lastPlayedGameLabel()->text(), each.lastPlayed);
    EXPECT_EQ(!row->onlineLabel()->isHidden(), each.onlineShown);
  }
}

TEST_F(UserRows, EditingHidesTheGamerScoreAndTheCheckBoxFollowsTheFlag) {
  auto row = loadRow<ZDSelectableUserCell>("SelectableUser");
  ASSERT_TRUE(row);
  row->changeResource(someone("7", true));
  // Editing goes on first and then off, so the second pass shows that the score and its icon come
  // back to full alpha.
  for (const bool editing : {true, false}) {
    row->setEditing(editing, false);
    EXPECT_EQ(row->gamerScoreLabel()->alpha(), editing ? 0.0 : 1.0);
    EXPECT_EQ(row->rivezScoreIconImageView()->alpha(), editing ? 0.0 : 1.0);
  }
  ASSERT_NE(row->checkbox(), nullptr);
  // The two boxes told apart by their widths.
  writeImage(ZDSelectableUserCell::kCheckedImage, 20);
  writeImage(ZDSelectableUserCell::kUncheckedImage, 10);
  // The closing true checks that the box can be ticked again after being cleared, with the image
  // width going 20, 10, 20.
  for (const bool checked : {true, false, true}) {
    row->setChecked(checked);
    EXPECT_EQ(row->checked(), checked);
    ASSERT_TRUE(row->checkbox()->image());
    EXPECT_EQ(row->checkbox()->image()->size().width, checked ? 20 : 10);
  }
}

TEST_F(UserRows, AWhosPlayingRowShowsTheGameScoreAndWhetherTheFriendPlaysNow) {
  setReachable(false);
  // Unlike the plain user row, this one counts the local player as playing now whatever the flag
  // says: 42 with false expects "Playing" and a visible online label, where 7 with false expects
  // "Last played" and a hidden one.
  for (const auto& [id, online, text, onlineShown] :
       std::vector<std::tuple<std::string, bool, std::string, bool>>{
           {"7", true, "Playing Free Kick", true},
           {"7", false, "Last played Free Kick", false},
           {"42", false, "Playing Free Kick", true}}) {
    SCOPED_TRACE(id + (online ? " online" : " offline"));
    auto row = loadRow<ZDWhosPlayingCell>("WhosPlaying");
    ASSERT_TRUE(row);
    auto player = ns::make<ZDGamePlayer>();
    // The row shows two scores from two sources: 35 is set on the player, 120 comes from the user
    // inside it.
    player->setUser(someone(id, online));
    player->setApplicationGamerscore("35");
    row->changeResource(player);
    EXPECT_EQ(row->lastPlayedGameLabel()->text(), text);
    EXPECT_EQ(!row->onlineLabel()->isHidden(), onlineShown);
    // One line above the online label; two, in its room, when it is hidden.
    const ui::Rect line = row->lastPlayedGameLabel()->frame();
    const ui::Rect onlineLine = row->onlineLabel()->frame();
    EXPECT_EQ(row->lastPlayedGameLabel()->numberOfLines(), onlineShown ? 1 : 2);
    EXPECT_EQ(line.maxY(), onlineShown ? onlineLine.minY() : onlineLine.maxY());
    EXPECT_EQ(row->appGamerScoreLabel()->text(), "35");
    EXPECT_EQ(row->gamerScoreLabel()->text(), "120");
  }
}

// The picker's launcher: hears the chosen user.
class LaunchingPage final : public ui::ViewController, public ZDFriendPickerDelegate {
 public:
  // A user without an id is recorded as an empty string, so the call still leaves an entry.
  void pickerFinishedWithSelectedUser(ZDUser& user) override {
    chosen.push_back(user.resourceId().value_or(""));
  }
  std::vector<std::string> chosen;
};

TEST_F(UserRows, ChoosingAUserRowInTheFriendPickerDismissesItAndHandsTheDelegateTheUser) {
  auto launcher = ns::make<LaunchingPage>();
  // With a root controller already in place the picker goes up as its modal, which is why the test
  // looks for it there and expects that modal to be gone after the choice.
  ZuraDuzav::presentRootControllerWithModal(ZDNavigationController::navigationControllerWithRoot(launcher));
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);
  script("GET", "/users.xml", 200,
         "<resources><user><id>12</id><name>Ann</name></user><user><id>13</id><name>Bo</name></user></"
         "resources>");
  ZDFriendPickerController::launchPickerWithDelegate(launcher.get());
  auto* stack =
      dynamic_cast<ui::NavigationController*>(ZuraDuzav::getRootController()->modalViewController());
  ASSERT_NE(stack, nullptr);
  auto* picker = dynamic_cast<ZDFriendPickerController*>(stack->viewControllers().front().get());
  ASSERT_NE(picker, nullptr);
  // The list arrives through the run loop, so the clock is moved in small steps until both
  // scripted users have become rows.
  ASSERT_TRUE(waitFor([&] {
    advance(0.05);
    return picker->getNumCellsInTable() == 2;
  }));
  ui::TableView& table = picker->tableView();
  // Laying the table out first gives the chosen row a cell to ask for.
  table.layoutIfNeeded();
  ASSERT_NE(dynamic_cast<ZDUserCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, 1})), nullptr);
  // Section 0, row 1 is the second scripted user, Bo, so the delegate must hear 13, and exactly
  // once.
  picker->tableViewDidSelectRowAtIndexPath(table, ui::IndexPath{0, 1});
  EXPECT_EQ(launcher->chosen, std::vector<std::string>{"13"});
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
  EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController(), nullptr);
}

TEST_F(UserRows, AnEmptyFriendPickerOffersTheImportPageWorkingForThePicker) {
  auto launcher = ns::make<LaunchingPage>();
  script("GET", "/users.xml", 200, "<resources></resources>");
  ZDFriendPickerController::launchPickerWithDelegate(launcher.get());
  // Nothing was presented beforehand, so here the picker's stack is the root controller's own
  // content and not a modal.
  auto* stack = dynamic_cast<ui::NavigationController*>(ZuraDuzav::getRootController()->contentController());
  ASSERT_NE(stack, nullptr);
  auto* picker = dynamic_cast<ZDFriendPickerController*>(stack->viewControllers().front().get());
  ASSERT_NE(picker, nullptr);
  ZDImportFriendsController* import = nullptr;
  // The import page exists only once the empty reply has been handled; until then the cast gives
  // null and the wait goes on.
  ASSERT_TRUE(waitFor([&] {
    advance(0.05);
    import = dynamic_cast<ZDImportFriendsController*>(picker->emptyDataPage());
    return import != nullptr;
  }));
  // The importer must act for the picker and not for the import page that is shown inside it.
  EXPECT_EQ(import->importer().controller().get(), picker);
  picker->cancel();
}

}  // namespace
