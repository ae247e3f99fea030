// ZDChallengeDefinitionDelegate: the class-wide delegate of ZDChallengeDefinition. Every message
// is optional: the default body does nothing. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"

class ZDChallengeDefinition;
namespace ui {
class Image;
}

class ZDChallengeDefinitionDelegate {
 public:
  // After downloadChallengeDefinitionWithId; an empty reply fails too.
  virtual void didDownloadChallengeDefinition(const ns::Ref<ZDChallengeDefinition>& /*definition*/) {}
  virtual void didFailDownloadChallengeDefinition() {}
  // After downloadAllChallengeDefinitions; an empty list fails too.
  virtual void didDownloadAllChallengeDefinitions(const std::vector<ns::Ref<ZDChallengeDefinition>>& /*all*/) {}
  virtual void didFailDownloadChallengeDefinitions() {}
  // After getIcon.
  virtual void didGetIcon(const ns::Ref<ui::Image>& /*icon*/, ZDChallengeDefinition& /*definition*/) {}
  virtual void getFailGetIconZDChallengeDefinition(ZDChallengeDefinition& /*definition*/) {}

 protected:
  ~ZDChallengeDefinitionDelegate() = default;
};
