// Where an outgoing message goes: the host routes every message by its
// target type (MessageObject::targetType).
#pragma once

// The host itself; it answers requests such as "IsOnline", "GetAppletRelation",
// "LoadApplet" and "UnloadApplet". No target fields are used.
inline constexpr const char* kTargetTypeCore = "Core";
// The container that hosts this applet. No target fields are used.
inline constexpr const char* kTargetTypeContainer = "Container";
// The host's process container. No target fields are used.
inline constexpr const char* kTargetTypeProcessExe = "ProcessExe";
// Another applet, named by targetID and targetVersion (and targetInstanceID
// when a particular instance is meant).
inline constexpr const char* kTargetTypeApplet = "Applet";
// The host's command center: forwards to the endpoint named by targetID, or
// answers itself when targetID is empty.
inline constexpr const char* kTargetTypeCmdCtr = "CmdCtr";

// Endpoints of the command center (targetID of a "CmdCtr" message).
inline constexpr const char* kEndpointSyncEngine = "KEST";
inline constexpr const char* kEndpointLibraries = "MIRL";
inline constexpr const char* kEndpointExperienceHelper = "OVXP";
inline constexpr const char* kEndpointBroadcast = "Broadcast";
