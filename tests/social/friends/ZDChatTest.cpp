// Chat: the room lists as the stand-in receives them, joining (a first join starts the message feed
// afresh, a rejoin does not), the last room's ten seconds of memory on the run loop's clock, exact
// room types, and messages arriving only through the poller.
#include <gtest/gtest.h>

#include <array>

#include "platform/plat/time/ManualClock.h"
#include "social/core/requests/ZDPoller.h"
#include "social/services/chat/ZDChatMessage.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/chat/ZDChatRoomDefinition.h"
#include "social/services/chat/ZDChatRoomDefinitionService.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "tests/social/friends/FriendsFixture.h"
#include "tests/social/services/ZDPostedNotifications.h"

namespace {

using friends_test::FriendsFixture;
using friends_test::objectAt;
using road_test::ownParameters;
using Params = standin::NameValueList;

// Drives the chat services against the fixture's test server and checks three sides of each call:
// the request the server recorded, the callbacks the recorder collected, and the state the
// services keep. Joining ties the parts together: a successful join updates the cached last room,
// and a first join also sets the poller's last seen message id to zero, which leads to a new poll
// of the path below. The poller, the instance service and the main run loop are shared objects, so
// tests set the state they depend on first and compare request counts from before and after a
// step.
constexpr const char* kActivities = "/users/@me/activities.xml";

class Chat : public FriendsFixture {
 protected:
  static ns::Ref<ZDChatRoomInstance> room(const std::string& id) {
    auto room = ns::make<ZDChatRoomInstance>();
    room->setResourceId(id);
    return room;
  }

  // Matches the path exactly and counts over the server's whole record, so a caller takes a count
  // before its step and compares afterwards instead of expecting a fixed number.
  size_t requestsTo(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : server_.requests()) count += request.path == path ? 1 : 0;
    return count;
  }

  // Joins the room after the poller has seen chat message 50, and answers whether the join reset it.
  bool joinResetsTheMessageFeed(bool rejoining) {
    ZDPoller& poller = *ZuraDuzav::poller();
    // Forcing the id to 50 gives the join something to erase. If it were already zero, a first
    // join and a rejoin would look the same below.
    poller.clearCacheAndForceLastSeenId(50, ZDChatMessage::Class());
    // Counted before the join, because the poll that follows a reset may go out before send
    // returns.
    const size_t pollsBefore = requestsTo(kActivities);
    send([&] {
      return ZDChatRoomInstanceService::attemptToJoinRoom(room("41"), rejoining, recorder_->success(),
                                                          recorder_->failure());
    });
    // Holds for both kinds of join: either one makes room 41 the cached last room.
    EXPECT_EQ(ZDChatRoomInstanceService::getCachedLastRoomJoined()->resourceId(), "41");
    // Zero means the join wiped the id; after a rejoin it is still the forced 50.
    const bool cleared = poller.resourceTypeFor(ZDChatMessage::Class())->lastSeenId() == 0;
    if (cleared) {
      // The poll follows the join asynchronously, so the loop is pumped until the count rises
      // above the earlier one.
      EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo(kActivities) > pollsBefore; }));
    } else {
      // A poll that must not happen cannot be waited for, so the loop runs for a fixed 0.3 seconds
      // to let a stray one show up before the counts are compared.
      pumpFor(0.3);
      EXPECT_EQ(requestsTo(kActivities), pollsBefore);
    }
    return cleared;
  }
};

TEST_F(Chat, RoomListsAskWithTheirFlagsAndNeverSendThePage) {
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  // The arguments and the wire order differ: true, false, true, false arrives as global 1,
  // application 1, developer 0, last visited 0. The page number 4 has no parameter.
  standin::RecordedRequest request = send(
      [&] { return ZDChatRoomDefinitionService::getPage(4, true, false, true, false, success, failure); });
  EXPECT_EQ(request.path, "/chat_room_definitions.xml");
  EXPECT_EQ(ownParameters(request), Params({{"include_global_rooms", "1"},
                                            {"include_application_rooms", "1"},
                                            {"include_developer_rooms", "0"},
                                            {"include_last_visited_room", "0"}}));
  EXPECT_TRUE(noticeShown("Downloaded Chat Rooms"));
  ASSERT_TRUE(recorder_->lastSeries);
  const auto global = objectAt<ZDChatRoomDefinition>(*recorder_->lastSeries, 0);
  // Stops here on a missing room, since the instance request further down dereferences it and
  // takes its definition id 1 from it.
  ASSERT_TRUE(global);
  EXPECT_TRUE(global->isGlobalRoom());

  // The caller passes no flags here, yet the request still carries four parameters.
  request = send([&] { return ZDChatRoomDefinitionService::getIndexOnSuccess(success, failure); });
  EXPECT_EQ(ownParameters(request).size(), 4u);

  // Unlike the definition list, the instance list does send its page, after the id of the
  // definition it belongs to.
  request = send([&] { return ZDChatRoomInstanceService::getPage(2, *global, success, failure); });
  EXPECT_EQ(request.path, "/chat_room_instances.xml");
  EXPECT_EQ(ownParameters(request), Params({{"chat_room_definition_id", "1"}, {"page", "2"}}));
  EXPECT_TRUE(noticeShown("Downloaded Room Instances"));
}

// Runs both joins in one test, so the rejoin starts from the state the first join left. The helper
// forces the id back to 50 each time, which keeps the two answers independent.
TEST_F(Chat, AFirstJoinStartsTheMessagesAfreshAndARejoinDoesNot) {
  EXPECT_TRUE(joinResetsTheMessageFeed(false));
  EXPECT_TRUE(noticeShown("Joined Chat Room"));
  // Index 0 is the first join itself, as the poll it causes comes later. The room id is its single
  // parameter.
  EXPECT_EQ(ownParameters(server_.requests()[0]), Params({{"chat_room_instance_id", "41"}}));
  EXPECT_FALSE(joinResetsTheMessageFeed(true));
  ZDChatRoomInstanceService* service = ZDChatRoomInstanceService::sharedInstance();
  // Success clears the pending room and the rejoin flag, even though the latest call passed true
  // for rejoining.
  EXPECT_FALSE(service->roomJoining());
  EXPECT_FALSE(service->rejoiningRoom());
}

TEST_F(Chat, AFailedJoinKeepsTheRoomItWasJoining) {
  // The scripted 500 sends the join down its failure path, so the steps that finish a successful
  // join do not run.
  script("GET", "/chat_room_instances/join", 500, "<error/>");
  send(
      [&] {
        return ZDChatRoomInstanceService::attemptToJoinRoom(room("42"), true, recorder_->success(),
                                                            recorder_->failure());
      },
      "failure");
  ZDChatRoomInstanceService* service = ZDChatRoomInstanceService::sharedInstance();
  // No join has succeeded in this test, so there is no last room, while the pending room 42 and
  // its rejoin flag remain readable after the failure.
  EXPECT_FALSE(service->lastRoom());
  ASSERT_TRUE(service->roomJoining());
  EXPECT_EQ(service->roomJoining()->resourceId(), "42");
  EXPECT_TRUE(service->rejoiningRoom());
}

TEST_F(Chat, TheLastRoomComesFromMemoryForTenSecondsOfTheMonotonicClock) {
  // This clock moves when the test advances it, so the ten-second limit is checked without
  // sleeping.
  auto clock = std::make_shared<plat::ManualClock>(1000.0);
  ns::RunLoop::main().setClock(clock);
  // Waits for one more callback than before and returns the handle. A handle means a request went
  // out; null means the answer came from memory, though the caller is still called back.
  const auto load = [&] {
    const size_t before = recorder_->calls.size();
    const ns::Ref<ZDRequestHandle> handle =
        ZDChatRoomInstanceService::loadLastRoomJoined(recorder_->success(), recorder_->failure());
    EXPECT_TRUE(waitForCaller(before + 1));
    return handle;
  };
  struct Reply {
    std::string body;
    bool roomExpected;
  };
  // Exactly one room in the reply counts as an answer. An empty list and a list of two both leave
  // no cached room.
  const std::vector<Reply> replies = {
      {"<resources><chat_room_instance><id>41</id></chat_room_instance></resources>", true},
      {"<resources></resources>", false},
      {"<resources><chat_room_instance><id>41</id></chat_room_instance><chat_room_instance><id>42</id>"
       "</chat_room_instance></resources>",
       false},
  };
  for (const Reply& reply : replies) {
    SCOPED_TRACE(reply.body);
    script("GET", "/chat_room_instances/show", 200, reply.body);
    // Earlier rows have already asked this path, so the count is taken afresh for each row.
    const size_t asked = requestsTo("/chat_room_instances/show");
    EXPECT_TRUE(load());
    EXPECT_EQ(static_cast<bool>(ZDChatRoomInstanceService::getCachedLastRoomJoined()), reply.roomExpected);
    // Within ten seconds, even when the answer was no room, nothing more is asked.
    clock->advance(9.9);
    // At 9.9 seconds the remembered answer still holds: no handle, another success callback, and a
    // request count just one above the start of the row.
    EXPECT_FALSE(load());
    EXPECT_EQ(recorder_->calls.back(), "success");
    EXPECT_EQ(requestsTo("/chat_room_instances/show"), asked + 1);
    // Brings the age to 9.9 + 0.2 = 10.1 seconds, past the limit, so the next row sends a request
    // and reads its own reply instead of this row's memory.
    clock->advance(0.2);
  }
  // The main run loop outlives this test, so the manual clock must be taken off it, or later tests
  // would run on a time that stands still.
  ns::RunLoop::main().setClock(nullptr);
}

TEST_F(Chat, RoomTypesMatchExactly) {
  // The three flags stand for global, developer and application, in that order. The last two rows
  // differ from a valid type by a capital letter and a trailing space and match none, so neither
  // case folding nor trimming takes place.
  const std::vector<std::pair<std::string, std::array<bool, 3>>> cases = {
      {"global_room", {true, false, false}},      {"developer_room", {false, true, false}},
      {"application_room", {false, false, true}}, {"Global_room", {false, false, false}},
      {"global_room ", {false, false, false}},
  };
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(type);
    auto instance = room("1");
    instance->setRoomType(type);
    auto definition = ns::make<ZDChatRoomDefinition>();
    definition->setRoomType(type);
    // Instances and definitions each have their own type checks, so both are held to the same
    // expected flags.
    EXPECT_EQ((std::array<bool, 3>{instance->isGlobalRoom(), instance->isDeveloperRoom(),
                                   instance->isApplicationRoom()}),
              expected);
    EXPECT_EQ((std::array<bool, 3>{definition->isGlobalRoom(), definition->isDeveloperRoom(),
                                   definition->isApplicationRoom()}),
              expected);
  }
}

TEST_F(Chat, MessagesArriveOnlyThroughThePoller) {
  ZDChatMessageService::getIndexOnSuccess(recorder_->success(), recorder_->failure());
  // Nothing pumps the run loop between the call and this check, so success is reported before the
  // call returns, and it comes without a series.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>({"success"}));
  EXPECT_FALSE(recorder_->lastSeries);

  // Starts listening before the poll, so that the notification cannot be posted unobserved.
  test_support::PostedNotifications discovered("zuraduzav_chat_message_discovered");
  script("GET", kActivities, 200,
         "<resources><chat_message><id>60</id><message>Nice goal</message><local_user_owns_application>true"
         "</local_user_owns_application><user><id>9</id></user></chat_message></resources>");
  ZuraDuzav::poller()->pollNow();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !discovered.posted.empty(); }));
  // A single recorded request, the poll, also proves that the index call above sent nothing.
  EXPECT_TRUE(server_.requests().size() == 1 && server_.requests()[0].path == kActivities);
}

}  // namespace
