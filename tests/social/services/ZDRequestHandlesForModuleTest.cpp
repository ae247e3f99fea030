// The request-handle registry: filing by module, striking a finished request everywhere.
#include <gtest/gtest.h>

#include "social/services/requests/ZDRequestHandlesForModule.h"

namespace {

class Thing final : public ns::Object {};

TEST(ZDRequestHandlesForModule, CompletingARequestStrikesItFromEveryModule) {
  auto firstModule = ns::make<Thing>();
  auto secondModule = ns::make<Thing>();
  auto finished = ns::make<Thing>();
  auto running = ns::make<Thing>();
  ZDRequestHandlesForModule::completeRequest(*finished);  // nothing filed for these modules yet

  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(finished.get()), firstModule);
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(running.get()), firstModule);
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(finished.get()), secondModule);
  ZDRequestHandlesForModule::addHandle(nullptr, secondModule);
  ASSERT_EQ(ZDRequestHandlesForModule::handlesForModule(*firstModule).size(), 2u);
  ASSERT_EQ(ZDRequestHandlesForModule::handlesForModule(*secondModule).size(), 1u);

  ZDRequestHandlesForModule::completeRequest(*finished);
  std::vector<ns::Ref<ZDRequestHandle>> left = ZDRequestHandlesForModule::handlesForModule(*firstModule);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->request().get(), running.get());
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(*secondModule).empty());

  // An empty entry stays until its module is dropped; dropping the last one drops the registry,
  // and the next filing makes it again.
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*finished);  // no entry: nothing changes
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*secondModule);
  EXPECT_TRUE(ZDRequestHandlesForModule::hasRegistry());
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*firstModule);
  EXPECT_FALSE(ZDRequestHandlesForModule::hasRegistry());
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(running.get()), firstModule);
  EXPECT_TRUE(ZDRequestHandlesForModule::hasRegistry());
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*firstModule);
}

TEST(ZDRequestHandle, KnowsItsRequestByIdentityAndDoesNotKeepItAlive) {
  auto request = ns::make<Thing>();
  ns::Ref<ZDRequestHandle> handle = ZDRequestHandle::requestHandle(request.get());
  EXPECT_EQ(request->retainCount(), 1);
  EXPECT_TRUE(handle->isHandleOf(*request));
  request.reset();
  EXPECT_EQ(handle->request().get(), nullptr);
}

}  // namespace
