// The exported accessor through which the entry functions reach the applet.
#include "panel/core/TessalyBLMessageProcessor.h"
#include "tessaly/applet.h"

extern "C" AppletMessageManager* GetMessageManager() { return TessalyBLMessageProcessor::GetInstance(); }
