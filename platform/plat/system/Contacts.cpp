// Reading the address book's JSON file.
#include "platform/plat/system/Contacts.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/plat/files/FileContents.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// Turns the JSON file named by setFile into contact records. allPeople reads the file and passes
// its text and folder to parse, which builds the records through text, values and wholeNumber;
// personWithRecordId searches that same result. Bad input costs the part it spoils: a field, a
// list entry, a person or, when the text is no array, the whole book. Only the path is kept
// between calls.
std::optional<std::filesystem::path>& installedFile() {
  static std::optional<std::filesystem::path> file;
  return file;
}

std::optional<int> wholeNumber(const nlohmann::json& value) {
  // The JSON type decides: 7 passes, while 7.0 and "7" give nothing.
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<long long>();
  // Compared while still a long long: 2147483648 gives nothing instead of being narrowed to a
  // different id.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

std::string text(const nlohmann::json& person, const char* key) {
  const auto found = person.find(key);
  return found != person.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The values of one list ("emails" or "phones"); bad entries are left out.
std::vector<ContactValue> values(const nlohmann::json& person, const char* key, int recordId) {
  std::vector<ContactValue> result;
  const auto list = person.find(key);
  if (list == person.end() || !list->is_array()) return result;
  for (const nlohmann::json& entry : *list) {
    // operator[] on a const object needs the key to be present, so is_object and contains are
    // tested first.
    const std::optional<int> identifier = entry.is_object() && entry.contains("id") ? wholeNumber(entry["id"]) : std::nullopt;
    if (!identifier || !entry.contains("value") || !entry["value"].is_string()) {
      Log("contacts: person %d has %s without an id and a value; left out", recordId, key);
      continue;
    }
    result.push_back(ContactValue{*identifier, text(entry, "label"), entry["value"].get<std::string>()});
  }
  return result;
}

// The people in JSON text, images read from `folder`.
std::vector<ContactRecord> parse(std::string_view json, const std::filesystem::path& folder) {
  // With exceptions off, malformed text gives a discarded value, which is no array and so ends in
  // the branch below.
  const nlohmann::json people = nlohmann::json::parse(json, nullptr, false);
  if (!people.is_array()) {
    Log("contacts: the address book is not a JSON array of people");
    return {};
  }
  std::vector<ContactRecord> records;
  std::set<int> seen;
  for (const nlohmann::json& person : people) {
    const std::optional<int> id = person.is_object() && person.contains("id") ? wholeNumber(person["id"]) : std::nullopt;
    // insert reports false for an id already seen, so of two people with id 7 the first in the
    // file stays.
    if (!id || !seen.insert(*id).second) {
      Log("contacts: a person without a whole-number id of its own is left out");
      continue;
    }
    ContactRecord record;
    record.recordId = *id;
    record.firstName = text(person, "firstName");
    record.lastName = text(person, "lastName");
    if (const std::string image = text(person, "image"); !image.empty()) {
      // Only the last path component counts: "pics/ann.png" is looked for as ann.png in the
      // folder.
      record.imageData = readFileContents(folder / std::filesystem::path(image).filename());
      if (!record.imageData) Log("contacts: person %d's image cannot be read", *id);
    }
    record.emails = values(person, "emails", *id);
    record.phones = values(person, "phones", *id);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

void Contacts::setFile(std::optional<std::filesystem::path> file) { installedFile() = std::move(file); }

std::vector<ContactRecord> Contacts::allPeople() {
  const std::optional<std::filesystem::path>& path = installedFile();
  if (!path) return {};
  const std::optional<std::string> json = readFileContents(*path);
  if (!json) {
    Log("contacts: the address book %s cannot be read", path->c_str());
    return {};
  }
  return parse(*json, path->parent_path());
}

std::optional<ContactRecord> Contacts::personWithRecordId(int recordId) {
  for (ContactRecord& record : allPeople()) {
    // The vector is this loop's own temporary, so the record can be moved out; parse admits an id
    // once, so no second match is possible.
    if (record.recordId == recordId) return std::move(record);
  }
  return std::nullopt;
}

}  // namespace plat
