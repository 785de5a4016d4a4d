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
