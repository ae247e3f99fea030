// ZDConversationService: the conversation calls and the service's name map.
#include "social/services/conversations/ZDConversationService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/services/conversations/ZDConversation.h"
#include "social/services/forums/ZDForumPost.h"

namespace {

// Sends the requests about private conversations and registers the resources their replies are
// read into. The static calls all go through one shared instance, which exists from
// initializeService until shutdownService; outside that span they return null and call neither
// delegate. Starting, posting and deleting are POSTs, while reading the history is a GET on the
// same path that posting uses.
ns::Ref<ZDConversationService> gConversationService;

// Wraps one text value in a new writer, for the requests that carry a single parameter. A call
// with a value of another type fills its own writer.
ZDService::Parameters parameter(const char* name, std::string value) {
  ZDService::Parameters writer(new ZDHttpNestedQueryStringWriter());
  writer->io(name, value);
  return writer;
}

// Conversation "42" gives "discussions/42/posts.xml".
std::string postsPath(const std::string& conversationId) { return "discussions/" + conversationId + "/posts.xml"; }

}  // namespace

void ZDConversationService::initializeService() { initializeServiceIn(gConversationService); }
// Drops this file's reference; from here on sharedInstance returns null and the calls below
// refuse.
void ZDConversationService::shutdownService() { gConversationService = nullptr; }
ZDConversationService* ZDConversationService::sharedInstance() { return gConversationService.get(); }

void ZDConversationService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("conversation", ZDConversation::Class());
  // Messages arrive as "post" elements and become ZDForumPost objects, the history as well as a
  // newly posted message.
  map.addResource("post", ZDForumPost::Class());
}

ns::Ref<ZDRequestHandle> ZDConversationService::startConversationWithUser(const std::string& userId,
                                                                         const ZDDelegate& onSuccess,
                                                                         const ZDDelegate& onFailure) {
  ZDConversationService* service = sharedInstance();
  // The null handle is the only sign of this refusal, so a caller waiting for a delegate has to
  // check it.
  if (service == nullptr) return nullptr;
  // The new conversation is described only by the other user's id; the request names no local
  // player.
  return service->postAction("discussions.xml", parameter("discussion[other_user_id]", userId), onSuccess, onFailure,
                             0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDConversationService::postMessage(const std::string& text,
                                                           const std::string& conversationId,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDConversationService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->postAction(postsPath(conversationId), parameter("post[body]", text), onSuccess, onFailure, 0,
                             nullptr);
}

ns::Ref<ZDRequestHandle> ZDConversationService::getConversationHistory(const std::string& conversationId, int page,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  ZDConversationService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  // The page is written as an int, which is why parameter(), made for strings, is not used here.
  // It is passed on without a range check.
  writer->io("page", page);
  return service->getAction(postsPath(conversationId), writer, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDConversationService::deleteConversation(const std::string& conversationId,
                                                                  const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure) {
  ZDConversationService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // Deleting is a POST to a path of its own that ends in "delete.xml". When no application id is
  // set, the parameter is still sent, with an empty value.
  return service->postAction("discussions/" + conversationId + "/delete.xml",
                             parameter("client_application_id", ZuraDuzav::clientApplicationId().value_or("")),
                             onSuccess, onFailure, 0, nullptr);
}
