#pragma once
// Every handler the platform layer calls runs through guarded(): no exception
// crosses Qt. An exhausted heap (std::bad_alloc) ends in the out-of-memory
// handler, which reports "Out of memory" and ends the application's loops;
// any other exception is reported in a message box and the program goes on.

#include <functional>

namespace platform {

void guarded(const std::function<void()>& handler);

// Replaces the out-of-memory handler (nullptr restores the standard one).
void setOutOfMemoryHandler(std::function<void()> handler);

} // namespace platform
