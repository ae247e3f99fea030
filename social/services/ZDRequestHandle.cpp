// Request handles.
#include "services/ZDRequestHandle.h"

ns::Ref<ZDRequestHandle> ZDRequestHandle::requestHandle(ns::Object* request) {
  return ns::Ref<ZDRequestHandle>::adopt(new ZDRequestHandle(request));
}
