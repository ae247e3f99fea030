// Helpers of the central-library and streamer suites: the object layer started as the application
// starts it (resource factory and global resource set first, then VyrCentralLib::Initialise(0, 0,
// 2048, 512), a key-based database with its default text serialisers and
// DefineVyrCentralInterfaces), torn down again after each test.
#pragma once

#include <memory>

#include "engine/VyrCentral/objects/VyrCentralLib.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "tests/engine/VyrCentral/ResourceTestSupport.h"

namespace central_test {

class CentralTest : public resource_test::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    ASSERT_TRUE(VyrCentralLib::Initialise(0, 0, 2048, 512));
    database = std::make_unique<VyrCentralTypeDatabase2>(true);
    VyrCentralLib::DefineVyrCentralInterfaces(database.get());
  }

  std::unique_ptr<VyrCentralTypeDatabase2> database;
};

}  // namespace central_test
