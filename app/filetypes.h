#pragma once
// The document-type keys: registering records the program's path as the
// default icon of "Kestrova.Application"; unregistering removes the icon keys
// and the application key. Failures are ignored.

#include <string>

namespace platform {
class RegistryStore;
}

void registerFileTypes(platform::RegistryStore& store, const std::string& programPath);
void unregisterFileTypes(platform::RegistryStore& store);
