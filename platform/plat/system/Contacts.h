// plat::Contacts: the device's address book as this machine has it (there is none): the people in a
// JSON file named by setFile (only tests name one so far). The file is an array of people:
//
//   [{"id": 7, "firstName": "Ann", "lastName": "Lee", "image": "ann.png",
//     "emails": [{"id": 0, "label": "home", "value": "ann@example.org"}],
//     "phones": [{"id": 1, "label": "mobile", "value": "+44 20 7946 0000"}]}]
//
// "id" is the person's record id; each e-mail and phone carries its own identifier within the
// person. Names, image and the two lists may be missing; the image is a file beside the JSON file.
// A person without a whole-number id, a repeated id, or a value without an identifier and text is
// left out with a log line; a file that is missing or not a JSON array gives no people (logged).
// The file is read on each call. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct ContactValue {
  int identifier = 0;
  std::string label;
  std::string value;
  bool operator==(const ContactValue&) const = default;
};

struct ContactRecord {
  int recordId = 0;
  std::string firstName;
  std::string lastName;
  // The image file's bytes; nothing when the person has none or it cannot be read.
  std::optional<std::string> imageData;
  std::vector<ContactValue> emails;
  std::vector<ContactValue> phones;
};

class Contacts {
 public:
  // The file the people come from; nothing: no address book (no people).
  static void setFile(std::optional<std::filesystem::path> file);

  // Everyone in the file, in its order.
  static std::vector<ContactRecord> allPeople();
  // The person with the record id; nothing when there is none.
  static std::optional<ContactRecord> personWithRecordId(int recordId);
};

}  // namespace plat
