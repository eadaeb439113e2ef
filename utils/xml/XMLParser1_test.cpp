/*
 * Checks XMLParser1 through its public operations: parsing, XPath queries, lists, building, moving
 * and detaching nodes, writing files and logging. Most tests parse a literal text with the
 * fixture's Parsed, act on the untyped handles the parser returns, and compare the serialized
 * document or a string value with an exact expected text. The fixture's recording logger collects
 * the log lines, so a test that counts or searches lines clears it first. Several tests destroy
 * one parser while handles into another stay in use, which checks which document owns a node after
 * a move or a detach. File tests work in a TempDir, and the last test runs without the fixture to
 * follow a line from a parser that has no logger of its own.
 */
#include "utils/xml/XMLParser1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

namespace YarrowUtils {
namespace {

using logging_test::RecordingLogger;
using tessaly::testing::TempDir;

// Expected outputs are written as kDecl plus the body. The newline belongs to it, so a document
// left without a root element serializes to exactly this text.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Reads the bytes unchanged. Nothing checks that the file opened, so a missing file gives "" and a
// comparison must expect some content to prove that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line of a test can already read the file. An existing file is truncated first.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// True when at least one recorded line matches in level, whole text, component and empty tag. It
// ignores order and repetition, so a line left over from an earlier step also counts unless the
// test has cleared logger.lines.
bool Logged(const RecordingLogger& logger, int level, const std::string& text) {
  for (const auto& line : logger.lines) {
    if (line.level == level && line.formatted == text && line.component == "XMLParser" && line.tag.empty()) {
      return true;
    }
  }
  return false;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty logger. The
// parsers are locals of the test body and die before the fixture does, so the logger they point to
// outlives them.
class XMLParser1Test : public ::testing::Test {
 protected:
  // A parser of `xml` logging to `logger`; the parse must succeed.
  std::unique_ptr<XMLParser1> Parsed(const std::string& xml) {
    auto parser = std::make_unique<XMLParser1>(&logger);
    // An ASSERT macro cannot be used in a function that returns a value. After a failed parse the
    // test therefore goes on with a parser that has no document.
    EXPECT_TRUE(parser->initWithXMLString(xml)) << xml;
    return parser;
  }

  std::string Text(XMLParser1& parser) {
    std::string out;
    EXPECT_TRUE(parser.getXMLString(out));
    return out;
  }

  // The string value of the query's first result, which must exist.
  std::string Value(XMLParser1& parser, const std::string& query) {
    // Starts empty, so a query that fails is reported with its text and then also compares as "".
    std::string out;
    EXPECT_TRUE(parser.stringValueForXQuery(query, out)) << query;
    return out;
  }

  RecordingLogger logger;
};

// --- Parsing and output --------------------------------------------------------

TEST_F(XMLParser1Test, ParsedDocumentIsPrettyPrintedUtf8) {
  // The blanks before <a> and the line break after it are whitespace-only text and vanish, while
  // the CDATA section turns into ordinary text that is escaped on output.
  auto parser = Parsed(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>  <a k=\"1&amp;2\">x &lt; y</a>\n"
      "<!-- note --><b><![CDATA[<raw>]]></b><c/>\xC3\xA9</r>");
  // No indentation appears because <r> directly holds the text \xC3\xA9: libxml2 does not indent
  // the children of an element with text among them, since added blanks would change its content.
  EXPECT_EQ(Text(*parser),
            kDecl + "<r><a k=\"1&amp;2\">x &lt; y</a><!-- note --><b>&lt;raw&gt;</b><c/>\xC3\xA9</r>\n");
  // Here the only text among siblings is whitespace, which is dropped, so the output is indented
  // afresh by two spaces per level whatever the input's own layout was.
  auto nested = Parsed("<r>\n  <a>\n <b>1</b></a>\n  <c/>\n</r>");
  EXPECT_EQ(Text(*nested), kDecl + "<r>\n  <a>\n    <b>1</b>\n  </a>\n  <c/>\n</r>\n");
  EXPECT_TRUE(logger.lines.empty());
}

TEST_F(XMLParser1Test, SecondParseIsRefusedAndKeepsTheFirstDocument) {
  auto parser = Parsed("<first/>");
  EXPECT_FALSE(parser->initWithXMLString("<second/>"));
  // The two ways of parsing word their refusal differently ("tring" here, "trying" for the file),
  // and Logged compares whole texts, so each spelling must stay as it is.
  EXPECT_TRUE(
      Logged(logger, 40, "Error Description : XML is already initialized, tring to initilize again."));
  TempDir dir;
  WriteFile(dir.file("doc.xml"), "<third/>");
  EXPECT_FALSE(parser->initWithXMLPath(dir.file("doc.xml")));
  EXPECT_TRUE(
      Logged(logger, 40, "Error Description : XML is already initialized, trying to initilize again."));
  EXPECT_EQ(Text(*parser), kDecl + "<first/>\n");
}

TEST_F(XMLParser1Test, MalformedTextFailsWithItsDescription) {
  // In order: nothing at all, no element, an unclosed element, a wrong end tag, two roots and a
  // repeated attribute.
  for (const char* xml : {"", "plain text", "<a>", "<a></b>", "<a/><b/>", "<a x='1' x='2'/>"}) {
    logger.lines.clear();
    XMLParser1 parser(&logger);
    EXPECT_FALSE(parser.initWithXMLString(xml)) << xml;
    EXPECT_FALSE(parser.isInitialized());
    ASSERT_EQ(logger.lines.size(), 1u) << xml;
    EXPECT_EQ(logger.lines[0].level, 20);
    // rfind with position 0 can only match at the start, so this is a prefix test. Together with
    // the size check below it asks for some description after the prefix without fixing libxml2's
    // wording.
    EXPECT_EQ(logger.lines[0].formatted.rfind("Error in initWithXMLString, error description - ", 0), 0u);
    EXPECT_GT(logger.lines[0].formatted.size(),
              std::string("Error in initWithXMLString, error description - ").size());
  }
}

TEST_F(XMLParser1Test, TextIsUtf8WhateverItsDeclarationSays) {
  // The two bytes are one character in UTF-8. Read as ISO-8859-1 they would become two characters,
  // and the value would come back as \xC3\x83\xC2\xA9.
  auto parser = Parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA9</a>");
  EXPECT_EQ(Value(*parser, "/a"), "\xC3\xA9");
}

TEST_F(XMLParser1Test, EntityDeclarationsAreRefused) {
  // Each entity repeats the previous one ten times: a has 10 characters, b 100, c 1,000, and so on
  // up to i with 1,000,000,000. Expanding &i; would need about a gigabyte of text.
  const std::string laughs =
      "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
      "<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><l>&i;</l>";
  TempDir dir;
  WriteFile(dir.file("secret"), "SECRET");
  // After the nested entities come an external entity, an external parameter entity, an internal
  // entity that is never referenced and an unparsed one with a notation. The last two show that
  // the declaration alone is enough for refusal, whether or not anything uses it.
  const std::string cases[] = {
      laughs,
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir.file("secret") + "\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dir.file("secret") + "\"> %p;]><r/>",
      "<!DOCTYPE r [<!ENTITY x \"y\">]><r/>",
      "<!DOCTYPE r [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]><r/>",
  };
  const auto started = std::chrono::steady_clock::now();
  for (const std::string& xml : cases) {
    logger.lines.clear();
    XMLParser1 parser(&logger);
    EXPECT_FALSE(parser.initWithXMLString(xml)) << xml;
    EXPECT_TRUE(Logged(
        logger, 20, "Error in initWithXMLString, error description - entity declarations are not accepted"))
        << xml;
  }
  // Bounds all the cases together, so an implementation that expanded the entities before refusing
  // them would be noticed by its running time.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  // A document type without entities is fine; its external subset is not read.
  WriteFile(dir.file("ext.dtd"), "<!ENTITY x \"LEAKED\">");
  WriteFile(dir.file("doc.xml"), "<!DOCTYPE r SYSTEM \"ext.dtd\"><r>[&x;]</r>");
  // The document names an external subset, so the undeclared &x; is no well-formedness error and
  // the parse succeeds. The reference adds nothing to the string value, hence "[]"; had ext.dtd
  // been read, the value would be "[LEAKED]".
  XMLParser1 parser(&logger);
  ASSERT_TRUE(parser.initWithXMLPath(dir.file("doc.xml")));
  EXPECT_EQ(Value(parser, "/r"), "[]");
}

TEST_F(XMLParser1Test, FilesAreReadWithTheirOwnEncoding) {
  TempDir dir;
  // \xE9 is a complete character in ISO-8859-1 but a broken sequence in UTF-8, so this parse
  // succeeds only if the file's declaration is honoured. Values and output are UTF-8 all the same,
  // as \xC3\xA9.
  WriteFile(dir.file("latin.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>");
  XMLParser1 parser(&logger);
  ASSERT_TRUE(parser.initWithXMLPath(dir.file("latin.xml")));
  EXPECT_EQ(Value(parser, "/a"), "caf\xC3\xA9");
  EXPECT_EQ(Text(parser), kDecl + "<a>caf\xC3\xA9</a>\n");

  XMLParser1 missing(&logger);
  EXPECT_FALSE(missing.initWithXMLPath(dir.file("missing.xml")));
  EXPECT_TRUE(Logged(
      logger, 40, "ERROR invalid xml file path. Could not read data from path " + dir.file("missing.xml")));
  // Only the beginning is compared, which leaves the rest of the description free. It must be the
  // last line, after the one that names the path.
  EXPECT_EQ(logger.lines.back().formatted.rfind("Error Description Error 2 ", 0), 0u);

  // Cleared so that the count of two covers the malformed file alone: one line with the path, then
  // one with the description.
  logger.lines.clear();
  WriteFile(dir.file("bad.xml"), "<a>");
  XMLParser1 bad(&logger);
  EXPECT_FALSE(bad.initWithXMLPath(dir.file("bad.xml")));
  ASSERT_EQ(logger.lines.size(), 2u);
  EXPECT_TRUE(Logged(logger, 40, "Error in initWithXMLPath " + dir.file("bad.xml")));
  EXPECT_EQ(logger.lines[1].formatted.rfind("Error Description ", 0), 0u);

  // The path exists but is a folder, and only a regular file is accepted.
  XMLParser1 folder(&logger);
  EXPECT_FALSE(folder.initWithXMLPath(dir.path()));
}

TEST_F(XMLParser1Test, EveryReadNeedsADocument) {
  XMLParser1 parser(&logger);
  // Every call below that writes a text gets this same variable, so one comparison after the loop
  // shows that none of them touched it.
  std::string text = "kept";
  void* node = nullptr;
  // Not zero, so that the getNodeListForXQuery case can show that the count is set to 0 even
  // though the call fails.
  int count = 7;
  std::vector<std::string> values;
  void* element = nullptr;
  // An element can be made without a document. With this real handle the node operations below
  // fail for want of a document, not because the node is null.
  ASSERT_TRUE(parser.createNodeWithNameAndValue("e", "v", element));

  // Each call is phrased to return true if the operation gave anything back, so false is the
  // expected answer throughout. `level` belongs to the operation's own line, which comes in
  // addition to the general "XML Not initialized"; the file-writing case names that general line
  // itself, so both checks find the same one.
  const struct {
    std::function<bool()> call;
    int level;
    std::string line;
  } cases[] = {
      {[&] { return parser.getXMLString(text); }, 20, "Error in getXMLString"},
      {[&] { return parser.getRootNode(node); }, 20, "Error in getRootNode"},
      {[&] { return parser.nodeExistsXQuery("/a"); }, 20, "Error in nodeExistsXQuery for query - /a"},
      {[&] { return parser.getNodeForXQuery("/a") != nullptr; }, 20,
       "Error in getNodeForXQuery for query - /a"},
      {[&] { return parser.getNodeListForXQuery("/a", &count) != nullptr || count != 0; }, 20,
       "Error in getNodeListForXQuery for query - /a"},
      {[&] { return parser.stringValueForXQuery("/a", text); }, 20,
       "Error in stringValueForXQuery for query - /a"},
      {[&] { return parser.stringValueListForXQuery("/a", values, &count); }, 20,
       "Error in stringValueListForXQuery - /a"},
      {[&] { return parser.getNodeAtIndexFromNodeList(nullptr, 0) != nullptr; }, 20,
       "Error in getNodeAtIndexFromNodeList"},
      {[&] { return parser.getNodeTag(element, text); }, 20, "Error in getNodeTag"},
      {[&] { return !parser.getMapFromNode(element).empty(); }, 20, "Error in getMapFromNode"},
      {[&] { return !parser.getMapOfNode(element).empty(); }, 20, "Error in getMapOfNode"},
      {[&] { return parser.getXMLStringOfNode(element, text); }, 20,
       "Error invalid access in getNodeXMLStringOfNode"},
      {[&] { return parser.getNodeXMLString(element, text); }, 20, "Error in getNodeXMLString"},
      {[&] { return parser.getNodeFirstChildString(element, text); }, 20, "Error in getNodeFirstChildString"},
      {[&] { return parser.setValueForXQuery("/a", "v"); }, 40,
       "setValueForXQuery...XMLParser not initialized"},
      {[&] { return parser.writeXMLToFilePathInUTF8("/tmp/never-written.xml", true); }, 20,
       "XML Not initialized"},
  };
  for (const auto& c : cases) {
    // Without this the general line of the first case would satisfy the check in all the later
    // ones.
    logger.lines.clear();
    EXPECT_FALSE(c.call()) << c.line;
    EXPECT_TRUE(Logged(logger, 20, "XML Not initialized")) << c.line;
    EXPECT_TRUE(Logged(logger, c.level, c.line)) << c.line;
  }
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.xml"));
}

// --- Queries -------------------------------------------------------------------

TEST_F(XMLParser1Test, QueriesGiveStringValuesOfAllTextInside) {
  auto parser = Parsed("<r><a k='1'>x<b>y</b>z</a><a>second</a><e/></r>");
  // The text of the nested <b> is included in document order: x, y, z. For /r the second <a>
  // follows and the empty <e/> adds nothing, which gives "xyzsecond".
  EXPECT_EQ(Value(*parser, "//a"), "xyz");
  EXPECT_EQ(Value(*parser, "/r"), "xyzsecond");
  EXPECT_EQ(Value(*parser, "//a/@k"), "1");
  // An element without text is still a result: the call succeeds with "", unlike a query that
  // matches nothing.
  EXPECT_EQ(Value(*parser, "//e"), "");
  std::string value;

  // The entry already present shows that results are appended. The count covers only the new ones,
  // so it is 2 although the vector then holds 3.
  std::vector<std::string> values = {"old"};
  int count = -1;
  EXPECT_TRUE(parser->stringValueListForXQuery("//a", values, &count));
  EXPECT_EQ(values, (std::vector<std::string>{"old", "xyz", "second"}));
  EXPECT_EQ(count, 2);

  // An attribute result is a node too.
  void* attribute = parser->getNodeForXQuery("//a/@k");
  ASSERT_NE(attribute, nullptr);
  EXPECT_TRUE(parser->nodeExistsXQuery("//a/@k"));
  EXPECT_TRUE(parser->getNodeTag(attribute, value));
  EXPECT_EQ(value, "k");
  EXPECT_TRUE(parser->getXMLStringOfNode(attribute, value));
  // An attribute serializes with double quotes, whatever the source used, and without a space in
  // front.
  EXPECT_EQ(value, "k=\"1\"");
  EXPECT_EQ(parser->getMapOfNode(attribute), (XMLParser1::StringMap{{"k", "1"}}));
  EXPECT_TRUE(logger.lines.empty());
}

TEST_F(XMLParser1Test, QueriesWithoutResultFailWithALine) {
  auto parser = Parsed("<r><a/></r>");
  // In order: no match, an expression that does not compile, a number, a string, an empty query
  // and namespace nodes. The last one does match, because the xml prefix is in scope on every
  // element, but libxml2 represents such results as xmlNs structures, which cannot serve as node
  // handles.
  for (const std::string query : {"/missing", "//a[", "count(//a)", "string(/r)", "", "//namespace::*"}) {
    logger.lines.clear();
    std::string value = "kept";
    std::vector<std::string> values;
    int count = 5;
    EXPECT_FALSE(parser->nodeExistsXQuery(query));
    EXPECT_EQ(parser->getNodeForXQuery(query), nullptr);
    EXPECT_EQ(parser->getNodeListForXQuery(query, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(parser->stringValueForXQuery(query, value));
    EXPECT_FALSE(parser->stringValueListForXQuery(query, values, &count));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(Logged(logger, 20, "Node count < 0 in nodeExistsXQuery for query - " + query));
    EXPECT_TRUE(Logged(logger, 20, "Node count < 0 in getNodeForXQuery for query - " + query));
    EXPECT_TRUE(Logged(logger, 20, "Node count < 0 in stringValueForXQuery for query - " + query));
    // Five failing calls with exactly one line each, so no failure is silent and none is logged
    // twice.
    EXPECT_EQ(logger.lines.size(), 5u) << query;
  }
  logger.lines.clear();
  int count = 0;
  parser->getNodeListForXQuery("/missing", &count);
  // The text in err( ) gives the reason, so it is checked only for a query that compiles and
  // matches nothing.
  EXPECT_TRUE(
      Logged(logger, 20, "Node Not found in getNodeListForXQuery for query - /missing - err( no match )"));
}

TEST_F(XMLParser1Test, NodeListsAreIndexedWithinTheirBounds) {
  auto parser = Parsed("<r><i>a</i><i>b<x>c</x></i><i/></r>");
  int count = 0;
  // Three results make 0 to 2 the valid indexes, so -1 and 3 below are the nearest ones outside on
  // each side.
  void* list = parser->getNodeListForXQuery("//i", &count);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(count, 3);
  std::string value;
  EXPECT_TRUE(parser->getNodeValueAtIndexFromNodeList(list, 1, value));
  EXPECT_EQ(value, "bc");
  EXPECT_NE(parser->getNodeAtIndexFromNodeList(list, 2), nullptr);
  for (int index : {-1, 3}) {
    logger.lines.clear();
    EXPECT_EQ(parser->getNodeAtIndexFromNodeList(list, index), nullptr);
    EXPECT_FALSE(parser->getNodeValueAtIndexFromNodeList(list, index, value));
    // The message ends with a space after the number, and the comparison is exact.
    EXPECT_TRUE(Logged(
        logger, 20, "Error in getNodeAtIndexFromNodeList, invalid index - " + std::to_string(index) + " "));
  }
  EXPECT_EQ(parser->getNodeAtIndexFromNodeList(nullptr, 0), nullptr);
  EXPECT_FALSE(parser->getNodeValueAtIndexFromNodeList(nullptr, 0, value));
  // Failed reads leave the output alone: this is still the value read from index 1.
  EXPECT_EQ(value, "bc");
}

TEST_F(XMLParser1Test, NodeInformation) {
  auto parser = Parsed(
      "<r xmlns:p='urn:p'><p:a p:k='1' j='2'>t<!--c--><b>u</b><?pi data?><b>second</b></p:a><!--only--></r>");
  // The wildcard picks the only child element without the query having to name the prefix p.
  void* a = parser->getNodeForXQuery("/r/*");
  ASSERT_NE(a, nullptr);
  std::string value;
  EXPECT_TRUE(parser->getNodeTag(a, value));
  EXPECT_EQ(value, "p:a");
  EXPECT_EQ(parser->getAttrsMapOfNode(a), (XMLParser1::StringMap{{"j", "2"}, {"p:k", "1"}}));
  // Both <b> children map to the key "b" and the first one, "u", is kept. The processing
  // instruction appears under its target name, while the text and the comment have no name and so
  // no entry.
  EXPECT_EQ(parser->getMapFromNode(a), (XMLParser1::StringMap{{"b", "u"}, {"pi", "data"}}));
  // The string value joins t, u and second. Neither the comment nor the content of the processing
  // instruction is part of it.
  EXPECT_EQ(parser->getMapOfNode(a), (XMLParser1::StringMap{{"p:a", "tusecond"}}));

  // Children without comments; the first child's XML text.
  int count = -1;
  void* children = parser->getChildrenNodeList(a, &count);
  // Five children less the comment: the text, <b>, the processing instruction and the second <b>.
  // Index 1 below is therefore the first <b>, although a comment stands before it in the document.
  EXPECT_EQ(count, 4);
  void* text = parser->getNodeAtIndexFromNodeList(children, 0);
  EXPECT_TRUE(parser->getNodeTag(text, value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(parser->getMapOfNode(text).empty());
  EXPECT_TRUE(parser->getNodeXMLString(a, value));
  EXPECT_EQ(value, "t");
  EXPECT_TRUE(parser->getXMLStringOfNode(parser->getNodeAtIndexFromNodeList(children, 1), value));
  EXPECT_EQ(value, "<b>u</b>");

  void* root = nullptr;
  ASSERT_TRUE(parser->getRootNode(root));
  EXPECT_TRUE(parser->getNodeFirstChildString(root, value));
  // Only the start is compared. The attributes keep their document order here, unlike in the
  // sorted map, and xmlns:p is not repeated because it is declared on <r>, outside the serialized
  // element.
  EXPECT_EQ(value.rfind("<p:a p:k=\"1\" j=\"2\">t<!--c--><b>u</b>", 0), 0u);
  // The root's only other child is a comment: first of any kind vs. first non-comment.
  void* only = parser->getNodeForXQuery("/r/comment()");
  ASSERT_NE(only, nullptr);
  EXPECT_TRUE(parser->getXMLStringOfNode(only, value));
  EXPECT_EQ(value, "<!--only-->");
  EXPECT_TRUE(parser->getMapOfNode(only).empty());

  void* leaf = parser->getNodeForXQuery("//b[2]/text()");
  ASSERT_NE(leaf, nullptr);
  logger.lines.clear();
  // A text node has no children, so both calls fail. Their messages differ from the ones for a
  // null handle further down, which lets a log reader tell a missing child from a missing node.
  EXPECT_FALSE(parser->getNodeXMLString(leaf, value));
  EXPECT_TRUE(Logged(logger, 20, "Error in getNodeXMLString, current node is null"));
  EXPECT_FALSE(parser->getNodeFirstChildString(leaf, value));
  EXPECT_TRUE(Logged(logger, 20, "Error in getNodeFirstChildString, curNode is null!"));

  // Null handles and null counts.
  count = 3;
  EXPECT_EQ(parser->getChildrenNodeList(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
  // A null count makes the call fail even for a node that has children.
  EXPECT_EQ(parser->getChildrenNodeList(a, nullptr), nullptr);
  EXPECT_FALSE(parser->getNodeTag(nullptr, value));
  EXPECT_TRUE(parser->getMapFromNode(nullptr).empty());
  EXPECT_TRUE(Logged(logger, 20, "getMapFromNode ... node is null"));
  EXPECT_FALSE(parser->getXMLStringOfNode(nullptr, value));
  EXPECT_FALSE(parser->getNodeXMLString(nullptr, value));
  EXPECT_TRUE(Logged(logger, 20, "Error in getNodeXMLString, node is null"));
  EXPECT_FALSE(parser->getNodeFirstChildString(nullptr, value));
  EXPECT_TRUE(Logged(logger, 20, "Error in getNodeFirstChildString, node is null!"));
}

// --- Building ------------------------------------------------------------------

TEST_F(XMLParser1Test, BuildsElementsAttributesAndEscapesTheirText) {
  auto parser = Parsed("<validationInfo/>");
  void* root = nullptr;
  ASSERT_TRUE(parser->getRootNode(root));
  void* child = nullptr;
  // The value is text, not markup. On output < and & are escaped, but the quotes stay as they are;
  // in the attribute value below a quote becomes &quot; because it would end the value.
  ASSERT_TRUE(parser->addChildToNode("a", "1 < 2 & \"3\"", root, child));
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(parser->addAttributeToNode(child, "n", "x\"<&>"));
  EXPECT_TRUE(parser->addAttributeToNode(child, "n", "second"));  // the first stays
  EXPECT_TRUE(parser->addChildToNode("e", "", root));
  EXPECT_EQ(Text(*parser), kDecl +
                               "<validationInfo>\n  <a n=\"x&quot;&lt;&amp;&gt;\">1 &lt; 2 &amp; \"3\"</a>\n"
                               "  <e/>\n</validationInfo>\n");
  EXPECT_EQ(Value(*parser, "//a/@n"), "x\"<&>");

  // Names must be XML names; parents must be elements.
  for (const std::string& name : std::vector<std::string>{"", "a b", "1a", "<x>", std::string("a\0b", 3)}) {
    // Starts as a valid handle, so the null check shows that a failure overwrites the output
    // instead of leaving an old node in it.
    void* made = root;
    EXPECT_FALSE(parser->addChildToNode(name, "v", root, made)) << name;
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(parser->createNodeWithNameAndValue(name, "v", made)) << name;
    EXPECT_FALSE(parser->addAttributeToNode(root, name, "v")) << name;
  }
  EXPECT_TRUE(Logged(logger, 20, "createNodeWithNameAndValue fails inside addChildToNode!"));
  EXPECT_TRUE(Logged(logger, 20, "Error in createNodeWithNameAndValue, XML Not initialized."));
  void* text = parser->getNodeForXQuery("//a/text()");
  // A text node cannot take children or attributes, even though the names given here are valid.
  EXPECT_FALSE(parser->addChildToNode("x", "v", text));
  EXPECT_FALSE(parser->addAttributeToNode(text, "x", "v"));
  EXPECT_FALSE(parser->addChildToNode("x", "v", nullptr));
  EXPECT_TRUE(Logged(logger, 20, "Error in createNodeWithNameAndValue, node is null!"));
  EXPECT_FALSE(parser->addAttributeToNode(nullptr, "x", "v"));
  EXPECT_TRUE(Logged(logger, 20, "Error in addAttributeToNode, node is null!"));
}

TEST_F(XMLParser1Test, AddMapAnswersForItsLastEntry) {
  auto parser = Parsed("<r/>");
  void* root = nullptr;
  ASSERT_TRUE(parser->getRootNode(root));
  // With no entry there is no last result, and the answer is false.
  EXPECT_FALSE(parser->addMapToNode(root, {}));
  EXPECT_TRUE(parser->addMapToNode(root, {{"b", "2"}, {"a", "1"}}));
  // Keys are handled in order, so "c" is added first and then "not valid" fails and decides the
  // answer. The element for "c" stays, as the final text shows: there is no rollback.
  EXPECT_FALSE(parser->addMapToNode(root, {{"c", "3"}, {"not valid", "4"}}));
  // The reverse case: "not valid" sorts before "z", so its failure is hidden by the later success.
  // True does not mean that every entry was added.
  EXPECT_TRUE(parser->addMapToNode(root, {{"not valid", "4"}, {"z", "5"}}));
  EXPECT_EQ(Text(*parser), kDecl + "<r>\n  <a>1</a>\n  <b>2</b>\n  <c>3</c>\n  <z>5</z>\n</r>\n");
}

TEST_F(XMLParser1Test, FreeElementsAreMadeWithoutADocumentAndMovedIn) {
  XMLParser1 builder(&logger);
  void* free = nullptr;
  // The builder never parses anything. It owns the new element, and that element can already take
  // children.
  ASSERT_TRUE(builder.createNodeWithNameAndValue("item", "v", free));
  void* inner = nullptr;
  ASSERT_TRUE(builder.addChildToNode("inner", "w", free, inner));

  auto target = Parsed("<list/>");
  void* root = nullptr;
  ASSERT_TRUE(target->getRootNode(root));
  // The whole subtree changes owner with this call, so `inner`, made by the builder, is from here
  // on a node of the target's document and is read through the target.
  ASSERT_TRUE(target->addChildToNode(free, root));
  EXPECT_EQ(Text(*target), kDecl + "<list>\n  <item>v<inner>w</inner></item>\n</list>\n");
  std::string value;
  EXPECT_TRUE(target->getNodeTag(inner, value));
  EXPECT_EQ(value, "inner");
}

TEST_F(XMLParser1Test, AddingANodeMovesIt) {
  auto parser = Parsed("<r><from><a>1</a><b>2</b></from><to>t</to></r>");
  void* a = parser->getNodeForXQuery("//a");
  void* to = parser->getNodeForXQuery("//to");
  ASSERT_TRUE(parser->addChildToNode(a, to));
  EXPECT_TRUE(parser->getMapFromNode(parser->getNodeForXQuery("//from")) ==
              (XMLParser1::StringMap{{"b", "2"}}));
  // <a> is printed on the same line as the text "t" because <to> now has text among its children,
  // while <from> is still indented.
  EXPECT_EQ(Text(*parser), kDecl + "<r>\n  <from>\n    <b>2</b>\n  </from>\n  <to>t<a>1</a></to>\n</r>\n");

  // A text moved beside another text is not merged into it: both handles stay.
  void* t = parser->getNodeForXQuery("//to/text()");
  // libxml2's xmlAddChild would merge a text into a neighbouring text and free it, leaving `one`
  // dangling. The three separate children below, "2", "t" and "1", show that this does not happen.
  void* one = parser->getNodeForXQuery("//a/text()");
  void* b = parser->getNodeForXQuery("//b");
  ASSERT_TRUE(parser->addChildToNode(t, b));
  ASSERT_TRUE(parser->addChildToNode(one, b));
  int count = 0;
  parser->getChildrenNodeList(b, &count);
  EXPECT_EQ(count, 3);
  std::string value;
  EXPECT_TRUE(parser->getXMLStringOfNode(one, value));
  EXPECT_EQ(value, "1");
  EXPECT_EQ(Value(*parser, "//b"), "2t1");

  // A node cannot go inside itself, an attribute is not a child, a parent is an element.
  void* r = parser->getNodeForXQuery("/r");
  void* from = parser->getNodeForXQuery("//from");
  logger.lines.clear();
  // The next four calls are refused with one line each: a node into itself, a node into its own
  // descendant, the document node as a child, and a parent that is not an element. In the last one
  // `one` also lies inside `b` by now, so either rule would refuse it.
  EXPECT_FALSE(parser->addChildToNode(r, r));
  EXPECT_FALSE(parser->addChildToNode(r, b));
  EXPECT_FALSE(parser->addChildToNode(parser->getNodeForXQuery("/"), from));
  EXPECT_FALSE(parser->addChildToNode(b, one));
  EXPECT_EQ(logger.lines.size(), 4u);
  EXPECT_TRUE(Logged(logger, 20, "Error in addChildToNode, node cannot be moved there!"));
  auto attributes = Parsed("<x k='1'/>");
  EXPECT_FALSE(parser->addChildToNode(attributes->getNodeForXQuery("//@k"), from));
  EXPECT_FALSE(parser->addChildToNode(nullptr, from));
  EXPECT_FALSE(parser->addChildToNode(from, nullptr));
  EXPECT_TRUE(Logged(logger, 20, "Error in addChildToNode, newNode or node is null!"));
  // The refused calls changed nothing. <a> is empty because its text went to <b>, and it is
  // indented now that <to> has lost its text.
  EXPECT_EQ(Text(*parser),
            kDecl + "<r>\n  <from>\n    <b>2t1</b>\n  </from>\n  <to>\n    <a/>\n  </to>\n</r>\n");
}

TEST_F(XMLParser1Test, NodesMovedFromAnotherParserOutliveIt) {
  // Declares q with the same URI as the source but does not declare p, so the moved element meets
  // one namespace it can reuse and one it must bring along.
  auto target = Parsed("<r xmlns:q='urn:q'/>");
  void* moved = nullptr;
  void* kept = nullptr;
  {
    XMLParser1 source(&logger);
    ASSERT_TRUE(source.initWithXMLString(
        "<s xmlns:p='urn:p' xmlns:q='urn:q'><p:a q:k='1' xml:id='i1'><p:b>x</p:b></p:a><z/></s>"));
    // libxml2 can share names through the source document's dictionary, and it keeps xml:id values
    // in that document's id table. The moved subtree must depend on neither once the source is
    // destroyed.
    moved = source.getNodeForXQuery("/s/*[1]");
    ASSERT_TRUE(target->addChildToNode(moved, target->getNodeForXQuery("/r")));
    // Deleted through the target, a node of the source's document lives with the source.
    kept = source.getNodeForXQuery("//z");
    // Which parser makes the call does not matter: the node is kept aside in its own document.
    // `kept` therefore dies with `source` at the end of this block and must not be used
    // afterwards.
    EXPECT_TRUE(target->deleteNode(kept));
  }
  std::string value;
  EXPECT_TRUE(target->getNodeTag(moved, value));
  EXPECT_EQ(value, "p:a");
  EXPECT_TRUE(target->getXMLStringOfNode(moved, value));
  // The declaration of p came from <s>, which is gone, so the element now carries its own. q needs
  // none here because the target's <r> already declares it with the same URI.
  EXPECT_EQ(value, "<p:a xmlns:p=\"urn:p\" q:k=\"1\" xml:id=\"i1\"><p:b>x</p:b></p:a>");

  // The other way round: the source queries its ids after the target is gone.
  XMLParser1 source(&logger);
  ASSERT_TRUE(source.initWithXMLString("<s><a xml:id='i2'>x</a></s>"));
  {
    auto other = Parsed("<r/>");
    ASSERT_TRUE(other->addChildToNode(source.getNodeForXQuery("//a"), other->getNodeForXQuery("/r")));
  }
  // The element with this id was freed together with `other`. The source's id table must have
  // dropped the entry at the move, or the query would follow a pointer to freed memory.
  EXPECT_FALSE(source.nodeExistsXQuery("id('i2')"));
}

TEST_F(XMLParser1Test, DetachedNodesStayValid) {
  auto parser = Parsed("<r><a k='1'>x<b>y</b></a><c/></r>");
  void* a = parser->getNodeForXQuery("//a");
  void* b = parser->getNodeForXQuery("//b");
  void* k = parser->getNodeForXQuery("//@k");
  EXPECT_TRUE(parser->deleteNode(k));
  EXPECT_TRUE(parser->getAttrsMapOfNode(a).empty());
  EXPECT_TRUE(parser->deleteNode(a));
  // Detaching a node that is already detached succeeds as well.
  EXPECT_TRUE(parser->deleteNode(a));
  EXPECT_FALSE(parser->nodeExistsXQuery("//a"));
  std::string value;
  EXPECT_TRUE(parser->getXMLStringOfNode(a, value));
  // The attribute is missing because it was detached on its own before; its handle `k` still works
  // separately.
  EXPECT_EQ(value, "<a>x<b>y</b></a>");
  EXPECT_TRUE(parser->getXMLStringOfNode(k, value));
  EXPECT_EQ(value, "k=\"1\"");
  // A detached node can be put back.
  ASSERT_TRUE(parser->addChildToNode(b, parser->getNodeForXQuery("//c")));
  EXPECT_EQ(Text(*parser), kDecl + "<r>\n  <c>\n    <b>y</b>\n  </c>\n</r>\n");

  logger.lines.clear();
  EXPECT_TRUE(parser->deleteNode(nullptr));
  EXPECT_TRUE(Logged(logger, 20, "Error in deleteNode, node is null!"));
  // The document node has no parent to be detached from.
  EXPECT_FALSE(parser->deleteNode(parser->getNodeForXQuery("/")));
  void* root = nullptr;
  ASSERT_TRUE(parser->getRootNode(root));
  // The parser may lose its root element. getRootNode then fails, yet the document still
  // serializes, as its declaration alone.
  EXPECT_TRUE(parser->deleteNode(root));
  EXPECT_FALSE(parser->getRootNode(root));
  EXPECT_EQ(Text(*parser), kDecl);
}

// A detached or moved node must not depend on namespace declarations of
// former ancestors that have since gone to another document and been freed.
TEST_F(XMLParser1Test, NodesKeepTheirNamespacesWhenTheirAncestorsLeave) {
  // The prefix p is declared only on <x>, and libxml2 nodes merely point to the declaration held
  // by that element. Every node that leaves <x> below must get a declaration of its own before <x>
  // is freed.
  auto parser = Parsed("<r><x xmlns:p='u'><p:a p:k='1'/><p:b/><p:c>t<p:d/></p:c></x><y/></r>");
  void* a = parser->getNodeForXQuery("//*[local-name()='a']");
  void* k = parser->getNodeForXQuery("//@*[local-name()='k']");
  void* b = parser->getNodeForXQuery("//*[local-name()='b']");
  void* d = parser->getNodeForXQuery("//*[local-name()='d']");
  // Four ways of leaving: k and a are detached separately, b is moved under <y>, and d is
  // displaced when the value of its parent <p:c> is set. Since k goes first, a is later printed
  // without it.
  EXPECT_TRUE(parser->deleteNode(k));
  EXPECT_TRUE(parser->deleteNode(a));
  EXPECT_TRUE(parser->addChildToNode(b, parser->getNodeForXQuery("//y")));
  EXPECT_TRUE(parser->setValueForXQuery("//*[local-name()='c']", "v"));
  {
    auto other = Parsed("<q/>");
    // Takes <x>, with the declaration of p and <p:c>, into the other document, which is freed at
    // the end of this block. The checks below would otherwise read freed memory.
    ASSERT_TRUE(other->addChildToNode(parser->getNodeForXQuery("//x"), other->getNodeForXQuery("/q")));
  }
  std::string value;
  EXPECT_TRUE(parser->getXMLStringOfNode(a, value));
  EXPECT_EQ(value, "<p:a xmlns:p=\"u\"/>");
  EXPECT_TRUE(parser->getNodeTag(k, value));
  EXPECT_EQ(value, "p:k");
  EXPECT_TRUE(parser->getXMLStringOfNode(d, value));
  EXPECT_EQ(value, "<p:d xmlns:p=\"u\"/>");
  EXPECT_EQ(Text(*parser), kDecl + "<r>\n  <y>\n    <p:b xmlns:p=\"u\"/>\n  </y>\n</r>\n");
}

TEST_F(XMLParser1Test, SetValueReplacesTheStringValueOfTheFirstResult) {
  auto parser = Parsed("<r><a k='1'>x<b>y</b></a><a>second</a><!--c--></r>");
  void* b = parser->getNodeForXQuery("//b");
  // Only the first of the two <a> elements changes, and its attribute survives because just the
  // children are replaced. The value is plain text, so the ampersand is escaped on output.
  EXPECT_TRUE(parser->setValueForXQuery("//a", "1 & 2"));
  EXPECT_TRUE(parser->setValueForXQuery("//@k", "<v>"));
  EXPECT_TRUE(parser->setValueForXQuery("//comment()", "note"));
  EXPECT_EQ(Text(*parser),
            kDecl + "<r>\n  <a k=\"&lt;v&gt;\">1 &amp; 2</a>\n  <a>second</a>\n  <!--note-->\n</r>\n");
  // The replaced child is detached, not freed.
  std::string value;
  EXPECT_TRUE(parser->getXMLStringOfNode(b, value));
  EXPECT_EQ(value, "<b>y</b>");

  logger.lines.clear();
  EXPECT_FALSE(parser->setValueForXQuery("", "v"));
  EXPECT_TRUE(Logged(logger, 40, "setValueForXQuery...invalid arguments"));
  EXPECT_FALSE(parser->setValueForXQuery("//missing", "v"));
  EXPECT_TRUE(Logged(logger, 40, "setValueForXQuery...no node for XQuery"));
  // This query does have a result, the document node, but that is not a kind of node whose value
  // can be set.
  EXPECT_FALSE(parser->setValueForXQuery("/", "v"));
}

// --- Files and logging ----------------------------------------------------------

TEST_F(XMLParser1Test, WritesTheDocumentAtomicallyInUtf8) {
  TempDir dir;
  auto parser = Parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>\xC3\xA9</a></r>");
  const std::string path = dir.file("out.xml");
  // Longer than the new document, so writing over the old bytes without truncating would leave a
  // tail and fail the comparison.
  WriteFile(path, "old content that is longer than the new one ..............................");
  // The document is written to a new file that replaces this one, so these bits survive only if
  // they are carried over to the new file.
  chmod(path.c_str(), 0640);
  // With the link check on, no folder in the TempDir's own path may be a symbolic link, or this
  // write would be refused.
  ASSERT_TRUE(parser->writeXMLToFilePathInUTF8(path, false));
  EXPECT_EQ(ReadFile(path), Text(*parser));
  EXPECT_EQ(ReadFile(path), kDecl + "<r>\n  <a>\xC3\xA9</a>\n</r>\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  // Only the file itself is in the folder: no temporary file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // Four paths that cannot be written: an empty one, one without a file name, one in a folder that
  // does not exist, and below, one that is itself a folder, which must not be replaced.
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8("", true));
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8(dir.path() + "/", true));
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8(dir.file("missing/out.xml"), true));
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8(dir.file("folder"), true));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
  // Only out.xml and the folder are there, so the failed writes left no temporary file behind
  // either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST_F(XMLParser1Test, WritingChecksForSymbolicLinksUnlessTold) {
  TempDir dir;
  auto parser = Parsed("<r/>");
  std::filesystem::create_directory(dir.file("real"));
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("linked"));
  // The link is the last folder before the file here; in the next write it stands further up, with
  // a real folder after it. real/sub is created first so that the refusal cannot come from a
  // missing folder.
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8(dir.file("linked/out.xml"), false));
  std::filesystem::create_directory(dir.file("real/sub"));
  EXPECT_FALSE(parser->writeXMLToFilePathInUTF8(dir.file("linked/sub/out.xml"), false));
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("real/sub")));
  // The same path as the first refused one, now accepted: the link is followed and the file
  // arrives in the real folder.
  EXPECT_TRUE(parser->writeXMLToFilePathInUTF8(dir.file("linked/out.xml"), true));
  EXPECT_EQ(ReadFile(dir.file("real/out.xml")), kDecl + "<r/>\n");

  // A link at the path is replaced by the file; its target stays as it was.
  WriteFile(dir.file("target"), "target");
  std::filesystem::create_symlink(dir.file("target"), dir.file("link.xml"));
  ASSERT_TRUE(parser->writeXMLToFilePathInUTF8(dir.file("link.xml"), false));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("link.xml")));
  EXPECT_EQ(ReadFile(dir.file("link.xml")), kDecl + "<r/>\n");
  EXPECT_EQ(ReadFile(dir.file("target")), "target");
}

// Uses TEST rather than the fixture because the parser must start without a logger of its own.
TEST(XMLParser1Logging, LinesGoToTheObjectsLoggerElseTheLibraryRoute) {
  logging_test::RecordThroughLogFunction();
  XMLParser1 routed;
  EXPECT_TRUE(routed.isInvalidAccess());
  // An ASSERT, since the next line takes element 0 and must not run on an empty list.
  ASSERT_EQ(logging_test::RecordedLines().size(), 1u);
  const auto& line = logging_test::RecordedLines()[0];
  EXPECT_EQ(line.level, 20);
  EXPECT_EQ(line.module, "YarrowUtils");
  EXPECT_EQ(line.component, "XMLParser");
  EXPECT_EQ(line.tag, "");
  EXPECT_EQ(line.formatted, "XML Not initialized");

  // Declared after `routed` and therefore destroyed before it, so the parser's destructor must not
  // write a log line.
  RecordingLogger own;
  routed.setLogger(&own);
  EXPECT_TRUE(routed.isInvalidAccess());
  EXPECT_EQ(own.texts(), std::vector<std::string>{"XML Not initialized"});
  // Still the single line from before: an object's own logger takes the line instead of the
  // library's route, not in addition to it.
  EXPECT_EQ(logging_test::RecordedLines().size(), 1u);
  YarrowUtils::SetLogger(nullptr, nullptr);
}

}  // namespace
}  // namespace YarrowUtils
