// ObjectListSource: see ObjectListSource.h.
#include "apps/objlist/ObjectListSource.h"

#include "apps/assettext/AssetSource.h"

namespace {

bool ParseAttribute(const std::string& word, ObjectListAttribute& attribute) {
  const std::size_t equals = word.find('=');
  // The first "=" separates name and value, so a later one belongs to the value. A word without
  // "=" or with nothing before it is refused.
  if (equals == std::string::npos || equals == 0) return false;
  attribute.name = word.substr(0, equals);
  const std::string value = word.substr(equals + 1);
  // The spelling decides the type: "2" is an integer, while "2.0" and "2e0" are floats.
  attribute.is_float = value.find_first_of(".eE") != std::string::npos;
  return attribute.is_float ? AssetSource::ParseFloat(value, attribute.float_value)
                            : AssetSource::ParseInt(value, attribute.int_value);
}

bool ParseDefinition(const AssetSourceLine& line, ObjectListEntry& entry, std::string& problem) {
  const std::vector<std::string>& words = line.words;
  if (words.size() < 6) {
    problem = "expected type, scale, position, three values, model and name";
    return false;
  }
  int32_t type = 0;
  std::vector<float> position;
  std::vector<float> further;
  // The type is read as 32 bits and checked before it is narrowed to 16. Without the check 40000
  // would turn into -25536.
  if (!AssetSource::ParseInt(words[0], type) || type < 0 || type > INT16_MAX) {
    problem = "bad type " + words[0];
    return false;
  }
  if (!AssetSource::ParseFloat(words[1], entry.scale) || !AssetSource::ParseFloats(words[2], 3, position) ||
      !AssetSource::ParseFloats(words[3], 3, further)) {
    problem = "bad scale, position or values";
    return false;
  }
  entry.type = static_cast<int16_t>(type);
  for (int axis = 0; axis < 3; ++axis) {
    entry.position[axis] = position[axis];
    entry.further[axis] = further[axis];
  }
  entry.model = words[4];
  entry.name = words[5] == "-" ? "" : words[5];
  // Attributes keep their written order and duplicates are not merged. The order matters to
  // ObjectListWriter, which shares a section only between definitions whose words match in
  // sequence.
  for (std::size_t i = 6; i < words.size(); ++i) {
    ObjectListAttribute attribute;
    if (!ParseAttribute(words[i], attribute)) {
      problem = "bad attribute " + words[i];
      return false;
    }
    entry.attributes.push_back(attribute);
  }
  return true;
}

}  // namespace

bool ObjectListSource::Parse(const std::string& text, std::vector<ObjectListEntry>& entries,
                             std::string& error) {
  // Earlier contents are dropped even if parsing then fails; after a failure the list holds the
  // definitions that came before the bad statement.
  entries.clear();
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    ObjectListEntry entry;
    std::string problem;
    if (!ParseDefinition(line, entry, problem)) {
      error = "line " + std::to_string(line.number) + ": " + problem;
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}
