// The online-status resource's class: a page-made row, so no element name and no fields.
#include "social/services/conversations/ZDOnlineStatus.h"

#include "social/services/resources/ZDResourceClass.h"

const ZDResourceClass& ZDOnlineStatus::Class() {
  static const ZDResourceClassOf<ZDOnlineStatus> made("ZDOnlineStatus");
  return made;
}
