// The chat pages over the stand-in: the room list's request and its last visited room, what a tap
// on a kind of room leads to, replies reaching a hidden tab, the chat room's polling, messages,
// sending, leaving and rejoining, the keyboard, the rows, and captures of the three pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/text/Keyboard.h"
#include "social/core/requests/ZDPoller.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/pages/chat/ZDChatRoomChatMessageCell.h"
#include "social/pages/chat/ZDChatRoomController.h"
#include "social/pages/chat/ZDChatRoomDefinitionCell.h"
#include "social/pages/chat/ZDChatRoomInstanceCell.h"
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"
#include "social/pages/chat/ZDSelectChatRoomInstanceController.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/chat/ZDChatRoomDefinition.h"
#include "social/services/chat/ZDChatRoomDefinitionService.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Stored as a whole number of seconds in SetUp and compared exactly with the poller's frequency,
// so a fractional value would be cut off there and the comparisons would fail.
constexpr double kChatSeconds = 4;

using session_test::resources;

// Builds a reply of titled sections, unlike resources(), whose flat list shows up as one section
// without a title. The inner text is placed as it is, so it must be well-formed XML, and kinds of
// rooms and single rooms can be mixed.
std::string sections(const std::vector<std::pair<std::string, std::string>>& titled) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resource_sections>";
  for (const auto& [title, inner] : titled)
    body += "<resource_section><name>" + title + "</name><resources>" + inner + "</resources></resource_section>";
  return body + "</resource_sections>";
}

std::string definitionXml(const std::string& id, const std::string& name) {
  return "<chat_room_definition><id>" + id + "</id><room_name>" + name +
         "</room_name><room_type>global_room</room_type></chat_room_definition>";
}

// A room is made full by passing the same number twice, as in 20 and 20; the counts travel as text
// in the reply.
std::string instanceXml(const std::string& id, const std::string& name, int users, int capacity) {
  return "<chat_room_instance><id>" + id + "</id><room_name>" + name +
         "</room_name><room_type>global_room</room_type><num_users_in_room>" + std::to_string(users) +
         "</num_users_in_room><max_num_users_in_room>" + std::to_string(capacity) +
         "</max_num_users_in_room></chat_room_instance>";
}

// The author's id is the message id with a 0 added, so message 3 comes from user 30 and authors
// stay distinct. The game id is 77 even when the game name is empty.
std::string messageXml(const std::string& id, const std::string& text, const std::string& author,
                       const std::string& gameName) {
  return "<chat_message><id>" + id + "</id><message>" + text + "</message><user><id>" + id + "0</id><name>" + author +
         "</name><last_played_game_id>77</last_played_game_id><last_played_game_name>" + gameName +
         "</last_played_game_name></user></chat_message>";
}

class ChatRoomPages : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The pictures must be on disk before a page or cell asks the image loader for them.
    writeIcons();
    ZDChatRoomDefinitionService::initializeService();
    ZDChatRoomInstanceService::initializeService();
    ZDChatMessageService::initializeService();
    // Chat messages arrive in the poller's request for /users/@me/activities.xml, not in a request
    // of the room's own, so the message service has to be registered with the poller after it has
    // been started.
    ZDChatMessageService::sharedInstance()->registerPolledResources(*ZuraDuzav::poller());
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    // Set before any room is opened, because a room takes this frequency over for the poller when
    // it is shown.
    ZuraDuzav::storePollingFrequencyInChat(static_cast<int>(kChatSeconds));
  }

  // Alerts and the window's root go first, so that nothing on screen still refers to the dashboard
  // when it is destroyed. The services then stop in the reverse order of their start, before the
  // base fixture takes down the session.
  void TearDown() override {
    dismissAlerts();
    window_->setRootViewController(nullptr);
    // The looping tests have already destroyed their last dashboard by this point, so this call
    // also runs when none is open.
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ZDChatMessageService::shutdownService();
    ZDChatRoomInstanceService::shutdownService();
    ZDChatRoomDefinitionService::shutdownService();
    SessionFixture::TearDown();
  }

  // The two chat icons, told apart by their size, and the pictures the captures show.
  void writeIcons() {
    // Paints a square of one colour and writes it as a PNG into the bundle folder. The assertion
    // leaves only this lambda, so the remaining pictures are still attempted after one fails.
    const auto write = [&](const std::string& name, int side, std::array<std::uint8_t, 4> colour) {
      const std::optional<ns::Data> png =
          ui::encodePng(ui_test::paintedPixels(side, side, [&](int, int) { return colour; }));
      ASSERT_TRUE(png.has_value());
      std::ofstream(folder_ / "bundle" / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    };
    // 36 against 30 pixels is what lets the full-room test tell the icons apart by width alone;
    // the two sizes must stay different.
    write("ZDIconChat.png", 36, {40, 140, 90, 255});
    write("ZDIconChatFull.png", 30, {180, 50, 40, 255});
    write("ZDProfileIconDefault.png", 44, {110, 120, 140, 255});
    write("ZDDefaultApplicationIcon.png", 20, {60, 90, 160, 255});
    write("ZDKeyboardUp.png", 30, {120, 130, 140, 255});
  }

  // The dashboard open and the page pushed on its stack.
  ZDFramedNavigationController& openWith(ns::Ref<ui::ViewController> page) {
    // The dashboard needs time to open before its active navigation controller is fetched. The
    // page is then pushed without animation, so it is on top as soon as this returns.
    ZuraDuzav::launchDashboard();
    advance(0.5);
    tab_ = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
    EXPECT_NE(tab_, nullptr);
    tab_->pushViewController(std::move(page), false);
    return *tab_;
  }

  // The room list of the global rooms, loaded.
  ZDSelectChatRoomDefinitionController& openRoomList() {
    // The loader returns a general view controller, so it is cast for the setters and kept in
    // rooms_. Both references point to one object.
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectChatRoomDefinition");
    rooms_ = ns::Ref<ZDSelectChatRoomDefinitionController>(
        dynamic_cast<ZDSelectChatRoomDefinitionController*>(loaded.get()));
    EXPECT_TRUE(rooms_);
    // The flags become parameters of the list's request, so they have to be set before the page is
    // pushed.
    rooms_->setIncludeGlobalRooms(true);
    rooms_->setIncludeDeveloperRooms(false);
    rooms_->setIncludeApplicationRooms(false);
    openWith(loaded);
    // Sections exist only once the reply has been read, so callers may index rows straight away.
    EXPECT_TRUE(waitFor([&] { return rooms_->sections().has_value(); }));
    return *rooms_;
  }

  // Joins room 41 from the list (a kind with one room), leaving the chat room on top.
  ZDChatRoomController& enterRoom(const std::string& messages = "") {
    script("GET", "/chat_room_definitions.xml", resources(definitionXml("1", "Lobby")));
    script("GET", "/chat_room_instances.xml", resources(instanceXml("41", "Lobby 1", 3, 20)));
    if (!messages.empty()) script("GET", "/users/@me/activities.xml", resources(messages));
    ZDSelectChatRoomDefinitionController& list = openRoomList();
    list.onCellWasClicked(list.getCellAtIndexPath(ui::IndexPath{0, 0}).get(), ui::IndexPath{0, 0});
    EXPECT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
    advance(0.5);
    return *dynamic_cast<ZDChatRoomController*>(tab_->topViewController());
  }

  // Queues one reply for a method and path. Replies that are not used stay queued, so a test
  // should script only requests it expects to happen.
  void script(const std::string& method, const std::string& path, const std::string& body, int status = 200) {
    standin::ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.status = status;
    reply.body = body;
    server_.scriptReply(reply);
  }

  // Each section as "title: id id ...".
  static std::vector<std::string> listed(ZDTableSequenceControllerHelper& page) {
    // The page must already have its sections, and each object in them must be a resource. A
    // section without a title starts with the bare colon, so rooms 1 and 2 in one read ": 1 2"; an
    // object without an id shows as "?".
    std::vector<std::string> found;
    for (const auto& section : *page.sections()) {
      std::string line = section->title().value_or("") + ":";
      for (const auto& object : section->page()->objects())
        line += " " + dynamic_cast<ZDResource*>(object.get())->resourceId().value_or("?");
      found.push_back(line);
    }
    return found;
  }

  // The messages of the chat room, top to bottom (the newest item, first in the data, is drawn at
  // the bottom).
  static std::vector<std::string> said(ZDChatRoomController& room) {
    std::vector<std::string> found;
    // A room that has not received anything yet may have no sections at all, which counts as
    // nothing said.
    if (!room.sections() || room.sections()->empty()) return found;
    // Walks from the last row to row 0 to undo the newest-first order of the data: rows holding 3,
    // 2, 1 come out as 1, 2, 3.
    for (int row = room.getNumCellsInSection(0) - 1; row >= 0; --row) {
      // getCellAtIndexPath gives the row's data object, not its view, so a message can be read
      // from it directly. Rows that hold something other than a message are passed over.
      auto* message = dynamic_cast<ZDChatMessage*>(room.getCellAtIndexPath(ui::IndexPath{0, row}).get());
      if (message != nullptr) found.push_back(message->message());
    }
    return found;
  }

  // Null when the page on top is of another kind, so it serves as a test as well as a lookup.
  ZDDeadEndErrorController* errorOnTop() const {
    return dynamic_cast<ZDDeadEndErrorController*>(tab_->topViewController());
  }

  void capture(const char* name) {
    // Replies get time to arrive first, then the clock moves on so that running animations settle,
    // and the layout is brought up to date last, just before the picture is composed.
    pumpFor(0.2);
    advance(1.0);
    window_->layoutIfNeeded();
    EXPECT_FALSE(composeForLook(*window_, name)->isEmpty());
  }

  // Not owned: it belongs to the dashboard, so it is valid from openWith until destroyDashboard
  // and must not be used between the two in a loop.
  ZDFramedNavigationController* tab_ = nullptr;
  // Keeps the list alive while other pages cover it. The loops clear it before destroying the
  // dashboard, so the page does not outlive the stack it belongs to.
  ns::Ref<ZDSelectChatRoomDefinitionController> rooms_;
};

TEST_F(ChatRoomPages, TheRoomListAsksForItsKindsOfRoomsAndTheLastVisitedRoom) {
  ZDSelectChatRoomDefinitionController& list = openRoomList();
  const auto asked = requestsTo("GET", "/chat_room_definitions.xml");
  // Opening the list must cost one request, which makes index 0 below the only one there is.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].parameter("include_global_rooms"), "1");
  EXPECT_EQ(asked[0].parameter("include_developer_rooms"), "0");
  EXPECT_EQ(asked[0].parameter("include_application_rooms"), "0");
  EXPECT_EQ(asked[0].parameter("include_last_visited_room"), "1");
  EXPECT_EQ(listed(list), (std::vector<std::string>{": 1 2"}));
  // This call builds the visible cell, unlike getCellAtIndexPath, so the label can be checked for
  // the name that was drawn.
  auto cell = list.tableViewCellForRowAtIndexPath(list.tableView(), ui::IndexPath{0, 0});
  ASSERT_NE(dynamic_cast<ZDChatRoomDefinitionCell*>(cell.get()), nullptr);
  EXPECT_EQ(dynamic_cast<ui::Label*>(cell->viewWithTag(ZDChatRoomDefinitionCell::kNameTag))->text(), "Room 1");
}

TEST_F(ChatRoomPages, TheRoomJoinedLastTakesTheLoneRoomRowOnTopOrGetsASectionOfItsOwn) {
  struct Case {
    const char* name;
    std::string reply;
    std::vector<std::string> expected;
  };
  // Each case joins room 42 and then looks at the list. A first section holding just room 40
  // counts as the last visited one: 42 replaces 40 and the title stays. With kinds of rooms first,
  // or with rooms 40 and 43 together, there is no such row to replace, so a new section titled
  // "Last Visited Room" goes on top and the rest is untouched.
  const std::vector<Case> cases = {
      {"a lone room heads the list",
       sections({{"Where you were", instanceXml("40", "Old", 1, 20)}, {"Rooms", definitionXml("1", "Lobby")}}),
       {"Where you were: 42", "Rooms: 1"}},
      {"kinds of rooms only", resources(definitionXml("1", "Lobby") + definitionXml("2", "Game")),
       {"Last Visited Room: 42", ": 1 2"}},
      {"two rooms head the list",
       sections({{"Rooms", instanceXml("40", "Old", 1, 20) + instanceXml("43", "Other", 1, 20)}}),
       {"Last Visited Room: 42", "Rooms: 40 43"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script("GET", "/chat_room_definitions.xml", c.reply);
    ZDSelectChatRoomDefinitionController& list = openRoomList();
    // Only the id is needed to join; the room is made here, not taken from the list, because 42 is
    // in none of the replies.
    auto room = ns::make<ZDChatRoomInstance>();
    room->setResourceId("42");
    list.joinRoom(room);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
    // Coming back from the room shows it on the list.
    tab_->popViewControllerAnimated(false);
    EXPECT_EQ(listed(list), c.expected);
    // The next case opens a new list and a new dashboard, so the old page is let go before its
    // dashboard is destroyed.
    rooms_ = nullptr;
    ZuraDuzav::destroyDashboard();
  }
}

TEST_F(ChatRoomPages, AKindOfRoomIsJoinedDirectlyListedOrEndsOnAnErrorPage) {
  struct Case {
    const char* name;
    std::string instances;
    int instancesStatus;
    int joinStatus;
    // "room 41", "list 2" or the error page's message.
    std::string expected;
  };
  const std::string full = ZDSelectChatRoomInstanceController::kRoomFullMessage;
  const std::string failed = ZDSelectChatRoomDefinitionController::kRoomsFailedMessage;
  // What the tap leads to depends on how many rooms come back: one is joined, two are listed, none
  // is an error. The same status 403 gives different texts depending on the request refused:
  // kRoomsFailedMessage for the rooms, kRoomFullMessage for the join. A 500 for the rooms shows
  // the general request error instead.
  const std::vector<Case> cases = {
      {"one room", resources(instanceXml("41", "Lobby 1", 3, 20)), 200, 200, "room 41"},
      {"two rooms", resources(instanceXml("41", "Lobby 1", 3, 20) + instanceXml("42", "Lobby 2", 20, 20)), 200, 200,
       "list 2"},
      {"no room", resources(""), 200, 200, failed},
      {"rooms refused", resources(""), 403, 200, failed},
      {"rooms failed", resources(""), 500, 200, "Please try your request again in a few moments."},
      {"room full", resources(instanceXml("41", "Lobby 1", 20, 20)), 200, 403, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script("GET", "/chat_room_definitions.xml", resources(definitionXml("1", "Lobby")));
    script("GET", "/chat_room_instances.xml", c.instances, c.instancesStatus);
    // Only a kind with one room asks to join (a reply left queued would answer the next case).
    if (c.expected == "room 41" || c.expected == full)
      script("GET", "/chat_room_instances/join", resources(instanceXml("41", "Lobby 1", 4, 20)), c.joinStatus);
    ZDSelectChatRoomDefinitionController& list = openRoomList();
    list.onCellWasClicked(list.getCellAtIndexPath(ui::IndexPath{0, 0}).get(), ui::IndexPath{0, 0});
    // The clock is moved a little on each check, so a page that only appears after a delay is
    // reached too. The wait ends at the first page that is not the list, whichever it is.
    ASSERT_TRUE(waitFor([&] {
      advance(0.1);
      return tab_->topViewController() != &list;
    }));
    // A failed request's own error page follows its failure 0.1 s later.
    advance(0.5);
    // The whole stack is searched, not just the top, because a second error page would hide the
    // first one beneath it.
    const auto& pages = tab_->viewControllers();
    EXPECT_LE(std::count_if(pages.begin(), pages.end(),
                            [](const auto& page) { return dynamic_cast<ZDDeadEndErrorController*>(page.get()); }),
              1)
        << "one error page, never two stacked";
    // Index 0 is this case's request only because the log is cleared at the end of each round.
    EXPECT_EQ(requestsTo("GET", "/chat_room_instances.xml").at(0).parameter("chat_room_definition_id"), "1");
    // Stays empty if some other page is on top, and no case expects an empty text, so an unknown
    // page fails the comparison below.
    std::string shown;
    if (auto* room = dynamic_cast<ZDChatRoomController*>(tab_->topViewController())) {
      shown = "room " + room->roomInstance()->resourceId().value_or("");
      EXPECT_EQ(requestsTo("GET", "/chat_room_instances/join").at(0).parameter("chat_room_instance_id"), "41");
    } else if (auto* rooms = dynamic_cast<ZDSelectChatRoomInstanceController*>(tab_->topViewController())) {
      ASSERT_TRUE(waitFor([&] {
        advance(0.1);
        return rooms->sections().has_value();
      }));
      shown = "list " + std::to_string(rooms->getNumCellsInSection(0));
      EXPECT_TRUE(requestsTo("GET", "/chat_room_instances/join").empty());
    } else if (ZDDeadEndErrorController* error = errorOnTop()) {
      shown = error->messageView()->text();
    }
    EXPECT_EQ(shown, c.expected);
    // The loading screen shown by the tap has to be gone after success and failure alike.
    EXPECT_EQ(tab_->loadingController(), nullptr);
    rooms_ = nullptr;
    ZuraDuzav::destroyDashboard();
    // Requests from this case would otherwise be found at index 0 in the next one, and an earlier
    // join would break the check that listing two rooms joins none.
    server_.clearRequests();
  }
}

TEST_F(ChatRoomPages, TheInstanceListJoinsTheTappedRoom) {
  script("GET", "/chat_room_definitions.xml", resources(definitionXml("1", "Lobby")));
  script("GET", "/chat_room_instances.xml",
         resources(instanceXml("41", "Lobby 1", 3, 20) + instanceXml("42", "Lobby 2", 5, 20)));
  ZDSelectChatRoomDefinitionController& list = openRoomList();
  list.onCellWasClicked(list.getCellAtIndexPath(ui::IndexPath{0, 0}).get(), ui::IndexPath{0, 0});
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDSelectChatRoomInstanceController*>(tab_->topViewController()); }));
  auto* rooms = dynamic_cast<ZDSelectChatRoomInstanceController*>(tab_->topViewController());
  ASSERT_TRUE(waitFor([&] {
    advance(0.1);
    return rooms->sections().has_value();
  }));
  // The second row is tapped on purpose: had the page joined its first room regardless of the row,
  // the ids below would read 41, not 42.
  rooms->onCellWasClicked(rooms->getCellAtIndexPath(ui::IndexPath{0, 1}).get(), ui::IndexPath{0, 1});
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
  EXPECT_EQ(dynamic_cast<ZDChatRoomController*>(tab_->topViewController())->roomInstance()->resourceId(),
            std::optional<std::string>("42"));
  EXPECT_EQ(requestsTo("GET", "/chat_room_instances/join").at(0).parameter("chat_room_instance_id"), "42");
}

TEST_F(ChatRoomPages, ThePagesButtonJoinsTheRoomJoinedLastWhenThereIsOne) {
  ZDSelectChatRoomDefinitionController& list = openRoomList();
  list.onClickedButton();
  // Gives a request that should not happen time to reach the server, since an empty log right
  // after the click would prove nothing.
  pumpFor(0.3);
  EXPECT_TRUE(requestsTo("GET", "/chat_room_instances/join").empty()) << "no room joined yet";
  EXPECT_EQ(tab_->loadingController(), nullptr);

  // Joining by hand makes the list remember room 42. The button is given no id, so the 42 in the
  // second join can only come from that memory.
  auto room = ns::make<ZDChatRoomInstance>();
  room->setResourceId("42");
  list.joinRoom(room);
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
  tab_->popViewControllerAnimated(false);
  list.onClickedButton();
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
  const auto joins = requestsTo("GET", "/chat_room_instances/join");
  // The first join is the one made by joinRoom, the second is the button's.
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[1].parameter("chat_room_instance_id"), "42");
}

TEST_F(ChatRoomPages, RepliesReachingAHiddenTabOnlyHideTheLoadingScreen) {
  // Covers both outcomes of the tap: one room would be joined and two would be listed. Neither may
  // happen while the tab is hidden.
  for (const bool oneRoom : {true, false}) {
    SCOPED_TRACE(oneRoom ? "joined" : "listed");
    script("GET", "/chat_room_definitions.xml", resources(definitionXml("1", "Lobby")));
    script("GET", "/chat_room_instances.xml",
           resources(instanceXml("41", "Lobby 1", 3, 20) + (oneRoom ? "" : instanceXml("42", "Lobby 2", 3, 20))));
    ZDSelectChatRoomDefinitionController& list = openRoomList();
    list.onCellWasClicked(list.getCellAtIndexPath(ui::IndexPath{0, 0}).get(), ui::IndexPath{0, 0});
    // Checked right after the tap, before any reply can be handled, so the screen is known to have
    // been up before it is expected to vanish.
    ASSERT_NE(tab_->loadingController(), nullptr);
    // The tab has to be hidden between the tap and the reply, so no waiting may be put in front of
    // this line.
    tab_->setIsInHiddenTab(true);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/chat_room_instances.xml").empty(); }));
    // The wait above ends when the request reaches the server; the reply still needs this time to
    // come back to the page.
    pumpFor(0.3);
    EXPECT_EQ(tab_->loadingController(), nullptr);
    EXPECT_EQ(tab_->topViewController(), &list);
    EXPECT_TRUE(requestsTo("GET", "/chat_room_instances/join").empty());
    rooms_ = nullptr;
    ZuraDuzav::destroyDashboard();
    server_.clearRequests();
  }
}

TEST_F(ChatRoomPages, TheRoomPollsAtTheChatFrequencyAndMessagesArriveAtTheBottomScrolledToOnce) {
  ZDChatRoomController& room = enterRoom(messageXml("1", "First!", "Al", "Free Kick"));
  EXPECT_EQ(room.title(), "Lobby 1");
  EXPECT_EQ(ZuraDuzav::poller()->getPollingFrequency(), kChatSeconds);
  ASSERT_TRUE(waitFor([&] { return said(room).size() == 1; }));
  EXPECT_TRUE(room.didScrollToBottom());
  // Remembered after the one scroll to the bottom that the first messages cause, as the reference
  // for the check that later ones do not move the table.
  const ui::Point offsetAfterFirst = room.tableView().contentOffset();

  // The newest message comes first in the reply, as in the room's data. Message 1 is left out, so
  // finding it afterwards shows that a poll adds to what is there and does not replace it.
  script("GET", "/users/@me/activities.xml",
         resources(messageXml("3", "Third", "Cy", "Free Kick") + messageXml("2", "Second", "Bo", "")));
  server_.clearRequests();
  // The clock moves 3.5 s without a poll, then 0.6 s more makes 4.1 s, just past the 4 s interval.
  // Changing kChatSeconds keeps this margin.
  advance(kChatSeconds - 0.5);
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("GET", "/users/@me/activities.xml").empty()) << "not before the chat frequency";
  advance(0.6);
  ASSERT_TRUE(waitFor([&] { return said(room).size() == 3; }));
  EXPECT_EQ(said(room), (std::vector<std::string>{"First!", "Second", "Third"}));
  EXPECT_EQ(room.tableView().contentOffset().y, offsetAfterFirst.y) << "only the first messages scroll the table";
}

TEST_F(ChatRoomPages, SendingPostsTheMessageAndEmptiesTheField) {
  ZDChatRoomController& room = enterRoom();
  ZDChatRoomMessageBoxController& box = *room.messageBox();
  // The sending below relies on this being the form's numbered text field, so the test stops here
  // if the tag is different.
  ASSERT_EQ(box.textEntryField()->tag(), 1);
  // What looks blank or holds a line break is the form's alert; the field keeps it.
  const std::pair<std::string, std::string> refused[] = {{"\u3000\u200b", "- message: can't be blank\n"},
                                                          {"Nice\rgoal", "- message: must be on one line\n"}};
  // The first text is an ideographic space and a zero-width space, so it is not empty but shows
  // nothing. The second is broken by a carriage return alone, without a line feed.
  for (const auto& [text, message] : refused) {
    box.textEntryField()->setText(text);
    box.onSubmitForm(box.textEntryField());
    ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), message);
    // Each alert is taken away before the next round, so that the one found at the back belongs to
    // the text just refused.
    dismissAlerts();
    EXPECT_EQ(box.textEntryField()->text(), text);
  }
  // Time for a wrongly sent message to reach the server before the log is said to be empty.
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("POST", "/chat_messages.xml").empty());
  // The ampersand and angle brackets have a meaning in forms and markup; they must reach the
  // server as typed.
  box.textEntryField()->setText("Nice goal & <wall>");
  box.onSubmitForm(box.textEntryField());
  // Checked before waiting for the request, so the field is emptied on submitting and not when the
  // reply comes.
  EXPECT_EQ(box.textEntryField()->text(), "");
  ASSERT_TRUE(waitFor([&] { return !requestsTo("POST", "/chat_messages.xml").empty(); }));
  EXPECT_EQ(requestsTo("POST", "/chat_messages.xml")[0].parameter("chat_message[message]"), "Nice goal & <wall>");
}

TEST_F(ChatRoomPages, LeavingStopsPollingComingBackRejoinsAndALostSpotPopsTheRoom) {
  ZDChatRoomController& room = enterRoom();
  // Holds the room after it has been popped. Its address is compared with the top page at the end,
  // which means something only while the object still exists.
  ns::Ref<ZDChatRoomController> kept(&room);
  ASSERT_EQ(requestsTo("GET", "/chat_room_instances/join").size(), 1u);
  // Pushing any page over the room counts as leaving it; the profile is simply one that is easy to
  // open.
  ZDProfileController::showProfileForUser(ZuraDuzav::localUser());
  ASSERT_NE(tab_->topViewController(), &room);
  // Written as not greater than zero, so the test does not depend on which value the poller uses
  // for being stopped.
  EXPECT_FALSE(ZuraDuzav::poller()->getPollingFrequency() > 0) << "leaving the room stops polling";

  tab_->popViewControllerAnimated(false);
  advance(0.5);
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/chat_room_instances/join").size() == 2; }));
  EXPECT_EQ(requestsTo("GET", "/chat_room_instances/join")[1].parameter("chat_room_instance_id"), "41");
  // Polling starts again only some time after the room is back, so it is waited for. That no alert
  // is up then shows that the rejoin was quiet.
  ASSERT_TRUE(waitFor([&] { return ZuraDuzav::poller()->getPollingFrequency() == kChatSeconds; }));
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());

  ZDProfileController::showProfileForUser(ZuraDuzav::localUser());
  // Returning to the room sends the join, so the refusal has to be queued before the pop.
  script("GET", "/chat_room_instances/join", resources(""), 403);
  tab_->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return !ui::AlertView::visibleAlerts().empty(); }));
  // The alert may be up before the room has gone, so the pop gets time to finish before the stack
  // is checked.
  advance(0.5);
  EXPECT_NE(tab_->topViewController(), &room) << "the room is left";
  const ns::Ref<ui::AlertView> alert = ui::AlertView::visibleAlerts().front();
  EXPECT_EQ(alert->title(), "Room Full!");
  EXPECT_EQ(alert->message(), "Sorry, you've lost your spot due to inactivity.");
}

TEST_F(ChatRoomPages, OnAPhoneTheBarGivesWayToTheKeyboardOnlyInLandscape) {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  // 3 is the landscape case here and 1 the upright one. Each needs its own dashboard, because the
  // orientation is set before enterRoom launches it.
  for (const int orientation : {1, 3}) {
    SCOPED_TRACE(orientation);
    // A phone turns the dashboard only while it is not showing.
    ZuraDuzav::setDashboardOrientation(orientation);
    const bool landscape = orientation == 3;
    ZDChatRoomController& room = enterRoom();
    // Posted by hand in place of a real keyboard; both the room and its message box react to it.
    centre.postNotification(ui::Keyboard::kWillShowNotification, nullptr, ns::Dictionary{});
    EXPECT_EQ(tab_->isNavigationBarHidden(), landscape);
    EXPECT_TRUE(room.messageBox()->keyboardShown());
    // A second show without a hide in between must not be counted: one hide is enough to bring the
    // bar back.
    centre.postNotification(ui::Keyboard::kWillShowNotification, nullptr, ns::Dictionary{});
    centre.postNotification(ui::Keyboard::kWillHideNotification, nullptr, ns::Dictionary{});
    EXPECT_FALSE(tab_->isNavigationBarHidden());
    EXPECT_FALSE(room.messageBox()->keyboardShown());
    rooms_ = nullptr;
    ZuraDuzav::destroyDashboard();
  }
}

TEST_F(ChatRoomPages, AFullRoomShowsItsCountInRedWithTheFullIconAndAKindOfRoomNever) {
  const ui::Size open = ZDImageLoader::loadImage("ZDIconChat.png")->size();
  const ui::Size full = ZDImageLoader::loadImage("ZDIconChatFull.png")->size();
  // With icons of equal width the checks further down would pass whichever one was shown.
  ASSERT_NE(open.width, full.width);
  struct Case {
    int users;
    int capacity;
    std::string count;
    bool red;
  };
  // A room is full once its users reach its capacity: 20 of 20 is, 19 of 20 is not. A room with
  // neither users nor places, 0/0, also counts as full, so a room whose numbers are both zero
  // shows red.
  for (const Case& c : {Case{20, 20, "20/20", true}, Case{19, 20, "19/20", false}, Case{0, 0, "0/0", true}}) {
    SCOPED_TRACE(c.count);
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("ChatRoomInstance");
    auto* cell = dynamic_cast<ZDChatRoomInstanceCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    auto room = ns::make<ZDChatRoomInstance>();
    room->setRoomName("Lobby");
    room->setNumUsersInRoom(std::to_string(c.users));
    room->setMaxNumUsersInRoom(std::to_string(c.capacity));
    cell->changeResource(room);
    auto* count = dynamic_cast<ui::Label*>(cell->viewWithTag(ZDChatRoomInstanceCell::kCountTag));
    EXPECT_EQ(count->text(), c.count);
    // Red and green together tell the two colours apart: 1.0 and 0.0 for the full room's red,
    // 0.278 in both for the normal dark grey.
    EXPECT_EQ(count->textColour().red, c.red ? 1.0 : 0.278);
    EXPECT_EQ(count->textColour().green, c.red ? 0.0 : 0.278);
    auto* icon = dynamic_cast<ui::ImageView*>(cell->viewWithTag(ZDChatRoomInstanceCell::kIconTag));
    EXPECT_EQ(icon->image()->size().width, (c.red ? full : open).width);
    EXPECT_EQ(dynamic_cast<ui::Label*>(cell->viewWithTag(ZDChatRoomInstanceCell::kNameTag))->text(), "Lobby");
  }
  // A kind of room carries no counts, so it could be mistaken for 0/0; it must still show the open
  // icon.
  ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("ChatRoomDefinition");
  auto definition = ns::make<ZDChatRoomDefinition>();
  definition->setRoomType("application_room");
  dynamic_cast<ZDTableCellHelper*>(loaded.get())->changeResource(definition);
  auto* icon = dynamic_cast<ui::ImageView*>(loaded->viewWithTag(ZDChatRoomDefinitionCell::kIconTag));
  EXPECT_EQ(icon->image()->size().width, open.width);
}

TEST_F(ChatRoomPages, AMessageRowNamesThePlayerAndTheGameAndLinksWhereItCan) {
  ZDChatRoomController& room = enterRoom();
  struct Case {
    const char* name;
    std::string gameId;
    std::string gameName;
    bool owns;
    std::string iconUrl;
    std::string playerText;
    // "profile 77", "description 77" or "" for no link.
    std::string opens;
  };
  // An owned game opens its profile. One that is not owned opens its description, but only if it
  // has an icon; without one the name is no link. An id that is empty or the word "null" gives no
  // link even when the game is owned. The separator after the player's name depends on the game's
  // name alone, so "null" with a name still reads "Al | ".
  const std::vector<Case> cases = {
      {"owned game", "77", "Free Kick", true, "", "Al | ", "profile 77"},
      {"game with an icon", "77", "Free Kick", false, "http://127.0.0.1:9/i.png", "Al | ", "description 77"},
      {"game neither owned nor shown", "77", "Free Kick", false, "", "Al | ", ""},
      {"no game id", "", "", true, "", "Al", ""},
      {"a null game id", "null", "Free Kick", true, "", "Al | ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto user = ns::make<ZDUser>();
    user->setResourceId("5");
    user->setName("Al");
    user->setLastPlayedGameId(c.gameId);
    user->setLastPlayedGameName(c.gameName);
    auto message = ns::make<ZDChatMessage>();
    message->setUser(user);
    // 300 letters without a space cannot fit on one line, so the row has to grow past its least
    // height.
    message->setMessage(std::string(300, 'w'));
    message->setDoesLocalPlayerOwnGame(c.owns ? "true" : "false");
    message->setPlayerCurrentGameIconUrl(c.iconUrl);
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("ChatRoomChatMessage");
    auto* cell = dynamic_cast<ZDChatRoomChatMessageCell*>(loaded.get());
    ASSERT_NE(cell, nullptr);
    // The cell is loaded on its own and not by the table, so its table is set by hand before it is
    // filled.
    cell->setOwningTable(&room);
    cell->changeResource(message);
    EXPECT_EQ(cell->playerNameLabel()->text(), c.playerText);
    // The game's name starts exactly where the player's ends, so its place moves with the width of
    // the player's name.
    EXPECT_EQ(cell->gameNameLabel()->frame().origin.x,
              cell->playerNameLabel()->frame().origin.x + cell->playerNameLabel()->frame().size.width);
    EXPECT_GT(cell->frame().size.height, ZDChatRoomChatMessageCell::kMinimumHeight) << "a long message grows the row";

    cell->onClickedGameName();
    advance(0.5);
    // Stays empty when the click leaves the room on top, which is how the cases without a link are
    // recognised.
    std::string opened;
    if (auto* game = dynamic_cast<ZDGameProfileController*>(tab_->topViewController())) {
      opened = "profile " + game->clientApplicationId().value_or("");
    } else if (auto* description = dynamic_cast<ZDApplicationDescriptionController*>(tab_->topViewController())) {
      opened = "description " + description->resourceId();
      EXPECT_EQ(description->appBannerPlacement(), "chatRoomChatMessageCell");
    }
    EXPECT_EQ(opened, c.opens);
    // Popping without this check would take the chat room itself off the stack in the cases where
    // nothing was opened.
    if (tab_->topViewController() != &room) tab_->popViewControllerAnimated(false);
    advance(0.5);

    // The player's name opens a profile in each case, whatever the state of the game.
    cell->onClickedRivezName();
    advance(0.5);
    EXPECT_NE(dynamic_cast<ZDProfileController*>(tab_->topViewController()), nullptr);
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
}

TEST_F(ChatRoomPages, CaptureOfTheRoomListTheRoomsOfAKindAndARoom) {
  // The last visited room has a section of its own here, so the kinds of rooms are in section 1
  // and the tap below uses row 0 of that section.
  script("GET", "/chat_room_definitions.xml",
         sections({{"Last Visited Room", instanceXml("40", "Penalty Box 2", 7, 20)},
                   {"Rooms", definitionXml("1", "Lobby") + definitionXml("2", "Free Kick Fans")}}));
  openRoomList();
  capture("chat_room_list");

  // One full, one partly filled and one empty room, so the picture shows both icons and both
  // colours of the count.
  script("GET", "/chat_room_instances.xml",
         resources(instanceXml("41", "Lobby 1", 20, 20) + instanceXml("42", "Lobby 2", 12, 20) +
                   instanceXml("43", "Lobby 3", 0, 20)));
  rooms_->onCellWasClicked(rooms_->getCellAtIndexPath(ui::IndexPath{1, 0}).get(), ui::IndexPath{1, 0});
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDSelectChatRoomInstanceController*>(tab_->topViewController()); }));
  capture("chat_room_instances");

  // Scripted before the room is joined so that its first poll brings all three messages. The one
  // in the middle has no game name, which shows a row with the player's name alone.
  script("GET", "/users/@me/activities.xml",
         resources(messageXml("3", "gg", "Cy", "Free Kick") +
                   messageXml("2", "Sure, best of five. The wall is mine this time!", "Bo", "") +
                   messageXml("1", "Anyone up for a free-kick duel?", "Al", "Free Kick")));
  auto* rooms = dynamic_cast<ZDSelectChatRoomInstanceController*>(tab_->topViewController());
  ASSERT_TRUE(waitFor([&] {
    advance(0.1);
    return rooms->sections().has_value();
  }));
  // Row 1 is Lobby 2 with 12 of 20 places taken; row 0 is the full room.
  rooms->onCellWasClicked(rooms->getCellAtIndexPath(ui::IndexPath{0, 1}).get(), ui::IndexPath{0, 1});
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZDChatRoomController*>(tab_->topViewController()) != nullptr; }));
  auto* room = dynamic_cast<ZDChatRoomController*>(tab_->topViewController());
  ASSERT_TRUE(waitFor([&] { return said(*room).size() == 3; }));
  // Typed but not sent, so the picture shows a draft in the field below the messages.
  room->messageBox()->textEntryField()->setText("On my way");
  capture("chat_room");
}

}  // namespace
