// Finishing record screens at once, later, or on request.
#include "platform/gk/RecordScreen.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"

namespace gk {

namespace {
std::optional<double>& ConfiguredFinishDelay() {
  static std::optional<double> delay;
  return delay;
}
}  // namespace

void RecordScreen::setFinishDelay(std::optional<double> seconds) { ConfiguredFinishDelay() = seconds; }

std::optional<double> RecordScreen::finishDelay() { return ConfiguredFinishDelay(); }

void RecordScreen::viewDidAppear(bool) {
  showing_ = true;
  const std::optional<double> delay = finishDelay();
  if (!delay) return;
  ns::Weak<RecordScreen> weak(this);
  ns::RunLoop::main().performAfterDelay(
      *delay,
      [weak] {
        if (ns::Ref<RecordScreen> self = weak.lock()) self->finish();
      },
      this);
}

void RecordScreen::viewDidDisappear(bool) {
  showing_ = false;
  ns::RunLoop::main().cancelPerformRequests(this);
}

void RecordScreen::finish() {
  if (!showing_) return;
  showing_ = false;
  ns::RunLoop::main().cancelPerformRequests(this);
  ns::Ref<RecordScreen> keepAlive(this);
  reportFinished();
}

}  // namespace gk
