// ZDForumTopic: its class object and field map, the indent levels of the tree, and the topics made
// on the client.
#include "social/services/forums/ZDForumTopic.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes how a "topic" resource maps to a ZDForumTopic, keeps the indent levels of the topic
// tree consistent, and makes two fixed topics locally. Reading the "children" field ends in
// setChildren, which stores the nested topics and renumbers everything below through
// setIndentLevel. The levels are therefore derived from the tree's shape and are not part of the
// field map.
class ForumTopicClass final : public ZDResourceClassOf<ZDForumTopic> {
 public:
  ForumTopicClass() : ZDResourceClassOf<ZDForumTopic>("ZDForumTopic") {}
  std::string getResourceName() const override { return "topic"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Filled once, on first use, and then shared by all topics.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("name", &ZDForumTopic::setTitle, &ZDForumTopic::title);
      map_->addField("parent_id", &ZDForumTopic::setParentId, &ZDForumTopic::parentId);
      map_->addField("discussions_count", &ZDForumTopic::setThreadCountFromString,
                     &ZDForumTopic::threadCountAsString);
      map_->addNestedResourceArrayField("children", &ZDForumTopic::setChildren, &ZDForumTopic::children);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDForumService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

// Sets only the id and title; such a topic starts with no parent, no children and a thread count
// of 0.
ns::Ref<ZDForumTopic> topicWithIdAndTitle(std::optional<std::string> resourceId, const std::string& title) {
  auto topic = ns::make<ZDForumTopic>();
  topic->setResourceId(std::move(resourceId));
  topic->setTitle(title);
  return topic;
}

}  // namespace

const ZDResourceClass& ZDForumTopic::Class() {
  static const ForumTopicClass instance;
  return instance;
}

ns::Ref<ZDForumTopic> ZDForumTopic::suggestionsTopic(const std::optional<std::string>& forumId) {
  // Only an absent forumId falls back to the bootstrap's forum; an empty string counts as given.
  return topicWithIdAndTitle(forumId ? forumId : ZuraDuzav::suggestionsForumId(), "Suggestions");
}

ns::Ref<ZDForumTopic> ZDForumTopic::announcementsTopic() {
  return topicWithIdAndTitle("announcements", "Announcements");
}

void ZDForumTopic::setThreadCountFromString(const std::string& text) { threadCount_ = ns::intValue(text); }

void ZDForumTopic::setChildren(ZDResourceArray children) {
  children_ = std::move(children);
  // Children may arrive with levels counted from their own subtree, so they are renumbered from
  // this topic's level. With this topic at 0, a child becomes 1 and its children go from 1 to 2,
  // whichever part of the tree was put together first.
  setIndentLevel(indentLevel_);
}

void ZDForumTopic::setIndentLevel(int level) {
  indentLevel_ = level;
  for (const ns::Ref<ZDResource>& child : children_) {
    // Entries that are not topics are skipped. The recursion ends at topics without children, so a
    // topic must never be placed below itself.
    if (auto* topic = dynamic_cast<ZDForumTopic*>(child.get())) topic->setIndentLevel(level + 1);
  }
}
