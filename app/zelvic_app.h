// The application object: start-up, the command-line options, and the
// commands that no window handles (Exit, Help).
#pragma once

#include "app/commands.h"
#include "document/viewer_arguments.h"

class QWidget;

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
