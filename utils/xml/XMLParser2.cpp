#include "utils/xml/XMLParser2.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "utils/files/FileUtils.h"

namespace YarrowUtils {

namespace {

pugi::xml_node ToNode(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

void* ToHandle(const pugi::xml_node& node) { return node.internal_object(); }

// Where a query is evaluated: the given node, else the document node.
pugi::xml_node ContextNode(void* context, const pugi::xml_document& document) {
  return context != nullptr ? ToNode(context) : static_cast<pugi::xml_node>(document);
}

// Appends everything the serialiser writes to one string.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

// The text of a matched node or attribute: a node's first text or CDATA
// child, an attribute's value.
std::string TextOf(const pugi::xpath_node& match) {
  if (match.node()) {
    return match.node().child_value();
  }
  return match.attribute().value();
}

// Compiles the expression; null when it does not compile or does not yield a
// node set (a query of this class then matches nothing). Running out of
// memory is not a verdict on the expression: std::bad_alloc goes on to the
// caller.
std::unique_ptr<pugi::xpath_query> Compile(const std::string& text) {
  try {
    auto query = std::make_unique<pugi::xpath_query>(text.c_str());
    if (query->return_type() == pugi::xpath_type_node_set) {
      return query;
    }
  } catch (const pugi::xpath_exception&) {
    // An expression that does not compile matches nothing.
  }
  return nullptr;
}

// The compiled XPath expressions of the calling thread, by text. Compiling
// costs about as much as parsing a small payload, and the callers pass a small
// set of fixed expressions, so each is compiled once per thread. Should the
// cache fill up (expressions built at run time), it starts afresh; a long text
// is compiled for its call alone, so the cache stays small (each compiled
// expression takes a few kilobytes). Being per thread, it needs no lock.
class QueryCache {
 public:
  static constexpr size_t kMaxCachedText = 256;

  // The compiled expression of a text of at most kMaxCachedText bytes, or
  // null (see Compile).
  const pugi::xpath_query* Find(const std::string& text) {
    auto found = queries_.find(text);
    if (found != queries_.end()) {
      return found->second.get();
    }
    std::unique_ptr<pugi::xpath_query> compiled = Compile(text);
    if (queries_.size() >= kCapacity) {
      queries_.clear();
    }
    return queries_.emplace(text, std::move(compiled)).first->second.get();
  }

 private:
  static constexpr size_t kCapacity = 256;

  std::unordered_map<std::string, std::unique_ptr<pugi::xpath_query>> queries_;
};

// The compiled expression of the text, or null (see Compile). A text too long
// for the cache is compiled into `uncached`, which then owns it.
const pugi::xpath_query* CompiledQuery(const std::string& text,
                                       std::unique_ptr<pugi::xpath_query>& uncached) {
  if (text.size() > QueryCache::kMaxCachedText) {
    uncached = Compile(text);
    return uncached.get();
  }
  thread_local QueryCache cache;
  return cache.Find(text);
}

// Runs the selection with the compiled query. An empty result when the
// expression matches nothing or memory runs out (pugixml then throws).
template <typename Result, typename Selection>
Result Select(const std::string& text, Selection selection) {
  try {
    std::unique_ptr<pugi::xpath_query> uncached;
    const pugi::xpath_query* query = CompiledQuery(text, uncached);
    return query != nullptr ? selection(*query) : Result();
  } catch (const std::exception&) {
    return Result();
  }
}

// The first match of the query at the context in document order.
pugi::xpath_node SelectFirst(const pugi::xml_node& context, const std::string& text) {
  return Select<pugi::xpath_node>(text,
                                  [&](const pugi::xpath_query& query) { return context.select_node(query); });
}

// Every match of the query at the context in the order pugixml returns them.
pugi::xpath_node_set SelectAll(const pugi::xml_node& context, const std::string& text) {
  return Select<pugi::xpath_node_set>(
      text, [&](const pugi::xpath_query& query) { return context.select_nodes(query); });
}

// Appends to `parent` an element with one text child holding `value`; the
// element, or an empty node when the parent refuses children.
pugi::xml_node AppendTextElement(pugi::xml_node parent, const std::string& name, const std::string& value) {
  pugi::xml_node element = parent.append_child(name.c_str());
  if (element) {
    element.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  return element;
}

// Writes the node and its subtree in the compact form, without declaration.
bool PrintCompact(const pugi::xml_node& node, std::string& out) {
  std::string text;
  try {
    StringWriter writer(text);
    node.print(writer, "", pugi::format_raw, pugi::encoding_auto, 0);
  } catch (const std::exception&) {
    return false;
  }
  out.swap(text);
  return true;
}

// Refuses a path below a folder reached through a symbolic link and removes
// a symbolic link standing at the path itself, so that the write can be
// redirected neither through a folder nor through the file. The folders above
// a link at the path are checked as well, so that removing the link cannot
// reach through a linked folder either.
bool PrepareWritePath(const std::string& path) {
  switch (FileUtils::CheckFileType(path, true, false)) {
    case FileUtils::kParentIsSymbolicLink:
      return false;
    case FileUtils::kPathIsSymbolicLink: {
      std::string parent = path;
      if (FileUtils::GetParentDirectory(parent) && parent != "/var" &&
          FileUtils::CheckFileType(parent, true, false) != FileUtils::kNoLink) {
        return false;
      }
      return FileUtils::DeleteFileAtPath(path);
    }
    default:
      return true;
  }
}

// Opens the file at the path for writing from the start, as fopen "wb" does,
// but only a regular file: opening a pipe would block. With `refuseLink`, a
// symbolic link at the path is not followed and the opening fails. Null on
// failure.
FILE* OpenForWriting(const std::string& path, bool refuseLink) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | (refuseLink ? O_NOFOLLOW : 0);
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    return nullptr;
  }
  struct stat status {};
  FILE* file = nullptr;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    file = fdopen(fd, "wb");
  }
  if (file == nullptr) {
    close(fd);
  }
  return file;
}

}  // namespace

XMLParser2::XMLParser2() : document_(std::make_unique<pugi::xml_document>()) {}

XMLParser2::XMLParser2(void* /*logger*/) : XMLParser2() {}

XMLParser2::~XMLParser2() = default;

void XMLParser2::setLogger(void* /*logger*/) {}

bool XMLParser2::isInitialized() const { return true; }

bool XMLParser2::initWithXMLString(const std::string& xml) {
  return static_cast<bool>(document_->load_string(xml.c_str(), pugi::parse_default));
}

bool XMLParser2::initWithXMLPath(const std::string& path) {
  // The file is opened once and read from that open file: without following
  // a link in the last component and without blocking (a pipe or a device
  // put at the path could otherwise hold the thread), and only a regular
  // file is read.
  document_->reset();
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  std::string content;
  struct stat status {};
  bool readable = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (readable) {
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
      content.append(buffer, static_cast<std::size_t>(got));
    }
    readable = got == 0;
  }
  close(fd);
  if (!readable) {
    return false;
  }
  return static_cast<bool>(
      document_->load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_auto));
}

bool XMLParser2::getRootNode(void*& node) {
  node = ToHandle(document_->first_child());
  return node != nullptr;
}

void* XMLParser2::getNodeForXQuery(const std::string& query, void* context) {
  pugi::xml_node at = ContextNode(context, *document_);
  return ToHandle(SelectFirst(at, query).node());
}

bool XMLParser2::nodeExistsXQuery(const std::string& query, void* context) {
  return getNodeForXQuery(query, context) != nullptr;
}

bool XMLParser2::stringValueForXQuery(const std::string& query, std::string& out, void* context) {
  pugi::xml_node at = ContextNode(context, *document_);
  pugi::xpath_node match = SelectFirst(at, query);
  if (!match) {
    return false;
  }
  out = TextOf(match);
  return true;
}

bool XMLParser2::stringValueListForXQuery(const std::string& query, std::vector<std::string>& out, int* count,
                                          void* context) {
  if (count == nullptr) {
    return false;
  }
  *count = 0;
  pugi::xml_node at = ContextNode(context, *document_);
  for (const pugi::xpath_node& match : SelectAll(at, query)) {
    out.push_back(TextOf(match));
    ++*count;
  }
  return true;
}

XMLParser2::NodeList XMLParser2::getNodeListForXQuery(const std::string& query, int* count, void* context) {
  NodeList list;
  if (count == nullptr) {
    return list;
  }
  pugi::xml_node at = ContextNode(context, *document_);
  pugi::xpath_node_set matches = SelectAll(at, query);
  list.reserve(matches.size());
  for (const pugi::xpath_node& match : matches) {
    list.push_back(ToHandle(match.node()));
  }
  *count = static_cast<int>(list.size());
  return list;
}

bool XMLParser2::setValueForXQuery(const std::string& query, const std::string& value) {
  pugi::xpath_node match = SelectFirst(*document_, query);
  if (match.node()) {
    return match.node().text().set(value.c_str());
  }
  if (match.attribute()) {
    return match.attribute().set_value(value.c_str());
  }
  return false;
}

void* XMLParser2::getNodeAtIndexFromNodeList(const NodeList& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

bool XMLParser2::getNodeValueAtIndexFromNodeList(const NodeList& list, int index, std::string& out) {
  void* entry = getNodeAtIndexFromNodeList(list, index);
  if (entry == nullptr) {
    return false;
  }
  out = ToNode(entry).child_value();
  return true;
}

XMLParser2::NodeList XMLParser2::getChildrenNodeList(void* node, int* count) {
  NodeList list;
  if (node == nullptr || count == nullptr) {
    return list;
  }
  for (pugi::xml_node child : ToNode(node).children()) {
    list.push_back(ToHandle(child));
  }
  *count = static_cast<int>(list.size());
  return list;
}

bool XMLParser2::getNodeTag(void* node, std::string& out) {
  if (node == nullptr) {
    return false;
  }
  out = ToNode(node).name();
  return true;
}

XMLParser2::StringMap XMLParser2::getAttrsMapOfNode(void* node) {
  StringMap map;
  if (node == nullptr) {
    return map;
  }
  for (pugi::xml_attribute attribute : ToNode(node).attributes()) {
    map.emplace(attribute.name(), attribute.value());
  }
  return map;
}

XMLParser2::StringMap XMLParser2::getMapFromNode(void* node) {
  StringMap map;
  if (node == nullptr) {
    return map;
  }
  for (pugi::xml_node child : ToNode(node).children()) {
    // A text child has no children of its own: it gives its own value.
    const bool isText = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
    map.emplace(child.name(), isText ? child.value() : child.child_value());
  }
  return map;
}

XMLParser2::StringMap XMLParser2::getMapOfNode(void* node) {
  StringMap map;
  if (node == nullptr) {
    return map;
  }
  pugi::xml_node n = ToNode(node);
  map.emplace(n.name(), n.child_value());
  return map;
}

bool XMLParser2::createNodeWithNameAndValue(const std::string& name, const std::string& value, void*& node) {
  if (!scratch_) {
    scratch_ = std::make_unique<pugi::xml_document>();
  }
  node = ToHandle(AppendTextElement(*scratch_, name, value));
  return node != nullptr;
}

bool XMLParser2::addChildToNode(const std::string& name, const std::string& value, void* parent,
                                void*& newNode) {
  newNode = nullptr;
  if (parent == nullptr) {
    return false;
  }
  newNode = ToHandle(AppendTextElement(ToNode(parent), name, value));
  return true;
}

bool XMLParser2::addChildToNode(const std::string& name, const std::string& value, void* parent) {
  void* ignored = nullptr;
  return addChildToNode(name, value, parent, ignored);
}

bool XMLParser2::addChildToNode(void*& node, void* parent) {
  if (node == nullptr || parent == nullptr) {
    return false;
  }
  pugi::xml_node copy = ToNode(parent).append_copy(ToNode(node));
  if (!copy) {
    return false;
  }
  node = ToHandle(copy);
  return true;
}

bool XMLParser2::addAttributeToNode(void*& node, const std::string& name, const std::string& value) {
  if (node == nullptr) {
    return false;
  }
  ToNode(node).append_attribute(name.c_str()).set_value(value.c_str());
  return true;
}

bool XMLParser2::removeAttributeOfNode(void*& node, const std::string& name) {
  if (node == nullptr) {
    return false;
  }
  ToNode(node).remove_attribute(name.c_str());
  return true;
}

bool XMLParser2::addMapToNode(void* parent, const StringMap& map) {
  if (parent == nullptr) {
    return false;
  }
  bool allAdded = true;
  for (const auto& entry : map) {
    allAdded = addChildToNode(entry.first, entry.second, parent) && allAdded;
  }
  return allAdded;
}

bool XMLParser2::deleteNode(void* node) {
  if (node == nullptr) {
    return false;
  }
  pugi::xml_node n = ToNode(node);
  return n.parent().remove_child(n);
}

bool XMLParser2::getXMLString(std::string& out) {
  std::string text;
  try {
    StringWriter writer(text);
    document_->save(writer, "", pugi::format_raw, pugi::encoding_auto);
  } catch (const std::exception&) {
    return false;
  }
  out.swap(text);
  return true;
}

bool XMLParser2::getXMLStringOfNode(void* node, std::string& out) {
  if (node == nullptr) {
    return false;
  }
  return PrintCompact(ToNode(node), out);
}

bool XMLParser2::getNodeXMLString(void* node, std::string& out) {
  if (node == nullptr) {
    return false;
  }
  pugi::xml_node first = ToNode(node).first_child();
  if (!first) {
    return false;
  }
  return PrintCompact(first, out);
}

bool XMLParser2::getNodeFirstChildString(void*& node, std::string& out) {
  return getNodeXMLString(node, out);
}

bool XMLParser2::writeXMLToFilePathInUTF8(const std::string& path, bool skipLinkCheck) {
  if (path.empty()) {
    return false;
  }
  if (!skipLinkCheck && !PrepareWritePath(path)) {
    return false;
  }
  // After the check, a link that appears at the path is not followed either.
  FILE* file = OpenForWriting(path, !skipLinkCheck);
  if (file == nullptr) {
    return false;
  }
  pugi::xml_writer_file writer(file);
  document_->save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  const bool written = fflush(file) == 0 && ferror(file) == 0;
  return fclose(file) == 0 && written;
}

}  // namespace YarrowUtils
