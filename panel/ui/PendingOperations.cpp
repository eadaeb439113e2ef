// Operations of other concerns that the UI session and the panel lifecycle
// call. Until their owners build them they do nothing and answer their
// neutral value.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::updateUIStateForSyncPackageInstallUpdate() {}

void TessalyBLMessageProcessor::ShowFolderMissingDialog(std::string /*name*/, std::string /*location*/,
                                                        const std::string& /*cloudId*/,
                                                        const std::string& /*reason*/) {}

void TessalyBLMessageProcessor::ShowFolderCreationFailedDialog(std::string /*name*/, std::string /*location*/,
                                                               const std::string& /*cloudId*/,
                                                               const std::string& /*reason*/) {}

void TessalyBLMessageProcessor::ShowFolderRestoreFailedDialog(std::string /*name*/, std::string /*location*/,
                                                              const std::string& /*cloudId*/,
                                                              const std::string& /*reason*/) {}

bool TessalyBLMessageProcessor::openOVFolder(std::string /*cloudId*/, std::string /*path*/) { return true; }
