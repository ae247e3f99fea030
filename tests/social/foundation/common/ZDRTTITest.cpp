// Type records: self-registration before main, first-wins on a hash collision, and lookup.
#include <gtest/gtest.h>

#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDRTTI.h"
#include "social/foundation/common/ZDRTTIRepository.h"
#include "social/foundation/common/ZDSmartObject.h"

namespace {

// A subclass with its own static record and an override that answers it, the pair through which an
// object reports its class.
class SampleObject : public ZDSmartObject {
 public:
  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;
};

void* MakeSampleObject(ZDISerializer*) { return new SampleObject; }

const ZDRTTI SampleObject::s_RTTI("SampleObject", &ZDSmartObject::s_RTTI, &MakeSampleObject);

// "TypeabBai" and "TypeiaaAa" have the same sdbm hash; the first is registered before main.
const ZDRTTI gFirstOfCollision("TypeabBai", nullptr, nullptr);
// Kept as a plain name, so that no record exists for it until a test builds one.
constexpr const char* kSecondOfCollision = "TypeiaaAa";

// Only the hash takes part in the lookup, so a name whose hash collides with a registered one
// finds that other record.
const ZDRTTI* Find(const char* name) {
  return ZDRTTIRepository::Instance()->FindType(ZDSdbmHashedString(name));
}

TEST(ZDRTTI, StaticRecordsAreRegisteredBeforeMain) {
  EXPECT_EQ(Find("ZDSmartObject"), &ZDSmartObject::s_RTTI);
  EXPECT_STREQ(ZDSmartObject::s_RTTI.GetName(), "ZDSmartObject");
  EXPECT_EQ(ZDSmartObject::s_RTTI.GetBaseType(), nullptr);
  EXPECT_EQ(ZDSmartObject::s_RTTI.GetFactory(), nullptr);

  const ZDRTTI* sample = Find("SampleObject");
  // An assertion that stops the test, because the lines below dereference the pointer.
  ASSERT_EQ(sample, &SampleObject::s_RTTI);
  EXPECT_EQ(sample->GetBaseType(), &ZDSmartObject::s_RTTI);
  EXPECT_EQ(sample->GetFactory(), &MakeSampleObject);
  EXPECT_EQ(sample->GetHashedName(), ZDSdbmHashedString("SampleObject"));
}

TEST(ZDRTTI, ObjectsAnswerTheirClassRecord) {
  ZDPointer<ZDSmartObject> plain(new ZDSmartObject);
  // Held by a base pointer, so the right record can come only from the virtual GetRTTI.
  ZDPointer<ZDSmartObject> sample(new SampleObject);
  EXPECT_EQ(plain->GetRTTI(), &ZDSmartObject::s_RTTI);
  EXPECT_EQ(sample->GetRTTI(), &SampleObject::s_RTTI);
}

TEST(ZDRTTI, UnknownNamesFindNothing) {
  EXPECT_EQ(Find("NoSuchType"), nullptr);
  // Null and empty names hash to 0 as well, and the lookup must not find a record for them.
  EXPECT_EQ(ZDRTTIRepository::Instance()->FindType(ZDSdbmHashedString::sNullHash), nullptr);
}

TEST(ZDRTTI, FirstRecordUnderAHashStays) {
  // The rest of the test means something only while these two names collide, so that is checked
  // first.
  ASSERT_EQ(ZDSdbmHashedString("TypeabBai"), ZDSdbmHashedString(kSecondOfCollision));
  {
    // The inner scope ends this record before the last check. While it lives, a search for its own
    // name still gives the first record.
    const ZDRTTI second(kSecondOfCollision, nullptr, nullptr);
    EXPECT_EQ(Find(kSecondOfCollision), &gFirstOfCollision);
  }
  // The second one's end does not take the first one's entry with it.
  EXPECT_EQ(Find("TypeabBai"), &gFirstOfCollision);
}

TEST(ZDRTTI, ARecordThatEndsLeavesTheRepository) {
  {
    // The record lives on the stack, so its destructor has to take the entry out, or the
    // repository would keep a dangling pointer.
    const ZDRTTI shortLived("ShortLivedType", nullptr, nullptr);
    EXPECT_EQ(Find("ShortLivedType"), &shortLived);
  }
  EXPECT_EQ(Find("ShortLivedType"), nullptr);
}

TEST(ZDRTTI, NullNameReadsAsEmpty) {
  const ZDRTTI unnamed(nullptr, nullptr, nullptr);
  EXPECT_STREQ(unnamed.GetName(), "");
  EXPECT_EQ(unnamed.GetHashedName(), ZDSdbmHashedString::sNullHash);
}

}  // namespace
