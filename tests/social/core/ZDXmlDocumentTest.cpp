// Reply documents: building the tree (text, attributes, errors, depth) and reading it as a cursor.
#include "social/core/serialization/ZDXmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/foundation/common/ZDAssert.h"
#include "tests/social/core/ZDReplyFixtures.h"

namespace {

// Parses short replies and checks both ways of reading them: by a dotted path from the top, and by
// a cursor made of a stack of scopes. The cursor marks elements as read when it takes them, while
// a path lookup leaves the marks alone, so the two can be mixed. Broken or oversized input still
// yields a document holding what was built before the stop, with a warning on stderr. Tests of
// such input therefore capture stderr around the parse, and CountLines counts how often a text
// occurs in that log.
int CountLines(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

TEST(ZDXmlDocument, JoinsTextSplitAcrossCallbacks) {
  const std::string longText(20000, 'x');
  // The entity, the comment and the CDATA section each break up the text of "b", yet it must read
  // as one value. The comment vanishes, and "<three>" stays text because it stands in CDATA. The
  // long text in "c" covers a value too big to count on arriving in one piece.
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><b>one &amp; <!-- c -->two<![CDATA[<three>]]></b><c>" +
                                                       longText + "</c></a>");
  EXPECT_EQ(document->getElementValue("a.b"), "one & two<three>");
  EXPECT_EQ(document->getElementValue("a.c"), longText);
}

TEST(ZDXmlDocument, TextOfWhiteSpaceOnlyIsKept) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><b>  </b><c>\n\t</c></a>");
  EXPECT_EQ(document->getElementValue("a.b"), "  ");
  EXPECT_EQ(document->getElementValue("a.c"), "\n\t");
}

TEST(ZDXmlDocument, ElementWithoutTextReadsEmptyNeverNil) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><empty/><pair></pair></a>");
  ZDXmlElement* root = document->documentRoot();
  ASSERT_NE(root, nullptr);
  for (const char* name : {"empty", "pair"}) {
    ZDXmlElement* child = root->getChildWithName(name, false);
    ASSERT_NE(child, nullptr) << name;
    // Must stop the test when the value is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(child->value().has_value()) << name;
    EXPECT_EQ(*child->value(), "") << name;
  }
}

TEST(ZDXmlDocument, AttributesExistOnlyWhenTheTagHasSome) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><b rank=\"3\" kind=\"x &amp; y\"/><c/></a>");
  ZDXmlElement* root = document->documentRoot();
  ZDXmlElement* withAttributes = root->getChildWithName("b", false);
  ASSERT_TRUE(withAttributes->attributes().has_value());
  EXPECT_EQ(withAttributes->attributes()->objectForKey("rank"), ns::Value("3"));
  EXPECT_EQ(withAttributes->attributes()->objectForKey("kind"), ns::Value("x & y"));
  // A tag without attributes gives no dictionary at all, rather than an empty one, so callers have
  // to test for it before they look up a key.
  EXPECT_FALSE(root->getChildWithName("c", false)->attributes().has_value());
  EXPECT_FALSE(root->attributes().has_value());
}

TEST(ZDXmlDocument, MissingScopePushesNullThatReadsNothingAndPops) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<resources><user/></resources>");
  document->pushNextScope("resources");
  EXPECT_EQ(document->getCurrentScopeShortName(), "resources");
  // A name that is not found still takes a place on the stack, as a null scope. Every push by name
  // can thus be matched by one popScope(), whether or not the element was there.
  document->pushNextScope("missing");
  EXPECT_EQ(document->activeElement(), nullptr);
  EXPECT_EQ(document->readNextElement(), nullptr);
  std::optional<std::string> value;
  EXPECT_FALSE(document->nextValueAtCurrentScopeWithKey("user", value));
  document->pushNextUnreadScope();  // nothing to push under a null scope
  // One pop leads back to "resources", which shows that the call above added nothing to the stack.
  document->popScope();
  EXPECT_EQ(document->getCurrentScopeShortName(), "resources");
  // The failed reads under the null scope used up nothing, so "user" is still unread.
  ZDXmlElement* user = document->readNextElement();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->name(), "user");
}

TEST(ZDXmlDocument, ChildrenOfOneNameComeOneAfterTheOther) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><n>1</n><m>x</m><n>2</n></a>");
  ZDXmlElement* root = document->documentRoot();
  // Each call takes the first unread child of that name and marks it, so the same call gives "1",
  // then "2", then null.
  EXPECT_EQ(root->dequeueNextUnreadChild("n")->value(), "1");
  EXPECT_EQ(root->dequeueNextUnreadChild("n")->value(), "2");
  EXPECT_EQ(root->dequeueNextUnreadChild("n"), nullptr);
  // The "m" before the second "n" kept its state.
  EXPECT_EQ(root->dequeueNextUnreadChild()->name(), "m");
  EXPECT_EQ(root->dequeueNextUnreadChild(), nullptr);
}

TEST(ZDXmlDocument, ElementValueFollowsAPathOfNames) {
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<reply><user><id>1</id><name>first</name><name>second</name></user><user><name>other</name></user></reply>");
  // Each step takes the first child that matches: the first "user", then its first "name". The
  // second user's "other" is never reached.
  EXPECT_EQ(document->getElementValue("reply.user.name"), "first");
  EXPECT_EQ(document->getElementValue("reply.user.missing"), "");
  // A gap in the middle of the path reads as an empty string, just like a missing last step, so
  // the result does not tell where the path broke off.
  EXPECT_EQ(document->getElementValue("reply.nobody.name"), "");
  // Reading by path takes nothing: the cursor still finds the first name unread.
  document->pushNextScope("reply");
  document->pushNextScope("user");
  std::optional<std::string> name;
  ASSERT_TRUE(document->nextValueAtCurrentScopeWithKey("name", name));
  EXPECT_EQ(name, "first");
}

TEST(ZDXmlDocument, EmptyBodyHasNoTopElementAndReadsNothing) {
  testing::internal::CaptureStderr();
  auto document = ZDXmlDocument::xmlDocumentWithData(ns::Data());
  // An empty body counts as a reply without content and not as a parse error, so nothing is
  // logged.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(document->documentRoot(), nullptr);
  EXPECT_EQ(document->getElementValue("resources.user"), "");
  // Pushing a scope must work without a top element too; reading then gives null, and callers need
  // no check of their own.
  document->pushNextScope("resources");
  EXPECT_EQ(document->readNextElement(), nullptr);
}

TEST(ZDXmlDocument, TruncatedBodyKeepsTheTreeAndWarnsOnce) {
  testing::internal::CaptureStderr();
  auto document = ZDXmlDocument::xmlDocumentWithString(test_replies::ReadReplyFixture("truncated.xml"));
  // The capture ends before the checks, so that a failing one can print the log it looked at.
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "ZDXmlDocument:"), 1) << log;
  // The warning has to name the line at which parsing stopped.
  EXPECT_NE(log.find("line 8"), std::string::npos) << log;
  EXPECT_EQ(document->getElementValue("resources.user.motto"), "Fish & chips <always>");
  document->pushNextScope("resources");
  EXPECT_EQ(document->readNextElement()->name(), "user");
  // The tag cut off in its name never started an element.
  EXPECT_EQ(document->readNextElement(), nullptr);
}

TEST(ZDXmlDocument, MalformedBodyKeepsWhatCameBeforeTheError) {
  testing::internal::CaptureStderr();
  // "</d>" does not match the open "c", which ends the parse. "c" was never closed, but the text
  // it had collected by then is kept.
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><b>kept</b><c>open</d></a>");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "ZDXmlDocument:"), 1) << log;
  EXPECT_EQ(document->getElementValue("a.b"), "kept");
  EXPECT_EQ(document->getElementValue("a.c"), "open");
}

TEST(ZDXmlDocument, NestingDeeperThanTheLimitEndsTheTree) {
  std::string deep;
  // The tags are never closed, so every one goes a level deeper until the limit stops the tree.
  for (int i = 0; i < 100000; ++i) deep += "<n>";
  testing::internal::CaptureStderr();
  auto document = ZDXmlDocument::xmlDocumentWithString(deep);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("nested too deeply"), std::string::npos) << log;
  size_t depth = 0;
  // Follows the first child down in a loop and counts the top element as 1, so the limit includes
  // that element.
  for (ZDXmlElement* element = document->documentRoot(); element != nullptr;
       element = element->childCount() > 0 ? element->getChildAt(0) : nullptr)
    ++depth;
  EXPECT_EQ(depth, ZDXmlDocument::kMaxDepth);
}

// Elements and attributes draw on one budget. With a limit of L, "<r>" takes 1, which leaves room
// for L - 1 children, or for one child with L - 2 attributes.
TEST(ZDXmlDocument, MoreElementsAndAttributesThanTheLimitEndTheTree) {
  const size_t limit = ZDXmlDocument::kMaxNodes;
  auto children = [](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "<c/>";
    return text;
  };
  auto attributes = [](size_t count) {
    std::string text;
    // The names are numbered because XML forbids the same attribute twice in one tag, and that
    // error would end the parse before the limit did.
    for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"v\"";
    return text;
  };
  // The top element is one node; its children and their attributes share the others.
  struct Case {
    const char* name;
    std::string xml;
    size_t children;
    bool cut;
  };
  // Each pair sits on the two sides of the limit. One child too many costs only that child, so L -
  // 1 remain. One attribute too many costs the whole element that carries it, so "r" ends up with
  // no children.
  const Case cases[] = {
      {"elements up to the limit", "<r>" + children(limit - 1) + "</r>", limit - 1, false},
      {"one element over", "<r>" + children(limit) + "</r>", limit - 1, true},
      {"attributes up to the limit", "<r><c" + attributes(limit - 2) + "/></r>", 1, false},
      {"one attribute over", "<r><c" + attributes(limit - 1) + "/></r>", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    auto document = ZDXmlDocument::xmlDocumentWithString(c.xml);
    const std::string log = testing::internal::GetCapturedStderr();
    // Compares in both directions: the warning must appear when the tree is cut and must be absent
    // when everything fits.
    EXPECT_EQ(log.find("too many elements and attributes") != std::string::npos, c.cut) << log;
    ASSERT_NE(document->documentRoot(), nullptr);
    EXPECT_EQ(document->documentRoot()->childCount(), c.children);
  }
}

TEST(ZDXmlDocument, ScopesOverTheDocument) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<r><a>1</a><b>2</b><a>3</a></r>");
  EXPECT_EQ(document->getCurrentScopeShortName(), "root");  // the synthetic root stays at the bottom
  document->pushNextScope("r");
  // Skips the first "a" without marking it, so that the later push still finds it unread.
  EXPECT_TRUE(document->pushNextUnreadScopeWithNameIfAvailable("b"));
  EXPECT_EQ(document->getCurrentScopeShortName(), "b");
  document->popScope();
  EXPECT_FALSE(document->pushNextUnreadScopeWithNameIfAvailable("b"));  // already read
  // The refused push above left the stack alone, so this one works under "r" and takes its first
  // unread child, the "a" with "1".
  document->pushNextUnreadScope();
  EXPECT_EQ(document->activeElement()->value(), "1");
  document->popScope();
  EXPECT_EQ(document->readNextElement()->value(), "3");
  // The first pop removes "r" and the second the synthetic root, which leaves the stack empty.
  document->popScope();
  document->popScope();
  EXPECT_EQ(document->getCurrentScopeShortName(), "");
  // On an empty stack the top-level element is pushed.
  document->pushNextScope("anything");
  EXPECT_EQ(document->getCurrentScopeShortName(), "r");
}

TEST(ZDXmlElement, ChildPastTheEndAssertsAndGivesNull) {
  std::vector<std::string> reports;
  // The handler holds a reference to the local list, so the previous one has to be back before
  // this test returns.
  ZDAssertionHandler previous = ZDSetAssertionHandler([&](const std::string& text) { reports.push_back(text); });
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><b/></a>");
  EXPECT_NE(document->documentRoot()->getChildAt(0), nullptr);
  EXPECT_TRUE(reports.empty());
  // With one child, index 1 is the first past the end. The handler returns, so the call goes on
  // and must give null.
  EXPECT_EQ(document->documentRoot()->getChildAt(1), nullptr);
  ZDSetAssertionHandler(previous);
  // Stands after the handler is restored, because a failing ASSERT leaves the test at once.
  ASSERT_EQ(reports.size(), 1u);
}

TEST(ZDXmlElement, ValueWithNameMarksReadOnlyWhenAsked) {
  auto document = ZDXmlDocument::xmlDocumentWithString("<a><k>1</k><k>2</k></a>");
  ZDXmlElement* root = document->documentRoot();
  std::optional<std::string> value;
  // Reads "1" without marking it, which is why the next call finds "1" again. That call does mark
  // it, and only then does the third reach "2".
  ASSERT_TRUE(root->getValueWithName("k", value, false));
  EXPECT_EQ(value, "1");
  ASSERT_TRUE(root->getValueWithName("k", value, true));
  EXPECT_EQ(value, "1");
  ASSERT_TRUE(root->getValueWithName("k", value, true));
  EXPECT_EQ(value, "2");
  EXPECT_FALSE(root->getValueWithName("k", value, true));
  EXPECT_EQ(value, "2");  // left as it was
  // Without marking, read children are still found.
  ASSERT_TRUE(root->getValueWithName("k", value, false));
  EXPECT_EQ(value, "1");
}

}  // namespace
