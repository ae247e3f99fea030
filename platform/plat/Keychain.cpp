// The keychain file: a JSON list of items, data in hexadecimal, written atomically with mode 0600.
#include "plat/Keychain.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "plat/AtomicFile.h"
#include "plat/FileContents.h"
#include "plat/HexText.h"
#include "plat/Log.h"
#include "plat/Paths.h"

namespace plat {
namespace {

// Keeps the keychain as one JSON file that is read anew for every operation; no items stay in
// memory between calls. Each public operation takes the mutex, loads the whole list, works on that
// copy and, if it changed something, saves the whole list back. A failed load ends the operation
// before any save, so a file that could not be read is not overwritten.
constexpr mode_t kPrivateFileMode = 0600;

struct Item {
  KeychainAttributes attributes;
  std::string data;
};

// One mutex serves every Keychain object in the process, whatever its file. It must be held from
// load to save, or two changes could start from the same list and the later save would drop the
// earlier one.
std::mutex& fileMutex() {
  static std::mutex mutex;
  return mutex;
}

// Dereferences all six attributes, so the item must be complete: add checks this, and fromJson
// yields only items with every field set. Hexadecimal lets data hold bytes that are not valid JSON
// text.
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

// Accepts an entry only if every field is present with the right type; unknown extra fields are
// ignored.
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
  // The order of the tests matters: type and data are compared with end() before they are
  // dereferenced. For the type, 4294967295 passes, while 4294967296, -1 and 1.0 are refused.
  if (!text("class", item.attributes.itemClass) || !text("securityDomain", item.attributes.securityDomain) ||
      !text("server", item.attributes.server) || !text("account", item.attributes.account) ||
      !text("authenticationType", item.attributes.authenticationType) || type == entry.end() ||
      !type->is_number_unsigned() || type->get<uint64_t>() > UINT32_MAX || data == entry.end() ||
      !data->is_string()) {
    return std::nullopt;
  }
  // The range test above ensures that this narrowing loses nothing.
  item.attributes.itemType = type->get<uint32_t>();
  std::optional<std::string> bytes = bytesFromHexText(data->get<std::string>());
  if (!bytes) return std::nullopt;
  item.data = std::move(*bytes);
  return item;
}

// The items of the file; none when it does not exist. Nothing (with a log line) when it exists but
// cannot be read. A file that is not a keychain is logged and read as empty, so that the next change
// replaces it instead of leaving the keychain unusable for good.
std::optional<std::vector<Item>> load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    // A missing file is not an error: exists returns false and leaves error clear, which is how a
    // first run starts with an empty list.
    if (!error) return std::vector<Item>();
    Log("keychain: cannot reach %s: %s", file.c_str(), error.message().c_str());
    return std::nullopt;
  }
  std::optional<std::string> text = readFileContents(file);
  if (!text) {
    Log("keychain: cannot read %s", file.c_str());
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // takes the "not a keychain" path below.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  std::vector<Item> items;
  auto list = document.is_object() ? document.find("items") : document.end();
  if (list == document.end() || !list->is_array()) {
    Log("keychain: %s is not a keychain file; read as empty", file.c_str());
    return items;
  }
  for (const nlohmann::json& entry : *list) {
    std::optional<Item> item = fromJson(entry);
    // One malformed entry also discards the items already parsed, so callers do not get a partial
    // list.
    if (!item) {
      Log("keychain: %s holds a malformed item; read as empty", file.c_str());
      return std::vector<Item>();
    }
    items.push_back(std::move(*item));
  }
  return items;
}

bool save(const std::filesystem::path& file, const std::vector<Item>& items) {
  nlohmann::json list = nlohmann::json::array();
  for (const Item& item : items) list.push_back(toJson(item));
  nlohmann::json document = {{"items", std::move(list)}};
  return writeFileAtomically(file, document.dump(1), kPrivateFileMode);
}

}  // namespace

// An unset field in the query matches anything. A query with only server set matches all items of
// that server, and a query with no field set matches every item.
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

KeychainStatus Keychain::add(const KeychainAttributes& item, std::string_view data) {
  if (!item.isComplete()) return KeychainStatus::InvalidItem;
  std::lock_guard<std::mutex> lock(fileMutex());
  std::optional<std::vector<Item>> items = load(file_);
  if (!items) return KeychainStatus::ReadFailed;
  for (const Item& existing : *items) {
    // Data plays no part in the comparison: adding the same attributes with other data is refused,
    // and update is the way to change it.
    if (existing.attributes == item) return KeychainStatus::DuplicateItem;
  }
  items->push_back({item, std::string(data)});
  return save(file_, *items) ? KeychainStatus::Success : KeychainStatus::WriteFailed;
}

KeychainStatus Keychain::update(const KeychainAttributes& query, std::string_view data) {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::optional<std::vector<Item>> items = load(file_);
  if (!items) return KeychainStatus::ReadFailed;
  bool found = false;
  // Every matching item gets the new data, not just the first; attributes stay as they are.
  for (Item& item : *items) {
    if (!query.matches(item.attributes)) continue;
    item.data = std::string(data);
    found = true;
  }
  // Returns before the save, so a query without a match leaves the file untouched.
  if (!found) return KeychainStatus::ItemNotFound;
  return save(file_, *items) ? KeychainStatus::Success : KeychainStatus::WriteFailed;
}

// Returns the first match in file order, which is the one added earliest, since add appends.
KeychainStatus Keychain::copyMatching(const KeychainAttributes& query, std::string* data) const {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::optional<std::vector<Item>> items = load(file_);
  if (!items) return KeychainStatus::ReadFailed;
  for (const Item& item : *items) {
    if (!query.matches(item.attributes)) continue;
    // A null data pointer makes this a test for existence; without a match, *data keeps its old
    // value.
    if (data != nullptr) *data = item.data;
    return KeychainStatus::Success;
  }
  return KeychainStatus::ItemNotFound;
}

KeychainStatus Keychain::remove(const KeychainAttributes& query) {
  std::lock_guard<std::mutex> lock(fileMutex());
  std::optional<std::vector<Item>> items = load(file_);
  if (!items) return KeychainStatus::ReadFailed;
  size_t before = items->size();
  std::erase_if(*items, [&query](const Item& item) { return query.matches(item.attributes); });
  // An unchanged size means that nothing matched, so there is nothing to write.
  if (items->size() == before) return KeychainStatus::ItemNotFound;
  return save(file_, *items) ? KeychainStatus::Success : KeychainStatus::WriteFailed;
}

}  // namespace plat
