// ZDViewDataMap: which request parameter each view of a form carries, as an ordered list of
// (parameter name, view tag) pairs. A tag may appear more than once; entries keep the order they
// were added in. A required entry must not be sent empty. Held through ZDPointer. Main thread.
#pragma once

#include <string>
#include <vector>

#include "social/foundation/common/ZDSmartObject.h"

class ZDViewDataMap : public ZDSmartObject {
 public:
  struct FieldReference {
    std::string name;
    int tag = 0;
    bool required = false;
  };
  using const_iterator = std::vector<FieldReference>::const_iterator;

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // Appends the pair.
  void addFieldReference(std::string name, int tag) { mFields.push_back({std::move(name), tag}); }
  // Appends the pair as one the form is not sent without.
  void addRequiredFieldReference(std::string name, int tag) { mFields.push_back({std::move(name), tag, true}); }

  const_iterator begin() const { return mFields.begin(); }
  const_iterator end() const { return mFields.end(); }

 private:
  std::vector<FieldReference> mFields;
};
