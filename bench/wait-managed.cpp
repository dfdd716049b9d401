// Runs a program and ends it as soon as the window manager manages the given number of new windows,
// watched on the root window's _NET_CLIENT_LIST: one start-up, from exec to windows up. With 0 and
// no program it only waits until no window is managed, so that a run starts on an empty screen.
// Use: wait-managed WINDOWS [PROGRAM [ARGUMENTS...]]
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Watch {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t clientList = 0;

    int ManagedWindows() const
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096),
                nullptr),
            &std::free);
        return reply ? xcb_get_property_value_length(reply.get()) / 4 : 0;
    }

    // Waits for the next change of the list; false when the display is gone.
    bool ListChanged() const
    {
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
            const bool changed = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                 reinterpret_cast<xcb_property_notify_event_t *>(event)->atom == clientList;
            std::free(event);
            if (changed)
                return true;
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || (argc == 2 && std::atoi(argv[1]) != 0)) {
        std::fprintf(stderr, "use: wait-managed WINDOWS [PROGRAM [ARGUMENTS...]]\n");
        return 1;
    }
    const int expected = std::atoi(argv[1]);
    // A window manager that died leaves its list as it was: the run fails instead of waiting forever.
    alarm(30);
    Watch watch;
    watch.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(watch.connection)) {
        std::fprintf(stderr, "wait-managed: no display\n");
        return 1;
    }
    watch.root = xcb_setup_roots_iterator(xcb_get_setup(watch.connection)).data->root;
    const char name[] = "_NET_CLIENT_LIST";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(watch.connection, xcb_intern_atom(watch.connection, 0, sizeof name - 1, name),
                              nullptr),
        &std::free);
    watch.clientList = atom->atom;
    // Changes are reported from here on, so none between a look at the list and the wait is missed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(watch.connection, watch.root, XCB_CW_EVENT_MASK, &events);

    if (argc == 2) {
        while (watch.ManagedWindows() > 0)
            if (!watch.ListChanged())
                return 1;
        return 0;
    }
    const int goal = watch.ManagedWindows() + expected;
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    while (expected > 0 && watch.ManagedWindows() < goal)
        if (!watch.ListChanged())
            break;
    // The program's end is not waited for: it is not part of its start.
    kill(program, SIGKILL);
    return 0;
}
