// The XML document through which every payload is read and built.
//
// An XMLParser2 owns one pugixml document. Handlers parse an incoming payload
// into one, read it with XPath expressions, and build outgoing payloads by
// parsing a literal root such as "<cloud/>", appending elements with text and
// attributes, grafting finished subtrees from other documents, and writing the
// result as compact text after a version-1.0 declaration.
//
// Node handles are untyped pointers to one node of some document (null means
// no node). A handle stays valid while the document holding the node lives,
// is not parsed again, and the node has not been removed. Every operation that
// takes a handle works on whatever document the node belongs to: this
// object's document, its scratch document, or another XMLParser2's document.
//
// The class never logs, takes no locks and raises no exceptions: an XPath
// expression that does not compile, or that does not yield a node set, is
// answered as no match. Each expression text is compiled once per thread and
// kept for that thread's later queries. An object and its handles are used by
// one thread at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace YarrowUtils {

class XMLParser2 {
 public:
  // An ordered sequence of node handles; entries may be null (a query's
  // attribute match).
  using NodeList = std::vector<void*>;
  // Text to text, ordered byte-wise by key.
  using StringMap = std::map<std::string, std::string>;

  // Creates an empty document; no scratch document yet. The logger argument
  // is accepted for callers that pass one and is ignored.
  XMLParser2();
  explicit XMLParser2(void* logger);
  // Frees the scratch document (if any), then the document; every handle into
  // either dies.
  ~XMLParser2();

  XMLParser2(const XMLParser2&) = delete;
  XMLParser2& operator=(const XMLParser2&) = delete;

  // Does nothing: the class never logs.
  void setLogger(void* logger);
  // Always true: the document exists for the object's whole life.
  bool isInitialized() const;

  // --- Parsing -------------------------------------------------------------
  // Both discard everything the document held (every handle into it dies; the
  // scratch document is untouched) and parse with pugixml's default options:
  // CDATA kept, references expanded, line ends normalised, comments,
  // processing instructions, declarations and whitespace-only text dropped.
  // True only when the parse succeeded; a text without any element (the empty
  // text included) fails. After a failure the document holds what the parser
  // kept of the text before the error.

  // Parses the text as UTF-8 (no encoding detection).
  bool initWithXMLString(const std::string& xml);
  // Reads and parses the file, detecting its encoding from its first bytes.
  // A missing or unreadable file gives false, and so does anything but a
  // regular file, and a symbolic link as the last component (it is not
  // followed). Never blocks on a pipe or device at the path.
  bool initWithXMLPath(const std::string& path);
  // node := the document's first child (the root element after a parse);
  // true. An empty document: node := null, false.
  bool getRootNode(void*& node);

  // --- XPath queries -------------------------------------------------------
  // `query` is an XPath 1.0 expression evaluated at `context`, or at the
  // document node when `context` is null. An expression that does not compile
  // or does not yield a node set matches nothing.

  // The first match in document order if it is a node; null for no match and
  // for an attribute match.
  void* getNodeForXQuery(const std::string& query, void* context = nullptr);
  // Whether getNodeForXQuery with the same arguments is not null.
  bool nodeExistsXQuery(const std::string& query, void* context = nullptr);
  // First match: a node gives its text (the value of its first text or CDATA
  // child, "" without one), an attribute its value; true. No match: false and
  // `out` unchanged.
  bool stringValueForXQuery(const std::string& query, std::string& out, void* context = nullptr);
  // Null count: false, nothing evaluated. Else *count := 0, then each match
  // appends its text (a node) or value (an attribute) to `out` and adds 1 to
  // *count. `out` is appended to, never cleared. True, also without a match.
  bool stringValueListForXQuery(const std::string& query, std::vector<std::string>& out, int* count,
                                void* context = nullptr);
  // Null count: empty list, nothing evaluated. Else one entry per match, in
  // the order pugixml returns them: the node's handle, or null for an
  // attribute match; *count := the number of entries (nulls included).
  NodeList getNodeListForXQuery(const std::string& query, int* count, void* context = nullptr);
  // Evaluated at the document node. First match a node: replaces the value of
  // its first text or CDATA child (an element without one gets a text child,
  // also for an empty value); an attribute: sets its value. The result of that
  // change; false without a match.
  bool setValueForXQuery(const std::string& query, const std::string& value);

  // --- Lists and node information -------------------------------------------
  // The entry at the zero-based index; null when the index is negative or not
  // below the list's size, or when the entry is null.
  void* getNodeAtIndexFromNodeList(const NodeList& list, int index);
  // The entry as above; null: false, `out` unchanged; else out := its text.
  bool getNodeValueAtIndexFromNodeList(const NodeList& list, int index, std::string& out);
  // Every child of the node in order, of every kind; *count := their number.
  // Null node or null count: empty list, *count untouched.
  NodeList getChildrenNodeList(void* node, int* count);
  // out := the node's name ("" for a text node); true. Null node: false.
  bool getNodeTag(void* node, std::string& out);
  // Attribute name to value; the first of equal names is kept.
  StringMap getAttrsMapOfNode(void* node);
  // For each child in order: its name to its text (a text child gives the key
  // "" with its own value); the first of equal names is kept.
  StringMap getMapFromNode(void* node);
  // One entry: the node's name to its text.
  StringMap getMapOfNode(void* node);

  // --- Building --------------------------------------------------------------
  // Appends a free-standing element named `name` with one text child holding
  // `value` (also when empty) to the scratch document, created on first use;
  // node := its handle, true. The element lives until this object dies. When
  // the append fails: node := null, false.
  bool createNodeWithNameAndValue(const std::string& name, const std::string& value, void*& node);
  // newNode := null first. Null parent: false. Else appends to parent an
  // element named `name` holding one text child with `value` (also when empty,
  // so it is written "<name></name>"); newNode := the element (null when the
  // append is refused, e.g. under a text node); true for any non-null parent.
  bool addChildToNode(const std::string& name, const std::string& value, void* parent, void*& newNode);
  // The same, the new handle discarded.
  bool addChildToNode(const std::string& name, const std::string& value, void* parent);
  // Appends to parent a deep copy of node, which may belong to another
  // document (that document may then be destroyed); node := the copy. False
  // for a null node or parent, or when the copy could not be made.
  bool addChildToNode(void*& node, void* parent);
  // Appends an attribute (an existing one of the same name stays; a second is
  // added). True for any non-null node.
  bool addAttributeToNode(void*& node, const std::string& name, const std::string& value);
  // Removes the first attribute of that name, if any. True for any non-null
  // node.
  bool removeAttributeOfNode(void*& node, const std::string& name);
  // One addChildToNode(key, value, parent) per entry in key order. Null
  // parent: false; empty map: true; else whether every call returned true.
  bool addMapToNode(void* parent, const StringMap& map);
  // Removes the node and its subtree from its parent; false for a null node or
  // a node without parent.
  bool deleteNode(void* node);

  // --- Serialisation ---------------------------------------------------------
  // Compact form: `<?xml version="1.0"?>` directly followed by the nodes, no
  // indentation or line breaks, `<name/>` for an element without children,
  // `<name></name>` for one whose only child is an empty text, attributes in
  // the order appended, pugixml's own escaping.

  // out := the whole document with the declaration; true.
  bool getXMLString(std::string& out);
  // out := the node and its subtree, without declaration; true. Null: false.
  bool getXMLStringOfNode(void* node, std::string& out);
  // The same for the node's first child; false for a null node or one without
  // children.
  bool getNodeXMLString(void* node, std::string& out);
  // The same as getNodeXMLString.
  bool getNodeFirstChildString(void*& node, std::string& out);
  // Writes the document to the file at `path` in UTF-8, indented with one tab
  // per level. Empty path: false. Unless `skipLinkCheck` is set, a path below
  // a folder reached through a symbolic link gives false, and a path that is
  // itself a symbolic link has the link deleted first (false when that fails),
  // and a link that appears there after the check is not followed. Only a
  // regular file is written: a pipe or device at the path gives false.
  // Whether the file was written.
  bool writeXMLToFilePathInUTF8(const std::string& path, bool skipLinkCheck);

 private:
  std::unique_ptr<pugi::xml_document> document_;
  // Holds the elements made by createNodeWithNameAndValue; null until the
  // first one. Declared after document_ so that it is freed first.
  std::unique_ptr<pugi::xml_document> scratch_;
};

}  // namespace YarrowUtils
