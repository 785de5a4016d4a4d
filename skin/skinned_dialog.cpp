// Placeholder frame: a plain window until the skinned frame lands.
#include "skin/skinned_dialog.h"

#include <QCloseEvent>

CSkinnedDialog::CSkinnedDialog(QWidget* parent) : QDialog(parent) {}
CSkinnedDialog::~CSkinnedDialog() = default;

void CSkinnedDialog::SendCommand(int id) {
    if (id == IDM_SYSMENU_ABOUT || id == ID_MINIMIZE_BUTTON || (id >= SC_SIZE && id <= SC_HOTKEY)) OnSysCommand(id);
    else OnCommand(id);
}

void CSkinnedDialog::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_SYSMENU_ABOUT) OnAbout();
    else if (id == SC_MINIMIZE || id == ID_MINIMIZE_BUTTON) showMinimized();
    else if (id == SC_CLOSE) OnClose();
}

void CSkinnedDialog::OnClose() {
    OnClearStaleFlags();
    OnCloseDocument();
    done(QDialog::Rejected);
}

void CSkinnedDialog::ShowSystemMenuPopup() {}
void CSkinnedDialog::SetUpFrame() {}
void CSkinnedDialog::StartFadeIn() { m_alpha = 255; }
void CSkinnedDialog::MakeSkinLabel(QWidget*) {}
void CSkinnedDialog::OnTimer(int) {}
void CSkinnedDialog::paintEvent(QPaintEvent* event) { QDialog::paintEvent(event); }
void CSkinnedDialog::mousePressEvent(QMouseEvent* event) { QDialog::mousePressEvent(event); }
void CSkinnedDialog::mouseReleaseEvent(QMouseEvent* event) { QDialog::mouseReleaseEvent(event); }
void CSkinnedDialog::closeEvent(QCloseEvent* event) { event->ignore(); OnClose(); }
void CSkinnedDialog::timerEvent(QTimerEvent* event) { QDialog::timerEvent(event); }
