#pragma once
// Dialog layouts by resource id. Each layout file of resources/ registers its
// layouts while the program starts; windows look them up when they are created.

#include "platform/base/dialogresource.h"

namespace platform {

// The layout registered under id, or nullptr.
const DialogResource* findDialogResource(int id);

// A static object of this type registers a layout (a later one with the same id replaces it).
class DialogResourceRegistration {
public:
    explicit DialogResourceRegistration(DialogResource resource);
};

} // namespace platform
