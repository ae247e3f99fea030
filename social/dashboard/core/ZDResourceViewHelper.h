// ZDResourceViewHelper: a view bound to one server resource; a subclass shows the resource when it
// changes. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/services/resources/ZDResource.h"

class ZDResourceViewHelper : public ui::View {
 public:
  explicit ZDResourceViewHelper(ui::Rect frame = {}) : ui::View(frame) {}

  ZDResource* resource() const { return mResource.get(); }
  // Keeps the resource, then tells onResourceChanged.
  void changeResource(ns::Ref<ZDResource> resource);

 protected:
  ~ZDResourceViewHelper() override = default;
  // Subclasses override it; the base reports the omission.
  virtual void onResourceChanged(ZDResource* resource);

 private:
  ns::Ref<ZDResource> mResource;
};
