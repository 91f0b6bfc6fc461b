#include "platform/base/dialogregistry.h"

#include <map>

namespace platform {
namespace {
// A function-local map, so registrations from other files' static objects
// never meet an unconstructed map.
std::map<int, DialogResource>& registry()
{
    static std::map<int, DialogResource> dialogs;
    return dialogs;
}
} // namespace

const DialogResource* findDialogResource(int id)
{
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : &it->second;
}

DialogResourceRegistration::DialogResourceRegistration(DialogResource resource)
{
    int id = resource.id;
    registry()[id] = std::move(resource);
}

} // namespace platform
