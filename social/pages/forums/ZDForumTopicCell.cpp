// A forum topic's row.
#include "social/pages/forums/ZDForumTopicCell.h"

#include "social/core/views/ZDImageLoader.h"
#include "social/services/forums/ZDForumTopic.h"

// Fills the row from its topic: title text, and the topic icon or, for a topic without an id, the
// chat icon. Other resource types leave the row untouched.
void ZDForumTopicCell::onResourceChanged(ns::Object* resource) {
  auto* topic = dynamic_cast<ZDForumTopic*>(resource);
  if (topic == nullptr) return;
  if (mTitleLabel) mTitleLabel->setText(topic->title());
  if (mTopicIcon)
    mTopicIcon->setImage(ZDImageLoader::loadImage(topic->resourceId() ? kTopicIcon : kChatIcon));
}
