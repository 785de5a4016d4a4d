// A private X server (Xvfb) for the live tests, a process started on it,
// and a recorder that watches the viewer's top-level window from a second
// client: property changes with the server's own time stamps, mapping and
// unmapping, and the size hints the window declares.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Xvfb on a free display, until destroyed.
class CXServer {
public:
    CXServer();
    ~CXServer();
    CXServer(const CXServer&) = delete;
    CXServer& operator=(const CXServer&) = delete;

    bool Running() const { return m_pid > 0 && !m_display.empty(); }
    const std::string& Display() const { return m_display; }  // ":N"

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A program started with extra environment settings (an empty value
// removes the variable); its output goes to a log file.
class CChild {
public:
    CChild(const std::string& program, const std::vector<std::string>& args,
           const std::vector<std::pair<std::string, std::string>>& environment, const std::string& log);
    ~CChild();  // kills it if it still runs
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    bool Started() const { return m_pid > 0; }
    // Waits up to timeoutMs for the end; the exit status, or nothing.
    std::optional<int> Wait(int timeoutMs);

private:
    pid_t m_pid = -1;
};

// What runs on the server beside the viewer: nothing (a bare X server,
// which shows no opacity), or a window manager with a compositing manager
// (openbox and picom), which shows it.
enum class DesktopKind { bare, compositing };

class CDesktop {
public:
    CDesktop(const std::string& display, DesktopKind kind, const std::string& logPrefix);
    // Whether a compositing manager owns the screen's selection and the
    // window manager frames windows (waits up to 10 s for both); true at
    // once for a bare server.
    bool Ready() const { return m_ready; }

private:
    std::vector<std::unique_ptr<CChild>> m_children;
    bool m_ready = false;
};

// One change of a property as the server reported it.
struct PropertyChange {
    uint32_t time = 0;    // server time, ms
    bool deleted = false;
    uint32_t value = 0;   // the first 32-bit item, read when the notice came
};

// WM_NORMAL_HINTS as a window manager reads them.
struct SizeHints {
    uint32_t flags = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

class CWindowRecorder {
public:
    explicit CWindowRecorder(const std::string& display);
    ~CWindowRecorder();
    CWindowRecorder(const CWindowRecorder&) = delete;
    CWindowRecorder& operator=(const CWindowRecorder&) = delete;

    bool Connected() const { return m_connection != nullptr; }

    // Handles events until done() holds or timeoutMs has passed; false on
    // the timeout.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);

    // The server's current time, read through a property change of the
    // recorder's own window.
    uint32_t ServerTime();

    // The top-level window that carries an opacity, 0 before there is one.
    xcb_window_t Window() const { return m_window; }
    const std::vector<PropertyChange>& OpacityChanges() const { return m_opacity; }
    // When the window was mapped, and unmapped or destroyed, in server time.
    std::optional<uint32_t> MappedAt() const;
    std::optional<uint32_t> GoneAt() const;

    // What a window manager sends for its close button.
    void SendDeleteWindow();
    // Input as a person gives it (the XTEST extension): the pointer moved
    // to a point of the screen, a key pressed and released.
    void MovePointer(int x, int y);
    // A left click with no hold at a point of the screen: press and
    // release in one request, as a touchpad tap gives it.
    void TapAt(int x, int y);
    // The window's top-left corner on the screen (its frame's, where a
    // window manager framed it).
    std::optional<std::pair<int, int>> WindowPosition();
    bool PressKey(uint32_t keysym);
    std::optional<SizeHints> NormalHints();
    // The 32-bit items of a property of the window, empty when unset.
    std::vector<uint32_t> Property32(const char* name);
    // The top-level windows and their children as the server has them
    // (id, map state, class), for a failure's message.
    std::string Tree();

private:
    xcb_atom_t Atom(const char* name);
    // Handles one event; a window mapped or gone waits in m_stampFor or
    // m_goneStampFor for the time stamp the caller takes next.
    void Handle(xcb_generic_event_t* event);
    void Watch(xcb_window_t window);
    // The window's WM_CLASS names, separated by spaces.
    std::string ClassNames(xcb_window_t window);
    // Whether the window's class names the viewer.
    bool IsViewerWindow(xcb_window_t window);
    xcb_generic_event_t* NextEvent(int timeoutMs);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_clock = 0;  // the recorder's own window, for time stamps
    xcb_atom_t m_opacityAtom = 0;
    xcb_atom_t m_clockAtom = 0;
    xcb_window_t m_window = 0;
    std::vector<xcb_window_t> m_watched;
    std::vector<PropertyChange> m_opacity;
    std::deque<xcb_generic_event_t*> m_pending;  // read while waiting for the clock
    std::map<xcb_window_t, uint32_t> m_mapped;
    std::map<xcb_window_t, uint32_t> m_gone;
    std::vector<xcb_window_t> m_stampFor;       // windows waiting for a time stamp
    std::vector<xcb_window_t> m_goneStampFor;
};
