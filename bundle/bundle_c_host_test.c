/*
 * A host written in C. It compiles the applet header as C, loads the bundle
 * given as argv[1] with dlopen, and drives the entry functions through a
 * minimal pair of callbacks. Exit status 0 when every check passed.
 */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tessaly/applet.h"

static int failures = 0;
static int sends = 0;
static int outstanding = 0; /* host replies not yet released by the applet */

#define CHECK(condition)                                                            \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                                   \
    }                                                                               \
  } while (0)

/* The bundle calls its own GetMessageManager, never this one. */
__attribute__((visibility("default"))) struct AppletMessageManager* GetMessageManager(void) { return NULL; }

static bool HostRelease(const void* text) {
  --outstanding;
  free((void*)text);
  return true;
}

static const char* HostSend(const MessageStruct* message, TessalyReleaseFunction* releaseSlot) {
  char* reply;
  ++sends;
  CHECK(message != NULL && message->version == 4);
  CHECK(*releaseSlot == NULL); /* the applet clears the slot before it sends */
  reply = (char*)malloc(3);
  ++outstanding;
  strcpy(reply, "ok");
  *releaseSlot = &HostRelease;
  return reply;
}

static void HostLog(int32_t level, const char* module, const char* component, const char* text,
                    const char* tag, const char* format, ...) {
  (void)level;
  (void)component;
  (void)tag;
  (void)format;
  CHECK(module != NULL && strcmp(module, "OstrelsUI") == 0);
  CHECK(text != NULL && text[0] == '\0');
}

int main(int argc, char** argv) {
  void* bundle;
  int32_t (*initializeFn)(const char*, const InitializationStructure*);
  const char* (*processMessageFn)(const MessageStruct*, TessalyReleaseFunction*);
  int32_t (*finalizeFn)(const char*);
  const char* const* moduleName;
  const uint64_t* signInWait;
  InitializationStructure init;
  MessageStruct message;
  TessalyReleaseFunction release = NULL;
  const char* reply;

  if (argc != 2) {
    fprintf(stderr, "usage: %s <bundle>\n", argv[0]);
    return 2;
  }
  bundle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (bundle == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  *(void**)&initializeFn = dlsym(bundle, "initialize");
  *(void**)&processMessageFn = dlsym(bundle, "processMessage");
  *(void**)&finalizeFn = dlsym(bundle, "finalize");
  moduleName = (const char* const*)dlsym(bundle, "kModuleName");
  signInWait = (const uint64_t*)dlsym(bundle, "maxTimeToWaitForSignInComplete");
  CHECK(initializeFn != NULL && processMessageFn != NULL && finalizeFn != NULL);
  CHECK(dlsym(bundle, "kLogMessageFnPtr") != NULL && dlsym(bundle, "GetMessageManager") != NULL);
  CHECK(moduleName != NULL && strcmp(*moduleName, "OstrelsUI") == 0);
  CHECK(signInWait != NULL && *signInWait == 20000);
  if (failures != 0) {
    return 1;
  }

  memset(&init, 0, sizeof init);
  init.sendMessage = &HostSend;
  init.logMessage = &HostLog;
  CHECK(initializeFn(NULL, &init) == 0);
  CHECK(initializeFn("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &init) ==
        1);

  release = &HostRelease;
  reply = processMessageFn(NULL, &release);
  CHECK(reply != NULL && strcmp(reply, "InvalidArguments") == 0 && release == NULL);

  memset(&message, 0, sizeof message);
  message.version = 1; /* an older host: only the first fields are read */
  message.targetType = "Applet";
  message.targetID = "Tessaly_BL";
  message.targetVersion = "1.0";
  message.targetInstanceID = "";
  message.sourceID = "CHost";
  message.sourceVersion = "1.0";
  message.sourceInstanceID = "";
  message.message = "NoSuchMessage";
  message.xmlData = "<x/>";
  release = &HostRelease;
  reply = processMessageFn(&message, &release);
  CHECK(reply != NULL && reply[0] == '\0' && release == NULL);
  if (release != NULL) {
    release(reply);
  }

  CHECK(finalizeFn("unload") == 0);
  CHECK(outstanding == 0); /* every reply of the host was released exactly once */
  CHECK(dlclose(bundle) == 0);
  printf("C host: %d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
