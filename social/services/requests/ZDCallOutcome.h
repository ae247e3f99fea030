// ZDCallOutcome: the delegate target through which a public class's convenience hears how its
// service call ended, handed on to two functions: the reply's series (null when the reply was not a
// series) or the failure. The functions hold what they need (usually the resource that made the
// call, retained), so that object lives until the call ends or is cancelled. Main thread.
#pragma once

#include <functional>
#include <utility>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"

class ZDCallOutcome final : public ns::Object, public ZDCallbackable {
 public:
  using Success = std::function<void(const ns::Ref<ZDPaginatedSeries>& series)>;
  using Failure = std::function<void()>;

  // The success and failure delegates of one call.
  static std::pair<ZDDelegate, ZDDelegate> delegates(Success onSuccess, Failure onFailure);

  bool canReceiveCallbacksNow() override { return true; }
  void succeeded(const ns::Value& series, const ns::Value& unused);
  void failed(const ns::Value& unused, const ns::Value& unusedToo);

 private:
  ZDCallOutcome(Success onSuccess, Failure onFailure)
      : onSuccess_(std::move(onSuccess)), onFailure_(std::move(onFailure)) {}
  ~ZDCallOutcome() override = default;

  Success onSuccess_;
  Failure onFailure_;
};

// The series' first object when it is a T; null for no series, an empty one, or another class.
template <typename T>
ns::Ref<T> ZDFirstObjectOf(const ns::Ref<ZDPaginatedSeries>& series) {
  if (!series || series->count() == 0) return nullptr;
  return ns::Ref<T>(dynamic_cast<T*>(series->objectAtIndex(0).get()));
}
