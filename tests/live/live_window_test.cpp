// The viewer's real window on a private X server, seen from a second
// client as a window manager or compositor sees it: on a bare server,
// which cannot show opacity, and under a window manager with a
// compositing manager, which can. Input, where a test gives it, comes as
// a person's would (XTEST).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "x_session.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;

std::string LogPath(const char* name) { return std::string(ZELVIC_LIVE_LOG_DIR "/") + name + ".log"; }

std::string ReadLog(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// The viewer on the server, as a user starts it: the default event loop,
// no offscreen platform.
std::unique_ptr<CChild> StartViewer(const CXServer& server, const std::string& log) {
    return std::make_unique<CChild>(ZELVIC_BINARY, std::vector<std::string>{},
                                    std::vector<std::pair<std::string, std::string>>{
                                        {"DISPLAY", server.Display()},
                                        {"QT_QPA_PLATFORM", "xcb"},
                                        {"QT_NO_GLIB", ""},
                                        {"WAYLAND_DISPLAY", ""},
                                    },
                                    log);
}

// The longest time between two neighbouring stamps.
uint32_t LongestGap(const std::vector<uint32_t>& times) {
    uint32_t gap = 0;
    for (size_t i = 1; i < times.size(); ++i) gap = std::max(gap, times[i] - times[i - 1]);
    return gap;
}

std::string Describe(const std::vector<PropertyChange>& changes, uint32_t origin) {
    std::string text;
    for (const PropertyChange& change : changes) {
        char line[64];
        const long long at = static_cast<long long>(change.time) - origin;
        std::snprintf(line, sizeof line, " %lld:%u", at, change.deleted ? 0u : change.value / 16843009u);
        text += line;
    }
    return text;
}

const char* Name(DesktopKind kind) { return kind == DesktopKind::bare ? "bare" : "compositing"; }

class LiveWindow : public ::testing::TestWithParam<DesktopKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Running()) << "Xvfb did not start";
        m_desktop = std::make_unique<CDesktop>(m_server.Display(), GetParam(), LogPath(Name(GetParam())));
        ASSERT_TRUE(m_desktop->Ready()) << "the window manager or the compositing manager did not start";
        m_recorder = std::make_unique<CWindowRecorder>(m_server.Display());
        ASSERT_TRUE(m_recorder->Connected());
    }
    bool Compositing() const { return GetParam() == DesktopKind::compositing; }

    // Waits for the window to be mapped, then, where opacity shows, for
    // the end of the fade-in (fully opaque) or long past the time it
    // takes; false when the window was never mapped.
    bool WaitForTheFadeIn() {
        CWindowRecorder& recorder = *m_recorder;
        if (!recorder.RunUntil([&] { return recorder.MappedAt().has_value(); }, 20000)) return false;
        if (!Compositing()) return true;
        const uint32_t mapped = *recorder.MappedAt();
        recorder.RunUntil(
            [&] {
                const auto& changes = recorder.OpacityChanges();
                return !changes.empty() && changes.back().time > mapped && changes.back().value == kOpaque;
            },
            5000);
        return true;
    }

    CXServer m_server;
    std::unique_ptr<CDesktop> m_desktop;
    std::unique_ptr<CWindowRecorder> m_recorder;
};

using LiveCompositing = LiveWindow;
using LiveBare = LiveWindow;

// The fade-in as a sequence of opacity steps on the top-level window, then
// a close request as a window manager sends it, and the fade-out until the
// window is gone. Each step must reach the server when it is set: at least
// 40 steps each way, spread over about 1.5 seconds, with no pause over
// 150 ms between them.
TEST_P(LiveCompositing, FadeInAndFadeOutReachTheServerStepByStep) {
    const std::string log = LogPath("fade");
    auto viewer = StartViewer(m_server, log);
    ASSERT_TRUE(viewer->Started());
    CWindowRecorder& recorder = *m_recorder;

    ASSERT_TRUE(WaitForTheFadeIn()) << "the window was never mapped\n" << ReadLog(log) << recorder.Tree();
    const uint32_t mapped = *recorder.MappedAt();
    std::vector<uint32_t> fadeIn;
    for (const PropertyChange& change : recorder.OpacityChanges())
        if (change.time >= mapped) fadeIn.push_back(change.time);
    const std::string fadeInText = Describe(recorder.OpacityChanges(), mapped);

    ASSERT_FALSE(fadeIn.empty()) << "no opacity change reached the server after the map";
    std::printf("fade-in: %zu steps over %u ms, longest gap %u ms\n", fadeIn.size(), fadeIn.back() - fadeIn.front(),
                LongestGap(fadeIn));
    EXPECT_GE(fadeIn.size(), 40u) << "fade-in steps after the map (ms:alpha):" << fadeInText;
    EXPECT_LE(LongestGap(fadeIn), 150u) << fadeInText;
    const uint32_t fadeInTime = fadeIn.back() - fadeIn.front();
    EXPECT_GE(fadeInTime, 1200u) << fadeInText;
    EXPECT_LE(fadeInTime, 2500u) << fadeInText;
    EXPECT_EQ(recorder.OpacityChanges().back().value, kOpaque) << fadeInText;

    // The close request, and the fade-out until the window is gone.
    const size_t before = recorder.OpacityChanges().size();
    const uint32_t asked = recorder.ServerTime();
    recorder.SendDeleteWindow();
    recorder.RunUntil([&] { return recorder.GoneAt().has_value(); }, 6000);
    ASSERT_TRUE(recorder.GoneAt().has_value()) << "the window stayed after the close request";
    const uint32_t gone = *recorder.GoneAt();

    const std::vector<PropertyChange> out(recorder.OpacityChanges().begin() + before, recorder.OpacityChanges().end());
    const std::string fadeOutText = Describe(out, asked);
    std::vector<uint32_t> fadeOut{asked};
    for (const PropertyChange& change : out) fadeOut.push_back(change.time);
    fadeOut.push_back(gone);
    std::printf("fade-out: %zu steps, gone %u ms after the request, longest gap %u ms\n", out.size(), gone - asked,
                LongestGap(fadeOut));
    EXPECT_GE(out.size(), 40u) << "fade-out steps after the request (ms:alpha):" << fadeOutText;
    EXPECT_LE(LongestGap(fadeOut), 150u) << fadeOutText << " gone at " << gone - asked;
    EXPECT_GE(gone - asked, 1300u) << fadeOutText;
    EXPECT_LE(gone - asked, 2500u) << fadeOutText;
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_LE(out[i].value, out[i - 1].value) << "the fade-out went up at step " << i << ":" << fadeOutText;

    const std::optional<int> status = viewer->Wait(5000);
    ASSERT_TRUE(status.has_value()) << "the viewer did not end after its window went";
    EXPECT_EQ(*status, 0) << ReadLog(log);
}

// The window as a window manager reads it, then the keys a person might
// press first: the window declares a fixed size (minimum = maximum), and
// Space, Enter and Escape on the first focus press no frame button and
// close nothing.
TEST_P(LiveWindow, FixedSizeAndTheFirstKeysCloseNothing) {
    const std::string log = LogPath("keys");
    auto viewer = StartViewer(m_server, log);
    ASSERT_TRUE(viewer->Started());
    CWindowRecorder& recorder = *m_recorder;
    ASSERT_TRUE(WaitForTheFadeIn()) << "the window was never mapped\n" << ReadLog(log) << recorder.Tree();
    if (Compositing()) {
        ASSERT_EQ(recorder.OpacityChanges().back().value, kOpaque);
    }

    const std::optional<SizeHints> hints = recorder.NormalHints();
    ASSERT_TRUE(hints.has_value()) << "no WM_NORMAL_HINTS";
    constexpr uint32_t kMinSize = 16, kMaxSize = 32;
    EXPECT_EQ(hints->flags & (kMinSize | kMaxSize), kMinSize | kMaxSize);
    EXPECT_EQ(hints->minWidth, 601);
    EXPECT_EQ(hints->minHeight, 430);
    EXPECT_EQ(hints->maxWidth, 601);
    EXPECT_EQ(hints->maxHeight, 430);

    // The pointer over the pages, away from the frame's buttons; the keys
    // go to the window under it.
    recorder.MovePointer(300, 300);
    recorder.RunUntil([] { return false; }, 300);
    const size_t steps = recorder.OpacityChanges().size();
    constexpr uint32_t kSpace = 0x20, kReturn = 0xff0d, kEscape = 0xff1b;
    for (uint32_t key : {kSpace, kReturn, kEscape}) ASSERT_TRUE(recorder.PressKey(key));
    recorder.RunUntil([&] { return recorder.GoneAt().has_value(); }, 2500);
    EXPECT_FALSE(recorder.GoneAt().has_value()) << "a key closed the window";
    EXPECT_EQ(recorder.OpacityChanges().size(), steps) << "a key started the fade-out";

    recorder.SendDeleteWindow();
    ASSERT_TRUE(recorder.RunUntil([&] { return recorder.GoneAt().has_value(); }, 6000));
    const std::optional<int> status = viewer->Wait(5000);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << ReadLog(log);
}

// Where no compositing manager runs, opacity cannot show: the window is
// there at once, never asks for an opacity, and a close ends it at once.
TEST_P(LiveBare, NoFadeAndACloseEndsTheWindowAtOnce) {
    const std::string log = LogPath("bare");
    const auto started = std::chrono::steady_clock::now();
    auto viewer = StartViewer(m_server, log);
    ASSERT_TRUE(viewer->Started());
    CWindowRecorder& recorder = *m_recorder;
    ASSERT_TRUE(recorder.RunUntil([&] { return recorder.MappedAt().has_value(); }, 20000)) << ReadLog(log);
    const auto shownAfter =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("window mapped %lld ms after the start\n", static_cast<long long>(shownAfter));
    EXPECT_LE(shownAfter, 1000);
    recorder.RunUntil([] { return false; }, 500);
    EXPECT_TRUE(recorder.OpacityChanges().empty()) << "asked for an opacity that cannot show";

    const uint32_t asked = recorder.ServerTime();
    recorder.SendDeleteWindow();
    ASSERT_TRUE(recorder.RunUntil([&] { return recorder.GoneAt().has_value(); }, 6000));
    std::printf("gone %u ms after the close request\n", *recorder.GoneAt() - asked);
    EXPECT_LE(*recorder.GoneAt() - asked, 200u);
    const std::optional<int> status = viewer->Wait(5000);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << ReadLog(log);
    EXPECT_EQ(ReadLog(log).find("opacity"), std::string::npos) << ReadLog(log);
}

// A tap on the drag band (press and release with no hold) moves nothing,
// and the window does not follow the pointer after it; a drag moves it.
TEST_P(LiveWindow, ATapOnTheBandLeavesTheWindowWhereItIs) {
    const std::string log = LogPath(Compositing() ? "tap-compositing" : "tap-bare");
    auto viewer = StartViewer(m_server, log);
    ASSERT_TRUE(viewer->Started());
    CWindowRecorder& recorder = *m_recorder;
    ASSERT_TRUE(WaitForTheFadeIn()) << "the window was never mapped\n" << ReadLog(log) << recorder.Tree();
    recorder.RunUntil([] { return false; }, 300);
    const auto start = recorder.WindowPosition();
    ASSERT_TRUE(start.has_value());
    for (int tap = 0; tap < 5; ++tap) {
        recorder.TapAt(start->first + 300, start->second + 20);
        recorder.RunUntil([] { return false; }, 100);
        recorder.MovePointer(start->first + 500 - 40 * tap, start->second + 300);
        recorder.RunUntil([] { return false; }, 200);
        ASSERT_EQ(recorder.WindowPosition(), start) << "tap " << tap << " left the window on the pointer";
    }
    recorder.SendDeleteWindow();
    ASSERT_TRUE(recorder.RunUntil([&] { return recorder.GoneAt().has_value(); }, 6000));
    EXPECT_TRUE(viewer->Wait(5000).has_value());
}

INSTANTIATE_TEST_SUITE_P(Desktops, LiveWindow, ::testing::Values(DesktopKind::bare, DesktopKind::compositing),
                         [](const auto& info) { return std::string(Name(info.param)); });
INSTANTIATE_TEST_SUITE_P(Desktops, LiveCompositing, ::testing::Values(DesktopKind::compositing),
                         [](const auto& info) { return std::string(Name(info.param)); });
INSTANTIATE_TEST_SUITE_P(Desktops, LiveBare, ::testing::Values(DesktopKind::bare),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
