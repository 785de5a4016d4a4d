// zelvic: the viewer.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QStyleFactory>

#include "app/qt_translation.h"
#include "app/zelvic_app.h"

namespace {
constexpr char kUsage[] =
    "usage: zelvic [FILE]\n"
    "       zelvic --screenshot OUT.png [--tab N] [FILE]\n"
    "       zelvic --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Shows the headers and tables of a PE file (a Windows program, DLL, control,\n"
    "driver or EFI image) on six tab pages, in Simplified Chinese. The file is\n"
    "only read, never written. FILE is opened at start.\n"
    "\n"
    "  --screenshot OUT.png  save the window as a PNG picture and end; needs no\n"
    "                        display\n"
    "  --tab N               with --screenshot: select tab N (0 to 5) first\n"
    "  --help                show this help and end\n"
    "  --version             show the name and version and end\n"
    "  --                    end of the options: the next argument is FILE\n"
    "\n"
    "Exit status: 0 done; 1 the picture (or this text) could not be written;\n"
    "2 with --screenshot, a message box would have been shown; 64 a usage error.\n"
    "\n"
    "See zelvic(1). zelvic-dump(1) prints the same pages as text or JSON.\n";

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
        std::fprintf(stderr, "zelvic: %s\n%s", error.c_str(), kUsage);
        return 64;
    }
    // Both answer before Qt starts, so they work without a display.
    if (options.help || options.version) {
        if (options.help) std::printf("%s%s", kUsage, kHelp);
        else std::printf("zelvic %s\n", ZELVIC_VERSION);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fprintf(stderr, "zelvic: cannot write the output\n");
        return 1;
    }
    // A picture needs no display.
    if (!options.screenshot.empty() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (QApplication::platformName() == QStringLiteral("offscreen")) g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallQtTranslation();
    return theApp.InitInstance(options);
}
