// The keychain file: a JSON list of items, data in hexadecimal, written atomically with mode 0600.
#include "platform/plat/system/Keychain.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <vector>

#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/FileLock.h"
#include "platform/plat/files/HexText.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/files/SetAside.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

constexpr mode_t kPrivateFileMode = 0600;

struct Item {
  KeychainAttributes attributes;
  std::string data;
};

// What the file held: its items, and why it is no keychain file at all when it is not (empty when it is).
struct Contents {
  std::vector<Item> items;
  std::string damage;
};

std::mutex& fileMutex() {
  static std::mutex mutex;
  return mutex;
}

nlohmann::json toJson(const Item& item) {
  const KeychainAttributes& attributes = item.attributes;
  return {{"class", *attributes.itemClass},
          {"securityDomain", *attributes.securityDomain},
          {"server", *attributes.server},
          {"account", *attributes.account},
          {"authenticationType", *attributes.authenticationType},
          {"type", *attributes.itemType},
          {"data", hexText(item.data)}};
}

std::optional<Item> fromJson(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  Item item;
  auto text = [&entry](const char* name, std::optional<std::string>& field) {
    auto found = entry.find(name);
    if (found == entry.end() || !found->is_string()) return false;
    field = found->get<std::string>();
    return true;
  };
  auto type = entry.find("type");
  auto data = entry.find("data");
  if (!text("class", item.attributes.itemClass) || !text("securityDomain", item.attributes.securityDomain) ||
      !text("server", item.attributes.server) || !text("account", item.attributes.account) ||
      !text("authenticationType", item.attributes.authenticationType) || type == entry.end() ||
      !type->is_number_unsigned() || type->get<uint64_t>() > UINT32_MAX || data == entry.end() ||
      !data->is_string()) {
    return std::nullopt;
  }
  item.attributes.itemType = type->get<uint32_t>();
  std::optional<std::string> bytes = bytesFromHexText(data->get<std::string>());
  if (!bytes) return std::nullopt;
  item.data = std::move(*bytes);
  return item;
}

// The items of the file; none when it does not exist. Nothing, with the reason in `problem`, when
// it exists but cannot be read (no regular file, or longer than the bound). A file that is not a
// keychain reads as empty, with the damage said (settle sets it aside).
std::optional<Contents> load(const std::filesystem::path& file, std::string& problem) {
  BoundedFile read = readRegularFile(file, Keychain::kMaximumFileBytes);
  if (read.absent) return Contents();
  if (read.status != BoundedFile::Status::Read) {
    problem = std::move(read.problem);
    return std::nullopt;
  }
  const std::string& text = read.contents;
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  Contents contents;
  auto list = document.is_object() ? document.find("items") : document.end();
  if (list == document.end() || !list->is_array()) return Contents{{}, "is not a keychain file"};
  for (const nlohmann::json& entry : *list) {
    std::optional<Item> item = fromJson(entry);
    if (!item) return Contents{{}, "holds a malformed item"};
    contents.items.push_back(std::move(*item));
  }
  return contents;
}

// Whether the damaged file now at `file` is reported for the first time: one that stays in place is
// met by every read, and said once. Call with fileMutex() held.
bool firstReportOfDamage(const std::filesystem::path& file) {
  static std::set<std::tuple<dev_t, ino_t, std::int64_t, std::int64_t, off_t>> reported;
  struct stat facts {};
  if (::lstat(file.c_str(), &facts) != 0) return true;
  return reported
      .emplace(facts.st_dev, facts.st_ino, facts.st_mtim.tv_sec, facts.st_mtim.tv_nsec, facts.st_size)
      .second;
}

// Keeps a damaged keychain file beside the keychain (plat::SetFileAside), so the tokens it may still
// hold are not destroyed by the next write, and says so in one line. Call with the file's lock held:
// a change at work is never taken for damage. False (logged the first time) when it cannot be kept
// aside.
bool keepAside(const std::filesystem::path& file, const std::string& damage) {
  if (const std::optional<std::filesystem::path> kept = SetFileAside(file)) {
    Log("keychain: %s %s; it is kept as %s and the keychain starts empty", file.c_str(), damage.c_str(),
        kept->c_str());
    return true;
  }
  const int error = errno;
  if (firstReportOfDamage(file))
    Log("keychain: %s %s and cannot be kept aside: %s; it is not replaced", file.c_str(), damage.c_str(),
        std::strerror(error));
  return false;
}

// The items, as load gives them, with a damaged file kept aside at once, so that it is reported once
// and then reads as absent. `locked` says whether the caller holds the file's lock; otherwise it is
// taken for the setting aside and the file read again under it. A file that cannot be read is logged;
// a damaged one that cannot be kept aside reads as empty, its damage kept for the caller.
std::optional<Contents> settle(const std::filesystem::path& file, bool locked, std::string& problem) {
  std::optional<Contents> contents = load(file, problem);
  if (contents && !contents->damage.empty() && !locked) {
    const FileLock otherProcesses(file);
    if (otherProcesses.refusal().empty()) return settle(file, true, problem);
    if (firstReportOfDamage(file))
      Log("keychain: %s; %s %s and is not kept aside", otherProcesses.refusal().c_str(), file.c_str(),
          contents->damage.c_str());
    return contents;
  }
  if (!contents) {
    Log("keychain: cannot read %s: %s", file.c_str(), problem.c_str());
  } else if (!contents->damage.empty() && keepAside(file, contents->damage)) {
    contents->damage.clear();
  }
  return contents;
}

std::optional<Contents> settle(const std::filesystem::path& file, bool locked) {
  std::string problem;
  return settle(file, locked, problem);
}

// Writes the items; a damaged file still in the way is never replaced.
KeychainStatus save(const std::filesystem::path& file, const Contents& contents) {
  if (!contents.damage.empty()) return KeychainStatus::WriteFailed;
  nlohmann::json list = nlohmann::json::array();
  for (const Item& item : contents.items) list.push_back(toJson(item));
  const std::string text = nlohmann::json{{"items", std::move(list)}}.dump(1);
  // A longer file would be refused when the keychain is next read.
  if (text.size() > Keychain::kMaximumFileBytes) {
    Log("keychain: the items would take more than %zu bytes; %s is not changed", Keychain::kMaximumFileBytes,
        file.c_str());
    return KeychainStatus::WriteFailed;
  }
  return writeFileAtomically(file, text, kPrivateFileMode) ? KeychainStatus::Success
                                                           : KeychainStatus::WriteFailed;
}

// Whether the lock refused to be taken, which leaves the file unwritten (logged).
bool refused(const FileLock& lock) {
  if (lock.refusal().empty()) return false;
  Log("keychain: %s; nothing is written", lock.refusal().c_str());
  return true;
}

}  // namespace

bool KeychainAttributes::matches(const KeychainAttributes& item) const {
  auto agrees = [](const auto& wanted, const auto& actual) { return !wanted || wanted == actual; };
  return agrees(itemClass, item.itemClass) && agrees(securityDomain, item.securityDomain) &&
         agrees(server, item.server) && agrees(account, item.account) &&
         agrees(authenticationType, item.authenticationType) && agrees(itemType, item.itemType);
}

bool KeychainAttributes::isComplete() const {
  return itemClass && securityDomain && server && account && authenticationType && itemType;
}

Keychain Keychain::defaultKeychain() { return Keychain(Paths::documentsDirectory() / kFileName); }

std::string Keychain::readProblem() const {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::string problem;
  load(file_, problem);
  return problem;
}

KeychainStatus Keychain::add(const KeychainAttributes& item, std::string_view data) {
  if (!item.isComplete()) return KeychainStatus::InvalidItem;
  std::lock_guard<std::mutex> lock(fileMutex());
  FileLock otherProcesses(file_);
  if (refused(otherProcesses)) return KeychainStatus::WriteFailed;
  std::optional<Contents> contents = settle(file_, true);
  if (!contents) return KeychainStatus::ReadFailed;
  for (const Item& existing : contents->items) {
    if (existing.attributes == item) return KeychainStatus::DuplicateItem;
  }
  contents->items.push_back({item, std::string(data)});
  return save(file_, *contents);
}

KeychainStatus Keychain::update(const KeychainAttributes& query, std::string_view data) {
  std::lock_guard<std::mutex> lock(fileMutex());
  FileLock otherProcesses(file_);
  if (refused(otherProcesses)) return KeychainStatus::WriteFailed;
  std::optional<Contents> contents = settle(file_, true);
  if (!contents) return KeychainStatus::ReadFailed;
  bool found = false;
  for (Item& item : contents->items) {
    if (!query.matches(item.attributes)) continue;
    item.data = std::string(data);
    found = true;
  }
  if (!found) return KeychainStatus::ItemNotFound;
  return save(file_, *contents);
}

KeychainStatus Keychain::copyMatching(const KeychainAttributes& query, std::string* data) const {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::optional<Contents> contents = settle(file_, false);
  if (!contents) return KeychainStatus::ReadFailed;
  for (const Item& item : contents->items) {
    if (!query.matches(item.attributes)) continue;
    if (data != nullptr) *data = item.data;
    return KeychainStatus::Success;
  }
  return KeychainStatus::ItemNotFound;
}

std::vector<KeychainAttributes> Keychain::attributesMatching(const KeychainAttributes& query) const {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::vector<KeychainAttributes> found;
  if (std::optional<Contents> contents = settle(file_, false)) {
    for (const Item& item : contents->items) {
      if (query.matches(item.attributes)) found.push_back(item.attributes);
    }
  }
  return found;
}

KeychainStatus Keychain::remove(const KeychainAttributes& query) {
  std::lock_guard<std::mutex> lock(fileMutex());
  FileLock otherProcesses(file_);
  if (refused(otherProcesses)) return KeychainStatus::WriteFailed;
  std::optional<Contents> contents = settle(file_, true);
  if (!contents) return KeychainStatus::ReadFailed;
  size_t before = contents->items.size();
  std::erase_if(contents->items, [&query](const Item& item) { return query.matches(item.attributes); });
  if (contents->items.size() == before) return KeychainStatus::ItemNotFound;
  return save(file_, *contents);
}

}  // namespace plat
