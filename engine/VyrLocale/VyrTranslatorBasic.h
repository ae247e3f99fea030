// VyrTranslatorBasic: a translator of named functions. A key "Name(a,b)" calls the function
// registered as Name with the arguments "a" and "b"; a key "Name" calls it with no arguments. The
// function's own result is the answer, so a function may answer with a new token for the manager
// to expand.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrTranslator.h"

class VyrTranslatorBasic : public VyrTranslator {
 public:
  // Fills `result` and returns true when it can answer for `arguments`.
  using Function = bool (*)(const VyrVector<VyrString>& arguments, VyrString& result);

  struct TranslationString {
    VyrString name;
    VyrString value;  // empty unless set
    Function function = nullptr;
  };

  struct TranslationStringsNameAccessor {
    const char* operator()(const TranslationString& entry) const { return entry.name.c_str(); }
  };

  VyrTranslatorBasic();

  // Appends an entry with an empty value. The index is rebuilt at once, so the entry can be found
  // straight away and never refers to a moved array.
  void AddFunction(const VyrString& name, Function function);
  // Rebuilds the index over the current entries (twice as many slots as entries).
  void BuildIndex();

  // "Name(arguments)": false for an unknown name, a missing ")" or an entry without a function;
  // otherwise the function's result with the arguments split at ",". "Name": false when unknown;
  // the function's result with no arguments; or, for an entry without a function, its value.
  bool Translate(const VyrString& key, VyrString& result) override;

 private:
  const TranslationString* Find(const VyrString& name) const;

  VyrVector<TranslationString> entries_;
  VyrHashIndex<TranslationString, TranslationStringsNameAccessor> index_;
};
