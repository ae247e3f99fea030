// ZDChallengeService: offline pages and results; the challenge's file form.
#include "services/ZDChallengeService.h"

#include "core/ZDXmlDocument.h"
#include "foundation/common/ZDLog.h"
#include "foundation/common/ZDPointer.h"
#include "plat/AtomicFile.h"
#include "plat/FileContents.h"
#include "services/ZDChallengeToUser.h"
#include "services/ZDPaginatedSeries.h"
#include "services/ZDResourceClass.h"
#include "services/ZDResourceNameMap.h"

// Answers the challenge calls without a server: the two page calls do nothing, a submitted result
// goes straight to failure, and the file pair does real work. Writing stores the challenge's
// resource-array XML; reading parses such a file through a name map made for that one call.
void ZDChallengeService::displaySendChallengeModal(const std::string&, const std::string&, const ns::Data&) {}

void ZDChallengeService::displayChallengeCompletedModal(const ns::Ref<ZDChallengeToUser>&,
                                                        const std::optional<ns::Data>&, const std::string&,
                                                        const std::string&) {}

void ZDChallengeService::submitChallengeResult(const std::optional<std::string>&, int, const std::string&,
                                               const ZDDelegate&, const ZDDelegate& onFailure) {
  // Runs before submitChallengeResult returns, so the caller must be ready for the failure when it
  // makes the call.
  onFailure.invoke();
}

ns::Ref<ZDChallengeToUser> ZDChallengeService::readChallengeToUserFromFile(const std::string& path) {
  const std::optional<std::string> text = plat::readFileContents(path);
  // A missing and an empty file both give null without a log line; only text that yields no root
  // is logged.
  if (!text || text->empty()) return nullptr;
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(*text);
  if (!document || document->documentRoot() == nullptr) {
    ZDLog("ZDChallengeService: %s holds no readable challenge", path.c_str());
    return nullptr;
  }
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  map->addResource(ZDChallengeToUser::Class().getResourceName(), ZDChallengeToUser::Class());
  const ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, *map);
  // The first object of the right class wins; later ones are ignored, and a series without one
  // ends in null.
  for (const ns::Ref<ns::Object>& object : *series) {
    if (auto* challenge = dynamic_cast<ZDChallengeToUser*>(object.get()))
      return ns::Ref<ZDChallengeToUser>(challenge);
  }
  return nullptr;
}

bool ZDChallengeService::writeChallengeToUserToFile(const std::string& path, ZDChallengeToUser& challenge) {
  return plat::writeFileAtomically(path, challenge.toResourceArrayXml());
}
