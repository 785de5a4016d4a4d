// What a tab page offers to the fill operations: texts of controls by id,
// whole lists of rows, enabled states. The window implements it with
// widgets; the dumper and the tests record what is written.
#pragma once

#include "platform/cstring.h"

class CPageView {
public:
    virtual ~CPageView() = default;
    // A page object without a window is skipped by every fill.
    virtual bool HasWindow() const = 0;
    virtual void SetText(int id, const CString& text) = 0;
    // Replaces every row of list id; the columns stay.
    virtual void SetRows(int id, CRows rows) = 0;
    virtual void EnableItem(int id, bool enabled) = 0;
    // The text of a cell, empty when the row does not exist.
    virtual CString ItemText(int id, int row, int column) const = 0;
};
