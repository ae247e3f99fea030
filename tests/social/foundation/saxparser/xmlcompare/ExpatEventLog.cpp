// The canonical event log of a document as libexpat reads it in namespace mode.
#include <expat.h>

#include <climits>

#include "tests/social/foundation/saxparser/xmlcompare/LogText.h"
#include "tests/social/foundation/saxparser/xmlcompare/XmlEventLog.h"

namespace xmlcompare {

namespace {

// Feeds a whole document to libexpat and turns its callbacks into canonical log lines. The
// parser's user data is a LogBuilder, to which the handlers add lines or text, and Finish yields
// the log after parsing. This separator joins the parts of a namespace name; as a character that
// XML 1.0 does not allow in documents, it cannot be mistaken for part of a name.
constexpr char kSeparator = '\x01';

// Expat names in namespace mode with triplets: "local", "uri SEP local" or "uri SEP local SEP prefix".
std::string CanonicalName(const XML_Char* name) {
  const std::string_view text(name);
  const size_t first = text.find(kSeparator);
  if (first == std::string_view::npos) return ExpandedName("", text, "");
  const size_t second = text.find(kSeparator, first + 1);
  const std::string_view uri = text.substr(0, first);
  if (second == std::string_view::npos) return ExpandedName(uri, text.substr(first + 1), "");
  // For "u SEP a SEP p" the separators are at 1 and 3, which gives uri "u", local name "a" and
  // prefix "p", logged as "{u}a:p".
  return ExpandedName(uri, text.substr(first + 1, second - first - 1), text.substr(second + 1));
}

LogBuilder& Of(void* userData) { return *static_cast<LogBuilder*>(userData); }

void OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
  std::string line = "<" + CanonicalName(name);
  // Expat passes names and values alternately and ends the array with a null name, hence the step
  // of two.
  for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    line += " " + CanonicalName(attribute[0]) + "=" + Escaped(attribute[1]);
  }
  Of(user).Line(line);
}

void OnEnd(void* user, const XML_Char* name) { Of(user).Line("</" + CanonicalName(name)); }

// Expat's text is not null-terminated and may arrive in pieces, so the length is needed and the
// builder does the joining.
void OnText(void* user, const XML_Char* text, int length) { Of(user).Text(std::string_view(text, length)); }

void OnComment(void* user, const XML_Char* text) { Of(user).Line("C:" + Escaped(text)); }

void OnInstruction(void* user, const XML_Char* target, const XML_Char* data) {
  Of(user).Line("P:" + Escaped(target) + " " + Escaped(data));
}

}  // namespace

EventLog ParseWithExpat(std::string_view document) {
  EventLog log;
  // XML_Parse takes the length as an int; a larger document returns the default log, marked as not
  // well-formed.
  if (document.size() > static_cast<size_t>(INT_MAX)) return log;
  XML_Parser parser = XML_ParserCreateNS(nullptr, kSeparator);
  // Without triplets Expat leaves out the prefix, and the log could not show it.
  XML_SetReturnNSTriplet(parser, 1);
  LogBuilder builder;
  XML_SetUserData(parser, &builder);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  XML_SetCommentHandler(parser, OnComment);
  XML_SetProcessingInstructionHandler(parser, OnInstruction);
  // XML_TRUE marks this as the final input, so a document that stops midway is an error.
  log.wellFormed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  log.events = builder.Finish();
  return log;
}

}  // namespace xmlcompare
