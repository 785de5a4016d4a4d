#include "app/dlg_table.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "app/commands.h"
#include "app/dialog_template.h"
#include "app/qt_text.h"
#include "app/rows_model.h"
#include "app/zelvic_app.h"
#include "app/zelvic_dlg.h"
#include "document/page_table.h"

namespace {
constexpr int IDC_SECTION_LIST = 1067;
constexpr int IDC_DLL_LIST = 1069;

// What a page is, for a list that no group box names: its tab's caption.
QString PageRole(unsigned templateId) {
    for (const PageSlot& slot : g_pages)
        if (slot.templateId == templateId) return ToQString(slot.caption);
    return QString();
}
}  // namespace

int FirstSelectedRow(const QTreeView& list) {
    const QItemSelectionModel* selection = list.selectionModel();
    if (!selection) return -1;
    int first = -1;
    for (const QItemSelectionRange& range : selection->selection())
        if (range.isValid() && (first == -1 || range.top() < first)) first = range.top();
    return first;
}

CDlgTable::CDlgTable(QWidget* parent) : QWidget(parent) {}

bool CDlgTable::Create(unsigned templateId, QWidget* parent) {
    const DlgTemplate* dialogTemplate = FindTemplate(templateId);
    if (!dialogTemplate || m_created) return false;
    setParent(parent);
    m_templateId = templateId;
    const CBaseUnits units = ApplyTemplateFont(*dialogTemplate, *this);
    resize(MapDialogRect(units, 0, 0, dialogTemplate->cx, dialogTemplate->cy).size());
    std::vector<QWidget*> widgets;
    for (const DlgControl& control : dialogTemplate->controls) {
        QWidget* widget = CreateControl(control, templateId, units, this);
        widgets.push_back(widget);
        if (!widget || control.id == IDC_STATIC) continue;
        m_items[control.id] = widget;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = control.id;
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        } else if (auto* list = qobject_cast<QTreeView*>(widget)) {
            if (control.id == IDC_SECTION_LIST)
                connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                        &CDlgTable::OnSectionItemChanged);
            else if (control.id == IDC_DLL_LIST)
                connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                        &CDlgTable::OnDllItemChanged);
        }
    }
    NameControls(*dialogTemplate, widgets, PageRole(templateId));
    m_created = true;
    return true;
}

QWidget* CDlgTable::GetDlgItem(int id) const {
    auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

QTreeView* CDlgTable::GetList(int id) const { return qobject_cast<QTreeView*>(GetDlgItem(id)); }

CRowsModel* CDlgTable::GetListModel(int id) const {
    QTreeView* list = GetList(id);
    return list ? qobject_cast<CRowsModel*>(list->model()) : nullptr;
}

void CDlgTable::SetText(int id, const CString& text) {
    QWidget* widget = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(ToQString(text));
        edit->setCursorPosition(0);  // show the start of a long value
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setPlainText(DisplayText(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(DisplayText(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(ToQString(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQString(text));
    }
}

void CDlgTable::SetRows(int id, CRows rows) {
    if (CRowsModel* model = GetListModel(id)) model->SetRows(std::move(rows));
}

void CDlgTable::EnableItem(int id, bool enabled) {
    if (QWidget* widget = GetDlgItem(id)) widget->setEnabled(enabled);
}

CString CDlgTable::ItemText(int id, int row, int column) const {
    const CRowsModel* model = GetListModel(id);
    return model ? model->Cell(row, column) : CString();
}

void CDlgTable::InsertColumn(int listId, const CString& header, int width) {
    QTreeView* list = GetList(listId);
    CRowsModel* model = GetListModel(listId);
    if (!list || !model) return;
    model->InsertColumn(ToQString(header));
    list->header()->resizeSection(model->columnCount() - 1, width);
}

void CDlgTable::AddFullRowSelect(int listId) {
    if (QTreeView* list = GetList(listId)) list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CDlgTable::OnCommand(int id) {
    if (id == ID_FILE_OPEN_PE || id == ID_FILE_CLOSE_PE) OnFileCommand(id);
    else theApp.OnCmdMsg(id);
}

void CDlgTable::OnFileCommand(int id) {
    if (!g_pMainDlg) return;
    if (id == ID_FILE_OPEN_PE) g_pMainDlg->OpenDocument();
    else if (id == ID_FILE_CLOSE_PE) g_pMainDlg->CloseDocument();
}

void CDlgTable::OnSectionItemChanged() {
    const QTreeView* list = GetList(IDC_SECTION_LIST);
    if (!list) return;
    const int row = FirstSelectedRow(*list);
    if (row == -1 || row == g_lastSectionRow) return;
    g_lastSectionRow = row;
    if (g_pMainDlg) g_pMainDlg->ShowSectionDetail(row);
}

void CDlgTable::OnDllItemChanged() {
    const QTreeView* list = GetList(IDC_DLL_LIST);
    if (!list) return;
    const int row = FirstSelectedRow(*list);
    if (row == -1 || row == g_lastDllRow) return;
    g_lastDllRow = row;
    if (g_pMainDlg) g_pMainDlg->ShowImportFunctions(row);
}
