/*
 * Pins down the observable behaviour of XMLParser2: parsing and compact output, XPath queries,
 * node lists, building by handle, and reading and writing files. A typical case parses a literal,
 * acts on it through untyped handles taken from the root, a query or a list, and then compares the
 * whole serialised text, so that a stray change elsewhere in the tree shows too. Outputs are
 * preloaded with marks such as "kept", -1 or a pointer of 1, which tell an output left alone from
 * one that was written. The file cases share a fixture that makes a new temporary folder for every
 * test and removes it afterwards.
 */
#include "utils/xml/XMLParser2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace YarrowUtils {
namespace {

// The compact form starts with exactly this text, with no line break after it and no encoding,
// even when the input declared one.
const std::string kDecl = "<?xml version=\"1.0\"?>";

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. A failure is recorded and the caller goes on with whatever was written.
std::string Serialised(XMLParser2& doc) {
  std::string out;
  EXPECT_TRUE(doc.getXMLString(out));
  return out;
}

// Also for documents whose root is taken for granted: a failed lookup marks the test as failed,
// but the caller still continues with the returned handle.
void* Root(XMLParser2& doc) {
  void* root = nullptr;
  EXPECT_TRUE(doc.getRootNode(root));
  return root;
}

// --- Parsing and the compact output form -----------------------------------

TEST(XMLParser2Output, ParsedDocumentsSerialiseCompactly) {
  // The expected text leaves out the declaration. The rows show what parsing drops or normalises:
  // comments, processing instructions, the doctype and whitespace between elements go; a tab in an
  // attribute becomes a space and CR LF becomes LF. References are decoded and escaped again where
  // needed, while CDATA sections stay as they are.
  static const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"<root/>", "<root/>"},
      {"<root></root>", "<root/>"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r>\n<r>\n  <!-- note -->\n  <?pi x?>\n  "
       "<a>1</a>\n</r>\n",
       "<r><a>1</a></r>"},
      {"<a x='1' y=\"2\"><b>t&amp;&lt;&gt;</b></a>", "<a x=\"1\" y=\"2\"><b>t&amp;&lt;&gt;</b></a>"},
      {"<a v='q&quot;\tw'/>", "<a v=\"q&quot; w\"/>"},
      {"<a><![CDATA[<raw>]]></a>", "<a><![CDATA[<raw>]]></a>"},
      {"<a>line1\r\nline2</a>", "<a>line1\nline2</a>"},
      {"<a>&#x263A;</a>", "<a>\xE2\x98\xBA</a>"},
      {"<a>x<b/>y</a>", "<a>x<b/>y</a>"},
  };
  for (const auto& c : cases) {
    XMLParser2 doc;
    // The row's input is streamed into the message, since the line number alone would not tell
    // which row failed.
    ASSERT_TRUE(doc.initWithXMLString(c.input)) << c.input;
    EXPECT_EQ(Serialised(doc), kDecl + c.expected) << c.input;
  }
}

TEST(XMLParser2Output, EmptyDocumentIsTheDeclarationAlone) {
  XMLParser2 doc;
  // A start value other than null proves that the failing call resets the handle instead of
  // leaving it.
  void* root = reinterpret_cast<void*>(1);
  EXPECT_FALSE(doc.getRootNode(root));
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(Serialised(doc), kDecl);
  EXPECT_EQ(doc.getNodeForXQuery("//*"), nullptr);
  // A parser counts as initialised before anything was parsed, so this result does not tell
  // whether there is a document.
  EXPECT_TRUE(doc.isInitialized());
}

// A parsed empty element is written "<root/>", but one built with an empty value is written
// "<k></k>". Text comparisons depend on this difference.
TEST(XMLParser2Output, BuiltElementsKeepOpeningAndClosingTags) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<root/>"));
  void* root = Root(doc);
  void* k = nullptr;
  // This overload hands back the new element through its last argument; the one with three
  // arguments, used below, does not.
  ASSERT_TRUE(doc.addChildToNode("k", "", root, k));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(Serialised(doc), kDecl + "<root><k></k></root>");

  ASSERT_TRUE(doc.addChildToNode("v", "a&b<c>\"d\"", root));
  ASSERT_TRUE(doc.addAttributeToNode(k, "n", "1\"2"));
  ASSERT_TRUE(doc.addAttributeToNode(k, "m", "x"));
  // Adding a name that is already there appends a second attribute; it neither replaces the first
  // nor fails.
  ASSERT_TRUE(doc.addAttributeToNode(k, "n", "again"));
  EXPECT_EQ(Serialised(doc),
            kDecl + "<root><k n=\"1&quot;2\" m=\"x\" n=\"again\"></k><v>a&amp;b&lt;c&gt;\"d\"</v></root>");

  // Takes away the first "n" and leaves the second, so removing a name once does not guarantee
  // that it is gone.
  ASSERT_TRUE(doc.removeAttributeOfNode(k, "n"));
  // Removing an attribute that does not exist counts as success.
  ASSERT_TRUE(doc.removeAttributeOfNode(k, "absent"));
  std::string text;
  ASSERT_TRUE(doc.getXMLStringOfNode(k, text));
  EXPECT_EQ(text, "<k m=\"x\" n=\"again\"></k>");
  // Despite its name this gives the node's first child, not the node: for the root the answer is
  // the text of "k", and "v" is missing. getXMLStringOfNode below is the call that includes the
  // node's own tags. None of them writes the declaration.
  ASSERT_TRUE(doc.getNodeXMLString(root, text));
  EXPECT_EQ(text, "<k m=\"x\" n=\"again\"></k>");
  ASSERT_TRUE(doc.getNodeFirstChildString(root, text));
  EXPECT_EQ(text, "<k m=\"x\" n=\"again\"></k>");
  ASSERT_TRUE(doc.getXMLStringOfNode(root, text));
  EXPECT_EQ(text, "<root><k m=\"x\" n=\"again\"></k><v>a&amp;b&lt;c&gt;\"d\"</v></root>");
}

TEST(XMLParser2Output, NodeStringsFailWithoutNode) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a><b/></a>"));
  // The one string passes through four failing calls, so the check at the end covers them
  // together.
  std::string text = "kept";
  EXPECT_FALSE(doc.getXMLStringOfNode(nullptr, text));
  EXPECT_FALSE(doc.getNodeXMLString(nullptr, text));
  void* b = doc.getNodeForXQuery("/a/b");
  // "b" is a valid handle but has no child, and both calls that describe the first child fail for
  // it just as for a null node.
  EXPECT_FALSE(doc.getNodeXMLString(b, text));
  EXPECT_FALSE(doc.getNodeFirstChildString(b, text));
  EXPECT_EQ(text, "kept");
}

TEST(XMLParser2Parse, MalformedAndEmptyTextsFail) {
  // A text needs one complete element to parse, so blank text, bare words, a lone comment and a
  // lone declaration fail along with unbalanced tags. The entry with \x00 is read as a C string
  // and ends before that byte, leaving three bytes.
  static const char* const bad[] = {
      "",
      "   \n\t",
      "plain text",
      "<!-- only a comment -->",
      "<?xml version=\"1.0\"?>",
      "<a>",
      "<a></b>",
      "<a b='1></a>",
      "<<>>",
      "\xff\xfe<\x00",
      "</a>",
      "<a><b></a></b>",
  };
  for (const char* text : bad) {
    XMLParser2 doc;
    EXPECT_FALSE(doc.initWithXMLString(text)) << text;
    std::string out;
    // After a failed parse the object can still be serialised.
    EXPECT_TRUE(doc.getXMLString(out));
  }
}

TEST(XMLParser2Parse, SecondParseReplacesTheFirst) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<first><x>1</x></first>"));
  ASSERT_TRUE(doc.initWithXMLString("<second/>"));
  EXPECT_EQ(Serialised(doc), kDecl + "<second/>");
  EXPECT_FALSE(doc.nodeExistsXQuery("//x"));
  // A failed parse also discards the earlier document; the parser does not fall back to
  // "<second/>".
  EXPECT_FALSE(doc.initWithXMLString(""));
  EXPECT_FALSE(doc.nodeExistsXQuery("/second"));
}

// With 200000 levels, code that recursed once per level could exhaust the stack. The case
// therefore takes the same depth through parsing, serialising, an XPath query and destruction.
TEST(XMLParser2Parse, DeeplyNestedInputDoesNotCrash) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  XMLParser2 doc;
  // Only opening tags so far, so the parse has to fail at full depth, which exercises the error
  // path as well.
  EXPECT_FALSE(doc.initWithXMLString(deep));
  for (int i = 0; i < 200000; ++i) deep += "</a>";
  ASSERT_TRUE(doc.initWithXMLString(deep));
  std::string out;
  // The input now has 200000 times 7, or 1400000, characters. The innermost "<a></a>" shrinks from
  // 7 to 4, so with the 21 of the declaration the output has 1400018.
  EXPECT_TRUE(doc.getXMLString(out));
  // The innermost element is written "<a/>".
  EXPECT_EQ(out.size(), kDecl.size() + deep.size() - 3);
  int count = -1;
  EXPECT_EQ(doc.getNodeListForXQuery("//a", &count).size(), 200000u);
}

// --- XPath queries -----------------------------------------------------------

TEST(XMLParser2Query, AttributeMatchIsTextButNotNode) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a b='1'/>"));
  std::string value;
  EXPECT_TRUE(doc.stringValueForXQuery("/a/@b", value));
  EXPECT_EQ(value, "1");
  // Handles stand for nodes, and an attribute is not one. The same expression that gives a string
  // above therefore gives no handle, and the existence check answers false.
  EXPECT_EQ(doc.getNodeForXQuery("/a/@b"), nullptr);
  EXPECT_FALSE(doc.nodeExistsXQuery("/a/@b"));
  int count = -1;
  // The list keeps a null entry for the attribute, so its size and the count still tell the number
  // of matches. Callers must expect null entries within a valid range.
  XMLParser2::NodeList list = doc.getNodeListForXQuery("/a/@b", &count);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(doc.getNodeAtIndexFromNodeList(list, 0), nullptr);
  // Reading the value goes through the null entry and fails, although the string queries can read
  // the same match.
  EXPECT_FALSE(doc.getNodeValueAtIndexFromNodeList(list, 0, value));
  std::vector<std::string> values;
  EXPECT_TRUE(doc.stringValueListForXQuery("/a/@b", values, &count));
  EXPECT_EQ(values, std::vector<std::string>{"1"});
  // Setting a value does work on an attribute match, unlike the calls that need a node handle.
  EXPECT_TRUE(doc.setValueForXQuery("/a/@b", "2"));
  EXPECT_EQ(Serialised(doc), kDecl + "<a b=\"2\"/>");
}

TEST(XMLParser2Query, NoMatchLeavesOutputs) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a><b>1</b></a>"));
  std::string value = "kept";
  // A single-value query reports no match as failure and leaves the output alone.
  EXPECT_FALSE(doc.stringValueForXQuery("/a/c", value));
  EXPECT_EQ(value, "kept");
  std::vector<std::string> values{"old"};
  int count = -1;
  // A list query treats no match as success with a count of 0. It keeps what the vector held, so
  // callers must look at the count and not at the result or the vector's size.
  EXPECT_TRUE(doc.stringValueListForXQuery("//c", values, &count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(values, std::vector<std::string>{"old"});
  count = -1;
  EXPECT_TRUE(doc.getNodeListForXQuery("//c", &count).empty());
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(doc.setValueForXQuery("/a/c", "x"));
  EXPECT_EQ(Serialised(doc), kDecl + "<a><b>1</b></a>");
}

// Expressions that do not compile, or do not yield a node set, throw inside
// pugixml; every query answers them as no match.
TEST(XMLParser2Query, BadExpressionsAreNoMatch) {
  // Besides broken syntax the table has valid expressions of the wrong type: "count(//a)" and "1 +
  // 1" are numbers and "'text'" is a string. "$var" and "unknown()" name things that are not
  // defined.
  static const char* const bad[] = {
      "",      "//",         "/a[",  "//a/@",     "a b",      "count(//a)", "'text'",
      "1 + 1", "//a[@b='1'", "$var", "unknown()", "/a/b\x01", "////",       "@@",
  };
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a b='1'><b>t</b></a>"));
  void* root = Root(doc);
  for (const char* query : bad) {
    // A null context means the document itself; the root element is tried too because relative
    // queries start there.
    for (void* context : {static_cast<void*>(nullptr), root}) {
      EXPECT_EQ(doc.getNodeForXQuery(query, context), nullptr) << query;
      EXPECT_FALSE(doc.nodeExistsXQuery(query, context)) << query;
      std::string value = "kept";
      EXPECT_FALSE(doc.stringValueForXQuery(query, value, context)) << query;
      EXPECT_EQ(value, "kept");
      std::vector<std::string> values;
      int count = -1;
      // The list forms answer a bad expression with success and a count of 0, so a caller cannot
      // tell it from a good expression that matched nothing.
      EXPECT_TRUE(doc.stringValueListForXQuery(query, values, &count, context)) << query;
      EXPECT_EQ(count, 0);
      EXPECT_TRUE(values.empty());
      count = -1;
      EXPECT_TRUE(doc.getNodeListForXQuery(query, &count, context).empty()) << query;
      EXPECT_EQ(count, 0);
    }
    EXPECT_FALSE(doc.setValueForXQuery(query, "x")) << query;
  }
  EXPECT_EQ(Serialised(doc), kDecl + "<a b=\"1\"><b>t</b></a>");
}

// An element's string is its first direct text or CDATA child, not the XPath string value that
// joins all descendants. For "<a><b>in</b>out</a>" it is "out", since "in" belongs to "b". An
// element without text still matches and gives an empty string, and with several matches the first
// in document order counts.
TEST(XMLParser2Query, TextIsTheFirstTextChild) {
  static const struct {
    const char* xml;
    const char* query;
    const char* expected;
  } cases[] = {
      {"<a>x<b/>y</a>", "/a", "x"},
      {"<a><b/></a>", "/a", ""},
      {"<a><b>in</b>out</a>", "/a", "out"},
      {"<a><![CDATA[c<d>]]>t</a>", "/a", "c<d>"},
      {"<a>  padded  </a>", "//a", "  padded  "},
      {"<r><a>1</a><a>2</a></r>", "//a", "1"},
  };
  for (const auto& c : cases) {
    XMLParser2 doc;
    ASSERT_TRUE(doc.initWithXMLString(c.xml));
    // The start value makes the row with an empty result meaningful: the output has to be
    // overwritten with "".
    std::string value = "unset";
    EXPECT_TRUE(doc.stringValueForXQuery(c.query, value)) << c.xml;
    EXPECT_EQ(value, c.expected) << c.xml;
  }
}

TEST(XMLParser2Query, ContextAndListsKeepOrderAndAppend) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString(
      "<r><g><i>1</i><i>2</i></g><g><i>3</i></g><request><requestid>id-7</requestid></request></r>"));
  std::string id;
  EXPECT_TRUE(doc.stringValueForXQuery("//request/requestid", id));
  EXPECT_EQ(id, "id-7");

  int count = 0;
  XMLParser2::NodeList groups = doc.getNodeListForXQuery("/r/g", &count);
  ASSERT_EQ(count, 2);
  void* second = doc.getNodeAtIndexFromNodeList(groups, 1);
  ASSERT_NE(second, nullptr);
  // Indices are checked at both ends, so -1 and the list's size give null instead of reading
  // outside the list.
  EXPECT_EQ(doc.getNodeAtIndexFromNodeList(groups, -1), nullptr);
  EXPECT_EQ(doc.getNodeAtIndexFromNodeList(groups, 2), nullptr);

  // List queries append. The relative "i" under the second group adds "3", then "//i" adds "1",
  // "2" and "3" behind it, which gives the five entries compared below, while the count tells the
  // matches of the latest call alone.
  std::vector<std::string> values{"x"};
  EXPECT_TRUE(doc.stringValueListForXQuery("i", values, &count, second));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(doc.stringValueListForXQuery("//i", values, &count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(values, (std::vector<std::string>{"x", "3", "1", "2", "3"}));
  // The count pointer is required: without it the call fails and appends nothing. The node list
  // variant answers with an empty list.
  EXPECT_FALSE(doc.stringValueListForXQuery("//i", values, nullptr));
  EXPECT_EQ(values.size(), 5u);
  EXPECT_TRUE(doc.getNodeListForXQuery("//i", nullptr).empty());

  XMLParser2::NodeList items =
      doc.getNodeListForXQuery("i", &count, doc.getNodeAtIndexFromNodeList(groups, 0));
  ASSERT_EQ(count, 2);
  std::string value;
  EXPECT_TRUE(doc.getNodeValueAtIndexFromNodeList(items, 1, value));
  EXPECT_EQ(value, "2");
  value = "kept";
  EXPECT_FALSE(doc.getNodeValueAtIndexFromNodeList(items, 2, value));
  EXPECT_EQ(value, "kept");
  EXPECT_TRUE(doc.nodeExistsXQuery("i", second));
  // A relative name looks at the context's own children, so the "requestid" elsewhere in the
  // document is not found.
  EXPECT_FALSE(doc.nodeExistsXQuery("requestid", second));
}

// Expressions built at run time outnumber the compiled-expression cache; each
// still gives its own answer.
TEST(XMLParser2Query, ManyDistinctExpressions) {
  XMLParser2 doc;
  std::string xml = "<r>";
  for (int i = 1; i <= 600; ++i) xml += "<i>" + std::to_string(i) + "</i>";
  ASSERT_TRUE(doc.initWithXMLString(xml + "</r>"));
  // The second round asks for the same 600 texts again, when entries of the first round may have
  // left the cache. The element at position i holds the text i, so an answer taken from another
  // expression's entry would show at once.
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 600; ++i) {
      std::string value;
      ASSERT_TRUE(doc.stringValueForXQuery("/r/i[" + std::to_string(i) + "]", value));
      ASSERT_EQ(value, std::to_string(i));
    }
  }
}

// Long expressions are compiled for their call alone; they answer as the
// short ones do.
TEST(XMLParser2Query, LongExpressions) {
  XMLParser2 doc;
  const std::string id(1000, 'x');
  ASSERT_TRUE(doc.initWithXMLString("<r><c id='" + id + "'>found</c></r>"));
  // The text has 1012 characters, nearly all of them the id. Two rounds show that repeating a long
  // expression changes nothing.
  const std::string query = "/r/c[@id='" + id + "']";
  for (int round = 0; round < 2; ++round) {
    std::string value;
    EXPECT_TRUE(doc.stringValueForXQuery(query, value));
    EXPECT_EQ(value, "found");
    EXPECT_FALSE(doc.nodeExistsXQuery(query + "["));
    int count = -1;
    // Differs from the good query by one character at its far end, so a comparison that looked at
    // a prefix alone would wrongly match.
    EXPECT_EQ(doc.getNodeListForXQuery("/r/c[@id='" + id + "y']", &count).size(), 0u);
    EXPECT_EQ(count, 0);
  }
}

// Running out of memory while an expression is compiled fails that call
// only; the expression is not taken for one that does not compile.
TEST(XMLParser2Query, OutOfMemoryIsNotRemembered) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a><b>1</b></a>"));
  // An expression no earlier call of this thread has compiled, also when the
  // case runs again in the same process.
  static int run = 0;
  // The second predicate, such as "[1 > 0]", is true for each run number, so it makes the text new
  // without changing what matches.
  const std::string query = "/a/b[. = '1'][" + std::to_string(++run) + " > 0]";
  const pugi::allocation_function allocate = pugi::get_memory_allocation_function();
  const pugi::deallocation_function deallocate = pugi::get_memory_deallocation_function();
  // Swapped after the document is parsed, so that the failing allocations fall in the query. The
  // old deallocator stays, because memory taken earlier must still be released by its counterpart.
  // The setting holds for the whole process, so no other thread may use pugixml meanwhile.
  pugi::set_memory_management_functions([](size_t) -> void* { return nullptr; }, deallocate);
  std::string value = "kept";
  const bool matched = doc.stringValueForXQuery(query, value);
  // Restored before the first check, so that whatever follows, including the document's own
  // clean-up, runs with the normal functions.
  pugi::set_memory_management_functions(allocate, deallocate);
  EXPECT_FALSE(matched);
  EXPECT_EQ(value, "kept");
  // The same text must now succeed; a remembered failure would make it answer as no match.
  EXPECT_TRUE(doc.stringValueForXQuery(query, value));
  EXPECT_EQ(value, "1");
}

// The first text child is replaced and its siblings stay, so "tail" survives. An element without
// text gets one even for an empty value and is then written "<b></b>". A CDATA section stays one,
// which is why "v<" appears unescaped.
TEST(XMLParser2Query, SetValueReplacesOrCreatesText) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<r><a>old<x/>tail</a><b/><c><![CDATA[cd]]></c></r>"));
  EXPECT_TRUE(doc.setValueForXQuery("/r/a", "new"));
  EXPECT_TRUE(doc.setValueForXQuery("/r/b", ""));
  EXPECT_TRUE(doc.setValueForXQuery("//c", "v<"));
  EXPECT_EQ(Serialised(doc), kDecl + "<r><a>new<x/>tail</a><b></b><c><![CDATA[v<]]></c></r>");
}

// --- Lists and node information ------------------------------------------------

TEST(XMLParser2Nodes, ChildrenTagsAndMaps) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<m z='1' a='2'>lead<a>1</a><a>2</a><b/><![CDATA[cd]]></m>"));
  void* m = Root(doc);
  int count = -1;
  XMLParser2::NodeList children = doc.getChildrenNodeList(m, &count);
  // Text and CDATA count as children too: "lead", two "a", "b" and the CDATA section make five.
  ASSERT_EQ(count, 5);
  std::string tag;
  EXPECT_TRUE(doc.getNodeTag(children[0], tag));
  // Text nodes have an empty tag, and asking for it is a success.
  EXPECT_EQ(tag, "");
  EXPECT_TRUE(doc.getNodeTag(children[1], tag));
  EXPECT_EQ(tag, "a");

  // Keys are child names and values their text. "lead" and the CDATA section share the empty name,
  // and the first one wins, as "1" does over "2" for "a".
  EXPECT_EQ(doc.getMapFromNode(m), (XMLParser2::StringMap{{"", "lead"}, {"a", "1"}, {"b", ""}}));
  EXPECT_EQ(doc.getAttrsMapOfNode(m), (XMLParser2::StringMap{{"a", "2"}, {"z", "1"}}));
  // Describes the node itself as a single pair of its name and text, where getMapFromNode
  // describes its children.
  EXPECT_EQ(doc.getMapOfNode(children[2]), (XMLParser2::StringMap{{"a", "2"}}));

  count = 42;
  // A null node leaves the count untouched, whereas a node without children sets it to 0, as the
  // last check shows.
  EXPECT_TRUE(doc.getChildrenNodeList(nullptr, &count).empty());
  EXPECT_EQ(count, 42);
  EXPECT_TRUE(doc.getChildrenNodeList(m, nullptr).empty());
  EXPECT_TRUE(doc.getChildrenNodeList(children[3], &count).empty());
  EXPECT_EQ(count, 0);
}

TEST(XMLParser2Nodes, MapFromNodeKeepsFirstOfEqualNames) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<m><a>1</a><a>2</a><b/></m>"));
  EXPECT_EQ(doc.getMapFromNode(Root(doc)), (XMLParser2::StringMap{{"a", "1"}, {"b", ""}}));
}

// Every operation answers a null handle with its failure result and changes
// nothing.
TEST(XMLParser2Nodes, NullHandlesFail) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<r/>"));
  // A variable is needed because the grafting overload rewrites the handle it is given and so
  // cannot take a literal null.
  void* null = nullptr;
  void* out = reinterpret_cast<void*>(1);
  std::string text = "kept";
  EXPECT_FALSE(doc.getNodeTag(nullptr, text));
  EXPECT_TRUE(doc.getAttrsMapOfNode(nullptr).empty());
  EXPECT_TRUE(doc.getMapFromNode(nullptr).empty());
  EXPECT_TRUE(doc.getMapOfNode(nullptr).empty());
  EXPECT_FALSE(doc.addChildToNode("a", "b", nullptr, out));
  // The failing call also clears the output handle, so a stale pointer cannot be mistaken for a
  // new child.
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(doc.addChildToNode("a", "b", nullptr));
  EXPECT_FALSE(doc.addChildToNode(null, Root(doc)));
  void* root = Root(doc);
  EXPECT_FALSE(doc.addChildToNode(root, nullptr));
  EXPECT_FALSE(doc.addAttributeToNode(null, "a", "b"));
  EXPECT_FALSE(doc.removeAttributeOfNode(null, "a"));
  EXPECT_FALSE(doc.addMapToNode(nullptr, {{"a", "b"}}));
  EXPECT_FALSE(doc.deleteNode(nullptr));
  // The index is in range here; the failure comes from the null entry, as with attribute matches.
  EXPECT_FALSE(doc.getNodeValueAtIndexFromNodeList({nullptr}, 0, text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(Serialised(doc), kDecl + "<r/>");
}

// --- Building ----------------------------------------------------------------------

TEST(XMLParser2Build, GraftedSubtreeOutlivesItsSource) {
  XMLParser2 target;
  ASSERT_TRUE(target.initWithXMLString("<clouds/>"));
  void* parent = Root(target);
  void* node = nullptr;
  {
    XMLParser2 source;
    ASSERT_TRUE(source.initWithXMLString("<cloud/>"));
    void* cloud = Root(source);
    ASSERT_TRUE(source.addChildToNode("id", "c1", cloud));
    ASSERT_TRUE(source.addAttributeToNode(cloud, "k", "v"));
    node = cloud;
    // Grafting copies the subtree into the target and redirects the handle to the copy. The
    // original stays with the source, whose destruction at the end of this block would leave a
    // shared node dangling.
    ASSERT_TRUE(target.addChildToNode(node, parent));
    EXPECT_NE(node, cloud);
  }
  std::string id;
  // Querying from the handle after the source is gone shows that it points into the target.
  EXPECT_TRUE(target.stringValueForXQuery("id", id, node));
  EXPECT_EQ(id, "c1");
  EXPECT_EQ(Serialised(target), kDecl + "<clouds><cloud k=\"v\"><id>c1</id></cloud></clouds>");
}

TEST(XMLParser2Build, ScratchElementsCanBeGrafted) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<r/>"));
  void* item = nullptr;
  // The element is made outside the document tree and appears in the output only after a copy of
  // it is grafted.
  ASSERT_TRUE(doc.createNodeWithNameAndValue("item", "", item));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(doc.addChildToNode("sub", "s", item));
  // Keeps the first handle, since grafting overwrites "item" with the copy. The scratch element
  // stays usable and unchanged.
  void* scratch = item;
  ASSERT_TRUE(doc.addChildToNode(item, Root(doc)));
  EXPECT_NE(item, scratch);
  std::string text;
  ASSERT_TRUE(doc.getXMLStringOfNode(scratch, text));
  EXPECT_EQ(text, "<item><sub>s</sub></item>");
  EXPECT_EQ(Serialised(doc), kDecl + "<r><item><sub>s</sub></item></r>");
  // The scratch document is not the document: its elements are not found.
  EXPECT_FALSE(doc.nodeExistsXQuery("/item"));
}

// A text node cannot have children, and the two overloads report this differently. Appending by
// name returns true with a null handle, so callers have to check the handle; grafting returns
// false and leaves the handle as it was.
TEST(XMLParser2Build, RefusedAppendsGiveNullHandles) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<r>text</r>"));
  void* root = Root(doc);
  int count = 0;
  void* textNode = doc.getChildrenNodeList(root, &count).at(0);
  void* child = reinterpret_cast<void*>(1);
  EXPECT_TRUE(doc.addChildToNode("a", "b", textNode, child));
  EXPECT_EQ(child, nullptr);
  void* copy = root;
  EXPECT_FALSE(doc.addChildToNode(copy, textNode));
  EXPECT_EQ(copy, root);
  EXPECT_EQ(Serialised(doc), kDecl + "<r>text</r>");
}

// The copy is inserted below the very node being copied, so a walk that picked up its own output
// would never end. The expected text has the inner "a" with the contents from before the call.
TEST(XMLParser2Build, CopyIntoOwnDescendantTerminates) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a><b><c/></b></a>"));
  void* a = Root(doc);
  void* b = doc.getNodeForXQuery("/a/b");
  ASSERT_TRUE(doc.addChildToNode(a, b));
  EXPECT_EQ(Serialised(doc), kDecl + "<a><b><c/><a><b><c/></b></a></b></a>");
}

TEST(XMLParser2Build, MapsAndDeletion) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<r><old/></r>"));
  void* root = Root(doc);
  EXPECT_TRUE(doc.addMapToNode(root, {}));
  // The children come out sorted by name, "a", "m", "z", and not in the order written here,
  // because the map orders its keys.
  EXPECT_TRUE(doc.addMapToNode(root, {{"z", "26"}, {"a", "1"}, {"m", ""}}));
  EXPECT_TRUE(doc.deleteNode(doc.getNodeForXQuery("/r/old")));
  // The expression "/" yields a handle for the document node itself, which can be queried but not
  // deleted.
  void* documentNode = doc.getNodeForXQuery("/");
  ASSERT_NE(documentNode, nullptr);
  EXPECT_FALSE(doc.deleteNode(documentNode));
  EXPECT_EQ(Serialised(doc), kDecl + "<r><a>1</a><m></m><z>26</z></r>");
  // Unlike the document node the root element may be deleted; what remains serialises like an
  // empty document.
  EXPECT_TRUE(doc.deleteNode(root));
  EXPECT_EQ(Serialised(doc), kDecl);
}

// --- Files -----------------------------------------------------------------------------

class XMLParser2Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/xmlparser2_test.XXXXXX";
    // mkdtemp replaces the X characters in the array itself, so it needs a writable buffer. home_
    // is set only after success and otherwise stays empty, which TearDown relies on.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    if (!home_.empty()) {
      // Passing an error code keeps a failed removal from throwing, so leftovers do not fail the
      // test.
      std::error_code ignored;
      std::filesystem::remove_all(home_, ignored);
    }
  }
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
  // empty string, not as an error.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& content) {
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before the parser opens it.
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string home_;
};

// The file form differs from the compact one: a line break follows the declaration, each level is
// indented by a tab, an empty element is written "<e />", and an element holding just text stays
// on one line.
TEST_F(XMLParser2Files, WritesIndentedUtf8AndReadsBack) {
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<root a='1'><k>v&amp;</k><e/><n><m>\xC3\xA9</m></n></root>"));
  const std::string path = home_ + "/out.xml";
  ASSERT_TRUE(doc.writeXMLToFilePathInUTF8(path, false));
  EXPECT_EQ(Read(path),
            "<?xml version=\"1.0\"?>\n<root a=\"1\">\n\t<k>v&amp;</k>\n\t<e "
            "/>\n\t<n>\n\t\t<m>\xC3\xA9</m>\n\t</n>\n"
            "</root>\n");
  XMLParser2 again;
  ASSERT_TRUE(again.initWithXMLPath(path));
  // Parsing drops the indentation again, so the file reads back to the compact form.
  EXPECT_EQ(Serialised(again), kDecl + "<root a=\"1\"><k>v&amp;</k><e/><n><m>\xC3\xA9</m></n></root>");
  EXPECT_FALSE(doc.writeXMLToFilePathInUTF8("", true));
  // A missing folder is not created for the caller; the write fails.
  EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(home_ + "/missing/out.xml", false));
}

TEST_F(XMLParser2Files, FileEncodingIsDetected) {
  // The file's text contains zero bytes, so its length is given outright: 2 for the mark and 8
  // characters of 2 bytes make 18. The value is read back in UTF-8.
  const std::string path = home_ + "/utf16.xml";
  // "<a>é</a>" in UTF-16 little endian with a byte-order mark.
  Write(path, std::string("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18));
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLPath(path));
  std::string value;
  EXPECT_TRUE(doc.stringValueForXQuery("/a", value));
  EXPECT_EQ(value, "\xC3\xA9");
}

// A pipe at the path (one that no writer ever opens would block a reader
// that opens it by name) and a link to a good file are refused at once.
TEST_F(XMLParser2Files, MissingOrUnreadableFilesFail) {
  Write(home_ + "/bad.xml", "<a><b></a>");
  Write(home_ + "/empty.xml", "");
  Write(home_ + "/good.xml", "<a/>");
  ASSERT_EQ(mkfifo((home_ + "/pipe.xml").c_str(), 0600), 0);
  ASSERT_EQ(symlink((home_ + "/good.xml").c_str(), (home_ + "/link.xml").c_str()), 0);
  ASSERT_EQ(symlink((home_ + "/pipe.xml").c_str(), (home_ + "/pipelink.xml").c_str()), 0);
  // The list includes the folder itself and an empty path. "pipelink.xml" combines both refusals,
  // a link that leads to a pipe.
  for (const std::string& path :
       {home_ + "/absent.xml", home_, home_ + "/bad.xml", home_ + "/empty.xml", home_ + "/pipe.xml",
        home_ + "/link.xml", home_ + "/pipelink.xml", std::string()}) {
    XMLParser2 doc;
    // An earlier document is loaded first to show that a failed load discards it, as a failed
    // parse of a string does.
    ASSERT_TRUE(doc.initWithXMLString("<old/>"));
    EXPECT_FALSE(doc.initWithXMLPath(path)) << path;
    EXPECT_FALSE(doc.nodeExistsXQuery("/old")) << path;
  }
}

TEST_F(XMLParser2Files, LinkedFolderIsRefused) {
  ASSERT_EQ(mkdir((home_ + "/real").c_str(), 0700), 0);
  ASSERT_EQ(symlink((home_ + "/real").c_str(), (home_ + "/link").c_str()), 0);
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a/>"));
  EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(home_ + "/link/out.xml", false));
  // The link is not the last folder here, so the check has to cover the folders further up the
  // path as well.
  EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(home_ + "/link/deeper/out.xml", false));
  struct stat status {};
  // A non-zero result means that no file was created in the real folder behind the link.
  EXPECT_NE(lstat((home_ + "/real/out.xml").c_str(), &status), 0);
  // Also when a link stands at the path itself inside the linked folder.
  ASSERT_EQ(symlink("elsewhere", (home_ + "/real/in.xml").c_str()), 0);
  // A link at the path itself is normally replaced, but here that would change the folder behind
  // the link. lstat looks at the link and not its target, so it confirms that "in.xml" still
  // stands.
  EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(home_ + "/link/in.xml", false));
  EXPECT_EQ(lstat((home_ + "/real/in.xml").c_str(), &status), 0);
  // The caller may skip the check.
  EXPECT_TRUE(doc.writeXMLToFilePathInUTF8(home_ + "/link/out.xml", true));
  EXPECT_EQ(Read(home_ + "/real/out.xml"), "<?xml version=\"1.0\"?>\n<a />\n");
}

// A pipe at the path would block the writer until someone read it.
TEST_F(XMLParser2Files, NonRegularTargetIsRefused) {
  const std::string pipe = home_ + "/pipe.xml";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkdir((home_ + "/folder.xml").c_str(), 0700), 0);
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a/>"));
  // Skipping the link check does not lift the demand for a regular file, so the pipe and the
  // folder fail both ways.
  for (bool skipLinkCheck : {false, true}) {
    EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(pipe, skipLinkCheck));
    EXPECT_FALSE(doc.writeXMLToFilePathInUTF8(home_ + "/folder.xml", skipLinkCheck));
  }
}

TEST_F(XMLParser2Files, LinkAtPathIsReplacedNotFollowed) {
  const std::string target = home_ + "/target.xml";
  const std::string path = home_ + "/out.xml";
  Write(target, "precious");
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  XMLParser2 doc;
  ASSERT_TRUE(doc.initWithXMLString("<a/>"));
  ASSERT_TRUE(doc.writeXMLToFilePathInUTF8(path, false));
  struct stat status {};
  // lstat is needed here, since stat would follow a link and report the regular file behind it,
  // hiding a link that was never replaced.
  ASSERT_EQ(lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(Read(target), "precious");
  EXPECT_EQ(Read(path), "<?xml version=\"1.0\"?>\n<a />\n");

  // A caller that skips the check writes through the link.
  const std::string other = home_ + "/other.xml";
  ASSERT_EQ(symlink(target.c_str(), other.c_str()), 0);
  // The opposite outcome to the one above: the link stays in use and its target is overwritten.
  ASSERT_TRUE(doc.writeXMLToFilePathInUTF8(other, true));
  EXPECT_EQ(Read(target), "<?xml version=\"1.0\"?>\n<a />\n");
}

}  // namespace
}  // namespace YarrowUtils
