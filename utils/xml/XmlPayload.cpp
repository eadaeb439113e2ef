#include "utils/xml/XmlPayload.h"

namespace YarrowUtils {

XmlPayload::XmlPayload(const std::string& rootXml) {
  ok_ = document_.initWithXMLString(rootXml) && document_.getRootNode(root_) && root_ != nullptr;
}

XmlPayload& XmlPayload::child(const std::string& name, const std::string& value) {
  void* ignored = nullptr;
  return child(name, value, ignored);
}

XmlPayload& XmlPayload::child(const std::string& name, const std::string& value, void*& node) {
  node = nullptr;
  if (ok_) {
    ok_ = document_.addChildToNode(name, value, root_, node) && node != nullptr;
  }
  return *this;
}

XmlPayload& XmlPayload::attribute(const std::string& name, const std::string& value, void* node) {
  void* target = node != nullptr ? node : root_;
  if (ok_) {
    ok_ = document_.addAttributeToNode(target, name, value);
  }
  return *this;
}

std::string XmlPayload::text() {
  std::string out;
  if (!ok_ || !document_.getXMLString(out)) {
    return std::string();
  }
  return out;
}

}  // namespace YarrowUtils
