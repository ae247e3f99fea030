// The alert of a refused form.
#include "social/dashboard/forms/ZDFormErrorMessage.h"

#include <optional>
#include <vector>

#include "platform/ns/net/HTTPStatusError.h"
#include "platform/ui/alerts/AlertView.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

namespace {

// Turns a failed submission, or fields kept back before sending, into one alert under this title.
// For a failed request, show reads the reply's "errors" through fromReply and falls back to the
// request's own error when that yields no text. showRefusedFields builds its lines from the
// refusals it is given and needs no reply. Both end in showAlert.
constexpr const char* kTitle = "Oops! There was a problem:";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not itself replaced:
  // "&amp;amp;" becomes "&amp;" and stops there.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The reasons come escaped once more than the document's own escaping.
std::string unescaped(std::string reason) {
  replaceAll(reason, "&lt;", "<");
  replaceAll(reason, "&gt;", ">");
  // The ampersand goes last: done first, "&amp;lt;" would become "&lt;" and then "<", one level
  // too many.
  replaceAll(reason, "&amp;", "&");
  return reason;
}

ns::Error requestError(OAuthAPIRequestLoader* loader) {
  if (loader == nullptr) return ns::Error{};
  if (loader->error()) return *loader->error();
  const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse();
  // Without a response the status is 0.
  return ns::HTTPStatusError(response ? response->statusCode() : 0);
}

void showAlert(const std::string& message, const std::string& button) {
  auto alert = ns::make<ui::AlertView>(kTitle, message, nullptr, std::optional<std::string>(button),
                                       std::vector<std::string>{});
  alert->show();
}

}  // namespace

namespace ZDFormErrorMessage {

std::string fromReply(ZDXmlDocument& document) {
  std::string message;
  document.pushNextScope("errors");
  if (document.activeElement() != nullptr) {
    for (;;) {
      document.pushNextUnreadScope();
      if (document.activeElement() == nullptr) {
        // A push that finds nothing still has to be popped, here as for "errors" itself, or the
        // document would be left in the wrong scope.
        document.popScope();
        break;
      }
      const ZDXmlElement& error = *document.activeElement();
      std::optional<std::string> field;
      std::optional<std::string> reason;
      document.nextValueAtCurrentScopeWithKey("field", field);
      document.nextValueAtCurrentScopeWithKey("reason", reason);
      // The short form gives the reason as the element's own text: "<error>...</error>".
      if (!reason && error.childCount() == 0) reason = error.value();
      document.popScope();
      const std::string text = unescaped(reason.value_or(""));
      const std::string name = field.value_or("");
      if (name.empty() && text.empty()) continue;
      if (name.empty() || name == "base") {
        message += text + "\n";
      } else if (text.empty()) {
        message += "- " + name + "\n";
      } else {
        // Field "name" with reason "is taken" gives "- name: is taken"; for "base", or with no
        // field, the reason stands alone.
        message += "- " + name + ": " + text + "\n";
      }
    }
  }
  document.popScope();
  return message;
}

void show(OAuthAPIRequestLoader* loader) {
  // A null loader gives an empty message and so reaches requestError, which answers with a default
  // error.
  const std::string message = loader != nullptr ? fromReply(*ZDProvider::replyDocument(*loader)) : "";
  if (!message.empty()) {
    showAlert(message, "Ok");
    return;
  }
  // The player reads the sentence alone; the domain and code are in the loader's failure log line.
  showAlert(requestError(loader).localizedDescription, "Ok.");
}

void showRefusedFields(const std::vector<ZDViewDataGetter::Refusal>& refused) {
  std::string message;
  for (const ZDViewDataGetter::Refusal& field : refused)
    message += "- " + ZDFieldText::shownName(field.field) + ": " + field.reason + "\n";
  showAlert(message, "Ok");
}

}  // namespace ZDFormErrorMessage
