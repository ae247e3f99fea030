// StoredUserQueue: reading a user's signed lines once, and writing only what changed.
#include "game/bridge/StoredUserQueue.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/StoredValues.h"

// Keeps each user's lines as one signed text and mirrors in stored_ what the store holds. Load
// fills the mirror on the first request for a user, and Store compares against it, so unchanged
// text costs no write and text without current lines is removed.
std::vector<VyrString> StoredUserQueue::Load(const VyrString& user) {
  if (stored_.contains(user)) return {};
  const VyrString key = Key(user);
  if (!StoredValues::HasStoredValueForKey(key)) {
    stored_[user] = std::nullopt;
    return {};
  }
  const VyrString text = IPhoneApplication::GetStoredStringForKey(key);
  // Recorded before the check, so that a text failing it is still known to Store, which removes it
  // if the user has no lines.
  stored_[user] = text;
  // An empty text is removed without a check.
  if (text.empty()) return {};
  if (VyrZuraDuzav::ValidateSecuredValue(key, text) != VyrZuraDuzav::kSecuredMatch) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "Stored %s of user %s fail their check, dropped", what_,
                user.c_str());
    return {};
  }
  std::vector<VyrString> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == VyrString::npos) end = text.size();
    // Empty lines are skipped: "a\n\nb" gives "a" and "b", the last one needing no newline.
    if (end > start) lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool StoredUserQueue::Store(const std::map<VyrString, std::vector<VyrString>>& lines_by_user) {
  bool changed = false;
  for (const auto& [user, lines] : lines_by_user) {
    if (lines.empty()) continue;
    VyrString text;
    for (const VyrString& line : lines) text += line + "\n";
    // A user not seen before gets an empty entry here, which equals no text, so the first text is
    // written.
    std::optional<VyrString>& stored = stored_[user];
    if (stored == text) continue;
    IPhoneApplication::SetStoredStringForKey(Key(user), text);
    VyrZuraDuzav::SetSecuredValue(Key(user), text);
    stored = text;
    changed = true;
  }
  for (auto& [user, stored] : stored_) {
    const auto held = lines_by_user.find(user);
    if (!stored || (held != lines_by_user.end() && !held->second.empty())) continue;
    IPhoneApplication::RemoveStoredValueForKey(Key(user));
    VyrZuraDuzav::RemoveSecuredValue(Key(user));
    // The entry stays, emptied, so a later Load still returns nothing.
    stored.reset();
    changed = true;
  }
  return changed;
}
