// Widgets from the template tables: one widget per control, placed by
// converting its dialog units through the dialog font's base units.
#pragma once

#include <QWidget>

#include "app/dialog_units.h"
#include "res/templates.h"

// Sets the template's font on the dialog and returns its base units.
CBaseUnits ApplyTemplateFont(const DlgTemplate& dialogTemplate, QWidget& dialog);

// Makes the widget of one control as a child of parent, at its place, with
// the control id as its object name. Lists get an empty rows model and no
// columns; buttons are not connected. The main dialog's tab control is not
// made here (null).
QWidget* CreateControl(const DlgControl& control, unsigned templateId, const CBaseUnits& units, QWidget* parent);

// The object name a control's widget carries.
QString ControlName(int id);
