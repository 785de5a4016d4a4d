#include "app/zelvic_app.h"

#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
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
    m_pMainWnd = &dlg;
    // Once the window is up, so that a message box has its owner.
    if (!options.file.empty()) dlg.OpenPathLater(CString::FromUtf8(options.file));
    dlg.exec();
    m_pMainWnd = nullptr;
    return 0;
}

int CZelvicApp::Screenshot(const AppOptions& options) {
    CZelvicDlg dlg;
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
    // Let the views finish their delayed layouts (scroll bars, headers)
    // and the lists their counting.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    const QImage picture = dlg.grab().toImage();
    m_pMainWnd = nullptr;
    // Written beside the target and renamed over it when whole: a picture
    // that cannot be written leaves no file behind.
    QSaveFile file(QString::fromLocal8Bit(options.screenshot.c_str()));
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return status;
}
