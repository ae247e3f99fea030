// VyrTranslator: the interface of everything that answers translation keys (string tables, named
// functions). The translation manager asks translators by the name of a token's list; a translator
// only answers one key at a time and never expands the answer itself.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class VyrTranslator {
 public:
  VyrTranslator() = default;
  virtual ~VyrTranslator() = default;
  VyrTranslator(const VyrTranslator&) = delete;
  VyrTranslator& operator=(const VyrTranslator&) = delete;

  // True when the translator knows `key`; `result` then holds its text (a translator may leave it
  // untouched for a key whose text is absent). False leaves `result` as it was.
  virtual bool Translate(const VyrString& key, VyrString& result) = 0;
};
