// ZDForumService: the game's forums on the server: topics of an application, threads of a topic and
// posts of a thread page by page, replies, new threads, and subscribing to a thread so that its new
// posts reach the player's inbox. Every call is sent at once (request type 0) without a notice; its
// success delegate receives a ZDPaginatedSeries, its failure delegate the failed loader. Each
// returns the request's handle, or null when the road refused it. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDForumService final : public ZDService {
 public:
  // Creates the shared instance if there is none (start-up); shutdownService releases it.
  static void initializeService();
  static void shutdownService();
  static ZDForumService* sharedInstance();

  // The application's topic tree; an empty id means this game's application.
  static ns::Ref<ZDRequestHandle> getTopicsForApplication(const std::string& applicationId,
                                                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getThreadsForTopic(const std::string& topicId, int page,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getPostsForThread(const std::string& threadId, int page,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> replyToThread(const std::string& threadId, const std::string& body,
                                                const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> postNewThreadInTopic(const std::string& topicId, const std::string& subject,
                                                       const std::string& body, const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> subscribeToThread(const std::string& threadId, const std::string& topicId,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> unsubscribeFromThread(const std::string& threadId, const std::string& topicId,
                                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;  // creates the shared instance
  ZDForumService() = default;
  ~ZDForumService() override = default;

  // One call of the table: GET or POST with the parameters, request type 0 and no notice; null
  // without a shared instance.
  static ns::Ref<ZDRequestHandle> send(const std::string& method, const std::string& path, const Parameters& parameters,
                                       const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
};
