// The invite flow's pages against the stand-in: the invite-type page (opened over the game and with
// its definition), the friends picker, the contacts picker over an address-book file, and the
// compose page with its send and confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/plat/system/Contacts.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/pages/invitations/ZDInviteCompleteController.h"
#include "social/pages/invitations/ZDInviteFriendsController.h"
#include "social/pages/invitations/ZDInviteFriendsHeaderController.h"
#include "social/pages/invitations/ZDSelectContactsToInviteController.h"
#include "social/pages/invitations/ZDSelectContactsToInviteHeaderController.h"
#include "social/pages/invitations/ZDSelectFriendsToInviteController.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/pages/invitations/ZDSelectInviteTypeHeaderController.h"
#include "social/pages/invitations/ZDSelectableContactCell.h"
#include "social/services/invitations/ZDInviteService.h"
#include "tests/social/challenges/ZDChallengePagesFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace challenge_test {
namespace {

using Type = ZDSelectInviteTypeController;

// The stand-in's invite definitions.
constexpr const char* kIncentive = "A golden ball";
// The compose page shows this text until the player types, and the send tests expect the same text
// to be posted when what was typed shows nothing.
constexpr const char* kSuggested = "Come and play";

// Ids and names are joined in as they are, with no XML escaping, so callers must pass plain text
// without markup characters. An empty list gives a bare <resources></resources>.
std::string inviteUsersXml(const std::vector<std::pair<std::string, std::string>>& users) {
  std::string body = "<resources>";
  for (const auto& [id, name] : users) body += "<user><id>" + id + "</id><name>" + name + "</name></user>";
  return body + "</resources>";
}

std::string amount(const ZDSelectInviteTypeController& page, Type::InviteType type) {
  ZDSelectInviteTypeCell* cell = page.typeCell(type);
  return cell != nullptr && cell->amountSelectedLabel() != nullptr ? cell->amountSelectedLabel()->text() : "<none>";
}

// shownTypePage() has to run before the other page helpers, because it creates the stack_ that
// topPage() searches, and shownFriendsPicker() goes through topPage(). The appearance callbacks
// are called by hand, so a page reached in another way has not been told that it appeared.
class SendInvitePages : public ChallengePages {
 protected:
  // The address-book file is set through a static call and would still be in force for the next
  // test, so it is cleared here. Keyboard and contacts are put right first, while the base fixture
  // is still up.
  void TearDown() override {
    ui_test::settleKeyboard();
    plat::Contacts::setFile(std::nullopt);
    ChallengePages::TearDown();
  }

  // The type page as the root of a framed stack in the window, shown, with its definition asked
  // (the stand-in's own, or the scripted reply).
  ns::Ref<Type> shownTypePage(const std::string& identifier, const std::string& definitionPath,
                              const std::optional<std::string>& reply = std::nullopt) {
    // The reply has to be scripted before the page is shown, since showing the page is what sends
    // the request. Without a reply the server answers with its own definition.
    if (reply) script("GET", definitionPath, 200, *reply);
    ns::Ref<Type> page = Type::inviteTypeControllerWithInviteIdentifier(identifier);
    if (!page) return nullptr;
    // Tests that loop over cases call this more than once. The earlier stack's view is taken out
    // of the window first, or it would stay there beneath the new one.
    if (stack_) stack_->view().removeFromSuperview();
    stack_ = ZDFramedNavigationController::withRoot(page);
    stack_->view().setFrame(ui::Rect::make(0, 0, 320, 480));
    window_->addSubview(ns::Ref<ui::View>(&stack_->view()));
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    // This wait ends when the request has been recorded, which says nothing about the reply having
    // been handled. The short pump after it gives the reply time to reach the page before layout.
    // An old request to the same path would end the wait at once, so looping tests clear the
    // requests first.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo(definitionPath).empty(); }));
    pumpFor(0.2);
    stack_->view().layoutIfNeeded();
    page->tableView().layoutIfNeeded();
    return page;
  }

  // The page on top of the stack once it is the given class, shown.
  template <typename Page>
  ns::Ref<Page> topPage() {
    // The predicate assigns top on each check, so after the wait it holds the result of the last
    // one: the page if it arrived, or null if time ran out.
    Page* top = nullptr;
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] { return (top = dynamic_cast<Page*>(stack_->topViewController())) != nullptr; }));
    // A timeout has already been recorded as a failure by the EXPECT. The null lets the caller
    // stop with its own ASSERT instead of using a page that is not there.
    if (top == nullptr) return nullptr;
    ns::Ref<Page> page(top);
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    return page;
  }

  // The friends picker from the type page, with the invitable friends in (after the follow answer).
  ns::Ref<ZDSelectFriendsToInviteController> shownFriendsPicker(Type& type, const std::string& friendsXml,
                                                                const std::string& followingXml) {
    // Both replies are scripted before the picker is opened, because opening it starts the
    // requests. The follow answer matters even when there are no invitable friends, as it decides
    // the wording of the empty page.
    script("GET", "/users.xml", 200, followingXml);
    script("GET", "/invites/new/invitable_friends", 200, friendsXml);
    type.inviteZuraDuzavFriends();
    auto picker = topPage<ZDSelectFriendsToInviteController>();
    if (!picker) return nullptr;
    // Either outcome ends the wait: rows in the table, or the import-friends message as the empty
    // page. An empty page of another class does not count, so the caller knows which of the two
    // states it has.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] {
          return picker->getNumCellsInTable() > 0 ||
                 dynamic_cast<ZDFullScreenImportFriendsMessage*>(picker->emptyDataPage()) != nullptr;
        }));
    picker->tableView().layoutIfNeeded();
    return picker;
  }

  // Ticks the rows of the users with those ids.
  static void tick(ZDSelectFriendsToInviteController& picker, const std::vector<std::string>& ids) {
    // Selection goes through the table's delegate method, as a tap would, so ticking a row that is
    // already ticked turns it off. Rows are visited in table order whatever the order of the ids:
    // {"11", "13", "12"} ticks 11, 12 and 13 in a table sorted that way. An id with no row is
    // passed over silently.
    for (int row = 0; row < picker.getNumCellsInSection(0); ++row) {
      auto* user = dynamic_cast<ZDUser*>(picker.getCellAtIndexPath(ui::IndexPath{0, row}).get());
      if (user == nullptr) continue;
      for (const std::string& id : ids) {
        if (user->resourceId() == id) picker.tableViewDidSelectRowAtIndexPath(picker.tableView(), ui::IndexPath{0, row});
      }
    }
  }

  // The state is read from the cells the table has laid out, not from the picker's selection, so
  // it tests what the player sees. A row without such a cell adds no entry, which makes the result
  // shorter than the table and fails a comparison with the full list.
  static std::vector<bool> checks(ZDSelectFriendsToInviteController& picker) {
    std::vector<bool> shown;
    for (int row = 0; row < picker.getNumCellsInSection(0); ++row) {
      auto* cell = dynamic_cast<ZDSelectableUserCell*>(picker.tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
      if (cell != nullptr) shown.push_back(cell->checked());
    }
    return shown;
  }

  // The window once the loading overlay has faded out.
  void settledCapture(const std::string& name) {
    pumpFor(0.8);
    capture(name);
  }

  void writeContacts(const std::string& json) {
    const std::filesystem::path file = folder_ / "contacts.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to Contacts.
    std::ofstream(file) << json;
    plat::Contacts::setFile(file);
  }
};

TEST_F(SendInvitePages, TheTypePageOpensOverTheGameWithItsRowsAndDefinition) {
  // This test enters through the service, as the game does, instead of using shownTypePage(). The
  // page therefore sits in the root controller's content, and stack_ plays no part.
  ZDInviteService::displaySendInviteModal("friends");
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  ASSERT_NE(root, nullptr);
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(root->contentController());
  ASSERT_NE(framed, nullptr);
  ns::Ref<Type> page(dynamic_cast<Type*>(framed->topViewController()));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Invite");
  EXPECT_EQ(page->inviteId(), std::optional<std::string>("friends"));
  ASSERT_NE(page->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_EQ(page->navigationItem().rightBarButtonItem()->caption(), "Invite");
  ui::BarButtonItem* cancel = page->navigationItem().leftBarButtonItem();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->systemItem(), std::optional<ui::BarButtonSystemItem>(ui::BarButtonSystemItem::Cancel));
  EXPECT_FALSE(cancel->target()) << "a class-level target";

  page->view();
  page->viewWillAppear(false);
  // The definition comes with the server's reply, so the header's incentive text can only be
  // checked after this wait.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->definition() != nullptr; }));
  EXPECT_EQ(amount(*page, Type::kFriends), "0 Friends Selected");
  EXPECT_EQ(amount(*page, Type::kContacts), "0 Friends Selected");
  EXPECT_EQ(page->typeCell(Type::kFriends)->titleLabel()->text(), "Rivez Friends");
  EXPECT_EQ(page->typeCell(Type::kContacts)->titleLabel()->text(), "Contacts");
  EXPECT_EQ(fileName(page->typeCell(Type::kFriends)->iconView()->image()), "ZDSelectInviteTypeLeaf.png");
  auto* header = dynamic_cast<ZDSelectInviteTypeHeaderController*>(page->tableHeaderController());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->enticeLabel()->text(), kIncentive);

  // The action reports at once that it was handled, but the root controller goes away later, so
  // its removal is waited for.
  EXPECT_TRUE(cancel->sendAction());
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::getRootController() == nullptr; }));
}

TEST_F(SendInvitePages, AnEmptyDefinitionReplyLeavesTheDefaults) {
  // An empty identifier leaves the page without an invite id and makes it ask for the primary
  // definition. The scripted reply is valid XML with no definition in it, so the request succeeds
  // and still brings nothing to show.
  ns::Ref<Type> page = shownTypePage("", "/invite_definitions/primary", "<resources/>");
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->inviteId());
  EXPECT_EQ(page->definition(), nullptr);
  auto* header = dynamic_cast<ZDSelectInviteTypeHeaderController*>(page->tableHeaderController());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->enticeLabel()->text(), "");
  EXPECT_EQ(fileName(header->inviteIcon()->image()), "ZDDefaultInviteIcon.png");
  settledCapture("invite_type.png");
}

TEST_F(SendInvitePages, InviteWithNothingSelectedOnlyAlerts) {
  ns::Ref<Type> page = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->navigationItem().rightBarButtonItem()->sendAction());
  ns::Ref<ui::AlertView> alert = visibleAlert("No Friends Selected");
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "You must select at least one friend to invite.");
  // The type page must still be on top: with no recipients, the compose page must not be pushed.
  EXPECT_EQ(stack_->topViewController(), page.get());
}

TEST_F(SendInvitePages, FriendsTickedAndDoneAreCountedAndShownTickedAgain) {
  ns::Ref<Type> page = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(page);
  const std::string friends = inviteUsersXml({{"11", "Ann"}, {"12", "Bo"}, {"13", "Cy"}});
  // The second list is the answer to whom the player follows. The table's rows come from the first
  // list alone, which is why three rows are expected although only Ann is followed.
  auto picker = shownFriendsPicker(*page, friends, inviteUsersXml({{"11", "Ann"}}));
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->title(), "Invite Friends");
  EXPECT_TRUE(picker->navigationItem().hidesBackButton());
  ASSERT_EQ(picker->getNumCellsInSection(0), 3);
  EXPECT_EQ(picker->sections()->front()->title(), std::optional<std::string>("Friends To Invite"));
  // After the first call all three rows are ticked. The second call turns 12 off, leaving true,
  // false, true and a count of two.
  tick(*picker, {"11", "13", "12"});
  tick(*picker, {"12"});  // ticked again: off
  EXPECT_EQ(checks(*picker), (std::vector<bool>{true, false, true}));
  ASSERT_TRUE(picker->navigationItem().rightBarButtonItem()->sendAction());
  // The count is already right when the Done action returns, so it is checked before any pumping.
  // The return to the type page takes longer and is waited for, which also keeps the next
  // topPage() from finding this first picker still on top.
  EXPECT_EQ(amount(*page, Type::kFriends), "2 Friends Selected");
  EXPECT_EQ(amount(*page, Type::kContacts), "0 Friends Selected");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack_->topViewController() == page.get(); }));

  // The same users come as new objects: matched by id.
  auto again = shownFriendsPicker(*page, friends, inviteUsersXml({{"11", "Ann"}}));
  ASSERT_TRUE(again);
  EXPECT_EQ(checks(*again), (std::vector<bool>{true, false, true}));
  // One friend is one, not "1 Friends".
  tick(*again, {"13"});
  // The reopened picker started with 11 and 13 ticked and 13 has just been turned off, so one
  // friend is left and the singular wording is due.
  ASSERT_TRUE(again->navigationItem().rightBarButtonItem()->sendAction());
  EXPECT_EQ(amount(*page, Type::kFriends), "1 Friend Selected");
}

TEST_F(SendInvitePages, NoInvitableFriendsShowTheHeaderedPrompt) {
  ns::Ref<Type> page = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(page);
  // The player follows Ann but nobody can be invited, which the page takes to mean that all
  // friends already have the game.
  auto following = shownFriendsPicker(*page, "<resources/>", inviteUsersXml({{"11", "Ann"}}));
  ASSERT_TRUE(following);
  auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(following->emptyDataPage());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->owner().get(), following.get());
  // With position 0, rfind can only match at the very start, so a result of 0 means the text
  // begins with this prefix. The rest of the message is left unchecked.
  EXPECT_EQ(prompt->messageLabel()->text().rfind("All of your friends have " + ZuraDuzav::applicationDisplayName() +
                                                     ". You can make more friends",
                                                 0),
            0u);
  // Done works with nothing ticked and leads back to the type page. That page has to be on top
  // again before the second picker is opened, or topPage() could return the first one.
  following->done();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack_->topViewController() == page.get(); }));

  auto lonely = shownFriendsPicker(*page, "<resources/>", "<resources/>");
  ASSERT_TRUE(lonely);
  auto* own = dynamic_cast<ZDFullScreenImportFriendsMessage*>(lonely->emptyDataPage());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->messageLabel()->text().rfind("All of your friends", 0), std::string::npos)
      << "the prompt's own text stays for a player who follows no one";
}

TEST_F(SendInvitePages, ContactsAreAddedFromTheAddressBookOncePerPerson) {
  // Each person covers a different case: Ann has both an e-mail and a phone, Moe has only a last
  // name and a phone, and the third has no name at all. The value ids are deliberately not
  // positions, as with id 3 for a lone e-mail, so a lookup by index would fail.
  writeContacts(R"([{"id": 7, "firstName": "Ann", "lastName": "Lee",
                     "emails": [{"id": 0, "label": "home", "value": "ann@example.org"}],
                     "phones": [{"id": 1, "label": "mobile", "value": "555 0101"}]},
                    {"id": 8, "lastName": "Moe", "phones": [{"id": 0, "label": "work", "value": "555 0202"}]},
                    {"id": 9, "emails": [{"id": 3, "label": "home", "value": "nameless@example.org"}]}])");
  ns::Ref<Type> page = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(page);
  page->inviteContacts();
  auto contacts = topPage<ZDSelectContactsToInviteController>();
  ASSERT_TRUE(contacts);
  EXPECT_EQ(contacts->title(), "Invite Contacts");
  auto* header = dynamic_cast<ZDSelectContactsToInviteHeaderController*>(contacts->tableHeaderController());
  ASSERT_NE(header, nullptr);

  // The choices below index into this list and rely on it keeping the order of the file.
  const std::vector<plat::ContactRecord> people = plat::Contacts::allPeople();
  ASSERT_EQ(people.size(), 3u);
  auto picker = ns::make<ui::PeoplePickerNavigationController>();
  // Stands for the player tapping one value in the system's people picker. The answer must be
  // false for each choice, including the one that adds nothing, so that the picker does not go on
  // to its own action for the value.
  const auto choose = [&](const plat::ContactRecord& person, ui::ContactProperty property, int identifier) {
    EXPECT_FALSE(header->peoplePickerShouldContinueAfterSelectingPersonProperty(*picker, person, property, identifier));
  };
  choose(people[0], ui::ContactProperty::Phone, 1);
  choose(people[1], ui::ContactProperty::Phone, 0);
  choose(people[2], ui::ContactProperty::Email, 3);
  choose(people[0], ui::ContactProperty::Email, 0);  // Ann again, by e-mail
  choose(people[1], ui::ContactProperty::Email, 5);  // no such value: nothing added
  // Five choices end in three rows: Ann's e-mail replaces her phone in the same row, and Moe has
  // no e-mail with id 5.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return contacts->getNumCellsInSection(0) == 3; }));
  contacts->tableView().layoutIfNeeded();

  struct Row {
    std::string name, value, mark;
    bool checked;
    // The member-wise comparison lets all the rows be checked in one expectation, so a failure
    // shows the whole table.
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (int row = 0; row < 3; ++row) {
    auto* cell = dynamic_cast<ZDSelectableContactCell*>(contacts->tableView().cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_NE(cell, nullptr);
    // Name, value, icon and tick are collected together because they must agree. A person without
    // a name is shown by the e-mail address in both labels.
    rows.push_back({cell->nameLabel()->text(), cell->numberOrEmail()->text(), fileName(cell->phoneOrEmailIcon()->image()),
                    cell->checked()});
  }
  EXPECT_EQ(rows, (std::vector<Row>{{"Ann Lee", "ann@example.org", "ZDSelectInviteContactMailSmall.png", true},
                                    {"Moe", "555 0202", "ZDSelectInviteContactPhoneSmall.png", true},
                                    {"nameless@example.org", "nameless@example.org",
                                     "ZDSelectInviteContactMailSmall.png", true}}));
  EXPECT_EQ(contacts->addedContacts()[0]->number(), "") << "the phone gave way to the e-mail";

  // Moe unticked; Done hands back the two ticked and all three added.
  contacts->tableViewDidSelectRowAtIndexPath(contacts->tableView(), ui::IndexPath{0, 1});
  // The selection and the added contacts go back separately, so a contact that was unticked is
  // still there when the picker is opened again.
  contacts->done();
  EXPECT_EQ(amount(*page, Type::kContacts), "2 Friends Selected");
  EXPECT_EQ(page->addedContacts().size(), 3u);
  // Moe was in the middle, so the remaining selection is Ann at 0 and the nameless person at 1,
  // who took the e-mail address as a name.
  ASSERT_EQ(page->getSelectedListForType(Type::kContacts).size(), 2u);
  EXPECT_EQ(dynamic_cast<ZDDeviceContact*>(page->getSelectedListForType(Type::kContacts)[1].get())->name(),
            "nameless@example.org");
}

// These tests skip both pickers and put the recipients straight on the type page, so a failure
// here points at composing or sending rather than at choosing.
class ComposeInvite : public SendInvitePages {
 protected:
  // The compose page pushed by "Invite" with the recipients chosen on the type page.
  ns::Ref<ZDInviteFriendsController> composeFor(Type& type, Type::Selection friends, Type::Selection contacts) {
    // Both selections are set before advance(), since the compose page is filled from what the
    // type page holds at that moment.
    type.updateSelectedType(Type::kFriends, std::move(friends));
    type.updateSelectedType(Type::kContacts, std::move(contacts));
    type.advance();
    auto compose = topPage<ZDInviteFriendsController>();
    if (!compose) return nullptr;
    // The table is laid out only once the sections exist. Layout before that would leave no
    // recipient rows to check.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return compose->sections().has_value(); }));
    stack_->view().layoutIfNeeded();
    compose->tableView().layoutIfNeeded();
    return compose;
  }

  // The channel follows from which of the two values is filled: a number goes out under
  // sms_receivers and an e-mail under email_receivers. Callers leave the other one empty.
  static ns::Ref<ZDDeviceContact> contact(int32_t id, const std::string& number, const std::string& email) {
    auto made = ns::make<ZDDeviceContact>();
    made->setRecordId(id);
    made->setName("Contact " + std::to_string(id));
    made->setNumber(number);
    made->setEmail(email);
    return made;
  }

  static ZDInviteFriendsHeaderController* header(ZDInviteFriendsController& compose) {
    return dynamic_cast<ZDInviteFriendsHeaderController*>(compose.tableHeaderController());
  }
};

TEST_F(ComposeInvite, TheSuggestedMessageEmptiesOnEditingAndComesBackWhenLeftEmpty) {
  ns::Ref<Type> type = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(type);
  auto compose = composeFor(*type, {user("11", "Ann")}, {});
  ASSERT_TRUE(compose);
  EXPECT_EQ(compose->title(), "Compose Invite");
  ZDInviteFriendsHeaderController* compose_header = header(*compose);
  ASSERT_NE(compose_header, nullptr);
  ui::TextView& text = *compose_header->inviteText();
  EXPECT_EQ(compose_header->titleLabel()->text(), "Invite Friends to play " + ZuraDuzav::applicationDisplayName());
  EXPECT_EQ(text.text(), kSuggested);
  settledCapture("invite_compose.png");

  // The editing callbacks are called directly, so this part does not depend on keyboard focus.
  compose_header->textViewDidBeginEditing(text);
  EXPECT_EQ(text.text(), "");
  compose_header->textViewDidEndEditing(text);
  EXPECT_EQ(text.text(), kSuggested);
  // The text alone cannot tell a restored suggestion from the same words typed by the player, so
  // the header's own flag is checked as well.
  EXPECT_TRUE(compose_header->showsSuggestedMessage());

  compose_header->textViewDidBeginEditing(text);
  text.setText("My own words");
  compose_header->textViewDidEndEditing(text);
  EXPECT_FALSE(compose_header->showsSuggestedMessage());
  // Beginning to edit empties the field only while the suggestion is showing. With the flag now
  // false, the player's words must survive a second edit.
  compose_header->textViewDidBeginEditing(text);
  EXPECT_EQ(text.text(), "My own words") << "the player's text is kept";

  // A tap on the header beside the text puts the keyboard away.
  ASSERT_TRUE(text.becomeFirstResponder());
  // The text has the focus by now, so the last check cannot pass by accident. The touch goes to
  // whichever view hitTest finds near the left edge, which proves that this area reacts to the tap
  // and not just the header when called directly.
  ui::View* tapped = compose_header->view().hitTest(ui::Point{5, 120});
  ASSERT_NE(tapped, nullptr);
  ui::Touch touch;
  touch.phase = ui::TouchPhase::Ended;
  touch.tapCount = 1;
  tapped->touchesEnded({touch});
  EXPECT_FALSE(text.isFirstResponder());
}

TEST_F(ComposeInvite, SendPostsEveryRecipientAndConfirmsInTheRightNumber) {
  struct Case {
    Type::Selection friends;
    Type::Selection contacts;
    standin::NameValueList receivers;
    std::string message, title;
  };
  // One recipient calls for the singular wording and three for the plural. The second case also
  // mixes a friend, a phone contact and an e-mail contact, so all three receiver parameters appear
  // in one request.
  const std::vector<Case> cases{
      {{user("11", "Ann")}, {}, {{"invite[receivers][]", "11"}}, "Your invitation was sent!", "Invitation Sent"},
      {{user("11", "Ann")},
       {contact(7, "555 0101", ""), contact(9, "", "mail@example.org")},
       {{"invite[receivers][]", "11"},
        {"invite[sms_receivers][]", "555 0101"},
        {"invite[email_receivers][]", "mail@example.org"}},
       "Your invitations were sent!",
       "Invitations Sent"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Clearing for each case keeps the count of one below about this case alone, and makes
    // shownTypePage() wait for a fresh definition request instead of finding the previous one.
    server_.clearRequests();
    ns::Ref<Type> type = shownTypePage("friends", "/invite_definitions/friends.xml");
    ASSERT_TRUE(type);
    auto compose = composeFor(*type, c.friends, c.contacts);
    ASSERT_TRUE(compose);
    // Friends and contacts share one section, so the second case shows 1 + 2 = 3 rows.
    EXPECT_EQ(compose->getNumCellsInSection(0), static_cast<int>(c.friends.size() + c.contacts.size()));
    ASSERT_TRUE(compose->navigationItem().rightBarButtonItem()->sendAction());
    auto complete = topPage<ZDInviteCompleteController>();
    ASSERT_TRUE(complete);
    const std::vector<standin::RecordedRequest> sent = requestsTo("/invites.xml");
    ASSERT_EQ(sent.size(), 1u);
    // The whole list is compared, order included: the key, the message, then friends, phone
    // numbers and e-mail addresses. For the second case that makes five pairs, and an extra or
    // repeated parameter fails the test.
    standin::NameValueList expected{{"key", "friends"}, {"invite[sender_message]", kSuggested}};
    expected.insert(expected.end(), c.receivers.begin(), c.receivers.end());
    EXPECT_EQ(callParameters(sent[0]), expected);
    EXPECT_EQ(complete->messageLabel()->text(), c.message);
    EXPECT_EQ(complete->messageTitleLabel()->text(), c.title);
    EXPECT_EQ(complete->title(), "Sending Invite");
    // Only the case without contacts is captured, so the second pass does not write over the
    // picture.
    if (c.contacts.empty()) settledCapture("invite_complete.png");
    // Continue leaves the flow: the type page has no left button on this stack, so back to its root.
    complete->clickedContinue();
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return stack_->topViewController() == type.get(); }));
  }
}

// The message follows the forms' rule: one that shows nothing goes as the suggested message, and one
// the page cannot show or hold is kept back with its reason.
TEST_F(ComposeInvite, TheMessageIsSentAsTheFormsRuleSays) {
  struct Case {
    std::string typed;
    std::string sent;     // "" when nothing is sent
    std::string refusal;  // the alert's text when kept back
  };
  // The strings holding a NUL are built with an explicit length, since a plain literal would end
  // at the NUL. A NUL on its own, like wide spaces and line breaks, counts as showing nothing and
  // gives way to the suggestion, whereas one within visible text is refused. 4001 characters is
  // one more than the limit.
  const Case cases[] = {
      {"Come and play\nwith me", "Come and play\nwith me", ""},
      {"\u3000\n\u2003", kSuggested, ""},
      {std::string("\0", 1), kSuggested, ""},
      {std::string("hi\0 there", 9), "", "- message: has a character that can't be shown\n"},
      {std::string(4001, 'a'), "", "- message: is too long (at most 4000 characters)\n"},
  };
  for (const Case& c : cases) {
    // Cutting the text at 12 characters keeps the 4001-character case from flooding the failure
    // output.
    SCOPED_TRACE(testing::PrintToString(c.typed.substr(0, 12)));
    server_.clearRequests();
    ns::Ref<Type> type = shownTypePage("friends", "/invite_definitions/friends.xml");
    ASSERT_TRUE(type);
    auto compose = composeFor(*type, {user("11", "Ann")}, {});
    ASSERT_TRUE(compose);
    header(*compose)->inviteText()->setText(c.typed);
    ASSERT_TRUE(compose->navigationItem().rightBarButtonItem()->sendAction());
    // An empty sent field marks the refused cases: the reason is shown, nothing is posted and Send
    // stays usable so the player can correct the text.
    if (c.sent.empty()) {
      ns::Ref<ui::AlertView> alert = visibleAlert("Oops! There was a problem:");
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->message(), c.refusal);
      // Closed so that the next refused case finds its own alert and not this one, which has the
      // same title.
      alert->dismissWithClickedButtonIndex(0, false);
      EXPECT_TRUE(compose->navigationItem().rightBarButtonItem()->isEnabled());
      EXPECT_TRUE(requestsTo("/invites.xml").empty());
      continue;
    }
    ASSERT_TRUE(topPage<ZDInviteCompleteController>());
    const std::vector<standin::RecordedRequest> sent = requestsTo("/invites.xml");
    ASSERT_EQ(sent.size(), 1u);
    const standin::NameValueList parameters = callParameters(sent[0]);
    const std::pair<std::string, std::string> message{"invite[sender_message]", c.sent};
    // Only the message pair is looked for here. The full parameter list and its order are covered
    // by the test of the recipients above.
    EXPECT_NE(std::find(parameters.begin(), parameters.end(), message), parameters.end());
  }
}

TEST_F(ComposeInvite, AFailedSendAlertsAndEnablesSendAgain) {
  ns::Ref<Type> type = shownTypePage("friends", "/invite_definitions/friends.xml");
  ASSERT_TRUE(type);
  auto compose = composeFor(*type, {user("11", "Ann")}, {});
  ASSERT_TRUE(compose);
  // The failure is scripted after the compose page is up and before Send, so it meets the post and
  // nothing earlier.
  script("POST", "/invites.xml", 500, "<error>no</error>");
  ui::BarButtonItem* send = compose->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(send->sendAction());
  // Checked before the run loop is pumped, while the request is still open. The disabled button is
  // what stops a second tap from posting the invite twice.
  EXPECT_FALSE(send->isEnabled());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return visibleAlert("An error occurred") != nullptr; }));
  EXPECT_EQ(visibleAlert("An error occurred")->message(), "Your invite was not submitted. Please try again.");
  EXPECT_TRUE(send->isEnabled());
  EXPECT_EQ(stack_->topViewController(), compose.get());

  // The first alert is closed before the connection is cut, so the next one found belongs to the
  // second attempt.
  visibleAlert("An error occurred")->dismissWithClickedButtonIndex(0, false);
  setReachable(false);
  ASSERT_TRUE(send->sendAction());
  // There is no wait here: without a connection the alert must be up as soon as the action
  // returns.
  ASSERT_TRUE(visibleAlert("No internet connection"));
  EXPECT_EQ(visibleAlert("No internet connection")->message(), "You must have an internet connection to invite friends.");
  // The single request is the one that failed with 500. The attempt without a connection must not
  // add another.
  EXPECT_EQ(requestsTo("/invites.xml").size(), 1u);
}

}  // namespace
}  // namespace challenge_test
