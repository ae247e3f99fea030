// A forum topic's row.
#include "pages/ZDForumTopicCell.h"

#include "core/ZDImageLoader.h"
#include "services/ZDForumTopic.h"

// Shows a topic's title and picks its icon by whether it has a resource id; another kind of
// resource changes nothing.
void ZDForumTopicCell::onResourceChanged(ns::Object* resource) {
  auto* topic = dynamic_cast<ZDForumTopic*>(resource);
  if (topic == nullptr) return;
  if (mTitleLabel) mTitleLabel->setText(topic->title());
  if (mTopicIcon)
    mTopicIcon->setImage(ZDImageLoader::loadImage(topic->resourceId() ? kTopicIcon : kChatIcon));
}
