#pragma once
// Icons as plain data: each icon id holds one or more PNG images of different
// sizes (a frame takes the big and the small one). The files of resources/
// register them while the program starts, beside the dialog and menu layouts;
// the user-interface layer turns them into images.

#include <cstddef>
#include <vector>

namespace platform {

struct IconImage {
    const unsigned char* png = nullptr;
    std::size_t size = 0;
};

struct IconResource {
    int id = 0;
    std::vector<IconImage> images; // PNG files, any order of sizes
};

// The icon registered under id, or nullptr.
const IconResource* findIconResource(int id);

// A static object of this type registers an icon (a later one with the same id replaces it).
class IconResourceRegistration {
public:
    explicit IconResourceRegistration(IconResource resource);
};

} // namespace platform
