// A tab page: one class for all six pages, built from its template. It
// shows what the fill operations write (texts by control id, lists as row
// sources, enabled states), and tells the main dialog of the commands of
// its buttons and keys and of every change of a list's selection.
#pragma once

#include <map>

#include <QWidget>

#include "document/page_view.h"
#include "res/templates.h"

class CRowsModel;
class QTreeView;

class CDlgTable : public QWidget, public CPageView {
    Q_OBJECT

public:
    explicit CDlgTable(QWidget* parent = nullptr);

    // Makes the page's controls from template templateId as a child of
    // parent; false, and no window, when there is no such template.
    bool Create(unsigned templateId, QWidget* parent);
    unsigned TemplateId() const { return m_templateId; }

    bool HasWindow() const override { return m_created; }
    void SetText(int id, const CString& text) override;
    void SetList(int id, CRowSourcePtr rows) override;
    void EnableItem(int id, bool enabled) override;

    // The widget of control id, or null.
    QWidget* GetDlgItem(int id) const;
    // The list control id, or null when id is no list on this page.
    QTreeView* GetList(int id) const;
    CRowsModel* GetListModel(int id) const;
    // Appends a left-aligned column of the given pixel width.
    void InsertColumn(int listId, const CString& header, int width);
    void AddFullRowSelect(int listId);

    // A command of this page (its buttons, or a key while the focus is in
    // it): the page handles none itself, so each goes on as Command.
    void OnCommand(int id);

signals:
    void Command(int id);
    // The selection of list listId changed; row is its first selected row,
    // -1 when none.
    void ListSelectionChanged(int listId, int row);

private:

    bool m_created = false;
    unsigned m_templateId = 0;
    std::map<int, QWidget*> m_items;
};

// The first selected row of a list (the lowest), -1 when none.
int FirstSelectedRow(const QTreeView& list);
