// WorldFixture: building, hosting and taking down the world.
#include "tests/game/gameplay/world/WorldFixture.h"

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "game/frontend/resources/GameSounds.h"
#include "tests/game/context/SwipeScript.h"

// Builds a world around a test owner, lets a scenario runner drive it frame by frame, and reads
// results back from the runner's record. StartWorld wires the parts in order of dependence and
// StopWorld undoes it. Kicks are played as swipe scripts, and their end is recognised by a
// recorded event.
void WorldFixture::SetUp() {
  ASSERT_TRUE(ScenarioRunner::StartGame());
  level_set.glory_camera_allowed = false;
  StartWorld();
}

void WorldFixture::StartWorld() {
  owner = std::make_unique<TestWorldOwner>();
  world = std::make_unique<GameWorld>(*owner);
  // Comes before the next call because it fills the event set that events() copies out.
  owner->ConnectTrackers(world->GetGameWorldEvents());
  world->SetupGameEvents(owner->events());
  runner = std::make_unique<ScenarioRunner>();
  runner->RecordEvents(owner->events());
  for (const SoundEffectDefinition* effect : kGameSoundEffects) runner->WatchSound(*effect);
  for (const char* name :
       {"SOUND_KICK_BAD", "SOUND_KICK_JUST_MISSED", "SOUND_BALL_BOUNCE", "SOUND_BALL_FIRE_IDLE"})
    runner->WatchSound(name);
  runner->Host(
      [this](float dt) {
        // Time moves first, so the tick sees this frame's step and scale.
        owner->time.Update(dt);
        world->InternalTick(owner->time, level_set);
      },
      [this](float width, float height) { world->Draw(width, height); });
}

void WorldFixture::TearDown() {
  StopWorld();
  AudioManager::StopAllSounds();
}

void WorldFixture::StopWorld() {
  // The runner goes first, as its callbacks use the world and the owner; the owner goes last, as
  // the world was built on it. The null test allows for a start that failed or a second stop.
  runner.reset();
  if (owner != nullptr) owner->DisconnectTrackers();
  world.reset();
  owner.reset();
}

bool WorldFixture::PlayExampleKick(int index) {
  const std::string script = SwipeScript::Swipe(SwipeScript::ExampleKickPoints(index));
  if (!runner->Play(script, 1)) return false;
  return RunUntil([this] { return KickHasFinished(); });
}

bool WorldFixture::KickHasFinished() const { return runner->FrameOf("event KickFinished") >= 0; }

std::vector<std::string> WorldFixture::EventNames() const {
  std::vector<std::string> names;
  for (const std::string& line : runner->Lines("event ")) {
    // The prefix "event " is 6 characters long: in "event BallKicked 12" the next space is at 16,
    // which leaves the 10 letters of the name. A line without arguments is taken to its end.
    const std::size_t end = line.find(' ', 6);
    names.push_back(line.substr(6, end == std::string::npos ? std::string::npos : end - 6));
  }
  return names;
}
