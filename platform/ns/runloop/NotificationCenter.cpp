// Synchronous notification delivery.
#include "platform/ns/runloop/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace ns {

// Keeps a list of registrations and calls the matching handlers on the posting thread, in the
// order added, before the post returns. The mutex guards the list and the removed flags but is let
// go before a handler runs, so a handler may itself add, remove or post. Each post works on a
// snapshot whose shared pointers keep registrations alive after they leave the list.
NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(const void* observer, std::string name, const Object* object,
                                     Handler handler) {
  auto registration =
      std::make_shared<Registration>(Registration{observer, std::move(name), object, std::move(handler)});
  std::lock_guard<std::mutex> lock(mutex_);
  registrations_.push_back(std::move(registration));
}

void NotificationCenter::removeObserver(const void* observer) { removeObserver(observer, {}, nullptr); }

void NotificationCenter::removeObserver(const void* observer, std::string_view name, const Object* object) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(registrations_, [&](const std::shared_ptr<Registration>& registration) {
    // An empty name or a null object is a wildcard, so the one-argument form drops all of the
    // observer's registrations.
    bool matches = registration->observer == observer && (name.empty() || registration->name == name) &&
                   (object == nullptr || registration->object == object);
    // A post under way may still hold this registration in its snapshot; the flag makes it skip
    // the handler.
    if (matches) registration->removed = true;
    return matches;
  });
}

void NotificationCenter::postNotification(const Notification& notification) {
  std::vector<std::shared_ptr<Registration>> matching;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& registration : registrations_) {
      if (!registration->name.empty() && registration->name != notification.name) continue;
      if (registration->object != nullptr && registration->object != notification.object.get()) continue;
      matching.push_back(registration);
    }
  }
  for (const auto& registration : matching) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (registration->removed) continue;
    }
    registration->handler(notification);
  }
}

void NotificationCenter::postNotification(std::string name, Ref<Object> object, Dictionary userInfo) {
  postNotification(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

}  // namespace ns
