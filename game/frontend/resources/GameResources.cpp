// GameResources: the preload lists and the order they load in.
#include "game/frontend/resources/GameResources.h"

#include <algorithm>
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "engine/GLVyrGfx/GLVyrPNGPrefetch.h"
#include "engine/GLVyrGfx/GLVyrTextureManager.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/debug/DebugView.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "game/frontend/resources/GameSounds.h"

namespace {

// Creates the game's global resources from fixed tables that pair a short name with a file.
// StartTexturePrefetch runs first, then PreLoad works through fonts, models, interface textures,
// popups, results images, help bubbles and sounds. The sounds are only registered at that stage;
// LateLoad walks the same two sound lists after the first frame and loads them. The prefetch lives
// in the texture manager between these calls and is dropped by LateLoad or, at the latest, by
// DeallocPreLoads. Other code reaches the resources by name, so renaming a table entry also means
// changing whoever fetches it.
struct NamedFile {
  const char* name;
  const char* file;
};

// Every resource below is created with heap 0 and handed to the global resource set, which owns it.
constexpr int kHeap = 0;

// Each entry serves as both the resource name and the file's stem: "hud_time" is read from
// "fonts/hud_time.xds". The two font names below must stay in this list, because PreLoad uses them
// after loading it.
constexpr std::array kFonts{"hud_grey_dropshadow",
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
// With digits of equal width, a running number keeps its width as it changes, so the text does not
// jitter.
constexpr const char* kFixedDigitsFont = "hud_time";
constexpr const char* kDebugFont = "zubnfo";

// Models, with the two flame textures at their places among them (textures end in ".png").
constexpr std::array<NamedFile, 20> kModels{{
    {"field", "levels/models/zub_stadium.pod"},
    {"ball", "levels/models/zub_ball.pod"},
    {"posts", "levels/models/zub_posts.pod"},
    {"ballshadow", "levels/models/zub_ballShadow.pod"},
    {"blocker_shadow", "levels/models/zub_pShadow.pod"},
    {"flameshells", "levels/models/zub_flameShells.pod"},
    {"ball_blue", "levels/models/zub_ball_blue.pod"},
    {"ball_red", "levels/models/zub_ball_red.pod"},
    {"flameshells_blue", "levels/models/zub_flameShells_blue.pod"},
    {"flameparticle_blue", "levels/models/zub_fireblue.png"},
    {"markings", "levels/models/zub_markings.pod"},
    {"sky", "levels/models/zub_sky.pod"},
    {"marker_miss", "levels/models/x_miss.pod"},
    {"marker_goal", "levels/models/x_goal.pod"},
    {"marker_sweet", "levels/models/x_sweet.pod"},
    {"sweetspot_effect", "levels/models/sweetBurst.pod"},
    {"sweetspot", "levels/models/sweet.pod"},
    {"target", "levels/models/p_target.pod"},
    {"goal_camera", "levels/models/kick_cameras.pod"},
    {"flameparticle", "levels/models/zub_fire.png"},
}};

// Interface textures in "ui/images/". The five icons of other games on the more-games screen are
// left out: they would name other products.
constexpr std::array<NamedFile, 103> kInterfaceTextures{{
    {"hud_stroke", "hud_stroke.png"},
    {"mm_background", "mm_background.png"},
    {"mm_heading", "mm_heading.png"},
    {"mm_play", "mm_play.png"},
    {"mm_information", "mm_information.png"},
    {"mm_more_games", "mm_more_games.png"},
    {"mm_my_bramblehoof", "zubbtn_mywq.png"},
    {"mm_multiplayer", "mm_multiplayer.png"},
    {"mm_blurb01", "zubblurb_01.png"},
    {"mm_blurb02", "zubblurb_02.png"},
    {"mm_blurb03", "zubblurb_03.png"},
    {"mm_blurb04", "zubblurb_04.png"},
    {"mm_blurb05", "zubblurb_05.png"},
    {"mm_blurb06", "zubblurb_06.png"},
    {"mm_blurb07", "zubblurb_07.png"},
    {"mm_blurb08", "zubblurb_08.png"},
    {"mm_blurb09", "zubblurb_09.png"},
    {"mm_footer", "mm_footer.png"},
    {"mm_overlay_01", "zubbglay_01.png"},
    {"mm_overlay_02", "zubbglay_02.png"},
    {"mm_overlay_03", "zubbglay_03.png"},
    {"mwq_heading", "zubhd_mywq.png"},
    {"mwq_stats", "mwq_stats.png"},
    {"mwq_subheading_of", "mwq_subheading_of.png"},
    {"mwq_of_achievements", "mwq_of_achievements.png"},
    {"mwq_subheading_gc", "mwq_subheading_gc.png"},
    {"mwq_gc_leaderboards", "mwq_gc_leaderboards.png"},
    {"mwq_gc_achievements", "mwq_gc_achievements.png"},
    {"mpm_heading", "mpm_heading.png"},
    {"mpm_online", "mpm_online.png"},
    {"mpm_passandplay", "mpm_passandplay.png"},
    {"mpm_sendashot", "mpm_sendashot.png"},
    {"mpm_challenges", "mpm_challenges.png"},
    {"brovik_header", "zubhdsplash.png"},
    {"brovik_logo", "brovik_logo.png"},
    {"st_logo", "st_logo.png"},
    {"st_start", "st_start.png"},
    {"gm_heading", "gm_heading.png"},
    {"gm_back", "gm_back.png"},
    {"gm_mode2", "btnupd_gamemodes_1howtoplay.png"},
    {"gm_mode3", "btnupd_gamemodes_6timeattack.png"},
    {"gm_mode4", "btnupd_gamemodes_2practice.png"},
    {"gm_mode5", "btnupd_gamemodes_5bullseye.png"},
    {"gm_mode1", "btnupd_gamemodes_4arcade.png"},
    {"gm_mode6", "btnupd_gamemodes_3skillshot.png"},
    {"im_heading", "im_heading.png"},
    {"mm_how_to_play", "mm_how_to_play.png"},
    {"mm_rate", "mm_rate.png"},
    {"mm_share", "mm_share.png"},
    {"mm_credits", "mm_credits.png"},
    {"im_sound_on", "im_sound_on.png"},
    {"im_sound_off", "im_sound_off.png"},
    {"gm_reset_stats", "gm_reset_stats.png"},
    {"mm_next", "mm_next.png"},
    {"im_glorycam_on", "im_glorycam_on.png"},
    {"im_glorycam_off", "im_glorycam_off.png"},
    {"cm_heading", "cm_heading.png"},
    {"cm_bg_bottom", "cm_bg_bottom.png"},
    {"cm_bg_top", "cm_bg_top.png"},
    {"hm_heading", "hm_heading.png"},
    {"hm_scroll_top", "hm_scroll_top.png"},
    {"hm_scroll", "hm_scroll.png"},
    {"hm_scroll_bottom", "hm_scroll_bottom.png"},
    {"hm_back", "hm_back.png"},
    {"sm_heading", "sm_heading.png"},
    {"mmg_heading", "mmg_heading.png"},
    {"mmg_new_pulse", "mmg_new_pulse.png"},
    {"mmg_moregames_txt", "mmg_moregames_txt.png"},
    {"qm_heading", "qm_heading.png"},
    {"qm_footer", "qm_footer.png"},
    {"pm_heading", "pm_heading.png"},
    {"pm_resume", "pm_resume.png"},
    {"pm_restart", "pm_restart.png"},
    {"pm_exit", "pm_exit.png"},
    {"pm_quit", "pm_quit.png"},
    {"pm_bg_bottom", "zubpmfoot.png"},
    {"pm_sound_on", "pm_sound_on.png"},
    {"pm_sound_off", "pm_sound_off.png"},
    {"pm_glorycam_on", "pm_glorycam_on.png"},
    {"pm_glorycam_off", "pm_glorycam_off.png"},
    {"hud_overlay", "hud_overlay.png"},
    {"hud_pause", "hud_pause.png"},
    {"hud_score_background", "hud_score_background.png"},
    {"hud_skillzones_background", "hud_skillzones_background.png"},
    {"hud_distance_background", "hud_distance_background.png"},
    {"hud_goals_bg", "hud_goals_bg.png"},
    {"hud_kicks_bg", "hud_kicks_bg.png"},
    {"hud_ball", "hud_ball.png"},
    {"hud_lives", "hud_lives.png"},
    {"hud_time_background", "hud_time_background.png"},
    {"hud_lose_lives1", "hud_lose_lives1.png"},
    {"hud_lose_lives2", "hud_lose_lives2.png"},
    {"hud_stopwatch", "hud_stopwatch.png"},
    {"hud_ball_blue", "hud_ball_blue.png"},
    {"hud_ball_red", "hud_ball_red.png"},
    {"hud_lose_lives1_blue", "hud_lose_lives1_blue.png"},
    {"hud_lose_lives2_blue", "hud_lose_lives2_blue.png"},
    {"hud_lose_lives1_large_red", "hud_lose_lives1_large_red.png"},
    {"hud_lose_lives2_large_red", "hud_lose_lives2_large_red.png"},
    {"hud_lose_lives1_large_blue", "hud_lose_lives1_large_blue.png"},
    {"hud_lose_lives2_large_blue", "hud_lose_lives2_large_blue.png"},
    {"hud_shuffle", "hud_shuffle.png"},
    {"hud_retry", "hud_retry.png"},
}};

// Popup numbers 0 to 37, in "ui/images/".
constexpr std::array<const char*, 38> kPopupFiles{
    "zub_popup_n16.png",     "zub_popup_05.png",      "zub_popup_07.png",          "zub_popup_00.png",
    "zub_popup_01.png",      "zub_popup_03.png",      "zub_popup_04.png",          "zub_popup_08.png",
    "zub_popup_n01.png",     "zub_popup_n02.png",     "zub_popup_n03.png",         "zub_popup_n09.png",
    "zub_popup_n10.png",     "zub_popup_n11.png",     "zub_popup_n12.png",         "zub_popup_n13.png",
    "zub_popup_n04.png",     "zub_popup_n05.png",     "zub_popup_n06.png",         "zub_popup_n07.png",
    "zub_popup_n08.png",     "zub_popup_u02gold.png", "zub_popup_n14.png",         "zub_popup_n15.png",
    "zub_popup_14.png",      "zub_popup_xtra.png",    "zub_popup_last.png",        "zub_popup_tlast.png",
    "zub_popup_bulls.png",   "zub_popup_3inar.png",   "zub_popup_hatt.png",        "pop_foul_r.png",
    "pop_foul_b.png",        "zub_popup_u01zone.png", "zub_popup_u03shotback.png", "zub_popup_u04replay.png",
    "zub_popup_youlost.png", "zub_popup_11.png",
};

// Results screens, in "ui/images/".
constexpr std::array<NamedFile, 15> kResultsTextures{{
    {"rm_play_again", "zubbtnpa.png"},
    {"rm_heading", "zubhdre.png"},
    {"rm_dots", "zubressd.png"},
    {"rm_game_over", "zub_popup_11.png"},
    {"rm_bgoverlay", "zubwreath.png"},
    {"rm_htp_bgoverlay", "zubhdhtps.png"},
    {"rm_htp_heading", "zubhdhtpr.png"},
    {"rlts_red_ball", "resballs_r.png"},
    {"rlts_blue_ball", "resballs_b.png"},
    {"rlts_draw_ball", "resballs_d.png"},
    {"rlts_red_wins", "restext_r.png"},
    {"rlts_blue_wins", "restext_b.png"},
    {"rlts_draw", "restext_d.png"},
    {"hit_the_targets", "zub_popup_htt.png"},
    {"in_game_help_go", "zub_popup_09.png"},
}};

// Help-bubble images, named by their file names, in "ui/images/".
constexpr std::array kBubbleFiles{"zub_hud_bub_base_l.png", "zub_hud_bub_base_r.png"};

// Sounds with a single take, each registered under its own name; effects with several takes come
// from kGameSoundEffects instead. Two names can share a file: SOUND_POINT_SCORED and
// SOUND_TARGET_HIT both use "sound/goalscore.wav" but are separate resources. The crowd loop is
// the one entry whose name is its path.
constexpr std::array<NamedFile, 15> kSingleSounds{{
    {"sound/crowdloop.wav", "sound/crowdloop.wav"},
    {"SOUND_KICK_BAD", "sound/boo.wav"},
    {"SOUND_KICK_JUST_MISSED", "sound/close.wav"},
    {"SOUND_POINT_SCORED", "sound/goalscore.wav"},
    {"SOUND_BALL_BOUNCE", "sound/ballbouncer.wav"},
    {"SOUND_BALL_FIRE_IDLE", "sound/ballfireloop.wav"},
    {"SOUND_MENU_CLICK", "sound/menuclick.wav"},
    {"SOUND_MENU_SLIDE", "sound/menusweep.wav"},
    {"SOUND_MENU_POSITIVE_POPUP", "sound/popuppositive.wav"},
    {"SOUND_MENU_SWEET_GOAL", "sound/sweetspot.wav"},
    {"SOUND_TARGET_HIT", "sound/goalscore.wav"},
    {"SOUND_TIMER_COUNTDOWN", "sound/timer_countdown.wav"},
    {"SOUND_CHALK", "sound/life_lost_chalk.wav"},
    {"SOUND_FULL_TIME_WHISTLE", "sound/ref_whistle.wav"},
    {"SOUND_SHORT_WHISTLE", "sound/whistleshort.wav"},
}};

// The model table mixes two kinds of resource and the file's ending decides between them:
// "zub_fire.png" becomes a texture, "zub_ball.pod" a model.
bool IsTexture(const char* file) { return VyrString(file).ends_with(".png"); }

// The new resource's pointer is deliberately not kept, since the global set owns it. Deleting it
// here would take it away from the screens that fetch it by name.
void LoadTexture(const char* name, const VyrString& file) {
  new VyrTextureResourceFile(kHeap, name, VyrFilePath(file.c_str()), false, false, false);
}

// Shared by the prefetch and the actual loading, so both spell a file's path in the same way:
// "hud_ball.png" becomes "ui/images/hud_ball.png". If the two differed, the images decoded ahead
// would not belong to the files asked for later.
VyrString InterfacePath(const NamedFile& texture) { return VyrString("ui/images/") + texture.file; }

void LoadInterfaceTexture(const NamedFile& texture) { LoadTexture(texture.name, InterfacePath(texture)); }

// Setting a null prefetch makes the texture manager give up the one it holds. Both LateLoad and
// DeallocPreLoads call this, so the prefetch also goes when the program ends before LateLoad has
// run.
void DropTexturePrefetch() { GLVyrTextureManager::GetInstance().SetPNGPrefetch(nullptr); }

}  // namespace

namespace GameResources {

// The title screen builds its menus from the interface textures: their decoding was most of its
// start-up and needs no GL. A few workers leave cores to the rasteriser's start-up.
void StartTexturePrefetch() {
  constexpr unsigned kMostWorkers = 3;
  // The core count is held between 2 and 4 before one is taken off, which gives 1 to 3 workers: 2
  // cores give 1, 3 give 2, and 8 give 3. The library may report 0 when the count is unknown;
  // clamping first turns that into 1 worker, where 0 - 1 would wrap round to a huge unsigned
  // number.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, kMostWorkers + 1) - 1;
  std::vector<VyrFilePath> files;
  // Only the interface table is decoded ahead. Popups, results images, help bubbles and the flame
  // textures among the models are not in this list.
  for (const NamedFile& texture : kInterfaceTextures) files.emplace_back(InterfacePath(texture));
  // Ownership passes to the texture manager, so the workers' object outlives this function and
  // lasts until the prefetch is replaced or dropped.
  GLVyrTextureManager::GetInstance().SetPNGPrefetch(
      std::make_unique<GLVyrPNGPrefetch>(files, static_cast<int>(workers)));
}

void LoadFontWithScale(const char* name, const VyrFilePath& path, float scale) {
  auto* created = new VyrFontResource(kHeap, name, path, false);
  // The font loads on this reference, and GetFont below needs it loaded. Nothing here gives the
  // reference back, so the font stays loaded for the screens.
  created->AddRef(false);
  // Looked up by name, so the scale goes to the resource that the screens will get under that
  // name.
  auto* font = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(name));
  // A font resource whose file gave no font is left alone; the scale is then simply not applied.
  if (font != nullptr && font->GetFont() != nullptr) font->GetFont()->SetScale(scale, scale, scale);
}

void LoadPopup(int id, const VyrFilePath& path) {
  // The number is padded to two digits: 5 gives "popup_message_05" and 37 gives
  // "popup_message_37". Code that fetches a popup must build the name with the same padding.
  const VyrString name(0, "popup_message_%02d", id);
  new VyrTextureResourceFile(kHeap, name.c_str(), path, false, false, false);
}

void PreLoad(float font_scale) {
  for (const char* font : kFonts) {
    LoadFontWithScale(font, VyrFilePath((VyrString("fonts/") + font + ".xds").c_str()), font_scale);
  }
  // Has to follow the font loop, because the font must be registered and loaded before its digits
  // can be changed.
  auto* clock_font = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(kFixedDigitsFont));
  if (clock_font != nullptr && clock_font->GetFont() != nullptr)
    clock_font->GetFont()->SetFixedWidthDigits(true);

  for (const NamedFile& model : kModels) {
    // The flame textures are created at their places within the model list, so the table's order
    // is also the order of creation.
    if (IsTexture(model.file)) {
      LoadTexture(model.name, model.file);
    } else {
      new QexPowerVRModelResource(kHeap, model.name, model.file);
    }
  }
  for (const NamedFile& texture : kInterfaceTextures) LoadInterfaceTexture(texture);
  // The index is the popup number, so the order of kPopupFiles matters: inserting or moving an
  // entry changes the image behind every number it shifts. Entry 0, "zub_popup_n16.png", becomes
  // "popup_message_00", and the last of the 38 becomes "popup_message_37".
  for (std::size_t id = 0; id < kPopupFiles.size(); ++id) {
    LoadPopup(static_cast<int>(id), VyrFilePath((VyrString("ui/images/") + kPopupFiles[id]).c_str()));
  }
  for (const NamedFile& texture : kResultsTextures) LoadInterfaceTexture(texture);
  // The file name fills both fields, so a bubble is fetched by its bare file name, ending
  // included, while its path still gets the "ui/images/" prefix.
  for (const char* bubble : kBubbleFiles) LoadInterfaceTexture({bubble, bubble});
  // The first screen draws without sounds; LateLoad reads them after it.
  constexpr bool kLoadLater = true;
  // These register the takes of each effect without reading them; LateLoad must follow, walking
  // the same list, for the waiting loads to run.
  for (const SoundEffectDefinition* effect : kGameSoundEffects) effect->Load(kLoadLater);
  for (const NamedFile& sound : kSingleSounds) {
    new OALSoundResource(kHeap, sound.name, sound.file, kLoadLater);
  }
  // Comes after the fonts, because the overlay is given the name of one of them.
  DebugView::Init(kDebugFont, nullptr);
}

// Relies on PreLoad having registered the sounds, since they are found here by name.
void LateLoad() {
  // Done before the sounds are read, so that the memory of decoded images nobody took is given
  // back before the sound data needs room.
  DropTexturePrefetch();
  for (const SoundEffectDefinition* effect : kGameSoundEffects) effect->LoadWaiting();
  for (const NamedFile& sound : kSingleSounds) {
    // A name that yields no sound resource is passed over, and the remaining sounds still load.
    if (auto* resource = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(sound.name)))
      resource->LoadIfWaiting();
  }
}

void DeallocPreLoads() {
  // Covers a shutdown before the first frame, when LateLoad has not dropped the prefetch.
  DropTexturePrefetch();
  DebugView::Release();
}

}  // namespace GameResources
