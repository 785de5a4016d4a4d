// Widgets from the template tables: one widget per control, placed by
// converting its dialog units through the dialog font's base units.
#pragma once

#include <vector>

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

// Names the value fields and lists of a template for assistive tools, as
// the template lays them out; widgets[i] is the widget of control i, or
// null. A field is named by the static text just before it in the
// template, its label, which also becomes the label's buddy; a field
// without one, and a list, by the caption of the group box around it; a
// list outside any group box by role, what the list is on its page.
void NameControls(const DlgTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, const QString& role);

// The object name a control's widget carries.
QString ControlName(int id);
