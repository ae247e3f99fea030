// ZDViewDataGetter: writes the values of a form's views into a serializer, one per entry of the
// form's ZDViewDataMap, under the entry's name. Only views whose class is exactly one of the known
// ones are read: a label's, text field's or text view's text, and a switch's state as a boolean.
// A view of any other class (a subclass of those included) and a missing tag are skipped. A value
// on the stack; main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/core/serialization/ZDISerializer.h"
#include "social/dashboard/forms/ZDViewDataMap.h"
#include "social/foundation/common/ZDPointer.h"

class ZDViewDataGetter {
 public:
  ZDViewDataGetter(ns::Ref<ui::View> root, ZDPointer<ZDViewDataMap> map)
      : mRoot(std::move(root)), mMap(std::move(map)) {}

  // What ZDISerializer::serialize calls inside the scope it opened.
  void serialize(ZDISerializer* serializer);
  // The names of the required entries whose text view holds nothing but blanks, in map order.
  std::vector<std::string> emptyRequiredFields() const;

 private:
  ns::Ref<ui::View> mRoot;
  ZDPointer<ZDViewDataMap> mMap;
};
