// The demonstration's application object: gestures and the launch count.
#include "apps/demo/DemoApplication.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"

// Connects the gesture recogniser to the framework and to Recognised, and carries the launch count
// and last gesture name from run to run in the stored values. The destructor undoes both
// connections while recogniser_ still exists, because members are destroyed only after its body.
DemoApplication::DemoApplication(const IPhoneAppConfig& config)
    : IPhoneApplication(config), recogniser_(std::make_unique<QexGestureRecogniser>(-1)) {
  SetGestureRecogniser(recogniser_.get());
  recogniser_->gesture_recognised.AddMethod(this, &DemoApplication::Recognised);
  const VyrFilePath templates("input/gesture_templates.xds");
  if (VyrFileSystem::FileExists(templates)) recogniser_->LoadGestureTemplates(templates);
  const int launches = GetStoredIntForKey(kLaunchCountKey) + 1;
  SetStoredIntForKey(kLaunchCountKey, launches);
  // No gesture has been handled yet at this point, so the name logged comes from an earlier run.
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo launch %d; last gesture: '%s'", launches,
              GetStoredStringForKey(kLastGestureKey).c_str());
}

DemoApplication::~DemoApplication() {
  recogniser_->gesture_recognised.RemoveMethod(this, &DemoApplication::Recognised);
  SetGestureRecogniser(nullptr);
}

void DemoApplication::Recognised(const QexGestureEvent& event) {
  ++recognised_count_;
  // An event without a template is still counted, and "?" is stored as its name.
  const VyrString name = event.GetTemplate() != nullptr ? event.GetTemplate()->GetName() : VyrString("?");
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Gesture recognised: '%s' score %f", name.c_str(), event.GetScore());
  SetStoredStringForKey(kLastGestureKey, name);
}
