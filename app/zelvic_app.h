// The application object: start-up, the command-line options, and the
// commands that no window handles (Exit, Help).
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"

class QWidget;

struct AppOptions {
    std::string file;        // opened at start, as if chosen in the Open dialog
    std::string screenshot;  // save a picture of the window there and end
    int tab = 0;             // the tab selected before the picture
    bool help = false;       // print the usage and end; nothing else is read
    bool version = false;    // print the name and version and end
};

// Parses the arguments after the program name; false with a message on a
// usage error. --help or --version ends the parse where it stands; after
// "--" every argument is a file name.
bool ParseAppArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);

class CZelvicApp : public ICommandTarget {
public:
    // Runs the main window until it ends. Returns the process's status.
    int InitInstance(const AppOptions& options);

    // A command that reached the application: Exit closes the main
    // window; Help shows nothing; false for anything else.
    bool OnCmdMsg(int id) override;
    void OnAppExit();

    QWidget* m_pMainWnd = nullptr;

private:
    int Screenshot(const AppOptions& options);
};

extern CZelvicApp theApp;
