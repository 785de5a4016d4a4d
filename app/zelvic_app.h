// The application object: start-up with the command-line options, and the
// main window it runs.
#pragma once

#include "document/viewer_arguments.h"

class QWidget;

class CZelvicApp {
public:
    // Runs the main window until it ends. Returns the process's status.
    int InitInstance(const AppOptions& options);

    QWidget* m_pMainWnd = nullptr;

private:
    int Screenshot(const AppOptions& options);
};

extern CZelvicApp theApp;
