// ZDViewDataGetter: writes the values of a form's views into a serializer, one per entry of the
// form's ZDViewDataMap that the form sends, under the entry's name. Only views whose class is
// exactly one of the known ones are written: a label's, text field's or text view's text, and a
// switch's state as a boolean. A view of any other class (a subclass of those included) and a
// missing tag are skipped. Before that, it says which typed fields their rules keep back: every
// entry whose view takes typed text (a text field, of one line; a text view or a growing field, of
// several), subclasses included. A value on the stack; main thread.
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

  // A field its rule keeps back: the entry's name and why.
  struct Refusal {
    std::string field;
    std::string reason;
  };

  // What ZDISerializer::serialize calls inside the scope it opened.
  void serialize(ZDISerializer* serializer);
  // The entries whose typed text cannot be sent, in map order: the first reason of each
  // (ZDFieldText::refusal), or, for a confirmation that is otherwise sendable, a text that differs
  // from the sendable text of the field it confirms.
  std::vector<Refusal> refusedFields() const;

 private:
  ns::Ref<ui::View> mRoot;
  ZDPointer<ZDViewDataMap> mMap;
};
