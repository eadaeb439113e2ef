#include "utils/xml/XMLParser1.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/logging/Logging.h"
#include "utils/strings/StringConversions.h"

namespace YarrowUtils {

struct XMLParser1::NodeArray {
  std::vector<void*> nodes;
};

namespace {

constexpr const char* kComponent = "XMLParser";

// Parse options: never the network, no entity substitution, no external
// subset (none of XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR),
// whitespace between elements and CDATA markup dropped, names owned by their
// nodes (no dictionary), so that a node can move between documents, and no
// messages on stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_NODICT |
                              XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The description of a parse stopped at an entity declaration.
constexpr const char* kEntityRefused = "entity declarations are not accepted";

template <typename... Args>
void Line(void* logger, int32_t level, const char* format, Args... args) {
  Log(logger, level, kComponent, "", format, args...);
}

void PrepareLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

void IgnoreError(void* /*data*/, xmlErrorPtr /*error*/) {}

xmlNodePtr ToNode(void* handle) { return static_cast<xmlNodePtr>(handle); }

// The text of a libxml2 message without its line end; `fallback` when there
// is none.
std::string MessageOf(const xmlError* error, const char* fallback) {
  if (error == nullptr || error->message == nullptr) {
    return fallback;
  }
  std::string text = error->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// --- Parsing -------------------------------------------------------------------

// A declared entity (general or parameter, internal or external) stops the
// parse: its expansion could multiply the document's size, or reach outside.
void RefuseEntity(void* context) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  parser->_private = const_cast<char*>(kEntityRefused);
  xmlStopParser(parser);
}
void RefuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  RefuseEntity(context);
}
void RefuseUnparsedEntityDeclaration(void* context, const xmlChar*, const xmlChar*, const xmlChar*,
                                     const xmlChar*) {
  RefuseEntity(context);
}

// Parses the bytes into a new document, or null with a description in
// `error`. A null `encoding` detects the encoding from the bytes.
xmlDocPtr ParseDocument(const char* data, size_t size, const char* url, const char* encoding,
                        int extraOptions, std::string& error) {
  if (size > static_cast<size_t>(INT_MAX)) {
    error = "the document is too large";
    return nullptr;
  }
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  parser->sax->entityDecl = RefuseEntityDeclaration;
  parser->sax->unparsedEntityDecl = RefuseUnparsedEntityDeclaration;
  parser->sax->serror = IgnoreError;
  xmlDocPtr document =
      xmlCtxtReadMemory(parser, data, static_cast<int>(size), url, encoding, kParseOptions | extraOptions);
  if (parser->_private == kEntityRefused) {
    error = kEntityRefused;
    xmlFreeDoc(document);
    document = nullptr;
  } else if (document == nullptr) {
    error = MessageOf(xmlCtxtGetLastError(parser), "the text is not an XML document");
  }
  xmlFreeParserCtxt(parser);
  return document;
}

// --- Nodes ---------------------------------------------------------------------

// The kinds of node that can be moved under an element.
bool IsMovable(const xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    default:
      return false;
  }
}

// The kinds of node a parser hands out: those, attributes and the document
// node. Namespace nodes (copies that die with a query's result), declarations
// and the document type are never handed out.
bool IsHandedOut(const xmlNode* node) {
  return IsMovable(node) || node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE;
}

bool IsTextOrComment(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE ||
         node->type == XML_COMMENT_NODE;
}

// The children a caller sees: those of an element or of the document, of the
// kinds handed out. An attribute's value is not a child.
std::vector<xmlNodePtr> VisibleChildren(xmlNodePtr node) {
  std::vector<xmlNodePtr> children;
  if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE) {
    return children;
  }
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (IsHandedOut(child)) {
      children.push_back(child);
    }
  }
  return children;
}

// An element's or attribute's name with its prefix; a processing
// instruction's target; "" for the other kinds.
std::string QualifiedName(const xmlNode* node) {
  if (node->name == nullptr) {
    return "";
  }
  const xmlNs* ns = nullptr;
  if (node->type == XML_ELEMENT_NODE) {
    ns = node->ns;
  } else if (node->type == XML_ATTRIBUTE_NODE) {
    ns = reinterpret_cast<const xmlAttr*>(node)->ns;
  } else if (node->type != XML_PI_NODE) {
    return "";
  }
  std::string name = reinterpret_cast<const char*>(node->name);
  if (ns != nullptr && ns->prefix != nullptr) {
    return reinterpret_cast<const char*>(ns->prefix) + (":" + name);
  }
  return name;
}

// out := all text inside the node (its value for an attribute); false when
// the node has none to give.
bool StringValue(xmlNodePtr node, std::string& out) {
  xmlChar* content = xmlNodeGetContent(node);
  if (content == nullptr) {
    return false;
  }
  out = reinterpret_cast<const char*>(content);
  xmlFree(content);
  return true;
}

// Adds the node's name and string value to the map, unless the name is
// there already.
void AddNameAndValue(XMLParser1::StringMap& map, xmlNodePtr node) {
  std::string value;
  StringValue(node, value);
  map.emplace(QualifiedName(node), value);
}

bool IsValidName(const std::string& name) {
  return name.find('\0') == std::string::npos && xmlValidateQName(BAD_CAST name.c_str(), 0) == 0;
}

// Links the unlinked `child` (of the parent's document) as the parent's last
// child. Unlike xmlAddChild, adjacent texts are never merged, so the child's
// handle stays valid.
void AppendChild(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last != nullptr) {
    parent->last->next = child;
  } else {
    parent->children = child;
  }
  parent->last = child;
}

// Where a document keeps its detached nodes: an element of the document that
// is linked nowhere, made on first use and freed with the document.
xmlNodePtr KeptNodes(xmlDocPtr document) {
  if (document->_private == nullptr) {
    document->_private = xmlNewDocNode(document, nullptr, BAD_CAST "kept", nullptr);
  }
  return static_cast<xmlNodePtr>(document->_private);
}

// Detaches the node from its parent and keeps it in its document, so that
// its handle stays valid until the document is freed. The namespaces it uses
// are declared again where it is kept, so that it does not depend on the
// declarations of its former ancestors, which may move to another document.
bool KeepAside(xmlNodePtr node) {
  if (node->doc == nullptr) {
    return false;
  }
  xmlNodePtr kept = KeptNodes(node->doc);
  if (kept == nullptr) {
    return false;
  }
  if (node->parent == kept) {
    return true;
  }
  if (node->type != XML_ATTRIBUTE_NODE) {
    xmlUnlinkNode(node);
    AppendChild(kept, node);
    if (node->type == XML_ELEMENT_NODE) {
      xmlReconciliateNs(node->doc, node);
    }
    return true;
  }
  // An attribute is kept on an element of its own, which declares the
  // attribute's namespace (the "xml" namespace is the document's own).
  auto* attribute = reinterpret_cast<xmlAttrPtr>(node);
  if (attribute->parent == nullptr || attribute->parent->parent == kept) {
    return true;
  }
  xmlNodePtr holder = xmlNewDocNode(node->doc, nullptr, BAD_CAST "attribute", nullptr);
  if (holder == nullptr) {
    return false;
  }
  xmlNsPtr ns = attribute->ns;
  if (ns != nullptr && !xmlStrEqual(ns->prefix, BAD_CAST "xml")) {
    ns = xmlNewNs(holder, ns->href, ns->prefix);
    if (ns == nullptr) {
      xmlFreeNode(holder);
      return false;
    }
  }
  xmlUnlinkNode(node);
  attribute->ns = ns;
  attribute->parent = holder;
  holder->properties = attribute;
  AppendChild(kept, holder);
  return true;
}

// Moves the node (IsMovable) to the end of the element parent's children,
// adopting it into the parent's document when it comes from another one.
// The node's namespace references are resolved at the new place.
bool MoveNode(xmlNodePtr node, xmlNodePtr parent) {
  xmlDocPtr from = node->doc;
  xmlDocPtr to = parent->doc;
  if (from == nullptr || to == nullptr) {
    return false;
  }
  xmlNodePtr fallback = KeptNodes(from);
  if (fallback == nullptr) {
    return false;
  }
  xmlUnlinkNode(node);
  if (from != to && xmlDOMWrapAdoptNode(nullptr, from, node, to, parent, 0) != 0) {
    AppendChild(fallback, node);
    return false;
  }
  AppendChild(parent, node);
  if (from == to && node->type == XML_ELEMENT_NODE) {
    xmlReconciliateNs(to, node);
  }
  return true;
}

// A new element of the document named `name` holding `value` as its one
// text child (no child for an empty value, so that elements added to it
// later are still indented on output); null for an invalid name or when
// memory runs out.
xmlNodePtr NewElement(xmlDocPtr document, const std::string& name, const std::string& value) {
  if (!IsValidName(name)) {
    return nullptr;
  }
  xmlNodePtr element = xmlNewDocNode(document, nullptr, BAD_CAST name.c_str(), nullptr);
  if (element == nullptr) {
    return nullptr;
  }
  if (value.empty()) {
    return element;
  }
  xmlNodePtr text = xmlNewDocText(document, BAD_CAST value.c_str());
  if (text == nullptr) {
    xmlFreeNode(element);
    return nullptr;
  }
  AppendChild(element, text);
  return element;
}

// Replaces the string value of the node; false for the document node.
bool SetStringValue(xmlNodePtr node, const std::string& value) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      xmlNodePtr text = xmlNewDocText(node->doc, BAD_CAST value.c_str());
      if (text == nullptr) {
        return false;
      }
      // Children that were handed out stay valid: they are kept, not freed.
      while (node->children != nullptr) {
        if (!KeepAside(node->children)) {
          xmlFreeNode(text);
          return false;
        }
      }
      AppendChild(node, text);
      return true;
    }
    case XML_ATTRIBUTE_NODE: {
      // The value's text nodes are never handed out.
      xmlNodePtr text = xmlNewDocText(node->doc, BAD_CAST value.c_str());
      if (text == nullptr) {
        return false;
      }
      xmlFreeNodeList(node->children);
      node->children = nullptr;
      node->last = nullptr;
      AppendChild(node, text);
      return true;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      xmlNodeSetContent(node, BAD_CAST value.c_str());
      return true;
    default:
      return false;
  }
}

// --- Queries -------------------------------------------------------------------

struct QueryResult {
  std::vector<void*> nodes;  // in document order
  std::string error;         // why there is no result, when the evaluation failed
};

QueryResult RunQuery(xmlDocPtr document, const std::string& query) {
  QueryResult result;
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  if (context == nullptr) {
    result.error = "out of memory";
    return result;
  }
  context->error = IgnoreError;
  xmlXPathObjectPtr value = xmlXPathEvalExpression(BAD_CAST query.c_str(), context);
  if (value == nullptr) {
    result.error = MessageOf(&context->lastError, "the expression could not be evaluated");
  } else if (value->type != XPATH_NODESET) {
    result.error = "the expression does not yield nodes";
  } else if (value->nodesetval != nullptr) {
    for (int i = 0; i < value->nodesetval->nodeNr; ++i) {
      xmlNodePtr node = value->nodesetval->nodeTab[i];
      if (node != nullptr && IsHandedOut(node)) {
        result.nodes.push_back(node);
      }
    }
  }
  xmlXPathFreeObject(value);
  xmlXPathFreeContext(context);
  return result;
}

const char* NoMatchText(const QueryResult& result) {
  return result.error.empty() ? "no match" : result.error.c_str();
}

// --- Output --------------------------------------------------------------------

// out := the node (the document node included) written as UTF-8 with the
// save options; false when the writer fails.
bool Serialise(xmlNodePtr node, int options, std::string& out) {
  xmlBufferPtr buffer = xmlBufferCreate();
  if (buffer == nullptr) {
    return false;
  }
  bool written = false;
  if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", options)) {
    const long result = node->type == XML_DOCUMENT_NODE ? xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(node))
                                                        : xmlSaveTree(save, node);
    written = xmlSaveClose(save) >= 0 && result >= 0;
  }
  if (written) {
    out.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
               static_cast<size_t>(xmlBufferLength(buffer)));
    // An attribute is written the way it appears inside its element, after a
    // blank.
    if (node->type == XML_ATTRIBUTE_NODE && !out.empty() && out.front() == ' ') {
      out.erase(0, 1);
    }
  }
  xmlBufferFree(buffer);
  return written;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Replaces the file `name` in the open folder with one holding `bytes`: a new
// file beside it is written, flushed and renamed over it, so a reader sees
// the old content or the new one, and a link at `name` is replaced, never
// followed. An existing regular file's permission bits are kept.
bool ReplaceFileIn(int folder, const std::string& name, const std::string& bytes) {
  struct stat existing {};
  const bool keepMode =
      fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    unsigned char random[6];
    if (!platform::RandomBytes(random, sizeof random)) {
      return false;
    }
    char suffix[2 * sizeof random + 1];
    for (size_t i = 0; i < sizeof random; ++i) {
      std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
    }
    temporary = "." + name.substr(0, 200) + "." + suffix;
    fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      return false;
    }
  }
  if (fd < 0) {
    return false;
  }
  bool ok = (!keepMode || fchmod(fd, existing.st_mode & 0777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
  if (!ok) {
    unlinkat(folder, temporary.c_str(), 0);
  }
  return ok;
}

// Writes `bytes` to the file at `path` (see ReplaceFileIn). With `refuseLinks`
// the folder that holds the file and every folder above it must not be a
// symbolic link.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool refuseLinks) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  if (refuseLinks && FileUtils::CheckFileType(folder, true, false) != FileUtils::kNoLink) {
    return false;
  }
  // O_NOFOLLOW: a link put in the folder's place after the check is refused.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0));
  if (fd < 0) {
    return false;
  }
  const bool written = ReplaceFileIn(fd, name, bytes);
  close(fd);
  return written;
}

}  // namespace

// --- Construction and state ------------------------------------------------------

XMLParser1::XMLParser1() { PrepareLibrary(); }

XMLParser1::XMLParser1(void* logger) : logger_(logger) { PrepareLibrary(); }

XMLParser1::~XMLParser1() {
  FreeDocument(scratch_);
  FreeDocument(document_);
}

void XMLParser1::FreeDocument(_xmlDoc* document) {
  if (document == nullptr) {
    return;
  }
  // The kept nodes go first: freeing them may look up the document's ids.
  xmlFreeNode(static_cast<xmlNodePtr>(document->_private));
  document->_private = nullptr;
  xmlFreeDoc(document);
}

void* XMLParser1::keepList(std::vector<void*> nodes) {
  lists_.push_back(std::make_unique<NodeArray>(NodeArray{std::move(nodes)}));
  return lists_.back().get();
}

void XMLParser1::setLogger(void* logger) { logger_ = logger; }

bool XMLParser1::isInitialized() const { return document_ != nullptr; }

bool XMLParser1::canRead(void* node, const char* uninitialisedLine, const char* nullLine) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, uninitialisedLine);
    return false;
  }
  if (node == nullptr) {
    Line(logger_, kLogTrace, nullLine);
    return false;
  }
  return true;
}

bool XMLParser1::isInvalidAccess() {
  if (document_ != nullptr) {
    return false;
  }
  Line(logger_, kLogTrace, "XML Not initialized");
  return true;
}

// --- Parsing ----------------------------------------------------------------------

bool XMLParser1::initWithXMLString(const std::string& xml) {
  if (document_ != nullptr) {
    Line(logger_, kLogWarning, "Error Description : XML is already initialized, tring to initilize again.");
    return false;
  }
  try {
    std::string error;
    // The text is UTF-8 already: an encoding its declaration names is ignored.
    xmlDocPtr document = ParseDocument(xml.data(), xml.size(), nullptr, "UTF-8", XML_PARSE_IGNORE_ENC, error);
    if (document == nullptr) {
      Line(logger_, kLogTrace, "Error in initWithXMLString, error description - %s", error.c_str());
      return false;
    }
    document_ = document;
    return true;
  } catch (const std::exception& exception) {
    Line(logger_, kLogTrace, "Exception in initWithXMLString, error description - %s", exception.what());
    return false;
  }
}

bool XMLParser1::initWithXMLPath(const std::string& path) {
  if (document_ != nullptr) {
    Line(logger_, kLogWarning, "Error Description : XML is already initialized, trying to initilize again.");
    return false;
  }
  try {
    std::vector<uint8_t> bytes;
    errno = 0;
    if (!FileUtils::LoadContentOfFileAtPath(path, bytes)) {
      const std::string reason =
          errno != 0 ? StringUtils::GetLastErrorString(-1) : "not a regular file smaller than 2 GiB";
      Line(logger_, kLogWarning, "ERROR invalid xml file path. Could not read data from path %s",
           path.c_str());
      Line(logger_, kLogWarning, "Error Description %s", reason.c_str());
      return false;
    }
    std::string error;
    xmlDocPtr document = ParseDocument(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                       path.c_str(), nullptr, 0, error);
    if (document == nullptr) {
      Line(logger_, kLogWarning, "Error in initWithXMLPath %s", path.c_str());
      Line(logger_, kLogWarning, "Error Description %s", error.c_str());
      return false;
    }
    document_ = document;
    return true;
  } catch (const std::exception& exception) {
    Line(logger_, kLogWarning, "Error in initWithXMLPath %s", path.c_str());
    Line(logger_, kLogWarning, "Error Description %s", exception.what());
    return false;
  }
}

// --- Output -----------------------------------------------------------------------

bool XMLParser1::writeXMLToFilePathInUTF8(const std::string& path, bool skipLinkCheck) {
  if (path.empty() || isInvalidAccess()) {
    return false;
  }
  std::string text;
  return Serialise(reinterpret_cast<xmlNodePtr>(document_), XML_SAVE_FORMAT, text) &&
         WriteFileAtomically(path, text, !skipLinkCheck);
}

bool XMLParser1::getXMLString(std::string& out) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in getXMLString");
    return false;
  }
  return Serialise(reinterpret_cast<xmlNodePtr>(document_), XML_SAVE_FORMAT, out);
}

bool XMLParser1::getRootNode(void*& node) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in getRootNode");
    return false;
  }
  node = xmlDocGetRootElement(document_);
  return node != nullptr;
}

// --- Queries ----------------------------------------------------------------------

bool XMLParser1::nodeExistsXQuery(const std::string& query) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in nodeExistsXQuery for query - %s", query.c_str());
    return false;
  }
  if (RunQuery(document_, query).nodes.empty()) {
    Line(logger_, kLogTrace, "Node count < 0 in nodeExistsXQuery for query - %s", query.c_str());
    return false;
  }
  return true;
}

void* XMLParser1::getNodeForXQuery(const std::string& query) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in getNodeForXQuery for query - %s", query.c_str());
    return nullptr;
  }
  QueryResult result = RunQuery(document_, query);
  if (result.nodes.empty()) {
    Line(logger_, kLogTrace, "Node count < 0 in getNodeForXQuery for query - %s", query.c_str());
    return nullptr;
  }
  return result.nodes.front();
}

void* XMLParser1::getNodeListForXQuery(const std::string& query, int* count) {
  if (count != nullptr) {
    *count = 0;
  }
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in getNodeListForXQuery for query - %s", query.c_str());
    return nullptr;
  }
  QueryResult result = RunQuery(document_, query);
  if (result.nodes.empty()) {
    Line(logger_, kLogTrace, "Node Not found in getNodeListForXQuery for query - %s - err( %s )",
         query.c_str(), NoMatchText(result));
    return nullptr;
  }
  if (count != nullptr) {
    *count = static_cast<int>(result.nodes.size());
  }
  return keepList(std::move(result.nodes));
}

bool XMLParser1::stringValueForXQuery(const std::string& query, std::string& out) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in stringValueForXQuery for query - %s", query.c_str());
    return false;
  }
  QueryResult result = RunQuery(document_, query);
  if (result.nodes.empty()) {
    Line(logger_, kLogTrace, "Node count < 0 in stringValueForXQuery for query - %s", query.c_str());
    return false;
  }
  if (!StringValue(ToNode(result.nodes.front()), out)) {
    Line(logger_, kLogTrace, "Error is accessing property value in stringValueForXQuery for query - %s",
         query.c_str());
    return false;
  }
  return true;
}

bool XMLParser1::stringValueListForXQuery(const std::string& query, std::vector<std::string>& out,
                                          int* count) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in stringValueListForXQuery - %s", query.c_str());
    return false;
  }
  QueryResult result = RunQuery(document_, query);
  if (result.nodes.empty()) {
    Line(logger_, kLogWarning, "stringValueListForXQuery - %s - err( %s )", query.c_str(),
         NoMatchText(result));
    return false;
  }
  int appended = 0;
  for (size_t i = 0; i < result.nodes.size(); ++i) {
    std::string value;
    if (!StringValue(ToNode(result.nodes[i]), value)) {
      Line(logger_, kLogWarning, "stringValueListForXQuery - %s - NULL at %d", query.c_str(),
           static_cast<int>(i));
      continue;
    }
    out.push_back(std::move(value));
    ++appended;
  }
  if (count != nullptr) {
    *count = appended;
  }
  return true;
}

// --- Lists and node information -----------------------------------------------------

void* XMLParser1::getNodeAtIndexFromNodeList(void* list, int index) {
  if (isInvalidAccess()) {
    Line(logger_, kLogTrace, "Error in getNodeAtIndexFromNodeList");
    return nullptr;
  }
  if (list == nullptr) {
    Line(logger_, kLogTrace, "Error in getNodeAtIndexFromNodeList, node list is null");
    return nullptr;
  }
  const std::vector<void*>& nodes = static_cast<NodeArray*>(list)->nodes;
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) {
    Line(logger_, kLogTrace, "Error in getNodeAtIndexFromNodeList, invalid index - %d ", index);
    return nullptr;
  }
  return nodes[static_cast<size_t>(index)];
}

bool XMLParser1::getNodeValueAtIndexFromNodeList(void* list, int index, std::string& out) {
  void* node = getNodeAtIndexFromNodeList(list, index);
  if (node == nullptr) {
    return false;
  }
  if (!StringValue(ToNode(node), out)) {
    Line(logger_, kLogTrace, "Error in getNodeValueAtIndexFromNodeList, node has no value");
    return false;
  }
  return true;
}

void* XMLParser1::getChildrenNodeList(void* node, int* count) {
  if (count == nullptr) {
    return nullptr;
  }
  *count = 0;
  if (node == nullptr) {
    return nullptr;
  }
  std::vector<void*> children;
  for (xmlNodePtr child : VisibleChildren(ToNode(node))) {
    if (child->type != XML_COMMENT_NODE) {
      children.push_back(child);
    }
  }
  *count = static_cast<int>(children.size());
  return keepList(std::move(children));
}

bool XMLParser1::getNodeTag(void* node, std::string& out) {
  if (!canRead(node, "Error in getNodeTag", "Error in getNodeTag, node is null")) {
    return false;
  }
  out = QualifiedName(ToNode(node));
  return true;
}

XMLParser1::StringMap XMLParser1::getMapFromNode(void* node) {
  StringMap map;
  if (!canRead(node, "Error in getMapFromNode", "getMapFromNode ... node is null")) {
    return map;
  }
  for (xmlNodePtr child : VisibleChildren(ToNode(node))) {
    if (child->type == XML_ELEMENT_NODE || child->type == XML_PI_NODE) {
      AddNameAndValue(map, child);
    }
  }
  return map;
}

XMLParser1::StringMap XMLParser1::getMapOfNode(void* node) {
  StringMap map;
  if (!canRead(node, "Error in getMapOfNode", "getMapOfNode ... node is null")) {
    return map;
  }
  if (!IsTextOrComment(ToNode(node))) {
    AddNameAndValue(map, ToNode(node));
  }
  return map;
}

XMLParser1::StringMap XMLParser1::getAttrsMapOfNode(void* node) {
  StringMap map;
  if (!canRead(node, "Error in getAttrsMapOfNode", "getAttrsMapOfNode ... node is null")) {
    return map;
  }
  xmlNodePtr n = ToNode(node);
  if (n->type != XML_ELEMENT_NODE) {
    return map;
  }
  for (xmlAttrPtr attribute = n->properties; attribute != nullptr; attribute = attribute->next) {
    AddNameAndValue(map, reinterpret_cast<xmlNodePtr>(attribute));
  }
  return map;
}

bool XMLParser1::getXMLStringOfNode(void* node, std::string& out) {
  if (!canRead(node, "Error invalid access in getNodeXMLStringOfNode",
               "Error in getXMLStringOfNode, node is null")) {
    return false;
  }
  if (!Serialise(ToNode(node), 0, out)) {
    Line(logger_, kLogTrace, "Error in getXMLStringOfNode, node could not be written");
    return false;
  }
  return true;
}

bool XMLParser1::getNodeXMLString(void* node, std::string& out) {
  if (!canRead(node, "Error in getNodeXMLString", "Error in getNodeXMLString, node is null")) {
    return false;
  }
  for (xmlNodePtr child : VisibleChildren(ToNode(node))) {
    if (child->type != XML_COMMENT_NODE) {
      return getXMLStringOfNode(child, out);
    }
  }
  Line(logger_, kLogTrace, "Error in getNodeXMLString, current node is null");
  return false;
}

bool XMLParser1::getNodeFirstChildString(void* node, std::string& out) {
  if (!canRead(node, "Error in getNodeFirstChildString", "Error in getNodeFirstChildString, node is null!")) {
    return false;
  }
  std::vector<xmlNodePtr> children = VisibleChildren(ToNode(node));
  if (children.empty()) {
    Line(logger_, kLogTrace, "Error in getNodeFirstChildString, curNode is null!");
    return false;
  }
  return getXMLStringOfNode(children.front(), out);
}

// --- Building -------------------------------------------------------------------------

bool XMLParser1::createNodeWithNameAndValue(const std::string& name, const std::string& value, void*& node) {
  node = nullptr;
  if (scratch_ == nullptr) {
    scratch_ = xmlNewDoc(BAD_CAST "1.0");
  }
  xmlNodePtr kept = scratch_ != nullptr ? KeptNodes(scratch_) : nullptr;
  xmlNodePtr element = kept != nullptr ? NewElement(scratch_, name, value) : nullptr;
  if (element == nullptr) {
    Line(logger_, kLogTrace, "Error in createNodeWithNameAndValue, XML Not initialized.");
    return false;
  }
  AppendChild(kept, element);
  node = element;
  return true;
}

bool XMLParser1::addChildToNode(const std::string& name, const std::string& value, void* parent) {
  void* ignored = nullptr;
  return addChildToNode(name, value, parent, ignored);
}

bool XMLParser1::addChildToNode(const std::string& name, const std::string& value, void* parent,
                                void*& newNode) {
  newNode = nullptr;
  if (parent == nullptr) {
    Line(logger_, kLogTrace, "Error in createNodeWithNameAndValue, node is null!");
    return false;
  }
  xmlNodePtr p = ToNode(parent);
  xmlNodePtr element = p->type == XML_ELEMENT_NODE ? NewElement(p->doc, name, value) : nullptr;
  if (element == nullptr) {
    Line(logger_, kLogTrace, "createNodeWithNameAndValue fails inside addChildToNode!");
    return false;
  }
  AppendChild(p, element);
  newNode = element;
  return true;
}

bool XMLParser1::addChildToNode(void* node, void* parent) {
  if (node == nullptr || parent == nullptr) {
    Line(logger_, kLogTrace, "Error in addChildToNode, newNode or node is null!");
    return false;
  }
  xmlNodePtr n = ToNode(node);
  xmlNodePtr p = ToNode(parent);
  bool movable = IsMovable(n) && p->type == XML_ELEMENT_NODE;
  // A node cannot go inside itself.
  for (xmlNodePtr above = p; movable && above != nullptr; above = above->parent) {
    movable = above != n;
  }
  if (!movable || !MoveNode(n, p)) {
    Line(logger_, kLogTrace, "Error in addChildToNode, node cannot be moved there!");
    return false;
  }
  return true;
}

bool XMLParser1::addAttributeToNode(void* node, const std::string& name, const std::string& value) {
  if (node == nullptr) {
    Line(logger_, kLogTrace, "Error in addAttributeToNode, node is null!");
    return false;
  }
  xmlNodePtr n = ToNode(node);
  if (n->type != XML_ELEMENT_NODE || !IsValidName(name)) {
    Line(logger_, kLogTrace, "Error in addAttributeToNode, attribute cannot be added!");
    return false;
  }
  for (xmlAttrPtr attribute = n->properties; attribute != nullptr; attribute = attribute->next) {
    if (QualifiedName(reinterpret_cast<xmlNodePtr>(attribute)) == name) {
      return true;
    }
  }
  if (xmlNewProp(n, BAD_CAST name.c_str(), BAD_CAST value.c_str()) == nullptr) {
    Line(logger_, kLogTrace, "Error in addAttributeToNode, attribute cannot be added!");
    return false;
  }
  return true;
}

bool XMLParser1::setValueForXQuery(const std::string& query, const std::string& value) {
  if (isInvalidAccess()) {
    Line(logger_, kLogWarning, "setValueForXQuery...XMLParser not initialized");
    return false;
  }
  if (query.empty()) {
    Line(logger_, kLogWarning, "setValueForXQuery...invalid arguments");
    return false;
  }
  void* node = getNodeForXQuery(query);
  if (node == nullptr) {
    Line(logger_, kLogWarning, "setValueForXQuery...no node for XQuery");
    return false;
  }
  if (!SetStringValue(ToNode(node), value)) {
    Line(logger_, kLogWarning, "setValueForXQuery...value cannot be set");
    return false;
  }
  return true;
}

bool XMLParser1::deleteNode(void* node) {
  if (node == nullptr) {
    Line(logger_, kLogTrace, "Error in deleteNode, node is null!");
    return true;
  }
  xmlNodePtr n = ToNode(node);
  if (n->type == XML_DOCUMENT_NODE || !KeepAside(n)) {
    Line(logger_, kLogTrace, "Error in deleteNode, node cannot be detached!");
    return false;
  }
  return true;
}

bool XMLParser1::addMapToNode(void* parent, const StringMap& map) {
  bool added = false;
  for (const auto& entry : map) {
    added = addChildToNode(entry.first, entry.second, parent);
  }
  return added;
}

}  // namespace YarrowUtils
