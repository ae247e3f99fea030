// The SAX parser against libexpat (namespace mode) on the corpus of tests/fixtures/xml, on every
// truncation and on deterministic mutations of its well-formed documents, and over every character of
// the Basic Multilingual Plane in names: same elements, attributes and text, same verdict.
#include <expat.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "social/foundation/saxparser/saxparser.h"
#include "tests/social/foundation/saxparser/ParseRecorder.h"
#include "tests/social/foundation/saxparser/xmlcompare/SharedSubset.h"
#include "tests/social/foundation/saxparser/xmlcompare/XmlEventLog.h"

namespace {

namespace fs = std::filesystem;

// Feeds the same documents to libexpat and to the SAX parser and requires the same verdict, and
// the same events where both accept. Corpus loads the fixture files, which are used as they stand,
// cut at each length and randomly edited; cuts and edits that fall outside the shared subset are
// skipped, because there the two parsers may rightly differ. The name test builds its own tiny
// documents and compares verdicts only, through one reused pair of parsers.
struct CorpusFile {
  std::string name;
  std::string bytes;
};

// Reads in binary mode so that line ends and odd bytes reach the parsers unchanged. The order of
// the files is whatever the directory iteration gives.
std::vector<CorpusFile> Corpus(const char* folder) {
  std::vector<CorpusFile> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "tests/fixtures/xml" / folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.push_back({entry.path().filename().string(),
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
  }
  return files;
}

// Compares the verdicts and, when both parsers accept, the event logs.
void ExpectAgreement(const std::string& document, int blockSize, const std::string& label) {
  const xmlcompare::EventLog expat = xmlcompare::ParseWithExpat(document);
  const xmlcompare::EventLog ours = xmlcompare::ParseWithSaxParser(document, blockSize);
  // A differing verdict leaves this helper only, so the loops of the callers go on with their next
  // document; the event logs are not compared then.
  ASSERT_EQ(ours.wellFormed, expat.wellFormed) << label << "\n" << document;
  if (expat.wellFormed) {
    EXPECT_EQ(ours.events, expat.events) << label;
  }
}

TEST(ExpatDifferential, WellFormedCorpusGivesTheSameEvents) {
  const std::vector<CorpusFile> files = Corpus("well-formed");
  // Without a lower bound an empty folder would let the loop pass with nothing compared.
  ASSERT_GE(files.size(), 10u);
  for (const CorpusFile& file : files) {
    ASSERT_TRUE(xmlcompare::IsInSharedSubset(file.bytes)) << file.name;
    const xmlcompare::EventLog expat = xmlcompare::ParseWithExpat(file.bytes);
    EXPECT_TRUE(expat.wellFormed) << file.name;
    // The block size changes where the input is split, so a result that depends on the split shows
    // up as a difference from expat.
    for (const int blockSize : {0, 1, 3}) ExpectAgreement(file.bytes, blockSize, file.name);
  }
}

TEST(ExpatDifferential, MalformedCorpusIsRejectedByBoth) {
  const std::vector<CorpusFile> files = Corpus("malformed");
  ASSERT_GE(files.size(), 50u);
  for (const CorpusFile& file : files) {
    ASSERT_TRUE(xmlcompare::IsInSharedSubset(file.bytes)) << file.name;
    EXPECT_FALSE(xmlcompare::ParseWithExpat(file.bytes).wellFormed) << file.name;
    EXPECT_FALSE(xmlcompare::ParseWithSaxParser(file.bytes).wellFormed) << file.name;
  }
}

TEST(ExpatDifferential, EveryTruncationOfTheWellFormedCorpusAgrees) {
  for (const CorpusFile& file : Corpus("well-formed")) {
    // Starts with the empty document and stops one byte short of the whole file, which the corpus
    // test covers. Cuts may fall inside a tag, a reference or a multi-byte character.
    for (size_t length = 0; length < file.bytes.size(); ++length) {
      const std::string prefix = file.bytes.substr(0, length);
      if (!xmlcompare::IsInSharedSubset(prefix)) continue;
      ExpectAgreement(prefix, 0, file.name + " cut at " + std::to_string(length));
    }
  }
}

TEST(ExpatDifferential, DeterministicMutationsAgree) {
  // Bytes that change the structure or the encoding validity of a document.
  static const char kBytes[] = {'<',    '>',    '&',    '"',    '\'',   '/',    '=',    ']',    '[',
                                ':',    '!',    '?',    '-',    ' ',    '\t',   '\r',   '\n',   'x',
                                '#',    ';',    '\0',   '\x01', '\x7F', '\x80', '\xBF', '\xC3', '\xE2',
                                '\xED', '\xEF', '\xF0', '\xF4', '\xF5', '\xF8', '\xFE'};
  uint32_t state = 12345;
  // A linear congruential generator that relies on unsigned 32-bit wraparound. Its lowest bits
  // repeat after short periods, so the low eight are dropped before the remainder is taken. The
  // result lies in 0 to bound - 1, and bound must not be 0.
  const auto next = [&state](uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  };
  int compared = 0;
  for (const CorpusFile& file : Corpus("well-formed")) {
    for (int i = 0; i < 400; ++i) {
      std::string mutated = file.bytes;
      const int edits = 1 + static_cast<int>(next(3));
      // Erasing can empty a short document, and next(0) would then divide by zero, so emptiness is
      // checked before each edit.
      for (int e = 0; e < edits && !mutated.empty(); ++e) {
        const size_t at = next(static_cast<uint32_t>(mutated.size()));
        // The array is built from single characters and has no terminator, so sizeof counts
        // exactly the listed bytes, the zero byte among them.
        const char byte = kBytes[next(sizeof kBytes)];
        switch (next(3)) {
          case 0:
            mutated[at] = byte;
            break;
          case 1:
            mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), byte);
            break;
          default:
            mutated.erase(at, 1);
            break;
        }
      }
      if (!xmlcompare::IsInSharedSubset(mutated)) continue;
      ++compared;
      // The draw gives 0 or 1, so the block size is 0 or 5.
      ExpectAgreement(mutated, static_cast<int>(next(2)) * 5, file.name + " mutation " + std::to_string(i));
    }
  }
  // Shows that the subset filter did not drop most of the mutations. With 400 tries per file, more
  // than ten files are needed to pass this bound.
  EXPECT_GT(compared, 4000);
}

// Encodes a code point from 0x80 to 0xFFFF in two or three bytes; smaller or larger values would
// come out wrong. For example 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC. Surrogates are encoded
// like other values, so the parsers have to agree on them too.
std::string Utf8(uint32_t codePoint) {
  std::string out;
  if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (codePoint & 0x3F));
  return out;
}

// Verdicts only, with one parser of each kind reused for the 130,000 documents.
class VerdictComparer {
 public:
  VerdictComparer()
      : ours_(saxparser::XMLParser_Create(nullptr)), expat_(XML_ParserCreateNS(nullptr, '\x01')) {}
  ~VerdictComparer() {
    saxparser::XMLParser_Free(ours_);
    XML_ParserFree(expat_);
  }
  bool Ours(const std::string& document) {
    saxparser_test::MemoryInput input{document};
    return saxparser::XMLParser_Parse(ours_, saxparser_test::ReadMemory, &input, nullptr) == 1;
  }
  bool Expat(const std::string& document) {
    // An expat parser that has finished a document takes another one only after a reset.
    XML_ParserReset(expat_, nullptr);
    return XML_Parse(expat_, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
  }

 private:
  saxparser::tagXMLPARSER* ours_;
  XML_Parser expat_;
};

TEST(ExpatDifferential, NameCharactersOfTheBasicMultilingualPlane) {
  VerdictComparer compare;
  int disagreements = 0;
  for (uint32_t codePoint = 0x80; codePoint <= 0xFFFF; ++codePoint) {
    const std::string character = Utf8(codePoint);
    // XML allows more characters inside a name than at its start, so the character is tried in
    // both places.
    for (const std::string& document : {"<" + character + "/>", "<a" + character + "/>"}) {
      const bool expat = compare.Expat(document);
      // The counter moves only on a disagreement: all of them are counted, but just the first ten
      // are printed.
      if (compare.Ours(document) != expat && ++disagreements <= 10) {
        ADD_FAILURE() << "U+" << std::hex << codePoint << " in " << document << ": expat " << expat;
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
