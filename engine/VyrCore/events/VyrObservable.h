// VyrObservable: notifies a vector of observers, in order of attachment, through their virtual
// OnNotify. Observers are not owned: each detaches itself before it is destroyed. Main thread only.
#pragma once

#include <algorithm>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/events/VyrObserver.h"

template <typename T>
class VyrObservable {
 public:
  VyrObservable(unsigned reserve, int heap) : observers_(heap) { observers_.reserve(reserve); }

  // Appends an observer; attaching one twice notifies it twice.
  void Attach(VyrObserver<T>* observer) { observers_.push_back(observer); }

  // Removes the first attachment of the observer; nothing when it is not attached.
  void Detach(VyrObserver<T>* observer) {
    const auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found != observers_.end()) observers_.erase(found);
  }

  // Calls every observer once. An observer that detaches itself during its own OnNotify does not
  // make the next one be skipped: the walk stays at the position the next one has moved into.
  void Notify(const T& value) {
    for (std::size_t i = 0; i < observers_.size();) {
      VyrObserver<T>* const called = observers_[i];
      called->OnNotify(this, value);
      if (i >= observers_.size()) break;
      if (observers_[i] == called) ++i;
    }
  }

 private:
  VyrVector<VyrObserver<T>*> observers_;
};
