/*
 * Registers or removes the program's document-type keys in the store it is given.
 */
#include "app/filetypes.h"

#include "platform/base/registrystore.h"

namespace {
constexpr const char* applicationKey = "Kestrova.Application";
constexpr const char* documentKey = "Kestrova.Document.1";
constexpr const char* iconKey = "DefaultIcon";
} // namespace

void registerFileTypes(platform::RegistryStore& store, const std::string& programPath)
{
    // Only the application key's icon value is written; the document key is never created here.
    store.setDefaultValue(std::string(applicationKey) + "\\" + iconKey, programPath + ",1");
}

void unregisterFileTypes(platform::RegistryStore& store)
{
    // Each key is opened with creation first, as the system's registry would.
    store.createKey(applicationKey);
    store.deleteSubKey(applicationKey, iconKey);
    store.createKey(documentKey);
    store.deleteSubKey(documentKey, iconKey);
    // The document key itself stays; only its icon subkey is deleted.
    store.deleteKey(applicationKey);
}
