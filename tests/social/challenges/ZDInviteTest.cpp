// Invites against the stand-in: receivers by kind (users, contacts by text message or e-mail), the
// received list, ignoring, definitions through the class delegates (and what a nil delegate
// cancels), a new invite's message, and device contacts, which no reply can produce.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/invitations/ZDDeviceContact.h"
#include "social/services/invitations/ZDInvite.h"
#include "social/services/invitations/ZDInviteDefinition.h"
#include "social/services/invitations/ZDInviteDefinitionDelegate.h"
#include "social/services/invitations/ZDInviteDelegate.h"
#include "social/services/invitations/ZDInviteService.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using challenge_test::ChallengeFixture;

// Builds a contact whose number and e-mail are set separately, because which of the two it has
// decides how an invite travels to it.
ns::Ref<ZDDeviceContact> contact(const std::string& number, const std::string& email) {
  auto made = ns::make<ZDDeviceContact>();
  made->setName("Friend");
  made->setNumber(number);
  made->setEmail(email);
  return made;
}

// One object serves both delegate interfaces and logs a string per callback, so a test can compare
// the order, the number and the kind of calls with one list.
class InviteRecorder final : public ZDInviteDelegate, public ZDInviteDefinitionDelegate {
 public:
  void didSendInvite(ZDInvite&) override { calls.push_back("sent"); }
  void didFailSendInvite(ZDInvite&) override { calls.push_back("send failed"); }
  void didGetInviteDefinition(const ns::Ref<ZDInviteDefinition>& definition) override {
    // The id goes into the entry so that a test can tell which definition came; a definition
    // without an id logs the bare prefix.
    calls.push_back("definition " + definition->resourceId().value_or(""));
    // The reference keeps the definition alive after the callback, so a test can build an invite
    // from it. The failure callbacks leave it as it was.
    last = definition;
  }
  void didFailGetInviteDefinition() override { calls.push_back("definition failed"); }
  void didGetPrimaryInviteDefinition(const ns::Ref<ZDInviteDefinition>& definition) override {
    calls.push_back("primary " + definition->suggestedSenderMessage());
    last = definition;
  }
  void didFailGetPrimaryInviteDefinition() override { calls.push_back("primary failed"); }
  std::vector<std::string> calls;
  ns::Ref<ZDInviteDefinition> last;
};

class Invites : public ChallengeFixture {
 protected:
  void TearDown() override {
    // Both delegates are set on the class and outlast the test, while the recorder is a member of
    // the fixture. Without this reset a late callback would reach a destroyed recorder.
    ZDInvite::setDelegate(nullptr);
    ZDInviteDefinition::setDelegate(nullptr);
    recorder.last = nullptr;
    ChallengeFixture::TearDown();
  }
  // The count is the total since the test began, not the number of new calls, so successive waits
  // pass 1, 2, 3. Extra calls also satisfy it, which is why tests compare the whole log
  // afterwards.
  bool waitFor(size_t count) {
    return test_support::pumpMainRunLoopUntil([&] { return recorder.calls.size() >= count; });
  }
  InviteRecorder recorder;
};

TEST_F(Invites, EachReceiverGoesByItsOwnRoad) {
  auto definition = ns::make<ZDInviteDefinition>();
  definition->setResourceId("primary");
  definition->setSuggestedSenderMessage("Come and play");
  auto invite = ns::make<ZDInvite>(definition);
  // Nobody sets a message on the invite: it takes the definition's suggested one when it is built.
  EXPECT_EQ(invite->userMessage(), "Come and play");
  auto player = ns::make<ZDUser>();
  player->setResourceId("8");
  ZDInvite::setDelegate(&recorder);
  // The five receivers cover one case each: a user goes by id, a contact with both a number and an
  // e-mail goes by number only, and one with just an e-mail goes by e-mail. The contact with
  // neither and the plain object add no parameter, and they don't make the call fail.
  ASSERT_TRUE(invite->sendInviteToUsers({player, contact("555 0101", "both@example.org"), contact("", "mail@example.org"),
                                         contact("", ""), ns::make<ns::Object>()}));
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"sent"});
  const std::vector<standin::RecordedRequest> sent = requestsTo("/invites.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(callParameters(sent[0]), (standin::NameValueList{{"key", "primary"},
                                                             {"invite[sender_message]", "Come and play"},
                                                             {"invite[receivers][]", "8"},
                                                             {"invite[sms_receivers][]", "555 0101"},
                                                             {"invite[email_receivers][]", "mail@example.org"}}));

  EXPECT_FALSE(ns::make<ZDInvite>()->sendInviteToUsers({player})) << "no definition, nothing sent";
  // There is nothing to wait for when nothing should be sent, so the loop runs briefly to let a
  // stray request or callback show up before the counts are checked again.
  pumpFor(0.1);
  EXPECT_EQ(requestsTo("/invites.xml").size(), 1u);
  EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(Invites, ListingMarksViewedAndIgnoringIsABarePut) {
  ASSERT_TRUE(ZDInviteService::getInvitesForUser("anyone", 2, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  // The page number reaches the request and mark_viewed goes with it, but the user passed in the
  // call is not among the parameters.
  EXPECT_EQ(callParameters(requestsTo("/invites.xml").at(0)),
            (standin::NameValueList{{"page", "2"}, {"mark_viewed", "true"}}));
  ASSERT_EQ(recorder_->lastSeries->count(), 1u);
  // The pointer is borrowed: the series held by the recorder owns the invite.
  const auto* invite = dynamic_cast<ZDInvite*>(recorder_->lastSeries->objectAtIndex(0).get());
  ASSERT_NE(invite, nullptr);
  ASSERT_TRUE(invite->senderUser());
  EXPECT_EQ(invite->senderUser()->name(), "Sender");
  EXPECT_EQ(invite->state(), "sent");

  ASSERT_TRUE(ZDInviteService::ignoreInvite("9", recorder_->success(), recorder_->failure()));
  // Two counts the listing's answer as well as the one to the ignore request.
  ASSERT_TRUE(waitForCaller(2));
  const std::vector<standin::RecordedRequest> ignored = requestsTo("/invites/9/ignore");
  ASSERT_EQ(ignored.size(), 1u);
  EXPECT_EQ(ignored[0].method, "PUT");
  EXPECT_TRUE(callParameters(ignored[0]).empty());
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"success", "success"}));
}

TEST_F(Invites, DefinitionsReachTheClassDelegateAndEmptyRepliesFail) {
  ZDInviteDefinition::setDelegate(&recorder);
  ASSERT_TRUE(ZDInviteDefinition::getInviteDefinition("friends"));
  ASSERT_TRUE(waitFor(1));
  ASSERT_TRUE(ZDInviteDefinition::getPrimaryInviteDefinition());
  ASSERT_TRUE(waitFor(2));
  // A reply can succeed and still hold no definition. This one has status 200 and an empty list,
  // and it must end in the failure callback.
  script("GET", "/invite_definitions/primary", 200, "<resources/>");
  ASSERT_TRUE(ZDInviteDefinition::getPrimaryInviteDefinition());
  ASSERT_TRUE(waitFor(3));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"definition friends", "primary Come and play", "primary failed"}));
  EXPECT_EQ(requestsTo("/invite_definitions/friends.xml").size(), 1u);
  // The failed third request did not touch the recorder's last definition, so this is still the
  // primary one from the second request.
  auto invite = ns::make<ZDInvite>(recorder.last);
  EXPECT_EQ(invite->userMessage(), "Come and play");
}

TEST_F(Invites, ANilDefinitionDelegateCancelsItsRequests) {
  standin::ScriptedReply slow;
  slow.path = "/invite_definitions/primary";
  // The delay keeps the reply outstanding while the delegate is removed and set again below.
  slow.delaySeconds = 0.3;
  slow.body = "<resources><invite_definition><id>p</id></invite_definition></resources>";
  server_.scriptReply(slow);
  ZDInviteDefinition::setDelegate(&recorder);
  ASSERT_TRUE(ZDInviteDefinition::getPrimaryInviteDefinition());
  ZDInviteDefinition::setDelegate(nullptr);
  // Setting the recorder again is what proves a cancellation. With the delegate left nil, a reply
  // that still arrived would go unnoticed; now it would be logged.
  ZDInviteDefinition::setDelegate(&recorder);
  // Twice the reply's delay, so the reply would have come by now if the request were still alive.
  pumpFor(0.6);
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(Invites, NoReplyElementLeadsToADeviceContact) {
  EXPECT_EQ(ZDDeviceContact::Class().getResourceName(), "");
  EXPECT_TRUE(ZDDeviceContact::Class().dataMap().fields().empty());
  const ZDResourceNameMap& names = ZDInviteService::sharedInstance()->getKnownResources();
  // Replies are turned into objects by looking up element names in this map, and the contact's
  // resource name finds no type there.
  EXPECT_EQ(names.getTypeNamed(""), nullptr);
  // A known name resolves, so the null above does not come from an empty map.
  EXPECT_EQ(names.getTypeNamed("invite"), &ZDInvite::Class());
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(
      "<resources><device_contact><id>1</id><number>5</number></device_contact></resources>");
  ASSERT_TRUE(document);
  // An element with no known type is skipped: the document still parses and gives an empty series,
  // not a null one.
  EXPECT_EQ(ZDResource::resourcesFromXml(*document, names)->count(), 0u);
}

}  // namespace
