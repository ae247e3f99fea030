// The online-status resource's class: a page-made row, so no element name and no fields.
#include "services/ZDOnlineStatus.h"

#include "services/ZDResourceClass.h"

const ZDResourceClass& ZDOnlineStatus::Class() {
  static const ZDResourceClassOf<ZDOnlineStatus> made("ZDOnlineStatus");
  return made;
}
