/*
 * The applet's C interface with its host.
 *
 * A host loads the applet bundle with dlopen and reaches it through three
 * functions, `initialize`, `processMessage` and `finalize`, and three data
 * symbols. The applet reaches the host through the two callbacks of the
 * `InitializationStructure` that the host passes to `initialize`.
 *
 * Every message crossing the boundary, in either direction, is a
 * `MessageStruct`: addressing texts, flags and an XML payload. All texts are
 * NUL-terminated UTF-8 and belong to the side that built the record; the
 * receiver copies what it keeps.
 *
 * Replies and their release: the receiver of a message returns a reply text
 * and may leave a release function in the caller's release slot. The caller
 * sets the slot to NULL before the call, copies the reply, and then, if the
 * slot is no longer NULL, calls that function exactly once with the reply.
 * A reply returned with the slot left NULL is a constant of the receiver and
 * is never released. The applet follows this rule for its own replies and
 * expects the host to follow it for the replies of the send callback.
 *
 * This header compiles as C (C99 or later) and as C++.
 */
#ifndef TESSALY_APPLET_H_
#define TESSALY_APPLET_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TESSALY_APPLET_EXPORTS)
#define TESSALY_APPLET_API __attribute__((visibility("default")))
#else
#define TESSALY_APPLET_API
#endif

/* Record versions: 2 adds requestID and isMsgExternal, 3 the inter-process
 * and inter-core flags, 4 flagV4. Records built by the applet carry
 * TESSALY_MESSAGE_STRUCT_VERSION. */
#define TESSALY_MESSAGE_STRUCT_VERSION 4

/*
 * One message, 104 bytes with the natural alignment of a 64-bit platform.
 * The nine texts targetType .. xmlData must all be non-NULL (use "" for an
 * empty text); a record with any of them NULL is answered "InvalidArguments".
 * requestID may be NULL (read as empty). Flags are bytes: 0 is false, any
 * other value true. Fields past mainThread are read only when `version` is
 * high enough to carry them; versions above 4 are read as 4.
 */
typedef struct MessageStruct {
  int32_t version;
  const char* targetType;       /* "Core", "Container", "ProcessExe", "Applet" or "CmdCtr" */
  const char* targetID;         /* addressed applet or endpoint, may be "" */
  const char* targetVersion;    /* version of the addressed applet, may be "" */
  const char* targetInstanceID; /* "" for the default instance */
  const char* sourceID;
  const char* sourceVersion;
  const char* sourceInstanceID;
  const char* message; /* message name: the key handlers are found by */
  const char* xmlData; /* payload, as a rule an XML document; may be "" */
  uint8_t isAsync;
  uint8_t enableLog;
  uint8_t mainThread;
  /* version 2 */
  const char* requestID;
  uint8_t isMsgExternal;
  /* version 3 */
  uint8_t isInterProcessMsg;
  uint8_t isInterCoreMsg;
  /* version 4 */
  uint8_t flagV4;
} MessageStruct;

/*
 * The function left in a release slot: releases the reply text it is given
 * (NULL is ignored) and returns true.
 */
typedef bool (*TessalyReleaseFunction)(const void* text);

/*
 * The host's send callback, of the same shape as `processMessage`: delivers
 * `message` (valid only during the call) and returns the reply text, or NULL.
 * The caller sets *releaseSlot to NULL before the call.
 */
typedef const char* (*TessalySendMessageFunction)(const MessageStruct* message,
                                                  TessalyReleaseFunction* releaseSlot);

/*
 * The host's log callback: level (10 detailed traces, 20 decisions and
 * notices, 30 information, 40 warnings, 50 errors), module name, component,
 * text (always ""), error tag (as a rule ""), a printf-style format that is
 * always a constant of the applet, then the format's values. Its result is
 * not used.
 */
typedef void (*TessalyLogMessageFunction)(int32_t level, const char* module, const char* component,
                                          const char* text, const char* tag, const char* format, ...);

/*
 * The host's initialisation record. The applet reads it during `initialize`
 * only and keeps no pointer to it.
 */
typedef struct InitializationStructure {
  void* hostWord;                         /* not read by the applet */
  TessalySendMessageFunction sendMessage; /* NULL: messages the applet sends get "" */
  TessalyLogMessageFunction logMessage;   /* NULL: the applet logs nothing */
  void* extraWord1;                       /* copied, not used */
  void* extraWord2;                       /* copied, not used */
} InitializationStructure;

/*
 * Starts the applet. `arguments` is the start-up XML document
 * (<CommandLineArguments> with appletID, appletVersion, appletInstanceID,
 * appletDIR and isHighDPI). Returns 1 when the applet started, 0 when not
 * (also for a NULL argument). Call once, before any other entry.
 */
TESSALY_APPLET_API int32_t initialize(const char* arguments, const InitializationStructure* init);

/*
 * Handles one message and returns its reply text, never NULL. Sets
 * *releaseSlot to NULL first; when the reply was built for this call, sets it
 * to the function that releases it, which the host calls once when done with
 * the text. A NULL or incomplete record is answered "InvalidArguments".
 * May be called from several threads at once.
 */
TESSALY_APPLET_API const char* processMessage(const MessageStruct* message,
                                              TessalyReleaseFunction* releaseSlot);

/* Called before the host unloads the bundle; `text` is not interpreted.
 * Returns 0. */
TESSALY_APPLET_API int32_t finalize(const char* text);

/* The host's log callback as given to `initialize`; NULL until then. */
TESSALY_APPLET_API extern TessalyLogMessageFunction kLogMessageFnPtr;

/* The module name passed with every log line of the applet: "OstrelsUI". */
TESSALY_APPLET_API extern const char* const kModuleName;

/* Milliseconds the panel's sign-in work waits for the container's sign-in
 * notice: 20000. */
TESSALY_APPLET_API extern const uint64_t maxTimeToWaitForSignInComplete;

#ifdef __cplusplus
} /* extern "C" */
class AppletMessageManager;
extern "C" TESSALY_APPLET_API AppletMessageManager* GetMessageManager(void);
#else
/* The applet object; opaque to C callers. Never NULL. */
struct AppletMessageManager;
TESSALY_APPLET_API struct AppletMessageManager* GetMessageManager(void);
#endif

/* The record layout is a binary interface: keep it fixed. */
#ifdef __cplusplus
#define TESSALY_STATIC_ASSERT static_assert
#else
#define TESSALY_STATIC_ASSERT _Static_assert
#endif
TESSALY_STATIC_ASSERT(sizeof(MessageStruct) == 104, "MessageStruct is 104 bytes");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, version) == 0, "version at 0");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, targetType) == 8, "targetType at 8");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, targetID) == 16, "targetID at 16");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, targetVersion) == 24, "targetVersion at 24");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, targetInstanceID) == 32, "targetInstanceID at 32");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, sourceID) == 40, "sourceID at 40");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, sourceVersion) == 48, "sourceVersion at 48");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, sourceInstanceID) == 56, "sourceInstanceID at 56");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, message) == 64, "message at 64");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, xmlData) == 72, "xmlData at 72");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, isAsync) == 80, "isAsync at 80");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, enableLog) == 81, "enableLog at 81");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, mainThread) == 82, "mainThread at 82");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, requestID) == 88, "requestID at 88");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, isMsgExternal) == 96, "isMsgExternal at 96");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, isInterProcessMsg) == 97, "isInterProcessMsg at 97");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, isInterCoreMsg) == 98, "isInterCoreMsg at 98");
TESSALY_STATIC_ASSERT(offsetof(MessageStruct, flagV4) == 99, "flagV4 at 99");
TESSALY_STATIC_ASSERT(sizeof(InitializationStructure) == 40, "InitializationStructure is 40 bytes");
TESSALY_STATIC_ASSERT(offsetof(InitializationStructure, sendMessage) == 8, "send callback at 8");
TESSALY_STATIC_ASSERT(offsetof(InitializationStructure, logMessage) == 16, "log callback at 16");
TESSALY_STATIC_ASSERT(offsetof(InitializationStructure, extraWord1) == 24, "extra word at 24");
TESSALY_STATIC_ASSERT(offsetof(InitializationStructure, extraWord2) == 32, "extra word at 32");
#undef TESSALY_STATIC_ASSERT

#endif /* TESSALY_APPLET_H_ */
