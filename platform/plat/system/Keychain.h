// plat::Keychain: the device's store of secret items (the platform's keychain). Each item is a set
// of attributes (class, security domain, server, account, authentication type, item type) and its
// data. The items live in one private file (mode 0600) in the documents directory, rewritten
// atomically by every change, so a failed change leaves every item as it was. Each change reads and
// rewrites the file under a lock shared with other processes (plat::FileLock), so two processes of the
// client never lose each other's changes. A file that is not a keychain is kept beside as
// "Keychain.json.bad" as soon as it is read (under that lock, in one log line), and the keychain starts
// empty; one that cannot be kept aside stays in place, is said once, and every change fails. One
// that is no regular file (a folder, a FIFO, a device) or is longer than kMaximumFileBytes is not
// read: every operation fails with ReadFailed and it is never replaced; a change that would make the
// file longer than the bound fails with WriteFailed, as does every change while something other than
// a regular file is in the place of "Keychain.json.lock" (plat::FileLock).
//
// Queries name the attributes to match; an attribute a query leaves unset matches any value.
// Item data is never logged. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Results of keychain operations; the numbers appear in log lines and reports.
enum class KeychainStatus : int {
  Success = 0,
  ItemNotFound = 1,   // no item matches the query
  DuplicateItem = 2,  // add: an item with the same attributes exists
  InvalidItem = 3,    // add: an attribute is unset
  ReadFailed = 4,     // the keychain file exists but cannot be read
  WriteFailed = 5,    // the keychain file cannot be written; nothing changed
};

// The attributes of an item, or a query over them.
struct KeychainAttributes {
  // The class and authentication type of the items the client keeps: passwords for a server.
  static constexpr const char* kInternetPasswordClass = "internet password";
  static constexpr const char* kDefaultAuthenticationType = "default";

  std::optional<std::string> itemClass;
  std::optional<std::string> securityDomain;
  std::optional<std::string> server;
  std::optional<std::string> account;
  std::optional<std::string> authenticationType;
  std::optional<std::uint32_t> itemType;

  // True when every attribute set in this query equals the item's.
  bool matches(const KeychainAttributes& item) const;
  // True when every attribute is set.
  bool isComplete() const;
  bool operator==(const KeychainAttributes&) const = default;
};

class Keychain {
 public:
  static constexpr const char* kFileName = "Keychain.json";
  // The longest keychain file read (1 MiB): the application's few tokens take a few hundred bytes.
  static constexpr std::size_t kMaximumFileBytes = 1024 * 1024;

  // The keychain in plat::Paths::documentsDirectory(), as it is at the time of the call.
  static Keychain defaultKeychain();

  // A keychain kept in the given file, which is created by the first change.
  explicit Keychain(std::filesystem::path file) : file_(std::move(file)) {}

  // Stores a new item. InvalidItem when an attribute is unset; DuplicateItem when an item with the
  // same attributes exists (use update to replace its data).
  KeychainStatus add(const KeychainAttributes& item, std::string_view data);
  // Replaces the data of every item that matches the query, in one write; ItemNotFound when none does.
  KeychainStatus update(const KeychainAttributes& query, std::string_view data);
  // Copies the data of the first item that matches the query into *data.
  KeychainStatus copyMatching(const KeychainAttributes& query, std::string* data) const;
  // The attributes of every item that matches the query, in the order the items were added (as the
  // platform's query returning attributes gives them); none when the file cannot be read.
  std::vector<KeychainAttributes> attributesMatching(const KeychainAttributes& query) const;
  // Deletes every item that matches the query, in one write; ItemNotFound when none does.
  KeychainStatus remove(const KeychainAttributes& query);

  // Why the file cannot be read (as ReadFailed would say); empty when it is read or does not exist.
  std::string readProblem() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace plat
