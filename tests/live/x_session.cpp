/*
 * Starts an X server, a desktop and a program as child processes, then records over an xcb
 * connection what happens to the program's window. The server comes first, as its display name
 * goes to the others; the recorder must be connected before the program starts, since it finds
 * windows by their creation events. RunUntil drives the recording: it takes events one by one,
 * passes them to Handle and stamps maps and disappearances with ServerTime. Events that ServerTime
 * meets while it waits go to m_pending, which RunUntil empties before it reads the connection
 * again. Times are the server's milliseconds, so they compare directly with those in property
 * events.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait for ever"; a deadline already past
// must return at once instead.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Ends a child: a polite signal, then a hard one.
void Stop(pid_t pid) {
    // Zero or a negative pid would make kill signal a whole process group or more, the test itself
    // included. A failed fork and a child already reaped both end up here with -1.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Up to 100 checks 20 ms apart, so about two seconds to end by itself. A successful waitpid
    // also reaps the child, and its pid must not be used after that.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Blocks, but SIGKILL cannot be caught or ignored; the wait is needed so that no zombie stays
    // behind.
    waitpid(pid, nullptr, 0);
}

}  // namespace

// --- CXServer ---------------------------------------------------------------

CXServer::CXServer() {
    int ready[2];
    // Both ends close on exec. The server inherits just the dup made below, because dup does not
    // copy the close-on-exec flag.
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        // The server writes its display number here once it accepts clients.
        const int fd = dup(ready[1]);
        const std::string displayFd = std::to_string(fd);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // With -noreset the server keeps its state when its last client leaves, which happens
        // here: the readiness checks below connect and disconnect again.
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end, or a server that dies early would never give end of file
    // and the loop below would sit out its full 20 seconds.
    close(ready[1]);
    if (m_pid < 0) {
        close(ready[0]);
        return;
    }
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    pollfd fd{ready[0], POLLIN, 0};
    // Reads byte by byte up to the newline: "7\n" gives the display ":7". End of file, a read
    // error or the deadline ends the loop too, and with no digit read m_display is not set.
    while (poll(&fd, 1, RemainingMs(deadline)) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (!number.empty()) m_display = ":" + number;
}

CXServer::~CXServer() { Stop(m_pid); }

// --- CChild -----------------------------------------------------------------

CChild::CChild(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& environment, const std::string& log) {
    m_pid = fork();
    // The parent leaves here, and so does a failed fork, with m_pid at -1, which Stop and Wait
    // take as "no child". The rest runs in the child alone.
    if (m_pid != 0) return;
    for (const auto& [name, value] : environment) {
        // An empty value removes the variable instead of setting it to an empty string, so a
        // caller can hide what the test's own environment holds.
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        // Both streams share one open file, and so one write position: neither overwrites the
        // other. If the log cannot be opened the child keeps the inherited streams.
        dup2(out, 1);
        dup2(out, 2);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // No PATH search, so the program must be given as a path. execv returns only on failure; _exit
    // then ends the child without running the exit handlers and stdio flushes copied from the test
    // process, and Wait reports 127.
    execv(program.c_str(), argv.data());
    _exit(127);
}

CChild::~CChild() { Stop(m_pid); }

// Polls every 10 ms and looks at least once, even with a timeout of 0. Gives the exit code, or 128
// plus the signal number for a child ended by a signal (SIGKILL, 9, gives 137); nullopt means no
// child or still running.
std::optional<int> CChild::Wait(int timeoutMs) {
    if (m_pid <= 0) return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The pid is free for reuse once reaped. Forgetting it keeps the destructor from
            // signalling a stranger, and makes a second Wait return nullopt.
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

// --- CDesktop ---------------------------------------------------------------

namespace {
// A compositing manager announces itself by owning the selection _NET_WM_CM_Sn, n being the screen
// number; the server here has screen 0 alone. A failed connection or reply counts as not owned, so
// the caller can simply ask again.
bool CompositorOwnsScreen(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const char* name = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_WINDOW_NONE;
            free(owner);
            free(atom);
        }
    }
    // xcb_connect returns an object even when it fails, so it is released on both paths.
    xcb_disconnect(connection);
    return owned;
}

// Whether the window manager has finished starting: it frames a window of
// ours that asks to be mapped. A window mapped while it still starts may
// be left unmapped for good, so each try is a new window.
bool WindowManagerFrames(const std::string& display, Clock::time_point deadline) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    bool framed = false, mapped = false;
    while (!(framed && mapped) && Clock::now() < deadline && !xcb_connection_has_error(connection)) {
        const xcb_window_t probe = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection, probe);
        xcb_flush(connection);
        // Both flags start afresh with the new window; a half-finished earlier try must not count
        // towards this one.
        framed = mapped = false;
        // A try lasts 1.5 seconds at most, cut short by the overall deadline: with 400 ms left it
        // gets 400 ms.
        const auto tryEnd = std::min(deadline, Clock::now() + std::chrono::milliseconds(1500));
        while (!(framed && mapped) && Clock::now() < tryEnd) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection);
            if (!event) {
                if (xcb_connection_has_error(connection)) break;
                // Waits in slices of 50 ms, so that the time limits are looked at even when no
                // event comes.
                poll(&fd, 1, 50);
                continue;
            }
            // Reparent and map events hold the window field at the same offset, so one cast serves
            // both. The type is checked below before the event counts.
            const auto* notice = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // The top bit marks events sent by another client; it is masked off to leave the plain
            // event type.
            const uint8_t type = event->response_type & 0x7F;
            if (notice->window == probe) {
                framed = framed || type == XCB_REPARENT_NOTIFY;
                // A map counts only after the reparenting: a map without a frame is what a server
                // with no window manager at work would show.
                mapped = mapped || (framed && type == XCB_MAP_NOTIFY);
            }
            free(event);
        }
        xcb_destroy_window(connection, probe);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return framed && mapped;
}
}  // namespace

CDesktop::CDesktop(const std::string& display, DesktopKind kind, const std::string& logPrefix) {
    // A bare desktop has nothing to start or wait for.
    if (kind == DesktopKind::bare) {
        m_ready = true;
        return;
    }
    const std::vector<std::pair<std::string, std::string>> environment{{"DISPLAY", display}};
    m_children.push_back(std::make_unique<CChild>("/usr/bin/openbox", std::vector<std::string>{}, environment,
                                                  logPrefix + "-openbox.log"));
    m_children.push_back(std::make_unique<CChild>("/usr/bin/picom",
                                                  std::vector<std::string>{"--backend", "xrender", "--no-fading-openclose"},
                                                  environment, logPrefix + "-picom.log"));
    // One deadline of ten seconds covers both checks: if the compositing manager takes 4 seconds
    // to appear, 6 are left for the window manager to frame a probe.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!(m_ready = CompositorOwnsScreen(display)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The probe windows are tried only once the selection is owned; both checks must pass for the
    // desktop to be ready.
    m_ready = m_ready && WindowManagerFrames(display, deadline);
}

// --- CWindowRecorder --------------------------------------------------------

CWindowRecorder::CWindowRecorder(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // m_connection is assigned only after this check, so the destructor does not disconnect a
    // failed connection twice.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // Reports windows created directly under the root, which is how Handle learns of new top-level
    // windows. Those already there are not looked up.
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &rootEvents);

    // A window of the recorder's own that is never mapped. ServerTime changes a property on it,
    // and the property event brings back the server's time.
    m_clock = xcb_generate_id(m_connection);
    const uint32_t clockEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, 0, m_clock, m_root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &clockEvents);
    m_opacityAtom = Atom("_NET_WM_WINDOW_OPACITY");
    m_clockAtom = Atom("ZELVIC_TEST_CLOCK");
    xcb_flush(m_connection);
}

CWindowRecorder::~CWindowRecorder() {
    // xcb hands over events as malloc'ed memory; those put aside and never handled are still owned
    // here.
    for (xcb_generic_event_t* event : m_pending) free(event);
    if (m_connection) xcb_disconnect(m_connection);
}

// Creates the atom if the server does not know it yet; 0 means the request failed.
xcb_atom_t CWindowRecorder::Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}

// WM_CLASS holds two strings, instance and class, each ended by a zero byte. The zeros become
// spaces so that the result can be searched and printed as one text. A missing property or a
// vanished window gives an empty text.
std::string CWindowRecorder::ClassNames(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    std::string names;
    if (reply) {
        names.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::replace(names.begin(), names.end(), '\0', ' ');
        free(reply);
    }
    return names;
}

bool CWindowRecorder::IsViewerWindow(xcb_window_t window) {
    const std::string names = ClassNames(window);
    return names.find("zelvic") != std::string::npos || names.find("Zelvic") != std::string::npos;
}

void CWindowRecorder::Watch(xcb_window_t window) {
    // Selecting again would be harmless, but a second entry would spoil the count that Tree
    // prints.
    if (std::find(m_watched.begin(), m_watched.end(), window) != m_watched.end()) return;
    m_watched.push_back(window);
    // Its own map, unmap and destruction come to it, framed or not.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
    // On a loaded machine the window may have been mapped (and framed)
    // before the selection above took effect; its map then never comes as
    // an event, but its state shows it. Any map after this query does come.
    xcb_get_window_attributes_reply_t* state =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    const bool mappedAlready = state && state->map_state != XCB_MAP_STATE_UNMAPPED;
    free(state);
    // If the map falls between the selection and the query, it shows in the state and also comes
    // as an event. The window is then stamped twice, and RunUntil keeps the first stamp.
    if (mappedAlready && m_window == 0 && IsViewerWindow(window)) {
        m_window = window;
        m_stampFor.push_back(window);
    }
    xcb_flush(m_connection);
}

// Returns the next event, which the caller must free, or null. The queue is looked at before poll
// because xcb may already have read events from the socket while waiting for a reply; poll would
// not report those.
xcb_generic_event_t* CWindowRecorder::NextEvent(int timeoutMs) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) return event;
    pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return nullptr;
    // May still be null: what arrived can be a reply or part of an event.
    return xcb_poll_for_event(m_connection);
}

// Updates the record from one event and leaves freeing it to the caller. Errors from unchecked
// requests, for instance on a window already destroyed, arrive here with type 0 and fall to the
// default case.
void CWindowRecorder::Handle(xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
    case XCB_CREATE_NOTIFY: {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        // The recorder's own clock window is created after the root selection, so its creation is
        // reported as well; it must be left out, as Watch would replace its event mask.
        if (created->parent == m_root && created->window != m_clock) Watch(created->window);
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        // The viewer's main window: the first one mapped that names the
        // program in its class.
        if (mapped->event == mapped->window && m_window == 0 && IsViewerWindow(mapped->window)) m_window = mapped->window;
        // The same map can be reported through the root and through the window itself; event equal
        // to window picks the second, which also comes when a frame is the parent. The time is
        // added in RunUntil, as map events carry none.
        if (mapped->event == mapped->window && mapped->window == m_window) m_stampFor.push_back(mapped->window);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        // Queued for whichever watched window it is; GoneAt later picks out the viewer's. An unmap
        // followed by a destruction gives two entries, of which the first stamp stays.
        if (unmapped->event == unmapped->window) m_goneStampFor.push_back(unmapped->window);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        if (destroyed->event == destroyed->window) m_goneStampFor.push_back(destroyed->window);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (changed->window == m_clock) {
            // a time stamp nobody waits for any more
        } else if (changed->atom == m_opacityAtom &&
                   (changed->window == m_window || (m_window == 0 && IsViewerWindow(changed->window)))) {
            // Opacity may be set before the window is mapped, so this event can be what identifies
            // the window. It must be stored before Property32 runs, which reads from m_window.
            m_window = changed->window;
            PropertyChange change;
            change.time = changed->time;
            change.deleted = changed->state == XCB_PROPERTY_DELETE;
            if (!change.deleted) {
                // The event names the property but not its value, so the value is fetched from the
                // server. For a deletion there is nothing to fetch.
                const std::vector<uint32_t> value = Property32("_NET_WM_WINDOW_OPACITY");
                if (!value.empty()) change.value = value.front();
            }
            m_opacity.push_back(change);
        }
        break;
    }
    default: break;
    }
}

// Rewrites one byte on the clock window and waits for the resulting property event, which carries
// the server's time; writing the same value still raises it. Returns 0 if none comes within 5
// seconds.
uint32_t CWindowRecorder::ServerTime() {
    const uint8_t byte = 0;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_clock, m_clockAtom, XCB_ATOM_INTEGER, 8, 1, &byte);
    xcb_flush(m_connection);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        xcb_generic_event_t* event = NextEvent(RemainingMs(deadline));
        if (!event) continue;
        const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && changed->window == m_clock) {
            const uint32_t time = changed->time;
            free(event);
            return time;
        }
        // Appended at the back, behind older events, so RunUntil sees them in the order they
        // arrived.
        m_pending.push_back(event);  // handled in order after this
    }
    return 0;
}

// Handles events until done() holds, which is tested before each event, or until the time is up. A
// condition that stays false makes it a pause during which recording goes on. False means timeout
// or a broken connection.
bool CWindowRecorder::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        xcb_generic_event_t* event = nullptr;
        if (!m_pending.empty()) {
            event = m_pending.front();
            m_pending.pop_front();
        } else {
            // The deadline is checked only once m_pending is empty, so events already received are
            // handled even when time has run out.
            if (Clock::now() >= deadline) return false;
            // At most 50 ms per wait, so done() is asked again even when the server is silent.
            event = NextEvent(std::min(RemainingMs(deadline), 50));
            if (!event) {
                if (xcb_connection_has_error(m_connection)) return false;
                continue;
            }
        }
        Handle(event);
        free(event);
        if (!m_stampFor.empty() || !m_goneStampFor.empty()) {
            const uint32_t now = ServerTime();
            // emplace keeps an existing entry: an unmap stamped 8000 and a destruction stamped
            // 8003 leave 8000 as the time the window went.
            for (xcb_window_t window : m_stampFor) m_mapped.emplace(window, now);
            for (xcb_window_t window : m_goneStampFor) m_gone.emplace(window, now);
            m_stampFor.clear();
            m_goneStampFor.clear();
        }
    }
    return true;
}

// Empty until RunUntil has handled the map, even if an opacity change has already identified the
// window.
std::optional<uint32_t> CWindowRecorder::MappedAt() const {
    const auto found = m_mapped.find(m_window);
    if (m_window == 0 || found == m_mapped.end()) return std::nullopt;
    return found->second;
}

std::optional<uint32_t> CWindowRecorder::GoneAt() const {
    const auto found = m_gone.find(m_window);
    if (m_window == 0 || found == m_gone.end()) return std::nullopt;
    return found->second;
}

// Asks the window to close through WM_PROTOCOLS, leaving the program to act on it. Does nothing
// while no viewer window is known.
void CWindowRecorder::SendDeleteWindow() {
    if (!m_window) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the server delivers the message to the client that created the window,
    // whatever that client has selected.
    xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

void CWindowRecorder::MovePointer(int x, int y) {
    // Detail 0 makes the coordinates absolute, counted from the root's top-left corner.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(m_connection);
}

void CWindowRecorder::TapAt(int x, int y) {
    // Button events act where the pointer is, so the motion must go first. All three requests
    // leave in one flush with no delay between them, which makes the press a tap and not a hold.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

std::optional<std::pair<int, int>> CWindowRecorder::WindowPosition() {
    if (!m_window) return std::nullopt;
    // Gives the window's own top-left corner on the root. Under a window manager that is the
    // corner inside the frame, not the frame's.
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_window, m_root, 0, 0), nullptr);
    if (!at) return std::nullopt;
    const std::pair<int, int> position{at->dst_x, at->dst_y};
    free(at);
    return position;
}

// Finds the keycode that produces the keysym, then presses and releases it. No modifier is held,
// so the keysym should be one the key gives unshifted. False means the mapping could not be read
// or no key has the keysym.
bool CWindowRecorder::PressKey(uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const uint8_t first = setup->min_keycode;
    const uint8_t count = static_cast<uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
    if (!mapping) return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    uint8_t code = 0;
    // The table is flat, perCode entries for each keycode. With first 8 and perCode 7, a match at
    // i = 400 gives 8 + 400 / 7 = 65. Code 0 can stand for "not found" because X keycodes start at
    // 8.
    for (int i = 0; i < count * perCode && !code; ++i)
        if (syms[i] == keysym) code = static_cast<uint8_t>(first + i / perCode);
    free(mapping);
    if (!code) return false;
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
    return true;
}

// Reads up to 64 items of a property of the followed window. Without a window, or when the
// property is missing or not in 32-bit format, the result is empty.
std::vector<uint32_t> CWindowRecorder::Property32(const char* name) {
    std::vector<uint32_t> items;
    if (!m_window) return items;
    const xcb_atom_t atom = Atom(name);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 72 bytes make 18 items.
        items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return items;
}

std::optional<SizeHints> CWindowRecorder::NormalHints() {
    // flags, x, y, width, height, min w/h, max w/h, ...
    const std::vector<uint32_t> items = Property32("WM_NORMAL_HINTS");
    // Index 8 is the last one read below, so nine items are needed. The sizes are copied whatever
    // the flags say; the caller must check the flags to know whether they are set.
    if (items.size() < 9) return std::nullopt;
    SizeHints hints;
    hints.flags = items[0];
    hints.minWidth = static_cast<int>(items[5]);
    hints.minHeight = static_cast<int>(items[6]);
    hints.maxWidth = static_cast<int>(items[7]);
    hints.maxHeight = static_cast<int>(items[8]);
    return hints;
}

// Text for failure messages: the windows under the root, three levels deep, indented by two spaces
// a level, with map state and class names.
std::string CWindowRecorder::Tree() {
    std::string text = "followed window " + std::to_string(m_window) + ", watched " +
                       std::to_string(m_watched.size()) + "\n";
    const std::function<void(xcb_window_t, int)> describe = [&](xcb_window_t parent, int depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr);
        // A window can vanish between being listed and being queried; its branch is then left out.
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* state = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
            // -1 marks a window whose attributes could not be read.
            const int mapState = state ? state->map_state : -1;
            free(state);
            text += std::string(2 * depth, ' ') + std::to_string(children[i]) + " map " + std::to_string(mapState) +
                    " " + ClassNames(children[i]) + "\n";
            if (depth < 2) describe(children[i], depth + 1);
        }
        // The children array lies inside the reply, so it is freed only after the loop and its
        // nested calls.
        free(tree);
    };
    describe(m_root, 0);
    return text;
}
