// VyrObserver: the interface through which a VyrObservable notifies the objects watching it.
#pragma once

template <typename T>
class VyrObservable;

template <typename T>
class VyrObserver {
 public:
  virtual ~VyrObserver() = default;

  // Called once per Notify of `source`; `value` lives only for the call. An observer may detach
  // itself from `source` here.
  virtual void OnNotify(VyrObservable<T>* source, const T& value) = 0;
};
