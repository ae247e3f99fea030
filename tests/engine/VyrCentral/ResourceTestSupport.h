// Helpers of the resource tests: a resource that records its allocations, frees and destruction
// in a shared journal, and a fixture that provides the string pool, a log capture, the resource
// factory and a global resource set, and tears the last two down (with every resource in the
// global set) after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "tests/support/VyrLogCapture.h"

namespace resource_test {

// Entries such as "allocate a", "allocate a tracked=0", "free a", "destroy a", in call order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class TestResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(TestResource, VyrResourceBase)

 public:
  TestResource(const char* name, bool auto_delete, int heap = -1)
      : VyrResourceBase(heap, name, auto_delete) {}
  ~TestResource() override { Journal().push_back("destroy " + std::string(GetObjectName())); }

  bool Allocate(int heap, bool flag) override {
    ++allocations;
    last_heap = heap;
    last_flag = flag;
    Journal().push_back("allocate " + std::string(GetObjectName()));
    return true;
  }
  void FreeAllocated() override {
    ++frees;
    Journal().push_back("free " + std::string(GetObjectName()));
  }

  int allocations = 0;
  int frees = 0;
  int last_heap = 0;
  bool last_flag = false;
};

using LogCapture = test_support::VyrLogCapture;

class ResourceTest : public ::testing::Test {
 protected:
  static constexpr int kGlobalSize = 16;

  void SetUp() override {
    VyrGlobalStringPool::Initialise(256, -1);
    VyrResourceFactory::Initialise(-1);
    VyrGlobalResourceSet::Initialise(-1, kGlobalSize);
    Journal().clear();
  }
  void TearDown() override {
    // Auto-delete members would outlive the global set; the ones a test left behind go here.
    if (VyrResourceSet* global = VyrGlobalResourceSet::GetInstance()) {
      unsigned long n = 0;
      while (VyrResourceBase* member = global->FetchResource(n)) {
        if (member->IsAutoDelete()) {
          member->Destroy();
        } else {
          ++n;
        }
      }
    }
    VyrGlobalResourceSet::Cleanup();
    VyrResourceFactory::Cleanup();
  }

  static VyrResourceSet& Global() { return *VyrGlobalResourceSet::GetInstance(); }

  LogCapture log_;
};

}  // namespace resource_test
