/*
 * Parses observer registrations and appends them to a list per namespace, which observers() copies
 * out under the same mutex.
 */
#include "peers/NotificationServicePeer.h"

#include <pugixml.hpp>

namespace simhost {

Answer NotificationServicePeer::answer(const Message& message) {
  if (message.message != "RegisterObservers") return Unknown();
  pugi::xml_document doc;
  if (!doc.load_string(message.xmlData.c_str())) return Constant("Failure");
  pugi::xml_node data = doc.child("data");
  // pugixml gives empty text for a missing node, so this may run before data is tested.
  const std::string nameSpace = data.child("namespace").text().get();
  if (!data || nameSpace.empty()) return Constant("Failure");
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Observer>& list = observers_[nameSpace];
  // Registrations accumulate: a second one for the same namespace extends its list, and duplicates
  // are kept.
  for (pugi::xml_node entry : data.children("observersList")) {
    list.emplace_back(entry.child("type").text().get(), entry.child("subtype").text().get());
  }
  return Constant("Success");
}

std::vector<NotificationServicePeer::Observer> NotificationServicePeer::observers(
    const std::string& nameSpace) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = observers_.find(nameSpace);
  return it == observers_.end() ? std::vector<Observer>{} : it->second;
}

}  // namespace simhost
