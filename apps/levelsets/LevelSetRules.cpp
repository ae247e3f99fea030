// LevelSetRules: parsing the ladder sets' rule source.
#include "apps/levelsets/LevelSetRules.h"

#include <map>

#include "apps/assettext/AssetSource.h"

namespace {

// Reads the rule text line by line: ParseStatement chooses a parser by the first word, which
// collects name=value words in a map and takes the required ones from it. The helpers describe a
// failure in problem, and Parse puts the line number in front. Coverage of groups is checked only
// after the last line, so statements may come in any order. This constant has to equal
// LevelSetGenerator::kLevelsPerGroup, as both turn levels into groups.
constexpr int kLevelsPerGroup = 5;

// "name=value" words after the statement's leading words; false on a word of another form.
bool ReadSettings(const AssetSourceLine& line, std::size_t first,
                  std::map<std::string, std::string>& settings, std::string& problem) {
  for (std::size_t i = first; i < line.words.size(); ++i) {
    const std::size_t equals = line.words[i].find('=');
    // Only the first equals sign splits, so a value may hold more of them or be empty, but a name
    // may not be empty.
    if (equals == std::string::npos || equals == 0) {
      problem = "expected name=value, found " + line.words[i];
      return false;
    }
    // A repeated name keeps its last value, and names no statement asks for are ignored.
    settings[line.words[i].substr(0, equals)] = line.words[i].substr(equals + 1);
  }
  return true;
}

bool RequireFloats(std::map<std::string, std::string>& settings, const char* key, std::size_t count,
                   std::vector<float>& values, std::string& problem) {
  // operator[] adds an empty value for a missing key, so absent and malformed settings share one
  // message; this is also why the map is not const.
  if (!AssetSource::ParseFloats(settings[key], count, values)) {
    problem = std::string("bad or missing ") + key;
    return false;
  }
  return true;
}

bool RequireInt(std::map<std::string, std::string>& settings, const char* key, int& value,
                std::string& problem) {
  int32_t parsed = 0;
  // Negative numbers are refused here for every integer setting, and value is left alone on
  // failure.
  if (!AssetSource::ParseInt(settings[key], parsed) || parsed < 0) {
    problem = std::string("bad or missing ") + key;
    return false;
  }
  value = parsed;
  return true;
}

bool ParseSet(const AssetSourceLine& line, LevelSetRules& rules, std::string& problem) {
  std::map<std::string, std::string> settings;
  if (line.words.size() < 2 || !ReadSettings(line, 2, settings, problem)) {
    // When the name is missing ReadSettings never runs, so an empty problem tells that case from a
    // bad setting.
    if (problem.empty()) problem = "set needs a name";
    return false;
  }
  LadderSet set;
  set.name = line.words[1];
  int seed = 0;
  if (!RequireInt(settings, "count", set.count, problem) || !RequireInt(settings, "seed", seed, problem)) {
    return false;
  }
  set.seed = static_cast<unsigned long long>(seed);
  // Added only when complete, so a failed statement leaves no half-filled set.
  rules.sets.push_back(set);
  return true;
}

bool ParseGroups(const AssetSourceLine& line, LevelSetRules& rules, std::string& problem) {
  std::map<std::string, std::string> settings;
  if (line.words.size() < 2 || !ReadSettings(line, 2, settings, problem)) {
    if (problem.empty()) problem = "groups needs a range";
    return false;
  }
  GroupRule rule;
  const std::string& range = line.words[1];
  const std::size_t dash = range.find('-');
  int32_t first = 0;
  int32_t last = 0;
  // Both ends are needed and both belong to the range: a single group is written "4-4".
  if (dash == std::string::npos || !AssetSource::ParseInt(range.substr(0, dash), first) ||
      !AssetSource::ParseInt(range.substr(dash + 1), last) || first < 0 || last < first) {
    problem = "bad group range " + range;
    return false;
  }
  rule.first_group = first;
  rule.last_group = last;
  std::vector<float> blockers;
  std::vector<float> distance;
  std::vector<float> angle;
  // The counts asked for here are what the indexing below relies on.
  if (!RequireFloats(settings, "blockers", 2, blockers, problem) ||
      !RequireInt(settings, "moving", rule.moving, problem) ||
      !RequireInt(settings, "popping", rule.popping, problem) ||
      !RequireFloats(settings, "distance", 2, distance, problem) ||
      !RequireFloats(settings, "angle", 1, angle, problem)) {
    return false;
  }
  // Blocker counts are read as floats and lose any fraction, so 2.7 becomes 2.
  rule.min_blockers = static_cast<int>(blockers[0]);
  rule.max_blockers = static_cast<int>(blockers[1]);
  rule.min_distance = distance[0];
  rule.max_distance = distance[1];
  rule.max_angle_degrees = angle[0];
  // A distance above zero also keeps PlaceBlockers from dividing by a zero reach.
  if (rule.min_blockers < 0 || rule.max_blockers < rule.min_blockers || rule.min_distance <= 0.0f ||
      rule.max_distance < rule.min_distance) {
    problem = "blockers and distance must be ordered ranges";
    return false;
  }
  rules.groups.push_back(rule);
  return true;
}

bool ParseGlory(const AssetSourceLine& line, LevelSetRules& rules, std::string& problem) {
  std::map<std::string, std::string> settings;
  if (!ReadSettings(line, 1, settings, problem)) return false;
  std::vector<float> fov;
  std::vector<float> zone;
  if (!RequireInt(settings, "every", rules.glory.every, problem) ||
      !RequireFloats(settings, "fov", 1, fov, problem) ||
      !RequireFloats(settings, "zone", 2, zone, problem)) {
    return false;
  }
  rules.glory.fov = fov[0];
  rules.glory.zone_x = zone[0];
  rules.glory.zone_z = zone[1];
  return true;
}

bool ParseStatement(const AssetSourceLine& line, LevelSetRules& rules, std::string& problem) {
  // Relies on Split returning only lines with at least one word.
  const std::string& keyword = line.words[0];
  if (keyword == "set") return ParseSet(line, rules, problem);
  if (keyword == "groups") return ParseGroups(line, rules, problem);
  if (keyword == "glory") return ParseGlory(line, rules, problem);
  if (keyword == "opener") {
    std::map<std::string, std::string> settings;
    std::vector<float> ball;
    if (!ReadSettings(line, 1, settings, problem) || !RequireFloats(settings, "ball", 3, ball, problem))
      return false;
    // Stored in the order x, y, z, as Generate reads them for level 0.
    for (int axis = 0; axis < 3; ++axis) rules.opener_ball[axis] = ball[static_cast<std::size_t>(axis)];
    return true;
  }
  problem = "unknown statement " + keyword;
  return false;
}

}  // namespace

// The first match wins, and null means no statement covers the group. The pointer leads into
// groups, so it is valid only while that vector is unchanged.
const GroupRule* LevelSetRules::RuleOfGroup(int group) const {
  for (const GroupRule& rule : groups) {
    if (rule.first_group <= group && group <= rule.last_group) return &rule;
  }
  return nullptr;
}

bool LevelSetRules::Parse(const std::string& text, LevelSetRules& rules, std::string& error) {
  // Clears what an earlier parse left, since the statements below append to the lists.
  rules = LevelSetRules();
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    std::string problem;
    if (!ParseStatement(line, rules, problem)) {
      error = "line " + std::to_string(line.number) + ": " + problem;
      return false;
    }
  }
  for (const LadderSet& set : rules.sets) {
    // Visits each group the set reaches, including a last one only partly filled: 12 levels need
    // groups 0, 1 and 2, and a count of 0 needs none.
    for (int group = 0; group * kLevelsPerGroup < set.count; ++group) {
      int covering = 0;
      for (const GroupRule& rule : rules.groups)
        covering += rule.first_group <= group && group <= rule.last_group;
      // 0 is a gap, where Generate would return an empty level; 2 or more is an overlap, where the
      // order of statements would silently decide.
      if (covering != 1) {
        error = "set " + set.name + ": group " + std::to_string(group) + " is covered by " +
                std::to_string(covering) + " groups statements";
        return false;
      }
    }
  }
  return true;
}
