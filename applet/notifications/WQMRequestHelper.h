// Builders of the request documents of the host's notification service.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Requests for the notification service (PeerApplets::kNotificationService),
// the applet that keeps notifications by type and namespace and tells
// registered observers about them.
// Every document has the root "data", is compact and begins with the XML
// declaration; each child element holds its text. The helper holds no data:
// its operations may run on any thread at once.
class WQMRequestHelper {
 public:
  // An observer of notifications: type, subtype.
  using Observer = std::pair<std::string, std::string>;
  // Observers in the order given; equal pairs may repeat.
  using ObserverList = std::vector<Observer>;

  // The registration (or unregistration) of observers: one "observersList"
  // with "type" and "subtype" per observer, in list order, then "namespace".
  // False, `out` unchanged, for an empty namespace.
  bool createRegisterUnregisterObserversRequest(std::string& out, const ObserverList& observers,
                                                const std::string& nameSpace) const;

  // A request for notifications: "timestamp", "type", "subtype", "state",
  // "pinned" and "requestContext", each only when not empty, then
  // "namespace". False, `out` unchanged, for an empty namespace.
  bool createGetNotificationsRequest(std::string& out, const std::string& nameSpace,
                                     const std::string& timestamp, const std::string& requestContext,
                                     const std::string& type, const std::string& subtype,
                                     const std::string& state, const std::string& pinned) const;

  // A notification to post or update: "target", "content", then, when the
  // namespace is not empty, "additionalInfo" holding "requestContext" (when
  // not empty) and "namespace". False, `out` unchanged, for an empty content.
  bool createPostUpdateNotificationsRequest(std::string& out, const std::string& content,
                                            const std::string& target, const std::string& nameSpace,
                                            const std::string& requestContext) const;
};
