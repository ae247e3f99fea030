// VyrXMLParser: the scanner's rules, one function per start condition.
#include "engine/VyrCore/xml/VyrXMLParser.h"

#include <cstring>

#include "engine/VyrCore/common/VyrLog.h"
#include "social/foundation/saxparser/WhiteSpace.h"

namespace {

// Drives a scan in which Run calls the function for the current condition until the input ends.
// Each of those calls consumes at least one byte, which is what makes the loop finish. The Match
// functions only look ahead and return a length, and the caller then advances by it. Text gathers
// in pending_data_ across calls, while element_name_ and attributes_ are filled in the tag
// conditions and handed to the listener when the tag closes.
bool IsLetterRange(int c) { return c >= 'A' && c <= 'z'; }

// The letter range has no gap between 'Z' and 'a', so the underscore and the five other characters
// there can also start a name.
bool IsNameStart(int c) { return c == ':' || IsLetterRange(c); }

// In ASCII ':' directly follows '9', so one range covers the digits and the colon. The -1 for the
// end of input fails every comparison.
bool IsNameChar(int c) { return c == '-' || c == '.' || (c >= '0' && c <= ':') || IsLetterRange(c); }

// Characters of a quoted attribute value besides the other quote.
bool IsValueChar(int c) {
  return c == ' ' || c == '$' || c == '.' || (c >= '0' && c <= '9') || IsLetterRange(c);
}

}  // namespace

bool VyrXMLParser::Parse(VyrStream* stream, VyrParseListener* listener, int heap) {
  if (stream == nullptr || listener == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrXMLParser::Parse - no %s given",
                stream == nullptr ? "stream" : "listener");
    return false;
  }
  VyrXMLParser parser(stream, listener, heap);
  return parser.Run();
}

VyrXMLParser::VyrXMLParser(VyrStream* stream, VyrParseListener* listener, int heap)
    : input_(stream), listener_(listener), attributes_(heap) {}

bool VyrXMLParser::Run() {
  while (input_.Peek(0) >= 0) {
    switch (condition_) {
      case Condition::kText:
        ScanText();
        break;
      case Condition::kStartTagName:
        ScanStartTagName();
        break;
      case Condition::kEndTagName:
        ScanEndTagName();
        break;
      case Condition::kAttributes:
        ScanAttributes();
        break;
      case Condition::kSingleQuotedValue:
        ScanQuotedValue('\'');
        break;
      case Condition::kDoubleQuotedValue:
        ScanQuotedValue('"');
        break;
      case Condition::kCharacterSection:
        ScanCharacterSection();
        break;
    }
  }
  return !input_.HasFailed();
}

// Works through what is buffered, then lets Peek fetch more if the run reached the end of it, so a
// run may cross block borders. The address is fetched anew in each pass because that Peek may have
// moved the buffer.
template <typename Accepts>
void VyrXMLParser::TakeRun(Accepts accepts, VyrString& out) {
  while (input_.Peek(0) >= 0) {
    const char* bytes = input_.Current();
    const unsigned long buffered = input_.Buffered();
    unsigned long taken = 0;
    while (taken < buffered && accepts(static_cast<unsigned char>(bytes[taken]))) ++taken;
    out.append(bytes, taken);
    input_.Advance(taken);
    if (taken < buffered) return;
  }
}

// The first byte is taken untested: callers must have checked it with IsNameStart, which also
// rules out the end of the input.
VyrString VyrXMLParser::TakeName() {
  VyrString name;
  name.push_back(static_cast<char>(input_.Peek(0)));
  input_.Advance(1);
  TakeRun(IsNameChar, name);
  return name;
}

bool VyrXMLParser::MatchLiteral(const char* literal) {
  const unsigned long length = std::strlen(literal);
  for (unsigned long i = 0; i < length; ++i) {
    // Comparing as unsigned char matches what Peek returns; past the end, -1 equals no character
    // and the match fails.
    if (input_.Peek(i) != static_cast<unsigned char>(literal[i])) return false;
  }
  return true;
}

// The result counts both characters and the space between them: "=" and a quote with one blank
// between give 3, and without the blank 2.
unsigned long VyrXMLParser::MatchSpacedPair(char first, char last) {
  if (input_.Peek(0) != first) return 0;
  unsigned long length = 1;
  while (saxparser::IsWhiteSpace(input_.Peek(length))) ++length;
  return input_.Peek(length) == last ? length + 1 : 0;
}

unsigned long VyrXMLParser::MatchEndTagOpen() { return MatchSpacedPair('<', '/'); }

// For "<!-- a -->" the first "--" of the body is at offset 7 and '>' at 9, so the length is 10. An
// unclosed comment gives 0 and the caller goes on to its other rules.
unsigned long VyrXMLParser::MatchComment() {
  if (!MatchLiteral("<!--")) return 0;
  // The body may hold no "--": the first one must be the start of the closing "-->".
  for (unsigned long i = 4;; ++i) {
    const int c = input_.Peek(i);
    if (c < 0) return 0;
    if (c == '-' && input_.Peek(i + 1) == '-') return input_.Peek(i + 2) == '>' ? i + 3 : 0;
  }
}

// Assumes the caller has already seen '<' at offset 0. `length` moves on with every '>' found:
// "<?a?>x>y<" sets it to 5, then 7, and the '<' at offset 8 ends the search with 7. Without a '>'
// it stays 0.
unsigned long VyrXMLParser::MatchDeclaration() {
  if (input_.Peek(1) != '?') return 0;
  unsigned long length = 0;
  for (unsigned long i = 2;; ++i) {
    const int c = input_.Peek(i);
    if (c < 0 || c == '<') return length;
    if (c == '>') length = i + 1;
  }
}

// Since comments, declarations and character sections do not flush, "a<!--x-->b" reaches the
// listener as the single run "ab" at the next tag.
void VyrXMLParser::FlushData() {
  if (pending_data_.empty()) return;
  listener_->HandleData(pending_data_);
  pending_data_.clear();
}

// The listener receives references to the members, so the attributes are cleared after the calls.
// They must be empty before the next tag, whose names are appended to the same list.
void VyrXMLParser::ReportStart(bool also_end) {
  listener_->HandleElementStart(element_name_, attributes_);
  if (also_end) listener_->HandleElementEnd(element_name_);
  attributes_.clear();
  condition_ = Condition::kText;
}

void VyrXMLParser::ScanText() {
  if (input_.Peek(0) == '<') {
    ScanTextAfterOpen();
  } else {
    TakeRun([](int c) { return c != '<'; }, pending_data_);
  }
}

void VyrXMLParser::ScanTextAfterOpen() {
  // The specific forms are tested before the last branch, which takes any '<' as a start tag. Just
  // the two tag branches flush, so that text reaches the listener before the tag's own event.
  if (const unsigned long length = MatchEndTagOpen()) {
    FlushData();
    input_.Advance(length);
    condition_ = Condition::kEndTagName;
  } else if (const unsigned long comment = MatchComment()) {
    input_.Advance(comment);
  } else if (MatchLiteral("<![CDATA[")) {
    input_.Advance(std::strlen("<![CDATA["));
    condition_ = Condition::kCharacterSection;
  } else if (const unsigned long declaration = MatchDeclaration()) {
    input_.Advance(declaration);
  } else {
    FlushData();
    input_.Advance(1);
    condition_ = Condition::kStartTagName;
  }
}

void VyrXMLParser::ScanStartTagName() {
  if (!IsNameStart(input_.Peek(0))) {
    input_.Advance(1);
    return;
  }
  element_name_ = TakeName();
  condition_ = Condition::kAttributes;
}

// The name is held until '>' arrives, so the blank in "</a >" is skipped and the end of "a" is
// still reported.
void VyrXMLParser::ScanEndTagName() {
  const int c = input_.Peek(0);
  if (IsNameStart(c)) {
    element_name_ = TakeName();
  } else if (c == '>') {
    input_.Advance(1);
    listener_->HandleElementEnd(element_name_);
    condition_ = Condition::kText;
  } else {
    input_.Advance(1);
  }
}

// A value is entered through "=" and a quote matched together. In a=b the lone '=' is skipped and
// b becomes a second attribute with an empty value.
void VyrXMLParser::ScanAttributes() {
  const int c = input_.Peek(0);
  if (IsNameStart(c)) {
    attributes_.emplace_back(TakeName(), VyrString());
  } else if (const unsigned long single_quoted = MatchSpacedPair('=', '\'')) {
    input_.Advance(single_quoted);
    condition_ = Condition::kSingleQuotedValue;
  } else if (const unsigned long double_quoted = MatchSpacedPair('=', '"')) {
    input_.Advance(double_quoted);
    condition_ = Condition::kDoubleQuotedValue;
  } else if (const unsigned long empty_element = MatchSpacedPair('/', '>')) {
    input_.Advance(empty_element);
    ReportStart(true);
  } else if (c == '>') {
    input_.Advance(1);
    ReportStart(false);
  } else {
    input_.Advance(1);
  }
}

void VyrXMLParser::ScanQuotedValue(char quote) {
  const int c = input_.Peek(0);
  const char other_quote = quote == '\'' ? '"' : '\'';
  const auto accepts = [other_quote](int ch) { return ch == other_quote || IsValueChar(ch); };
  if (c == quote) {
    input_.Advance(1);
    condition_ = Condition::kAttributes;
  } else if (accepts(c)) {
    VyrString value;
    TakeRun(accepts, value);
    // A quoted value without an accepted character never gets here and keeps the empty string set
    // with the name.
    if (!attributes_.empty()) attributes_.back().second = value;
  } else {
    input_.Advance(1);
  }
}

void VyrXMLParser::ScanCharacterSection() {
  if (input_.Peek(0) != ']') {
    TakeRun([](int c) { return c != ']'; }, pending_data_);
  } else if (MatchLiteral("]]>")) {
    input_.Advance(3);
    condition_ = Condition::kText;
  } else {
    // Taking one bracket at a time lets the closing mark be found after extra ones: "x]]]>" adds
    // "x", then "]", and then matches "]]>".
    pending_data_.push_back(']');
    input_.Advance(1);
  }
}
