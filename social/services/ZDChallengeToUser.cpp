// ZDChallengeToUser: its class object and field map.
#include "services/ZDChallengeToUser.h"

#include "foundation/common/ZDPointer.h"
#include "services/ZDResourceClass.h"
#include "services/ZDResourceDataMap.h"

namespace {

// Describes the challenge element to the resource layer: its name in the XML, and a field map that
// carries the result both ways as text. Class() makes the one class object on its first call.
class ChallengeToUserClass final : public ZDResourceClassOf<ZDChallengeToUser> {
 public:
  ChallengeToUserClass() : ZDResourceClassOf<ZDChallengeToUser>("ZDChallengeToUser") {}
  std::string getResourceName() const override { return "challenge_to_user"; }
  const ZDResourceDataMap& getDataMap() const override;
  ZDService* getService() const override { return nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  // Mutable because the const getDataMap fills it on first use.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDChallengeToUser::Class() {
  static const ChallengeToUserClass instance;
  return instance;
}

void ZDChallengeToUser::setResultText(const std::string& text) {
  // Exactly one character from 0 to 3 counts: "2" gives 2, while "4", "12" and empty text give 0.
  result_ = (text.size() == 1 && text[0] >= '0' && text[0] <= '3') ? text[0] - '0' : 0;
}

const ZDResourceDataMap& ChallengeToUserClass::getDataMap() const {
  if (!map_) {
    map_.reset(new ZDResourceDataMap());
    map_->addField("result", &ZDChallengeToUser::setResultText, &ZDChallengeToUser::resultText);
  }
  return *map_;
}
