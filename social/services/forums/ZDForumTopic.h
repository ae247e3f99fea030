// ZDForumTopic: one topic of a game's forums (resource "topic"), a node of the topic tree: its
// children are topics one indent level deeper. The suggestions and announcements topics are made on
// the client without a request.
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDForumTopic final : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The suggestions topic: forumId, or without one the suggestions forum of the bootstrap.
  static ns::Ref<ZDForumTopic> suggestionsTopic(const std::optional<std::string>& forumId);
  static ns::Ref<ZDForumTopic> announcementsTopic();

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& parentId() const { return parentId_; }
  void setParentId(const std::string& parentId) { parentId_ = parentId; }
  int threadCount() const { return threadCount_; }
  void setThreadCount(int count) { threadCount_ = count; }
  // Text that is not a number reads as 0.
  void setThreadCountFromString(const std::string& text);
  std::string threadCountAsString() const { return std::to_string(threadCount_); }

  ZDResourceArray children() const { return children_; }
  // Stores the children and puts them one level below this topic.
  void setChildren(ZDResourceArray children);
  int indentLevel() const { return indentLevel_; }
  // Stores the level and gives every descendant its depth below it.
  void setIndentLevel(int level);
  bool isShowingChildren() const { return isShowingChildren_; }
  void setIsShowingChildren(bool showing) { isShowingChildren_ = showing; }

  bool hasChildren() const { return !children_.empty(); }
  bool hasParent() const { return !parentId_.empty(); }

 private:
  std::string title_;
  std::string parentId_;
  int threadCount_ = 0;
  ZDResourceArray children_;
  int indentLevel_ = 0;
  bool isShowingChildren_ = false;
};
