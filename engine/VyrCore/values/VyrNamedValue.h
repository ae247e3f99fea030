// VyrNamedValue: a variant with a name interned in the global string pool. The name is held as a
// pooled pointer (so names compare equal by pointer as well as by text) and released from the
// pool when it changes or the value is destroyed. Names need the global string pool: without it
// (or when the pool is full) an error is logged and the value stays nameless.
//
// Threads: main thread only, like the global string pool.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/values/VyrVariant.h"

class VyrNamedValue : public VyrVariant {
 public:
  // -1 (no heap given) becomes 0.
  static int AppropriateHeap(int heap) { return heap == -1 ? 0 : heap; }

  // A nameless empty value.
  explicit VyrNamedValue(int heap = -1);
  // A named value stored through the matching SetValue; a null name leaves it nameless.
  template <typename T>
  VyrNamedValue(const char* name, const T& value, int heap) : VyrVariant(value, AppropriateHeap(heap)) {
    Rename(name);
  }
  // Copies the value and interns the name again.
  VyrNamedValue(const VyrNamedValue& other);
  VyrNamedValue& operator=(const VyrNamedValue& other);
  ~VyrNamedValue() override;

  // Releases the old name and interns the new one; null clears the name.
  virtual void SetName(const VyrString& name);
  virtual void SetName(const char* name);
  // The pooled name, or null.
  virtual const char* GetName() const;

 private:
  void Rename(const char* name);

  const char* name_ = nullptr;
};
