// zelvic: the viewer.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QStyleFactory>

#include "app/qt_translation.h"
#include "app/zelvic_app.h"

namespace {
const std::string kUsage = ViewerUsage("OUT.png");
const std::string kHelp = ViewerHelp("OUT.png",
                                     " save the window as a PNG picture and end; needs no\n"
                                     "                        display\n",
                                     "\nSee zelvic(1). zelvic-dump(1) prints the same pages as text or JSON.\n");

QtMessageHandler g_defaultHandler = nullptr;

// Without a window system the platform notes each mask and opacity it
// cannot set; a picture does not need them.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (g_defaultHandler) g_defaultHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseAppArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zelvic: %s\n%s", error.c_str(), kUsage.c_str());
        return 64;
    }
    // Both answer before Qt starts, so they work without a display.
    if (options.help || options.version) {
        if (options.help) std::printf("%s", kHelp.c_str());
        else std::printf("zelvic %s\n", ZELVIC_VERSION);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fprintf(stderr, "zelvic: cannot write the output\n");
        return 1;
    }
    // A picture needs no display. A window goes to the X server where there
    // is one, Xwayland in a Wayland session too: there it is placed where
    // it asks and can fade; native Wayland otherwise.
    const bool choosePlatform = !std::getenv("QT_QPA_PLATFORM");
    if (choosePlatform) {
        if (!options.screenshot.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        else if (const char* display = std::getenv("DISPLAY"); display && *display) setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
    }
    QApplication app(argc, argv);
    if (choosePlatform) unsetenv("QT_QPA_PLATFORM");  // programs started from here choose their own
    if (QApplication::platformName() == QStringLiteral("offscreen")) g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallQtTranslation();
    return theApp.InitInstance(options);
}
