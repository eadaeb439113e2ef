// The records of usage and error events reported to the host's analytics
// applet, and their XML forms.
//
// An RQXEvent is sent twice: first in its event form (toXMLString), then in
// its ingest form (toIngestXMLString). An IngestEvent is sent in the ingest
// form only. Every form is a compact document after the version-1.0
// declaration; an attribute of an event is written as an element
// `<eventParam name="NAME">VALUE</eventParam>` inside `eventParamData`.
//
// The records are plain values: the caller fills one for a report and drops
// it after sending. They hold no references and take no locks.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Analytics {

// One attribute: name, value.
using Attribute = std::pair<std::string, std::string>;
// Attributes in the order of insertion; a name may repeat.
using AttributeList = std::vector<Attribute>;

// An event of the event tracking service, with its ingest attributes.
class RQXEvent {
 public:
  AttributeList eventAttributes;
  AttributeList ingestAttributes;
  std::string eventCode;  // for example "VOVC_FILES_VISIT"
  std::string eventSubCode;
  std::string userGuid;
  std::string eventReqActionCode;
  std::string userTID;
  std::string blob;

  // Append (name, value) to eventAttributes or ingestAttributes. False,
  // adding nothing, when either is null; an empty text is added.
  bool addEventAttribute(const char* name, const char* value);
  bool addIngestAttribute(const char* name, const char* value);

  // The event form: root `event` with `eventCode` (always), then
  // `eventSubCode`, `userGuid`, `eventReqActionCode`, `userTID` and `blob`
  // where not empty, then `eventParamData` with eventAttributes. The event is
  // not changed. False, `out` untouched, when the document cannot be built.
  bool toXMLString(std::string& out) const;

  // The ingest form: root `event` holding only `eventParamData`. First the
  // header texts are appended to eventAttributes as ("event_code", eventCode)
  // and, where not empty, ("event_subcode", ...), ("userGuid", ...),
  // ("eventReqActionCode", ...), ("userTID", ...) and ("blob", ...); every
  // eventAttribute is written with its name prefixed by "ovd.". Then, when
  // ingestAttributes holds fewer than four entries, the defaults
  // ("event.workflow", "Debug"), ("event.subtype", "log"),
  // ("event.subcategory", "OVD") and ("event.type", "debug") are appended to
  // it, and every ingestAttribute is written under its own name.
  //
  // The appended entries stay in the event: a second call writes the header
  // attributes twice (and adds no further defaults). False, `out` untouched,
  // when the document cannot be built.
  bool toIngestXMLString(std::string& out);
};

// A pure ingest event.
class IngestEvent {
 public:
  AttributeList attributes;
  std::string projectName;

  // Appends (name, value). False, adding nothing, when either is null.
  bool addEventAttribute(const char* name, const char* value);
  // Gives the first attribute named exactly `name` the value, or appends the
  // pair when there is none. False, changing nothing, when either is null.
  bool replaceEventAttribute(const char* name, const char* value);

  // Root `event` with `projectName` where not empty, then `eventParamData`
  // with the attributes under their own names. False, `out` untouched, when
  // the document cannot be built.
  bool toXMLString(std::string& out) const;
};

// The application that reports the events.
class ClientAppDescriptor {
 public:
  std::string clientAppName;
  std::string clientAppVersion;
  std::string rqxPrefix;

  // Root `ClientAppDescriptor` with `clientAppName`, `clientAppVersion` and
  // `rqxPrefix`, always, also when empty. False, `out` untouched, when the
  // document cannot be built.
  bool toXMLString(std::string& out) const;
};

}  // namespace Analytics
