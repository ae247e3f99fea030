// ns::NotificationCenter: delivers named notifications to the observers registered for them
// (the platform's notification centre). Posting is synchronous: every matching observer runs on the
// posting thread before postNotification returns, in order of registration.
//
// An observer registered during a post is not called for that post; one removed during a post is not
// called after its removal. Handlers run without the centre's lock held, so they may post, add and
// remove freely. Thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/runloop/Notification.h"

namespace ns {

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  // The process-wide centre.
  static NotificationCenter& defaultCenter();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Calls handler for each notification named name (empty: any name) whose sender is object (null:
  // any sender). observer is the caller's identity for removal (usually `this`); it is not retained,
  // so an observer must remove itself before it is destroyed.
  void addObserver(const void* observer, std::string name, const Object* object, Handler handler);
  // Removes every registration of the observer.
  void removeObserver(const void* observer);
  // Removes the observer's registrations that match the name (empty: any) and sender (null: any).
  void removeObserver(const void* observer, std::string_view name, const Object* object);

  void postNotification(const Notification& notification);
  void postNotification(std::string name, Ref<Object> object = nullptr, Dictionary userInfo = {});

 private:
  struct Registration {
    const void* observer;
    std::string name;
    const Object* object;
    Handler handler;
    bool removed = false;  // guarded by mutex_
  };

  std::mutex mutex_;
  std::vector<std::shared_ptr<Registration>> registrations_;
};

}  // namespace ns
