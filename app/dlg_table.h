// A tab page: one class for all six pages, built from its template. It
// shows what the fill operations write (texts by control id, lists over
// the controller's rows, enabled states), lays out its lists as the
// controller says, and tells the main dialog of the commands of its
// buttons and keys, of every change of a list's selection and of Ctrl+C
// in a list.
#pragma once

#include <map>
#include <vector>

#include <QWidget>

#include "res/templates.h"
#include "viewer/window_view.h"

class CRowsModel;
class QTreeView;

class CDlgTable : public QWidget, public IPageWindow {
    Q_OBJECT

public:
    explicit CDlgTable(QWidget* parent = nullptr);

    // Makes the page's controls from template templateId as a child of
    // parent; false, and no window, when there is no such template.
    bool Create(unsigned templateId, QWidget* parent);
    unsigned TemplateId() const { return m_templateId; }

    // CPageView
    bool HasWindow() const override { return m_created; }
    void SetText(int id, const CString& text) override;
    void SetList(int id, CRowSourcePtr rows) override;
    void EnableItem(int id, bool enabled) override;

    // IPageWindow
    PixelSize PageSize() const override { return {width(), height()}; }
    PixelSize ListSize(int id) const override;
    int ListClientWidth(int id) const override;
    void MoveList(int id, int width, int height) override;
    void InsertColumn(int id, const CString& header, int width) override;
    void AddFullRowSelect(int id) override;
    void FitColumn(int id, int column, const CString& text) override;
    void AttachRows(int id, CListRows& rows) override;

    // The widget of control id, or null.
    QWidget* GetDlgItem(int id) const;
    // The list control id, or null when id is no list on this page.
    QTreeView* GetList(int id) const;
    CRowsModel* GetListModel(int id) const;

    // A command of this page (its buttons, or a key while the focus is in
    // it): the page handles none itself, so each goes on as Command.
    void OnCommand(int id);

signals:
    void Command(int id);
    // The selection of list listId changed; row is its first selected row,
    // -1 when none.
    void ListSelectionChanged(int listId, int row);
    // Ctrl+C in list listId with these rows selected.
    void CopyRows(int listId, const std::vector<size_t>& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_created = false;
    unsigned m_templateId = 0;
    std::map<int, QWidget*> m_items;
};

// The first selected row of a list (the lowest), -1 when none.
int FirstSelectedRow(const QTreeView& list);
// Every selected row of a list, in order.
std::vector<size_t> SelectedRows(const QTreeView& list);
