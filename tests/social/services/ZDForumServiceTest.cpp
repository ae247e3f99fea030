// Forums: the topic tree's indent levels, the thread and post readers' treatment of bad values, the
// topics made on the client, and the calls as the stand-in receives them (paths and parameters).
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/forums/ZDForumTopic.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;

template <typename T>
ns::Ref<T> forumObjectAt(const ZDPaginatedSeries& series, size_t index) {
  return ns::Value(series.objectAtIndex(index)).objectAs<T>();
}

class Forums : public RoadFixture {
 protected:
  // Parses with the resource classes the forum service itself lists, so a test also fails when the
  // service leaves one out. The tests index the series by the order of the elements in the text.
  ns::Ref<ZDPaginatedSeries> read(const std::string& xml) {
    ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(xml));
    return ZDResource::resourcesFromXml(*document, ZDForumService::sharedInstance()->getKnownResources());
  }
};

TEST_F(Forums, TopicsSitOneLevelBelowTheirParents) {
  auto series = read(
      "<resources><topic><id>1</id><name>General</name><discussions_count>12</discussions_count><children>"
      "<topic><id>2</id><name>Kicks</name><parent_id>1</parent_id><children>"
      "<topic><id>3</id><name>Curl</name><parent_id>2</parent_id></topic></children></topic>"
      "</children></topic></resources>");
  ASSERT_EQ(series->count(), 1u);
  auto root = forumObjectAt<ZDForumTopic>(*series, 0);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->title(), "General");
  EXPECT_EQ(root->threadCount(), 12);
  EXPECT_FALSE(root->hasParent());
  ASSERT_TRUE(root->hasChildren());
  auto child = ns::Value(root->children()[0]).objectAs<ZDForumTopic>();
  ASSERT_TRUE(child && child->hasChildren());
  auto grandchild = ns::Value(child->children()[0]).objectAs<ZDForumTopic>();
  ASSERT_TRUE(grandchild);
  // A topic without a parent is on 0 and each child one deeper; comparing all three at once shows
  // the whole chain when one is wrong.
  EXPECT_EQ(std::vector<int>({root->indentLevel(), child->indentLevel(), grandchild->indentLevel()}),
            std::vector<int>({0, 1, 2}));
  EXPECT_TRUE(child->hasParent());

  // New children of a level-1 topic land on level 2, theirs on level 3.
  auto newChild = ns::make<ZDForumTopic>();
  auto newGrandchild = ns::make<ZDForumTopic>();
  // The grandchild is attached while its own parent is still loose, so its level has to follow
  // when newChild joins the tree in the next step. A level fixed at this moment would be counted
  // from the wrong root.
  newChild->setChildren({newGrandchild});
  child->setChildren({newChild});
  EXPECT_EQ(newChild->indentLevel(), 2);
  EXPECT_EQ(newGrandchild->indentLevel(), 3);
}

TEST_F(Forums, ThreadsAndPostsReadBadValuesAsZeroOrNothing) {
  auto series = read(
      "<resources><discussion><id>4</id><subject>Walls</subject><posts_count>many</posts_count>"
      "<updated_at>yesterday</updated_at><locked>true</locked><sticky>false</sticky></discussion>"
      "<discussion><id>5</id><posts_count>9</posts_count><updated_at>2010-11-02T10:20:30Z</updated_at>"
      "<user><id>7</id><name>Ann</name></user></discussion>"
      "<post><id>6</id><body>Nice</body><is_discussion_conversation>true</is_discussion_conversation>"
      "<discussion_id>5</discussion_id><created_at>2010-11-02T10:20:30Z</created_at></post></resources>");
  ASSERT_EQ(series->count(), 3u);
  auto bad = forumObjectAt<ZDForumThread>(*series, 0);
  ASSERT_TRUE(bad);
  // The text "many" is no number and "yesterday" no date, so the count falls back to 0 and the
  // date to nothing, while the rest of the same discussion is still read.
  EXPECT_EQ(bad->postCount(), 0);
  EXPECT_EQ(bad->date(), std::nullopt);
  EXPECT_EQ(bad->dateAsString(), std::nullopt);
  EXPECT_TRUE(bad->isLocked());
  EXPECT_EQ(bad->lockedAsString(), "true");
  EXPECT_EQ(bad->stickyAsString(), "false");

  auto good = forumObjectAt<ZDForumThread>(*series, 1);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->postCount(), 9);
  EXPECT_EQ(good->dateAsString(), "2010-11-02T10:20:30Z");
  ASSERT_TRUE(good->lastPostAuthor());
  EXPECT_EQ(good->lastPostAuthor()->name(), "Ann");

  auto post = forumObjectAt<ZDForumPost>(*series, 2);
  ASSERT_TRUE(post);
  EXPECT_TRUE(post->isDiscussionConversation());
  EXPECT_EQ(post->discussionId(), "5");
  EXPECT_EQ(post->dateToXml(), "2010-11-02T10:20:30Z");
  // Read from the server only: never written back.
  EXPECT_EQ(post->toResourceArrayXml().find("is_discussion_conversation"), std::string::npos);
}

TEST_F(Forums, TheSuggestionsAndAnnouncementsTopicsAreMadeOnTheClient) {
  ZuraDuzav::setSuggestionsForumId("88");
  // With no id given the topic takes the client-wide one, 88; the explicit "12" below wins even
  // though 88 is still set.
  EXPECT_EQ(ZDForumTopic::suggestionsTopic(std::nullopt)->resourceId(), "88");
  auto given = ZDForumTopic::suggestionsTopic("12");
  EXPECT_EQ(given->resourceId(), "12");
  EXPECT_EQ(given->title(), "Suggestions");
  auto announcements = ZDForumTopic::announcementsTopic();
  EXPECT_EQ(announcements->resourceId(), "announcements");
  EXPECT_EQ(announcements->title(), "Announcements");
}

TEST_F(Forums, EachCallReachesItsPathWithItsParameters) {
  ZuraDuzav::setClientApplicationId("app-9");
  struct Call {
    // A lambda rather than a started call, so that nothing is sent until the reply for its path
    // has been scripted.
    std::function<ns::Ref<ZDRequestHandle>()> send;
    std::string method;
    std::string path;
    standin::NameValueList parameters;  // beyond what the road adds to every call
  };
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  // The empty application id in the first row falls back to the client's own, app-9. The posts
  // path of discussion 5 appears with both GET and POST, so the method is scripted and compared
  // along with the path.
  const std::vector<Call> calls = {
      {[&] { return ZDForumService::getTopicsForApplication("", success, failure); }, "GET",
       "/client_applications/app-9/forums.xml", {}},
      {[&] { return ZDForumService::getTopicsForApplication("app-1", success, failure); }, "GET",
       "/client_applications/app-1/forums.xml", {}},
      {[&] { return ZDForumService::getThreadsForTopic("7", 3, success, failure); }, "GET",
       "/topics/7/discussions.xml", {{"page", "3"}}},
      {[&] { return ZDForumService::getPostsForThread("5", 1, success, failure); }, "GET",
       "/discussions/5/posts.xml", {{"page", "1"}}},
      {[&] { return ZDForumService::replyToThread("5", "Top bins", success, failure); }, "POST",
       "/discussions/5/posts.xml", {{"post[body]", "Top bins"}}},
      {[&] { return ZDForumService::postNewThreadInTopic("7", "Walls", "Too tall", success, failure); }, "POST",
       "/topics/7/discussions.xml", {{"discussion[subject]", "Walls"}, {"discussion[body]", "Too tall"}}},
      {[&] { return ZDForumService::subscribeToThread("5", "7", success, failure); }, "POST",
       "/discussions/5/subscribe.xml", {{"topic_id", "7"}}},
      {[&] { return ZDForumService::unsubscribeFromThread("5", "7", success, failure); }, "POST",
       "/discussions/5/unsubscribe.xml", {{"topic_id", "7"}}},
  };
  for (size_t index = 0; index < calls.size(); ++index) {
    const Call& call = calls[index];
    SCOPED_TRACE(call.path);
    script(call.method, call.path, 200, "<resources/>");
    ASSERT_TRUE(call.send());
    // The recorder is shared by the whole table and keeps its earlier entries, so each row waits
    // for one more outcome: 1 for the first call, 8 for the last.
    ASSERT_TRUE(waitForCaller(index + 1));
    EXPECT_EQ(recorder_->calls.back(), "success");
    const standin::RecordedRequest request = server_.requests().back();
    EXPECT_EQ(request.method, call.method);
    EXPECT_EQ(request.signatureOutcome, "ok");
    standin::NameValueList own;
    for (const auto& parameter : request.parameters) {
      // rfind with position 0 matches only at the start of the name, so this drops names beginning
      // with oauth_ or info_, and session_id itself. What is left must equal the row's list, so an
      // extra parameter fails it.
      if (parameter.first.rfind("oauth_", 0) != 0 && parameter.first.rfind("info_", 0) != 0 &&
          parameter.first != "session_id") {
        own.push_back(parameter);
      }
    }
    EXPECT_EQ(own, call.parameters);
  }
}

}  // namespace
