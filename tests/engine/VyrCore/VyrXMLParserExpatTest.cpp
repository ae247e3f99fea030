// VyrXMLParser against libexpat: well-formed documents generated from a fixed seed, restricted to
// what both read alike (no entities, no carriage returns, attribute values of the scanner's value
// characters, names of letters, digits, "_", ".", "-" and ":"), must give the same elements,
// attributes and character data, whether the scanner reads them whole or a few bytes at a time.
// Character data is compared per run between tags (expat splits it, the scanner joins it), and
// data outside the root element is left out (expat does not report it).
#include <expat.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/engine/VyrCore/XMLTestSupport.h"

namespace {

using xml_test::Events;

// Each call of Document builds one text by recursion: Element writes its tags and asks Content for
// its children, and Content calls Element again one level deeper. All choices draw from the single
// engine, so adding, removing or moving a draw changes every document generated after it.
class DocumentGenerator {
 public:
  explicit DocumentGenerator(unsigned seed) : random_(seed) {}

  std::string Document() {
    std::string document;
    // The declaration has to be the very first thing in the document, before the optional comment,
    // or expat rejects the text.
    if (Chance(2)) document += "<?xml version='1.0' encoding=\"UTF-8\"?>" + Pick({"", "\n", "\n\n"});
    if (Chance(3)) document += Comment() + "\n";
    document += Element(0);
    if (Chance(3)) document += Pick({"\n", " ", "\n<!--after-->\n"});
    return document;
  }

 private:
  // Gives 0 to bound - 1, both included. The bound must be at least 1, because the distribution
  // needs a range that is not reversed.
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  bool Chance(int one_in) { return Below(one_in) == 0; }
  std::string Pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + Below(choices.size()));
  }

  std::string FromCharacters(const std::string& characters, int max_length) {
    std::string text;
    // The length is drawn once, from 0 to max_length, so the result may be empty; the character
    // set may not be.
    for (int i = Below(max_length + 1); i > 0; --i) text += characters[Below(characters.size())];
    return text;
  }

  std::string Name() {
    static const std::string kFirst = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    // Digits, "." and "-" are only offered after the first character, since XML does not let a
    // name begin with them.
    static const std::string kRest = kFirst + "0123456789.-";
    std::string name(1, kFirst[Below(kFirst.size())]);
    name += FromCharacters(kRest, 6);
    if (Chance(8)) name += ":" + FromCharacters(kFirst, 3);
    return name;
  }

  std::string Blank(bool required) {
    std::string blank = FromCharacters(" \t\n", 2);
    // A required blank that was drawn empty becomes one space, so that an attribute never runs
    // into the name or value before it.
    return required && blank.empty() ? " " : blank;
  }

  std::string Value(char quote) {
    static const std::string kValueCharacters =
        " $.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
    // Only the other kind of quote is added, so a value cannot close itself. Characters such as
    // "-" or a newline stay out because the scanner splits a value there and keeps the last run.
    return FromCharacters(kValueCharacters + (quote == '\'' ? '"' : '\''), 12);
  }

  std::string Text(const std::string& excluded = "") {
    // Without "<" and "&" the text holds no markup. Without ">" it cannot form "]]>", nor lengthen
    // a preceding "<?", which the scanner runs to the last ">" before the next "<".
    static const std::string kTextCharacters = "abc XYZ 019 \n\t!\"#$%'()*+,-./;=?@[]^_`{|}~";
    std::string characters;
    for (char c : kTextCharacters) {
      if (excluded.find(c) == std::string::npos) characters += c;
    }
    std::string text = FromCharacters(characters, 16);
    // A two-byte UTF-8 character, which single-byte reads cut in half.
    if (Chance(6)) text += "\xC3\xA9";
    return text;
  }

  // Hyphens are excluded because "--" may not occur inside a comment, nor may its text end in "-".
  std::string Comment() { return "<!--" + Text("-") + "-->"; }

  std::string Element(int depth) {
    const std::string name = Name();
    std::string element = "<" + name;
    std::string used_names;
    for (int i = Below(4); i > 0; --i) {
      // The loop counter keeps the names in one element distinct, as with at3x, at2 and at1zy;
      // expat rejects a repeated attribute.
      const std::string attribute = "at" + std::to_string(i) + FromCharacters("xyz", 2);
      const char quote = Chance(2) ? '\'' : '"';
      element += Blank(true) + attribute + Blank(false) + "=" + Blank(false) + quote + Value(quote) + quote;
    }
    element += Blank(false);
    if (depth > 0 && Chance(4)) return element + "/>";
    element += ">";
    for (int i = Below(depth < 2 ? 7 : 4); i > 0; --i) element += Content(depth);
    return element + "</" + name + Blank(false) + ">";
  }

  std::string Content(int depth) {
    switch (Below(7)) {
      case 0:
      case 1:
        return Text();
      case 2:
      case 3:
        // Elements stop nesting at depth 4, which bounds the recursion.
        return depth < 4 ? Element(depth + 1) : Text();
      case 4:
        return Comment();
      case 5:
        return "<![CDATA[" + Text("]") + Pick({"", "<b>&amp;", "]x", "a]]b"}) + "]]>";
      default:
        return "<?pi " + Text() + "?>";
    }
  }

  std::mt19937 random_;
};

// Merges adjacent data events and drops data outside any element.
Events Normalised(const Events& events) {
  Events normalised;
  int depth = 0;
  for (const std::string& event : events) {
    if (event.starts_with("data ")) {
      // Data outside the root is dropped before merging, for instance the newline after a
      // declaration, which only the scanner reports.
      if (depth == 0) continue;
      if (!normalised.empty() && normalised.back().starts_with("data ")) {
        // Skips the five characters of "data ", so "data a" followed by "data b" becomes "data
        // ab".
        normalised.back() += event.substr(5);
        continue;
      }
    } else {
      depth += event.starts_with("start ") ? 1 : -1;
    }
    normalised.push_back(event);
  }
  return normalised;
}

// The document's events as libexpat reports them; fails the test when expat rejects it.
Events ExpatEvents(const std::string& document) {
  xml_test::RecordingListener recorder;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &recorder);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        VyrParseListener::Attributes pairs;
        // Expat passes names and values alternately in one array that ends with a null pointer,
        // hence the step of two.
        for (int i = 0; attributes[i] != nullptr; i += 2)
          pairs.emplace_back(attributes[i], attributes[i + 1]);
        static_cast<xml_test::RecordingListener*>(data)->HandleElementStart(name, pairs);
      },
      [](void* data, const XML_Char* name) {
        static_cast<xml_test::RecordingListener*>(data)->HandleElementEnd(name);
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    // Expat's text is not null-terminated, so the length must go along.
    static_cast<xml_test::RecordingListener*>(data)->HandleData(VyrString(text, length));
  });
  const bool parsed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  // A non-fatal check lets the parser be freed below; the error text has to be read before that.
  EXPECT_TRUE(parsed) << XML_ErrorString(XML_GetErrorCode(parser)) << " in\n" << document;
  XML_ParserFree(parser);
  return recorder.events;
}

TEST(VyrXMLParserExpat, AgreesWithExpatOnGeneratedDocuments) {
  DocumentGenerator generator(20240611u);
  for (int i = 0; i < 800; ++i) {
    const std::string document = generator.Document();
    const Events expected = Normalised(ExpatEvents(document));
    // Guards against two empty lists passing as agreement.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Normalised(xml_test::ParseEvents(document)), expected) << document;
    EXPECT_EQ(Normalised(xml_test::ParseEventsInChunks(document, 1)), expected) << document;
    EXPECT_EQ(Normalised(xml_test::ParseEventsInChunks(document, 5)), expected) << document;
  }
}

}  // namespace
