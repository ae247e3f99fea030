// ZDForumService: the forum calls and the service's name map.
#include "social/services/forums/ZDForumService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/forums/ZDForumTopic.h"

namespace {

// Turns each forum call into a path plus a parameter writer and passes both to send, which hands
// them to the one shared service instance held here. Reading and writing can share a path, so the
// method string given to send is what tells them apart. The instance has to be created by
// initializeService first; before that, and after shutdownService, the calls return a null handle.
ns::Ref<ZDForumService> gForumService;

// Writes the pairs in the order given. Elements of an initializer list are const, so each pair is
// copied and io receives a local, modifiable string.
ZDService::Parameters parametersWith(std::initializer_list<std::pair<const char*, std::string>> values) {
  ZDService::Parameters writer(new ZDHttpNestedQueryStringWriter());
  for (auto [name, value] : values) writer->io(name, value);
  return writer;
}

ZDService::Parameters pageParameter(int page) {
  ZDService::Parameters writer(new ZDHttpNestedQueryStringWriter());
  writer->io("page", page);
  return writer;
}

}  // namespace

void ZDForumService::initializeService() { initializeServiceIn(gForumService); }
// Drops this file's reference; from here on sharedInstance gives null and send refuses every call.
void ZDForumService::shutdownService() { gForumService = nullptr; }
// The pointer is borrowed: look it up for each use instead of keeping it past shutdownService.
ZDForumService* ZDForumService::sharedInstance() { return gForumService.get(); }

// Ties resource names to classes. "topic" and "discussion" repeat what getResourceName of the two
// class objects returns, so a name must change in both places.
void ZDForumService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("topic", ZDForumTopic::Class());
  map.addResource("discussion", ZDForumThread::Class());
  map.addResource("post", ZDForumPost::Class());
}

ns::Ref<ZDRequestHandle> ZDForumService::send(const std::string& method, const std::string& path,
                                              const Parameters& parameters, const ZDDelegate& onSuccess,
                                              const ZDDelegate& onFailure) {
  ZDForumService* service = sharedInstance();
  // Neither delegate is called on this path; the null handle is the only sign that nothing was
  // sent.
  if (service == nullptr) return nullptr;
  // Only the exact text "POST" posts; any other method string falls through to the GET below.
  if (method == "POST") return service->postAction(path, parameters, onSuccess, onFailure, 0, nullptr);
  return service->getAction(path, parameters, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDForumService::getTopicsForApplication(const std::string& applicationId,
                                                                 const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure) {
  // An empty id is replaced by the running game's; a given id such as "12" leads to
  // "client_applications/12/forums.xml".
  const std::string id = applicationId.empty() ? ZuraDuzav::clientApplicationId().value_or("") : applicationId;
  return send("GET", "client_applications/" + id + "/forums.xml", Parameters(), onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::getThreadsForTopic(const std::string& topicId, int page,
                                                            const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return send("GET", "topics/" + topicId + "/discussions.xml", pageParameter(page), onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::getPostsForThread(const std::string& threadId, int page,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return send("GET", "discussions/" + threadId + "/posts.xml", pageParameter(page), onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::replyToThread(const std::string& threadId, const std::string& body,
                                                       const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The path is the one getPostsForThread reads; "POST" makes it add a post. The bracketed key
  // nests the text as field body of post.
  return send("POST", "discussions/" + threadId + "/posts.xml", parametersWith({{"post[body]", body}}), onSuccess,
              onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::postNewThreadInTopic(const std::string& topicId, const std::string& subject,
                                                              const std::string& body, const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure) {
  // Both fields sit under discussion, the resource name of a thread, while the topic is named by
  // the path alone.
  return send("POST", "topics/" + topicId + "/discussions.xml",
              parametersWith({{"discussion[subject]", subject}, {"discussion[body]", body}}), onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::subscribeToThread(const std::string& threadId, const std::string& topicId,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The thread is named in the path and its topic travels as a parameter; unsubscribeFromThread
  // takes the same pair.
  return send("POST", "discussions/" + threadId + "/subscribe.xml", parametersWith({{"topic_id", topicId}}), onSuccess,
              onFailure);
}

ns::Ref<ZDRequestHandle> ZDForumService::unsubscribeFromThread(const std::string& threadId,
                                                               const std::string& topicId,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  return send("POST", "discussions/" + threadId + "/unsubscribe.xml", parametersWith({{"topic_id", topicId}}),
              onSuccess, onFailure);
}
