// The shell tests' game stand-in and fixture.
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/input/QexUserGesture.h"

namespace shell_test {

// Puts a scripted game inside the real shell and gives each test fresh global state. Start makes a
// TestDelegate, whose controller builds a JournalPhase for a nonzero phase number. All of them
// share the fixture's one PhaseJournal by reference, so its counts and events run on across phases
// and outlive the shell. SetUp prepares folders, screen, log and clock before Start; TearDown
// takes the shell down first.
JournalPhase::JournalPhase(int number, PhaseJournal& journal) : number_(number), journal_(journal) {
  journal_.events.push_back("build " + std::to_string(number_));
}

JournalPhase::~JournalPhase() { journal_.events.push_back("delete " + std::to_string(number_)); }

int JournalPhase::Tick(float dt) {
  journal_.tick_steps.push_back(dt);
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  journal_.touch_ages.push_back(adapter->NumTouches() > 0 ? adapter->touches[0].frames : -2);
  // Taken before during_tick runs. The count spans phases, so with tick_results {0, 3} the second
  // tick returns 3 and the third, past the end, returns 0.
  const std::size_t tick = static_cast<std::size_t>(journal_.ticks++);
  journal_.events.push_back("tick " + std::to_string(number_));
  if (journal_.during_tick) journal_.during_tick();
  return tick < journal_.tick_results.size() ? journal_.tick_results[tick] : 0;
}

void JournalPhase::Draw(float, float) {
  ++journal_.draws;
  journal_.events.push_back("draw " + std::to_string(number_));
}

TestApplication::TestApplication(const IPhoneAppConfig& config) : IPhoneApplication(config) {
  SetGestureRecogniser(&recogniser_);
  recogniser_.gesture_started.AddMethod(this, &TestApplication::Started);
}

// The body runs before recogniser_ is destroyed, so the handler is removed while the event still
// exists.
TestApplication::~TestApplication() { recogniser_.gesture_started.RemoveMethod(this, &TestApplication::Started); }

void TestApplication::Started(const QexUserGesture* gesture) {
  if (gesture->GetNumPoints() > 0) first_points.push_back(gesture->GetPoint(0));
}

void TestViewController::doPhaseChange(int mode) {
  // The new phase is built before the assignment deletes one still held, so going from 1 to 2
  // journals "build 2" ahead of "delete 1".
  game_world_ = mode == 0 ? nullptr : std::make_unique<JournalPhase>(mode, journal_);
}

void TestDelegate::CreateGameViewController() {
  auto controller = ns::make<TestViewController>(this, journal_);
  controller->setSurfaceOptions(surface_);
  setGameViewController(std::move(controller));
}

void ShellTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps runs in parallel out of each other's folders; remove_all below clears
  // what an earlier process with the same id left.
  const std::filesystem::path root = std::filesystem::path(TEST_BINARY_DIR) / "shell" /
                                     (std::string(info->test_suite_name()) + "." + info->name() + "." +
                                      std::to_string(getpid()));
  std::filesystem::remove_all(root);
  bundle_ = root / "bundle";
  std::filesystem::create_directories(root / "documents");
  std::filesystem::create_directories(bundle_);
  documents_.emplace(root / "documents");
  plat::Paths::setBundleRoot(bundle_);
  ns::UserDefaults::resetStandardUserDefaults();
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
  test_support::VyrLogCapture::lines().clear();
  VyrLog::log_function = [](const char* text) { test_support::VyrLogCapture::lines().emplace_back(text); };
  clock_ = std::make_unique<FrameExactClock>();
}

void ShellTest::TearDown() {
  // The shell goes first, while the log callback, clock and folders it ran with are still there.
  delegate_.reset();
  VyrLog::log_function = nullptr;
  clock_.reset();
  // The main loop is shared by the whole process, so leftover work is run here rather than in the
  // next test.
  ns::RunLoop::main().runUntilIdle();
  ns::UserDefaults::resetStandardUserDefaults();
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20);
  documents_.reset();
  plat::Paths::setBundleRoot({});
  // The parent of bundle_ is the test's root, so this removes the documents folder too.
  std::filesystem::remove_all(bundle_.parent_path());
}

IPhoneAppConfig ShellTest::DefaultConfig() const {
  IPhoneAppConfig config;
  config.display_mode = 1;
  config.log_targets = 16;  // the capture's callback only
  return config;
}

bool ShellTest::Start(const IPhoneAppConfig& config) {
  plat::SurfaceOptions surface;
  surface.headless = true;
  delegate_ = std::make_unique<TestDelegate>(journal_, surface);
  return delegate_->Setup(config, *delegate_);
}

void ShellTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) clock_->AdvanceFrame();
}

}  // namespace shell_test
