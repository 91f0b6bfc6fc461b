/*
 * Keeps menus and accelerator tables in two maps keyed by resource id, filled by registration
 * objects and looked up by id.
 */
#include "platform/base/menuresource.h"

#include <map>

namespace platform {
namespace {
// Function-local maps: registrations from other files' static objects never
// meet an unconstructed map.
std::map<int, MenuResource>& menus()
{
    static std::map<int, MenuResource> registry;
    return registry;
}

std::map<int, AcceleratorTableResource>& accelerators()
{
    static std::map<int, AcceleratorTableResource> registry;
    return registry;
}

// Shared lookup for both maps: a pointer into the map, or nullptr when the id was never
// registered.
template <class Map> const typename Map::mapped_type* find(const Map& map, int id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

const MenuResource* findMenuResource(int id) { return find(menus(), id); }
const AcceleratorTableResource* findAcceleratorTable(int id) { return find(accelerators(), id); }

MenuResourceRegistration::MenuResourceRegistration(MenuResource resource)
{
    int id = resource.id;
    // The id is copied before the move, so the key never comes from a moved-from resource;
    // operator[] replaces an earlier resource with the same id.
    menus()[id] = std::move(resource);
}

AcceleratorTableRegistration::AcceleratorTableRegistration(AcceleratorTableResource resource)
{
    int id = resource.id;
    // As for menus, a later table with the same id replaces the earlier one.
    accelerators()[id] = std::move(resource);
}

} // namespace platform
