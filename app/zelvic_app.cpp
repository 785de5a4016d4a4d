#include "app/zelvic_app.h"

#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "app/tab_ctrl.h"
#include "app/zelvic_dlg.h"
#include "document/page_table.h"

CZelvicApp theApp;

bool ParseAppArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    bool tabGiven = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (!options.file.empty()) { error = "only one file can be opened"; return false; }
            options.file = a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a == "--help") { options.help = true; return true; }
        if (a == "--version") { options.version = true; return true; }
        // An option that takes a value: "--name VALUE" or "--name=VALUE".
        const size_t equals = a.find('=');
        const std::string name = a.substr(0, equals);
        if (name != "--screenshot" && name != "--tab") { error = "unknown option: " + a; return false; }
        std::string value;
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = name + " needs a value";
            return false;
        }
        if (name == "--screenshot") {
            if (value.empty()) { error = "--screenshot needs a file name"; return false; }
            options.screenshot = value;
        } else {
            if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + PAGE_COUNT) {
                error = "--tab takes a tab number from 0 to 5";
                return false;
            }
            options.tab = value[0] - '0';
            tabGiven = true;
        }
    }
    if (tabGiven && options.screenshot.empty()) { error = "--tab goes with --screenshot"; return false; }
    return true;
}

int CZelvicApp::InitInstance(const AppOptions& options) {
    QApplication::setOrganizationName(QStringLiteral("Quenlow"));
    QApplication::setApplicationName(QStringLiteral("Zelvic"));
    if (!options.screenshot.empty()) return Screenshot(options);

    CZelvicDlg dlg;
    dlg.SetCommandTarget(this);
    m_pMainWnd = &dlg;
    if (!options.file.empty()) {
        const CString path = CString::FromUtf8(options.file);
        // Once the window is up, so that a message box has its owner.
        QTimer::singleShot(0, &dlg, [&dlg, path] { dlg.OpenPath(path); });
    }
    dlg.exec();
    m_pMainWnd = nullptr;
    return 0;
}

int CZelvicApp::Screenshot(const AppOptions& options) {
    CZelvicDlg dlg;
    dlg.SetCommandTarget(this);
    m_pMainWnd = &dlg;
    int status = 0;
    // Messages go to the terminal: nobody is there to close a box.
    dlg.SetMessageBox([&status](QWidget*, const QString&, const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        status = 2;
    });
    dlg.show();
    if (!options.file.empty()) dlg.OpenPath(CString::FromUtf8(options.file));
    if (options.tab != dlg.Tab()->GetCurSel()) dlg.Tab()->SetCurSel(options.tab);
    // Let the views finish their delayed layouts (scroll bars, headers).
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    const QImage picture = dlg.grab().toImage();
    m_pMainWnd = nullptr;
    if (!picture.save(QString::fromLocal8Bit(options.screenshot.c_str()), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return status;
}

bool CZelvicApp::OnCmdMsg(int id) {
    switch (id) {
    case ID_APP_EXIT: OnAppExit(); return true;
    case ID_HELP: return true;  // the program has no help of its own
    default: return false;
    }
}

void CZelvicApp::OnAppExit() {
    if (m_pMainWnd) m_pMainWnd->close();
}
