// What a tab page offers to the fill and detail operations: texts of
// controls by id, lists as row sources, enabled states. The window
// implements it with widgets; the dumper and the tests record what is
// written.
#pragma once

#include "document/rows.h"
#include "platform/cstring.h"

class CPageView {
public:
    virtual ~CPageView() = default;
    // A page object without a window is skipped by every fill.
    virtual bool HasWindow() const = 0;
    virtual void SetText(int id, const CString& text) = 0;
    // Replaces every row of list id; the columns stay.
    virtual void SetList(int id, CRowSourcePtr rows) = 0;
    virtual void EnableItem(int id, bool enabled) = 0;
};
