/*
 * Turns a dialog template into a page of widgets that the rest of the program reaches by control
 * id. Create fills m_items, the map from id to widget, and the setters look their target up there
 * and cast it to the type they need, so an unknown id or a control of the wrong kind is passed
 * over silently. User actions go the other way, as signals: button clicks, selection changes and
 * the copy key are reported with the control's id and not acted on here.
 */
#include "app/dlg_table.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTreeView>

#include "app/dialog_template.h"
#include "app/qt_text.h"
#include "app/rows_model.h"
#include "pages/page_catalog.h"
#include "viewer/list_rows.h"

namespace {
// What a page is, for a list that no group box names: its tab's caption.
QString PageRole(unsigned templateId) {
    for (const PageInfo& info : PageCatalog())
        if (info.templateId == templateId) return ToQString(info.caption);
    return QString();
}
}  // namespace

// One row can lie in several ranges, as single cells may be selected, so the rows are sorted and
// repeats dropped: ranges over rows 4 to 5 and 5 to 6 give 4, 5, 5, 6 and then 4, 5, 6.
std::vector<size_t> SelectedRows(const QTreeView& list) {
    std::vector<size_t> rows;
    const QItemSelectionModel* selection = list.selectionModel();
    if (!selection) return rows;
    for (const QItemSelectionRange& range : selection->selection())
        for (int r = range.top(); range.isValid() && r <= range.bottom(); ++r) rows.push_back(static_cast<size_t>(r));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The ranges come in no set order, so the smallest top is sought; no list of rows is built.
int FirstSelectedRow(const QTreeView& list) {
    const QItemSelectionModel* selection = list.selectionModel();
    if (!selection) return -1;
    int first = -1;
    for (const QItemSelectionRange& range : selection->selection())
        if (range.isValid() && (first == -1 || range.top() < first)) first = range.top();
    return first;
}

CDlgTable::CDlgTable(QWidget* parent) : QWidget(parent) {}

// Works once per object: a second call, like an unknown template, returns false before anything is
// changed. m_created is set last, so HasWindow holds only for a finished page.
bool CDlgTable::Create(unsigned templateId, QWidget* parent) {
    const DlgTemplate* dialogTemplate = FindTemplate(templateId);
    if (!dialogTemplate || m_created) return false;
    setParent(parent);
    m_templateId = templateId;
    // The font comes before the controls, which are placed by its units and may derive their own
    // font from it.
    const CBaseUnits units = ApplyTemplateFont(*dialogTemplate, *this);
    resize(MapDialogRect(units, 0, 0, dialogTemplate->cx, dialogTemplate->cy).size());
    std::vector<QWidget*> widgets;
    for (const DlgControl& control : dialogTemplate->controls) {
        QWidget* widget = CreateControl(control, templateId, units, this);
        // Nulls go in too, to keep the indexes in step with the template's controls for
        // NameControls.
        widgets.push_back(widget);
        if (!widget || control.id == IDC_STATIC) continue;
        // Controls with the id IDC_STATIC were skipped above and cannot be reached by id; if
        // another id occurred twice, the later widget would win.
        m_items[control.id] = widget;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = control.id;
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        } else if (auto* list = qobject_cast<QTreeView*>(widget)) {
            const int id = control.id;
            // Tied to the selection model the list has now; setting another model on the list
            // would replace it and end these signals.
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this, id, list] { emit ListSelectionChanged(id, FirstSelectedRow(*list)); });
            // The filter sees the copy key before the list does, which would otherwise handle it
            // itself.
            list->installEventFilter(this);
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

// The source is dropped while the model has no rows object, so AttachRows has to come first.
void CDlgTable::SetList(int id, CRowSourcePtr rows) {
    if (CRowsModel* model = GetListModel(id); model && model->Rows()) model->Rows()->SetSource(std::move(rows));
}

void CDlgTable::EnableItem(int id, bool enabled) {
    if (QWidget* widget = GetDlgItem(id)) widget->setEnabled(enabled);
}

PixelSize CDlgTable::ListSize(int id) const {
    const QTreeView* list = GetList(id);
    return list ? PixelSize{list->width(), list->height()} : PixelSize{};
}

// Inside the list's frame, before any scroll bar.
int CDlgTable::ListClientWidth(int id) const {
    const QTreeView* list = GetList(id);
    return list ? list->contentsRect().width() : 0;
}

void CDlgTable::MoveList(int id, int width, int height) {
    if (QTreeView* list = GetList(id)) list->setGeometry(0, 0, width, height);
}

void CDlgTable::InsertColumn(int listId, const CString& header, int width) {
    QTreeView* list = GetList(listId);
    CRowsModel* model = GetListModel(listId);
    if (!list || !model) return;
    model->InsertColumn(ToQString(header));
    // The section exists only once the model has its new column, which is the last one.
    list->header()->resizeSection(model->columnCount() - 1, width);
}

void CDlgTable::AddFullRowSelect(int listId) {
    if (QTreeView* list = GetList(listId)) list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Only ever widens: with a focus margin of 2 the cell margins are 2 * (2 + 1) = 6, so a text 50
// pixels wide takes a column from 40 to 56 but leaves one of 80 alone.
void CDlgTable::FitColumn(int id, int column, const CString& text) {
    QTreeView* list = GetList(id);
    if (!list || column < 0 || column >= list->header()->count()) return;
    // The text and the margins a cell keeps on both sides.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int wanted = list->fontMetrics().horizontalAdvance(ToQString(text)) + margin;
    if (list->header()->sectionSize(column) < wanted) list->header()->resizeSection(column, wanted);
}

void CDlgTable::AttachRows(int id, CListRows& rows) {
    if (CRowsModel* model = GetListModel(id)) model->Attach(rows);
}

// The map is searched by widget because the event carries no control id. Returning true stops the
// key from reaching the list; CopyRows is sent even when no row is selected, with an empty vector.
bool CDlgTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        for (const auto& [id, widget] : m_items) {
            if (widget != watched) continue;
            if (auto* list = qobject_cast<QTreeView*>(widget)) {
                emit CopyRows(id, SelectedRows(*list));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDlgTable::OnCommand(int id) { emit Command(id); }
