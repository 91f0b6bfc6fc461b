#pragma once
// Opens a document in the desktop's default application for its type (a
// ".sym" symbol list in the user's text editor), without waiting for it and
// never through a shell. Under UiTestHooks the request is only recorded.

#include <string>

namespace platform {

// False when the desktop refused the request.
bool openWithDesktopApplication(const std::string& path);

} // namespace platform
