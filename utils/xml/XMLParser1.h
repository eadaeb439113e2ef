// The older XML document object of the utility library, over libxml2.
//
// It shares its operation names with XMLParser2 but not their behaviour:
// - a parser takes one document for its whole life (a second parse is
//   refused), and every failure is logged (component "XMLParser", empty tag)
//   through the library's logging rule, with this object's logger first;
// - queries are evaluated at the document, never at a context node, and the
//   text of a node is its string value: all text inside it, descendants
//   included;
// - addChildToNode(node, parent) moves the node (it is detached from where it
//   was), it does not copy it;
// - output is pretty-printed UTF-8 with an encoding declaration.
//
// Parsing reads nothing from the network or from other files: no external
// subset, no external entity. A document that declares an entity is refused,
// so no text can grow by entity expansion.
//
// Node handles are untyped pointers to a libxml2 node (element, attribute,
// text, comment or processing instruction, or the document node a query for
// "/" yields); null means no node. Node lists are untyped pointers to lists
// owned by the parser that made them. Every node a parser hands out, creates
// or detaches stays valid until the parser that owns its document is
// destroyed: a detached node is kept aside, not freed. A node moved into
// another parser's document then belongs to that document.
//
// No locks inside: a parser, its handles and its lists are used by one thread
// at a time. Separate parsers may be used on separate threads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;

namespace YarrowUtils {

class XMLParser1 {
 public:
  // Text to text, ordered byte-wise by key; filling keeps the first of equal
  // keys.
  using StringMap = std::map<std::string, std::string>;

  // No document yet. `logger` is this object's own logger (a LoggerObject*,
  // see utils/logging/Logging.h), not owned; null logs through the library's
  // routes.
  XMLParser1();
  explicit XMLParser1(void* logger);
  // Frees the document, every element created through this object and every
  // list it handed out; every handle into them dies.
  ~XMLParser1();

  XMLParser1(const XMLParser1&) = delete;
  XMLParser1& operator=(const XMLParser1&) = delete;

  // Stores the logger used for this object's lines.
  void setLogger(void* logger);
  // Whether a document has been parsed.
  bool isInitialized() const;
  // True, with the line "XML Not initialized" (level 20), when no document
  // has been parsed. Every operation marked "needs a document" below starts
  // with this check and fails when it answers true.
  bool isInvalidAccess();

  // --- Parsing (once per parser) ---------------------------------------------
  // Whitespace-only text between elements is dropped and CDATA sections
  // become text. A second parse is refused (level 40) and keeps the first
  // document.

  // Parses the text as UTF-8, whatever encoding its declaration names.
  bool initWithXMLString(const std::string& xml);
  // Reads the whole regular file at `path` and parses it, its encoding taken
  // from its byte-order mark or declaration.
  bool initWithXMLPath(const std::string& path);

  // --- Output ----------------------------------------------------------------

  // Writes the pretty-printed document in UTF-8 to `path`, replacing the
  // file atomically (a new file is renamed over it; an existing file keeps its
  // permission bits). Empty path, no document or a failed write: false.
  // Unless `skipLinkCheck` is set, a folder on the way to `path` that is a
  // symbolic link gives false; a symbolic link at `path` itself is replaced,
  // never followed.
  bool writeXMLToFilePathInUTF8(const std::string& path, bool skipLinkCheck);
  // out := the pretty-printed document with its UTF-8 declaration. Needs a
  // document.
  bool getXMLString(std::string& out);
  // node := the document's root element. Needs a document; false (node :=
  // null) when the document has no root element.
  bool getRootNode(void*& node);

  // --- Queries (need a document) ---------------------------------------------
  // `query` is an XPath 1.0 expression evaluated at the document. An
  // expression that does not compile, or does not yield nodes, has no result.

  // Whether the query has a result.
  bool nodeExistsXQuery(const std::string& query);
  // The first result, an attribute included; null without one.
  void* getNodeForXQuery(const std::string& query);
  // The results in document order as a list owned by this parser; *count :=
  // their number (0 first, when `count` is not null). Null without a result.
  void* getNodeListForXQuery(const std::string& query, int* count);
  // out := the string value of the first result; false without one.
  bool stringValueForXQuery(const std::string& query, std::string& out);
  // Appends the string value of each result to `out` (never cleared);
  // *count := the number appended. False without a result or with a null
  // count.
  bool stringValueListForXQuery(const std::string& query, std::vector<std::string>& out, int* count);

  // --- Lists and node information ----------------------------------------------

  // The entry at the zero-based index of a list from getNodeListForXQuery or
  // getChildrenNodeList; null for a null list or an index outside it. Needs
  // a document.
  void* getNodeAtIndexFromNodeList(void* list, int index);
  // out := the string value of that entry. Needs a document.
  bool getNodeValueAtIndexFromNodeList(void* list, int index, std::string& out);
  // The node's children other than comments, as a list owned by this
  // parser; *count := their number. Null count: null. Null node: *count := 0,
  // null. An attribute, a text or a comment has no children.
  void* getChildrenNodeList(void* node, int* count);
  // out := the node's qualified name ("" for text and comments). Needs a
  // document.
  bool getNodeTag(void* node, std::string& out);
  // For each child that has a name (elements, processing instructions): its
  // name to its string value. Needs a document.
  StringMap getMapFromNode(void* node);
  // One entry, the node's name to its string value; empty for a text or a
  // comment. Needs a document.
  StringMap getMapOfNode(void* node);
  // Each attribute's name to its value; empty for a node other than an
  // element. Needs a document.
  StringMap getAttrsMapOfNode(void* node);
  // out := the node's XML text, unformatted (an attribute as name="value").
  // Needs a document.
  bool getXMLStringOfNode(void* node, std::string& out);
  // The XML text of the node's first child that is not a comment; false
  // without one. Needs a document.
  bool getNodeXMLString(void* node, std::string& out);
  // The XML text of the node's first child of any kind; false without one.
  // Needs a document.
  bool getNodeFirstChildString(void* node, std::string& out);

  // --- Building ----------------------------------------------------------------
  // Names must be XML names ("a", "p:a"); values are text, escaped on output.

  // node := a new element holding `value` as its text, attached nowhere and
  // owned by this parser (no document needed). False for a name that is not
  // an XML name.
  bool createNodeWithNameAndValue(const std::string& name, const std::string& value, void*& node);
  // Appends a new element holding `value` as the last child of the element
  // `parent`; newNode := it (null on failure).
  bool addChildToNode(const std::string& name, const std::string& value, void* parent);
  bool addChildToNode(const std::string& name, const std::string& value, void* parent, void*& newNode);
  // Moves `node` (element, text, comment or processing instruction; from any
  // parser's document, or one created by createNodeWithNameAndValue) to the
  // end of the element `parent`'s children. The node keeps its handle. False
  // when either is null, for other kinds, and when `parent` lies inside
  // `node`.
  bool addChildToNode(void* node, void* parent);
  // Adds an attribute to the element; an attribute of that name already there
  // is kept and the new one not added. True for an element and a valid name.
  bool addAttributeToNode(void* node, const std::string& name, const std::string& value);
  // Sets the string value of the first result of the query: an element's
  // children give way to one text node holding `value` (they are detached,
  // not freed); an attribute, text or comment takes `value` as its text.
  // Needs a document; false for an empty query or without a result.
  bool setValueForXQuery(const std::string& query, const std::string& value);
  // Detaches the node from its parent; it stays valid, kept aside. True,
  // also for a null node (logged); false for the document node.
  bool deleteNode(void* node);
  // One addChildToNode(key, value, parent) per entry in key order; the
  // result of the last one, false for an empty map.
  bool addMapToNode(void* parent, const StringMap& map);

 private:
  struct NodeArray;

  // Frees a document of this parser together with the nodes kept aside in it.
  static void FreeDocument(_xmlDoc* document);
  // Whether a read of `node` may go on: a document is there (else
  // `uninitialisedLine`) and the node is not null (else `nullLine`).
  bool canRead(void* node, const char* uninitialisedLine, const char* nullLine);
  // Stores the list and hands out its address.
  void* keepList(std::vector<void*> nodes);

  void* logger_ = nullptr;
  // The parsed document; null until the first successful parse.
  _xmlDoc* document_ = nullptr;
  // Holds the elements made by createNodeWithNameAndValue; null until the
  // first one.
  _xmlDoc* scratch_ = nullptr;
  // Every list handed out.
  std::vector<std::unique_ptr<NodeArray>> lists_;
};

}  // namespace YarrowUtils
