// LevelSetRules: the text source of the ladder level sets, the sets whose levels grow harder in
// groups of five. Statements (see AssetSource for comments and blanks):
//
//   set <name> count=<levels> seed=<integer>       a set, written <name>_001 to <name>_<count>
//   opener ball=<x,y,z>                            every set's level 001: this ball spot, no blocker
//   groups <first>-<last> blockers=<min>,<max> moving=<n> popping=<n> distance=<min>,<max> angle=<degrees>
//                                                  the rules of difficulty groups first to last
//   glory every=<n> fov=<f> zone=<x>,<z>           glory-camera bounds on every n-th level
//
// Every group of every set must be covered by exactly one groups statement.
#pragma once

#include <string>
#include <vector>

struct LadderSet {
  std::string name;
  int count = 0;
  unsigned long long seed = 0;
};

struct GroupRule {
  int first_group = 0;
  int last_group = 0;
  int min_blockers = 0;
  int max_blockers = 0;
  int moving = 0;             // how many of the blockers slide sideways
  int popping = 0;            // how many of them pop up and lie down
  float min_distance = 0.0f;  // of the ball from the goal centre, metres
  float max_distance = 0.0f;
  float max_angle_degrees = 0.0f;  // of the ball off the line through the goal centre
};

struct GloryRule {
  int every = 0;  // 0: no glory-camera bounds
  float fov = 0.0f;
  float zone_x = 0.0f;
  float zone_z = 0.0f;
};

struct LevelSetRules {
  std::vector<LadderSet> sets;
  float opener_ball[3] = {0.0f, 0.0f, 0.0f};
  std::vector<GroupRule> groups;
  GloryRule glory;

  // The rule of a difficulty group, or null.
  const GroupRule* RuleOfGroup(int group) const;

  // False with `error` ("line N: ...") on the first malformed statement or an uncovered group.
  static bool Parse(const std::string& text, LevelSetRules& rules, std::string& error);
};
