// zelvic: the viewer.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QStyleFactory>

#include "app/zelvic_app.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseAppArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\nusage: zelvic [FILE]\n       zelvic --screenshot OUT.png [--tab N] [FILE]\n",
                     error.c_str());
        return 64;
    }
    // A picture needs no display.
    if (!options.screenshot.empty() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return theApp.InitInstance(options);
}
