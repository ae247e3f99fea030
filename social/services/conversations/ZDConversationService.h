// ZDConversationService: private conversations between the player and one other user: starting
// one, posting a message, reading the history page by page and deleting one. A conversation is a
// discussion of two users on the server, its messages are forum posts. Every call is sent at once
// (request type 0) without a notice; its success delegate receives a ZDPaginatedSeries of
// conversations or posts, its failure delegate the failed loader. Each returns the request's
// handle, or null when the road refused it. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDConversationService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDConversationService* sharedInstance();

  static ns::Ref<ZDRequestHandle> startConversationWithUser(const std::string& userId, const ZDDelegate& onSuccess,
                                                            const ZDDelegate& onFailure);
  // The same path and parameter as a reply to a forum thread.
  static ns::Ref<ZDRequestHandle> postMessage(const std::string& text, const std::string& conversationId,
                                              const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getConversationHistory(const std::string& conversationId, int page,
                                                         const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Names this game as "client_application_id".
  static ns::Ref<ZDRequestHandle> deleteConversation(const std::string& conversationId, const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDConversationService() = default;
  ~ZDConversationService() override = default;
};
