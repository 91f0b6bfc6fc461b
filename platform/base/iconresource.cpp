#include "platform/base/iconresource.h"

#include <map>

namespace platform {
namespace {
// Function-local, so registrations from other files' static objects never meet an unconstructed map.
std::map<int, IconResource>& registry()
{
    static std::map<int, IconResource> icons;
    return icons;
}
} // namespace

const IconResource* findIconResource(int id)
{
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : &it->second;
}

IconResourceRegistration::IconResourceRegistration(IconResource resource)
{
    const int id = resource.id;
    registry()[id] = std::move(resource);
}

} // namespace platform
