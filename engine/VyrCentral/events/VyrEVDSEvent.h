// VyrEVDSEvent: an event of the event data system, a named, typed moment in authored time. Plain
// data: created by type name, streamed, copied; nothing in the engine interprets it.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrEVDSEvent : public VyrObject {
  VYR_RUNTIME_TYPE(VyrEVDSEvent, VyrObject)

 public:
  // Empty name and event type, time 0.
  VyrEVDSEvent() = default;
  // The object part as VyrObject (id, deep copy of the property bag), then every field.
  VyrEVDSEvent(const VyrEVDSEvent& other) = default;
  VyrEVDSEvent& operator=(const VyrEVDSEvent& other) = default;
  ~VyrEVDSEvent() override = default;

  // Declares the type in `database`: "name", "eventtype" and "time".
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  const VyrString& GetName() const { return name_; }
  void SetName(const VyrString& name) { name_ = name; }
  const VyrString& GetEventType() const { return event_type_; }
  void SetEventType(const VyrString& event_type) { event_type_ = event_type; }
  // Seconds of authored time; nothing in the engine fixes the unit.
  float GetTime() const { return time_; }
  void SetTime(float time) { time_ = time; }

 private:
  VyrString name_;
  VyrString event_type_;
  float time_ = 0.0f;
};
