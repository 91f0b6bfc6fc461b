/*
 * Tells whether the X window manager has acted on what it was sent before, using a connection of
 * its own. It makes an unmapped input-only window, asks the manager for that window's frame
 * extents with a client message to the root, and waits for the extents property to change on it.
 * Replies and events are freed through owned(), and the connection closes when Connection goes out
 * of scope. Any step that fails yields false.
 */
#include "platform/ui/windowmanagerroundtrip.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace platform {

namespace {

// Long enough for a window manager on a loaded machine, short enough that a
// window shown a moment late is all the user notices where none answers.
constexpr std::chrono::milliseconds answerBound{500};

struct connectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, connectionCloser>;

// xcb hands back replies and events in malloc'd memory, so std::free releases them; a null reply
// stays a null pointer.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    // A failed intern yields XCB_ATOM_NONE, which the caller takes as the request being
    // unavailable.
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// Whether the window manager lists the request among those it supports.
bool offered(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t request)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // Only a 32-bit atom list is read, and the request asks for at most 1024 such units.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by the atom size counts the atoms.
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

// Waits for the window manager to set the property on window.
bool answered(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const auto deadline = std::chrono::steady_clock::now() + answerBound;
    for (;;) {
        // Every queued event is drained and freed, matching or not, before the deadline is
        // checked.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto owner = owned(event);
            // Masking 0x7f clears the bit that marks an event sent with send_event.
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (change->window == window && change->atom == property)
                    return true;
            }
        }
        if (xcb_connection_has_error(connection))
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // For example, with 120 ms left, poll waits up to 120 ms and then the queue is drained
        // again; once the deadline has passed the result is false.
        if (left.count() <= 0)
            return false;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace

bool windowManagerHasCaughtUp()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    const Connection connection(xcb_connect(display, nullptr));
    if (xcb_connection_has_error(connection.get()))
        return false;
    xcb_connection_t* const x = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_atom_t request = atom(x, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(x, "_NET_FRAME_EXTENTS");
    if (!screen || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !offered(x, screen->root, atom(x, "_NET_SUPPORTED"), request))
        return false;

    // A window never mapped, whose frame extents are asked for as a program
    // asks before it maps one.
    const xcb_window_t window = xcb_generate_id(x);
    // Without this mask, PropertyNotify for the extents would never reach this connection.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    // Addressed to the root with the substructure masks, as window manager requests are sent.
    xcb_send_event(x, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    // The requests stay in the output buffer until flushed, so no answer could come while waiting.
    xcb_flush(x);
    const bool caughtUp = answered(x, window, extents);
    // The window is destroyed whether or not the manager answered.
    xcb_destroy_window(x, window);
    xcb_flush(x);
    return caughtUp;
}

} // namespace platform
