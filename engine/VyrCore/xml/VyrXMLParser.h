// VyrXMLParser: the engine's XML scanner. It reads a document from a VyrStream and reports element
// starts (with attributes), element ends and character data to a VyrParseListener. It validates
// nothing and reports no syntax errors: characters that fit no rule are skipped.
//
// A small state machine with seven start conditions; at each position the longest rule wins:
//
//   text ──"<" ws* "/"──▶ end-tag name ──">" (HandleElementEnd)──▶ text
//   text ──"<"─────────▶ start-tag name ──name──▶ attributes ──">" or "/" ws* ">"──▶ text
//   text ──"<![CDATA["─▶ character section ──"]]>"──▶ text
//   attributes ──"=" ws* "'"──▶ single-quoted value ──"'"──▶ attributes
//   attributes ──"=" ws* '"'──▶ double-quoted value ──'"'──▶ attributes
//
//   text: a run without "<" is added to the pending data, unchanged (entities stay undecoded);
//     "<" and "<" ws* "/" first deliver non-empty pending data (HandleData); "<!--" ... "-->"
//     (with no "--" before the closing one) and "<?" up to the last ">" before the next "<" are
//     skipped. Any other "<", "<!" included, opens a start tag, so a document-type declaration
//     arrives as an element named after its first word.
//   names: ":" or "A".."z", then any of "-", ".", "0"..":", "A".."z".
//   start-tag name: a name becomes the element name. end-tag name: a name becomes the element name.
//   attributes: a name adds the attribute (name, ""); ">" reports the start; "/" ws* ">" reports
//     the start and then the end; both clear the attributes.
//   quoted values: a run of space, the other quote, "$", ".", "0".."9" and "A".."z" replaces the
//     value of the last attribute, so only the last run of a value survives ("a-b" gives "b"); a
//     value with no attribute before it is dropped.
//   character section: everything up to "]]>" is added to the pending data.
//   Anything else is skipped in the tag and value conditions, newlines included.
//
// Pending data still held at the end of the input is never delivered, and the scan stops in
// whatever condition it is in.
//
// Threads: each call is independent; the stream and the listener belong to the caller.
#pragma once

#include "engine/VyrCore/streams/VyrStream.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/xml/VyrParseListener.h"
#include "engine/VyrCore/xml/VyrXMLInputBuffer.h"

class VyrXMLParser {
 public:
  // Scans `stream` from its cursor to its end, calling `listener` as it goes. The heap id tags the
  // scanner's own containers. Returns false (with a log line) for a null stream or listener, and
  // false when the scanner ran out of memory (the events up to there have been delivered).
  static bool Parse(VyrStream* stream, VyrParseListener* listener, int heap);

 private:
  enum class Condition {
    kText,
    kStartTagName,
    kEndTagName,
    kAttributes,
    kSingleQuotedValue,
    kDoubleQuotedValue,
    kCharacterSection,
  };

  VyrXMLParser(VyrStream* stream, VyrParseListener* listener, int heap);

  // Runs the rules to the end of the input; false when memory ran out.
  bool Run();
  void ScanText();
  void ScanTextAfterOpen();
  void ScanStartTagName();
  void ScanEndTagName();
  void ScanAttributes();
  void ScanQuotedValue(char quote);
  void ScanCharacterSection();

  // Lengths of the rules that need look-ahead at the scan position; 0 when the rule does not match.
  unsigned long MatchEndTagOpen();
  unsigned long MatchComment();
  unsigned long MatchDeclaration();
  // `first` at the scan position, then optional white space, then `last`.
  unsigned long MatchSpacedPair(char first, char last);
  bool MatchLiteral(const char* literal);

  // Appends the longest run of bytes that `accepts` takes to `out` and moves past it.
  template <typename Accepts>
  void TakeRun(Accepts accepts, VyrString& out);
  VyrString TakeName();
  void FlushData();
  void ReportStart(bool also_end);

  VyrXMLInputBuffer input_;
  VyrParseListener* listener_;
  Condition condition_ = Condition::kText;
  VyrString element_name_;
  VyrParseListener::Attributes attributes_;
  VyrString pending_data_;
};
