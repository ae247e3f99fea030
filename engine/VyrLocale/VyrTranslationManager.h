// VyrTranslationManager: expands display texts. A token "[NAME_KEY]" is answered by the
// translators registered under NAME (first registered first) and the answer is expanded again, so
// translations may hold tokens of their own; "[[" yields "[" and the backslash escapes \\, \n, \t
// and \xHH become characters.
//
// Ownership: the manager owns the translators in its lists and destroys each one once when it is
// destroyed (a translator registered several times included). RemoveTranslator hands a translator
// back to its caller without destroying it.
//
// Threads: main thread only; nothing is locked.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrTranslator.h"

class VyrTranslationManager {
 public:
  // Nested expansions stop this deep: a token met at that depth stays as written, so a translation
  // that leads back to itself cannot recurse without bound.
  static constexpr int kMaxExpansionDepth = 16;

  VyrTranslationManager();
  ~VyrTranslationManager();
  VyrTranslationManager(const VyrTranslationManager&) = delete;
  VyrTranslationManager& operator=(const VyrTranslationManager&) = delete;

  // Appends `translator` to the list of `name` (created when new) and takes ownership of it.
  void AddTranslator(const VyrString& name, VyrTranslator* translator);
  // Removes every occurrence of `translator` from every list, without destroying it; lists that
  // become empty stay. True when at least one occurrence was removed.
  bool RemoveTranslator(VyrTranslator* translator);

  // The expansion of `text`. A token that is not closed by "]", has no "_", or names no registered
  // list makes the whole input come back unchanged. `flags` is passed to nested expansions and has
  // no other effect; callers pass 0.
  VyrString Translate(const VyrString& text, int flags) const;

 private:
  VyrString Expand(const VyrString& text, int flags, int depth) const;
  // Appends the answer to the token name_key, or the token as written when no translator of the
  // list knows the key. False when no list is registered under `name`.
  bool AppendToken(const VyrString& name, const VyrString& key, int flags, int depth, VyrString& out) const;

  VyrMap<VyrString, VyrVector<VyrTranslator*>> translators_;
};
