// The game's preload on the started game: every name registered in its order, fonts scaled, the
// clock's digits fixed, and every file behind the names readable (fonts, textures, models through
// the POD reader, sounds through their decoder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/debug/DebugView.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "tests/game/context/GameTestContext.h"

namespace {

// The order matters: these names open the expected list, and the first one also marks where
// RegisteredFromFirstFont starts reading the global set. The same list drives the atlas page
// filter and the font test, so a new font goes in at its registration position and raises the
// count of 14 in EveryNameIsRegisteredInOrder.
const std::vector<std::string> kFonts{"hud_grey_dropshadow",
                                      "hud_score",
                                      "zubnfo",
                                      "zubcrsm",
                                      "zubfs",
                                      "zubresnum",
                                      "zubresnuml",
                                      "zubqc",
                                      "zub_bull_red",
                                      "zub_bull_blue",
                                      "hud_time",
                                      "zub_bonus_time",
                                      "hud_name",
                                      "hud_small"};

// The names of the preload as the game lists them, in order.
std::vector<std::string> ExpectedNames() {
  // Starting from a copy of the fonts puts the expected list and the list read from the set on the
  // same first name, which the element by element comparison needs.
  std::vector<std::string> names = kFonts;
  // This group mixes resource types: the later tests count 18 of its 20 names as models and the
  // other 2 as textures.
  for (const char* name : {"field",
                           "ball",
                           "posts",
                           "ballshadow",
                           "blocker_shadow",
                           "flameshells",
                           "ball_blue",
                           "ball_red",
                           "flameshells_blue",
                           "flameparticle_blue",
                           "markings",
                           "sky",
                           "marker_miss",
                           "marker_goal",
                           "marker_sweet",
                           "sweetspot_effect",
                           "sweetspot",
                           "target",
                           "goal_camera",
                           "flameparticle"}) {
    names.push_back(name);
  }
  // These 8 names, the 9 blurbs, the footer, the 3 overlays and the 82 names after them make up
  // the 103 in the size check.
  for (const char* name : {"hud_stroke", "mm_background", "mm_heading", "mm_play", "mm_information",
                           "mm_more_games", "mm_my_bramblehoof", "mm_multiplayer"}) {
    names.push_back(name);
  }
  // The zero is part of the literal, so the names run from mm_blurb01 to mm_blurb09; a tenth would
  // come out as mm_blurb010.
  for (int i = 1; i <= 9; ++i) names.push_back("mm_blurb0" + std::to_string(i));
  names.push_back("mm_footer");
  for (int i = 1; i <= 3; ++i) names.push_back("mm_overlay_0" + std::to_string(i));
  for (const char* name : {"mwq_heading",
                           "mwq_stats",
                           "mwq_subheading_of",
                           "mwq_of_achievements",
                           "mwq_subheading_gc",
                           "mwq_gc_leaderboards",
                           "mwq_gc_achievements",
                           "mpm_heading",
                           "mpm_online",
                           "mpm_passandplay",
                           "mpm_sendashot",
                           "mpm_challenges",
                           "brovik_header",
                           "brovik_logo",
                           "st_logo",
                           "st_start",
                           "gm_heading",
                           "gm_back",
                           "gm_mode2",
                           "gm_mode3",
                           "gm_mode4",
                           "gm_mode5",
                           "gm_mode1",
                           "gm_mode6",
                           "im_heading",
                           "mm_how_to_play",
                           "mm_rate",
                           "mm_share",
                           "mm_credits",
                           "im_sound_on",
                           "im_sound_off",
                           "gm_reset_stats",
                           "mm_next",
                           "im_glorycam_on",
                           "im_glorycam_off",
                           "cm_heading",
                           "cm_bg_bottom",
                           "cm_bg_top",
                           "hm_heading",
                           "hm_scroll_top",
                           "hm_scroll",
                           "hm_scroll_bottom",
                           "hm_back",
                           "sm_heading",
                           "mmg_heading",
                           "mmg_new_pulse",
                           "mmg_moregames_txt",
                           "qm_heading",
                           "qm_footer",
                           "pm_heading",
                           "pm_resume",
                           "pm_restart",
                           "pm_exit",
                           "pm_quit",
                           "pm_bg_bottom",
                           "pm_sound_on",
                           "pm_sound_off",
                           "pm_glorycam_on",
                           "pm_glorycam_off",
                           "hud_overlay",
                           "hud_pause",
                           "hud_score_background",
                           "hud_skillzones_background",
                           "hud_distance_background",
                           "hud_goals_bg",
                           "hud_kicks_bg",
                           "hud_ball",
                           "hud_lives",
                           "hud_time_background",
                           "hud_lose_lives1",
                           "hud_lose_lives2",
                           "hud_stopwatch",
                           "hud_ball_blue",
                           "hud_ball_red",
                           "hud_lose_lives1_blue",
                           "hud_lose_lives2_blue",
                           "hud_lose_lives1_large_red",
                           "hud_lose_lives2_large_red",
                           "hud_lose_lives1_large_blue",
                           "hud_lose_lives2_large_blue",
                           "hud_shuffle",
                           "hud_retry"}) {
    names.push_back(name);
  }
  // Counting starts at 0 here, unlike the other numbered names, and numbers below ten get a
  // leading zero: popup_message_00 to popup_message_37, 38 names.
  for (int i = 0; i <= 37; ++i)
    names.push_back((i < 10 ? "popup_message_0" : "popup_message_") + std::to_string(i));
  // The last two names carry ".png" as part of the registered name itself, so lookups must include
  // it. They are the separate 2 beside the 15 in the counts.
  for (const char* name :
       {"rm_play_again", "rm_heading", "rm_dots", "rm_game_over", "rm_bgoverlay", "rm_htp_bgoverlay",
        "rm_htp_heading", "rlts_red_ball", "rlts_blue_ball", "rlts_draw_ball", "rlts_red_wins",
        "rlts_blue_wins", "rlts_draw", "hit_the_targets", "in_game_help_go", "zub_hud_bub_base_l.png",
        "zub_hud_bub_base_r.png"}) {
    names.push_back(name);
  }
  // Each stem is paired with its number of variants, and the order of the pairs is the order of
  // registration. The counts add up to 4+2+4+1+4+2+3+4+1 = 25.
  for (const auto& [stem, count] : std::vector<std::pair<std::string, int>>{{"goal", 4},
                                                                            {"miss", 2},
                                                                            {"ballkick", 4},
                                                                            {"ballfirekick", 1},
                                                                            {"ballnet", 4},
                                                                            {"ballpost", 2},
                                                                            {"ballblocker", 3},
                                                                            {"t_spin", 4},
                                                                            {"t_break", 1}}) {
    // Variants count from 1 without padding, and a stem with a single variant still gets its
    // number: goal gives sound/goal1.wav to sound/goal4.wav, t_break gives just
    // sound/t_break1.wav.
    for (int k = 1; k <= count; ++k) names.push_back("sound/" + stem + std::to_string(k) + ".wav");
  }
  // One looped-up path and 14 symbolic ids share this group of 15; both kinds are plain names to
  // the resource set, looked up in the same way.
  for (const char* name :
       {"sound/crowdloop.wav", "SOUND_KICK_BAD", "SOUND_KICK_JUST_MISSED", "SOUND_POINT_SCORED",
        "SOUND_BALL_BOUNCE", "SOUND_BALL_FIRE_IDLE", "SOUND_MENU_CLICK", "SOUND_MENU_SLIDE",
        "SOUND_MENU_POSITIVE_POPUP", "SOUND_MENU_SWEET_GOAL", "SOUND_TARGET_HIT", "SOUND_TIMER_COUNTDOWN",
        "SOUND_CHALK", "SOUND_FULL_TIME_WHISTLE", "SOUND_SHORT_WHISTLE"}) {
    names.push_back(name);
  }
  return names;
}

// Matches a font's name followed by exactly "_0", so hud_score_0 is dropped while
// hud_score_background stays. A page with any other number would remain in the list and shift the
// names after it, failing the order test.
bool IsFontPage(const std::string& name) {
  for (const std::string& font : kFonts) {
    if (name == font + "_0") return true;
  }
  return false;
}

// The global set's members from the first font on, in the order they joined, the fonts' atlas
// pages (which the fonts register as they load) left out.
std::vector<std::string> RegisteredFromFirstFont() {
  std::vector<std::string> names;
  const VyrResourceSet* set = VyrGlobalResourceSet::GetInstance();
  // Stays true once the first font has been met, so whatever was registered earlier is skipped and
  // all later members count. If that font is absent the result is empty, which the size assertion
  // in EveryNameIsRegisteredInOrder reports.
  bool started = false;
  for (unsigned long n = 0; n < static_cast<unsigned long>(set->GetResourceCount()); ++n) {
    const std::string name = set->FetchResource(n)->GetObjectName();
    // Updated before the test below, so the first font itself is included.
    started = started || name == kFonts.front();
    if (started && !IsFontPage(name)) names.push_back(name);
  }
  return names;
}

// Takes and drops a reference: true when the resource loaded its content.
template <typename Resource, typename Loaded>
bool LoadsThroughReference(const char* name, Loaded loaded) {
  // The cast doubles as a type check: a name registered as another type gives null, and the
  // function returns false before any reference is taken.
  auto* resource = VyrCast<Resource>(VyrGlobalResourceSet::FetchResource(name));
  if (resource == nullptr) return false;
  resource->AddRef(false);
  // The predicate has to run while the reference is held, since dropping it may release the
  // content. Its answer is kept in a local so that RemoveRef still runs on failure and the count
  // ends as it began.
  const bool result = loaded(*resource);
  resource->RemoveRef();
  return result;
}

// Compares names and positions together, so a missing, extra or swapped name within the preload's
// span fails.
TEST(PreloadTest, EveryNameIsRegisteredInOrder) {
  GameTestContext::Get();
  const std::vector<std::string> expected = ExpectedNames();
  // The terms follow the groups of ExpectedNames in order and total 232. This checks the expected
  // list itself, so a name added there needs its term changed here and in the count of its type's
  // test.
  EXPECT_EQ(expected.size(), 14u + 20u + 103u + 38u + 15u + 2u + 25u + 15u);
  // Later loads (a model's textures) join after the preload's names.
  std::vector<std::string> registered = RegisteredFromFirstFont();
  // This must stop the test when too few names are found, because the resize below would otherwise
  // pad the list with empty strings.
  ASSERT_GE(registered.size(), expected.size());
  registered.resize(expected.size());
  EXPECT_EQ(registered, expected);
}

TEST(PreloadTest, FontsAreScaledForTheScreenAndTheClockHasFixedDigits) {
  GameTestContext& game = GameTestContext::Get();
  // The font scale cancels the screen's scaling: a content scale of 2 with a relative DPI of 1
  // would give 0.5.
  const float scale = 1.0f / (game.controller().GetContentScale() * game.controller().GetRelativeDPI());
  EXPECT_FLOAT_EQ(game.controller().fontScale(), scale);
  for (const std::string& name : kFonts) {
    auto* resource = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(name.c_str()));
    // Both checks are assertions because the lines after them dereference the resource and its
    // font; the first font to fail ends the test.
    ASSERT_NE(resource, nullptr) << name;
    ASSERT_NE(resource->GetFont(), nullptr) << name << " did not load";
    EXPECT_FLOAT_EQ(resource->GetFont()->GetXScale(), scale) << name;
    EXPECT_FLOAT_EQ(resource->GetFont()->GetYScale(), scale) << name;
    EXPECT_FLOAT_EQ(resource->GetFont()->GetZScale(), scale) << name;
    // The comparison works both ways: hud_time must have fixed digits and the other fonts must
    // not.
    EXPECT_EQ(resource->GetFont()->HasFixedWidthDigits(), name == "hud_time") << name;
  }
  // Dereferenced without a check because the loop above has already asserted that hud_time, being
  // in kFonts, is registered and loaded.
  VyrFont* clock = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource("hud_time"))->GetFont();
  // Without this, a fixed width and digit footprints that were all zero would satisfy the loop
  // below.
  EXPECT_GT(clock->GetFixedNumberWidth(), 0.0f);
  // Every digit of the clock's face is as wide as the fixed advance, so times do not jitter.
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_FLOAT_EQ(clock->GetCharacterFootprint(static_cast<uint32_t>(digit), 0),
                    clock->GetFixedNumberWidth())
        << digit;
  }
}

TEST(PreloadTest, TheDebugOverlayWritesWithTheInfoFont) {
  GameTestContext::Get();
  auto* info = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource("zubnfo"));
  ASSERT_NE(info, nullptr);
  // Compares the font object itself, so the overlay has to share the one held by the zubnfo
  // resource; an equal copy would fail.
  EXPECT_EQ(DebugView::GetFont(), info->GetFont());
  EXPECT_NE(DebugView::GetRenderer(), nullptr);
  // The started game is expected to leave the overlay without a sphere model.
  EXPECT_EQ(DebugView::GetSphereModel(), nullptr);
}

TEST(PreloadTest, EveryTextureLoadsFromThePack) {
  GameTestContext::Get();
  int textures = 0;
  for (const std::string& name : ExpectedNames()) {
    // The cast selects by type: fonts, models and sounds are passed over. A name that is
    // unregistered or has changed type is passed over too, which is why the total is checked after
    // the loop.
    if (VyrCast<VyrTextureResourceFile>(VyrGlobalResourceSet::FetchResource(name.c_str())) == nullptr)
      continue;
    ++textures;
    EXPECT_TRUE(LoadsThroughReference<VyrTextureResourceFile>(
        name.c_str(), [](const VyrTextureResourceFile& texture) { return texture.IsAllocated(); }))
        << name;
  }
  // In list order: 2 from the group of 20, then 103, 38, 15 and 2, or 160 textures. With 14 fonts,
  // 18 models and 40 sounds this accounts for all 232 names.
  EXPECT_EQ(textures, 2 + 103 + 38 + 15 + 2);
}

TEST(PreloadTest, EveryModelPassesThePodReaderAndUploads) {
  GameTestContext::Get();
  int models = 0;
  for (const std::string& name : ExpectedNames()) {
    if (VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource(name.c_str())) == nullptr)
      continue;
    // Counted before the load is tried, so a model that fails to load is reported by name without
    // also upsetting the total.
    ++models;
    EXPECT_TRUE(LoadsThroughReference<QexPowerVRModelResource>(
        name.c_str(), [](const QexPowerVRModelResource& model) { return model.IsLoaded(); }))
        << name;
  }
  // The group of 20 less its 2 textures.
  EXPECT_EQ(models, 18);
}

TEST(PreloadTest, EverySoundHoldsItsDecodedFile) {
  GameTestContext::Get();
  int sounds = 0;
  for (const std::string& name : ExpectedNames()) {
    auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(name.c_str()));
    if (sound == nullptr) continue;
    ++sounds;
    // No reference is taken here, unlike for textures and models: the sound must already hold its
    // buffer once the game has started. An id of -1 counts as having none.
    EXPECT_NE(sound->GetBufferId(), -1) << name << " (" << sound->GetFileName() << ")";
  }
  // The 25 numbered variants plus the 15 names listed after them.
  EXPECT_EQ(sounds, 25 + 15);
}

}  // namespace
