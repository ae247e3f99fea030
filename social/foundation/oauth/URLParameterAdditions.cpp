// URL helpers of the OAuth signer.
#include "social/foundation/oauth/URLParameterAdditions.h"

#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/AsciiText.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"

namespace URLParameterAdditions {

// Derives the URL texts that OAuth signing needs, matches hosts against domains and adds
// parameters to queries. Both adding functions split the absolute string at its first "?", parse
// what follows with URLRequestParameter, combine it with the new parameters and parse the rebuilt
// text as a URL. They hold no shared state and leave the given URL unchanged.
std::string absoluteNormalizedString(const ns::URL& url) {
  if (url.path().empty() && !url.query()) return url.absoluteString() + "/";
  return url.absoluteString();
}

std::string signatureBaseStringURI(const ns::URL& url) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(url);
  // Without an origin the result is the path alone, or "/" when that is empty too.
  std::string text = origin ? origin->text() : std::string();
  text += url.path().empty() ? "/" : url.path();
  return text;
}

bool domainMatches(const ns::URL& url, std::string_view domain) {
  std::string host = url.host();
  if (URLEscapingAdditions::isIPAddress(host)) return host == domain;
  if (domain.size() < host.size()) {
    size_t found = host.find(domain);
    return found != std::string::npos && found + domain.size() == host.size();
  }
  // For example, ".example.com" (12 characters) against the host "example.com" (11) compares
  // "example.com" with the host.
  if (domain.size() == host.size() + 1) {
    return ns::equalsIgnoringCase(domain.substr(1), host);
  }
  return false;
}

std::optional<ns::URL> urlByAddingParameters(const ns::URL& url, const URLRequestParameters& parameters) {
  const std::string& text = url.absoluteString();
  size_t question = text.find('?');
  URLRequestParameters all;
  if (question != std::string::npos)
    all = URLRequestParameter::parametersFromString(std::string_view(text).substr(question + 1));
  // Appending keeps repeated names: "a=1" plus a new a=2 gives "a=1&a=2", where the dictionary
  // form below would keep one.
  all.insert(all.end(), parameters.begin(), parameters.end());
  return ns::URL::URLWithString(text.substr(0, question) + "?" +
                                URLRequestParameter::parameterStringForParameters(all));
}

std::optional<ns::URL> urlByAddingParameterDictionary(const ns::URL& url, const ns::Dictionary& entries) {
  const std::string& text = url.absoluteString();
  size_t question = text.find('?');
  if (question == std::string::npos) {
    if (entries.empty()) return url;
    return ns::URL::URLWithString(text + "?" + URLRequestParameter::parameterStringForDictionary(entries));
  }
  ns::Dictionary merged = entries;
  for (const auto& [name, value] :
       URLRequestParameter::parameterDictionaryFromString(std::string_view(text).substr(question + 1))) {
    // Writing the query's values over the copied entries makes them win: "?a=1" with entries a=2
    // and b=3 leaves a=1 and b=3.
    merged.setObject(value, name);
  }
  return ns::URL::URLWithString(text.substr(0, question) + "?" +
                                URLRequestParameter::parameterStringForDictionary(merged));
}

}  // namespace URLParameterAdditions
