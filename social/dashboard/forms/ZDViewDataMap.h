// ZDViewDataMap: which request parameter each view of a form carries, as an ordered list of
// (parameter name, view tag) entries, each with the rule its typed text is checked by before the
// form is sent (ZDFieldRule). A tag may appear more than once; entries keep the order they were
// added in. An entry the page sends itself (outside the resource's scope) is only checked. Held
// through ZDPointer. Main thread.
#pragma once

#include <string>
#include <vector>

#include "social/dashboard/forms/ZDFieldRule.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDViewDataMap : public ZDSmartObject {
 public:
  struct FieldReference {
    std::string name;
    int tag = 0;
    ZDFieldRule rule;
    // The form's getter writes it; false for a field the page sends itself.
    bool sentByForm = true;
  };
  using const_iterator = std::vector<FieldReference>::const_iterator;

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // Appends the entry; without a rule the text may be blank and has its kind's bound.
  void addFieldReference(std::string name, int tag, ZDFieldRule rule = {}) {
    mFields.push_back({std::move(name), tag, rule, true});
  }
  // Appends an entry that is checked before a submission but that the page sends itself.
  void addCheckedField(std::string name, int tag, ZDFieldRule rule) {
    mFields.push_back({std::move(name), tag, rule, false});
  }

  const_iterator begin() const { return mFields.begin(); }
  const_iterator end() const { return mFields.end(); }

 private:
  std::vector<FieldReference> mFields;
};
