/*
 * Builds the About box from its dialog template: the template's font yields the base units, and
 * these turn its size and controls into pixels.
 */
#include "app/about_dlg.h"

#include <QAbstractButton>

#include "app/dialog_template.h"
#include "app/icons.h"
#include "app/qt_text.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    const DlgTemplate* dialogTemplate = FindTemplate(IDD_ABOUTBOX);
    // A title and a close button only, whatever draws the frame (Qt draws
    // it itself on Wayland).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(ToQString(dialogTemplate->caption));
    // Has to precede the controls, since CreateControl takes the font of edits from the parent.
    const CBaseUnits units = ApplyTemplateFont(*dialogTemplate, *this);
    setFixedSize(MapDialogRect(units, 0, 0, dialogTemplate->cx, dialogTemplate->cy).size());
    std::vector<QWidget*> widgets;
    for (const DlgControl& control : dialogTemplate->controls) {
        QWidget* widget = CreateControl(control, IDD_ABOUTBOX, units, this);
        // Every result is kept, even a null one, because NameControls pairs widgets and controls
        // by index.
        widgets.push_back(widget);
        if (control.id == IDC_ABOUT_OK)
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
    }
    NameControls(*dialogTemplate, widgets, windowTitle());
}
