/*
 * Runs each handler in a try block that turns every exception into a report. std::bad_alloc goes
 * to the installed handler or the standard one; another std::exception shows its what() text;
 * anything else shows a generic message.
 */
#include "platform/ui/dispatch.h"

#include "platform/base/uiservices.h"
#include "platform/ui/application.h"

#include <QCoreApplication>

#include <cstdlib>
#include <exception>
#include <new>

namespace platform {
namespace {

std::function<void()> outOfMemoryHandler;

std::string applicationName()
{
    TApplication* app = TApplication::instance();
    // The box title falls back to "Error" when no application object exists.
    return app ? app->GetName() : std::string("Error");
}

void standardOutOfMemory()
{
    MessageBox(nullptr, "Out of memory", applicationName(), MB_OK | MB_ICONSTOP);
    QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace

void setOutOfMemoryHandler(std::function<void()> handler) { outOfMemoryHandler = std::move(handler); }

void guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        try {
            // Either handler may throw again on a drained heap, and no exception may leave this
            // function.
            outOfMemoryHandler ? outOfMemoryHandler() : standardOutOfMemory();
        } catch (...) {
            std::abort(); // the report itself found no memory
        }
    } catch (const std::exception& e) {
        MessageBox(nullptr, e.what(), applicationName(), MB_OK | MB_ICONSTOP);
    } catch (...) {
        MessageBox(nullptr, "Unexpected error", applicationName(), MB_OK | MB_ICONSTOP);
    }
}

} // namespace platform
