#include "app/zelvic_dlg.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

#include "app/about_dlg.h"
#include "app/dialog_template.h"
#include "app/dlg_table.h"
#include "app/icons.h"
#include "app/qt_text.h"
#include "app/rows_model.h"
#include "app/tab_ctrl.h"
#include "document/failure_text.h"
#include "pages/page_catalog.h"
#include "res/frame.h"
#include "res/strings.h"

namespace {

QString DefaultChooser(QWidget* owner, const QStringList& filters) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

void DefaultMessageBox(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

// "*.dll" as "*.[dD][lL][lL]": the file dialog matches names with case.
QString AnyCasePattern(const QString& pattern) {
    if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");
    QString out;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower(), upper = c.toUpper();
        if (lower != upper) out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else out += c;
    }
    return out;
}

// The widget chain from focus up: the page that holds it, if any.
CDlgTable* PageHolding(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* page = qobject_cast<CDlgTable*>(w)) return page;
    return nullptr;
}

}  // namespace

QStringList ConvertFileFilter(const CString& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty()) break;  // "||" ends the list
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AnyCasePattern(pattern.trimmed());
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

CZelvicDlg::CZelvicDlg(QWidget* parent)
    : CSkinnedDialog(parent), m_document(*this, PageCatalog()), m_chooser(DefaultChooser),
      m_messageBox(DefaultMessageBox) {
    const DlgTemplate* dialogTemplate = FindTemplate(IDD_ZELVIC_DIALOG);
    const CBaseUnits units = ApplyTemplateFont(*dialogTemplate, *this);
    for (const DlgControl& control : dialogTemplate->controls) {
        if (control.kind == ControlKind::TabControl) {
            m_tab = new CTabCtrl(this);
            m_tab->setObjectName(ControlName(control.id));
        } else if (control.id == IDC_TITLE) {
            m_title = static_cast<QLabel*>(CreateControl(control, IDD_ZELVIC_DIALOG, units, this));
        } else if (control.id == IDC_SUMMARY) {
            m_summary = static_cast<QLabel*>(CreateControl(control, IDD_ZELVIC_DIALOG, units, this));
        }
    }
    MakeSkinLabel(m_title);
    MakeSkinLabel(m_summary);
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    OnInitDialog();
}

// The pages go with their parent, the tab control.
CZelvicDlg::~CZelvicDlg() { qApp->removeEventFilter(this); }

void CZelvicDlg::OnInitDialog() {
    setWindowIcon(LoadAppIcon(IDI_MAINFRAME));
    move(0, 0);
    resize(kMainWindowWidth, kMainWindowHeight);
    m_document.UpdateTitle();
    SetUpFrame();
    for (int i = 0; i < PAGE_COUNT; ++i) m_tab->InsertItem(i, ToQString(m_document.m_pages[i].caption));
    connect(m_tab, &CTabCtrl::SelChange, this, &CZelvicDlg::OnSelChangeTab);

    CDlgTable* home = CreatePage(PAGE_HOME);
    home->show();

    const int w = width(), h = height();
    const auto place = [](QWidget* widget, LayoutRect r) { widget->setGeometry(r.x, r.y, r.width, r.height); };
    place(m_title, TitleRect(w));
    place(m_tab, TabRect(w, h));
    m_pageRect = m_tab->rect().adjusted(kPageInsetLeft, kPageInsetTop, -kPageInsetRight, -kPageInsetBottom);
    home->setGeometry(m_pageRect);
    place(m_summary, SummaryRect(w, h));
    StartFadeIn();
}

CDlgTable* CZelvicDlg::Page(int index) const {
    if (index < 0 || index >= PAGE_COUNT) return nullptr;
    return dynamic_cast<CDlgTable*>(m_document.Page(index));
}

void CZelvicDlg::OpenDocument() { m_document.OpenCommand(); }

void CZelvicDlg::CloseDocument() { m_document.CloseCommand(); }

void CZelvicDlg::OpenPath(const CString& path) { m_document.OpenPathCommand(path); }

void CZelvicDlg::OnListSelection(int index, int listId, int row) {
    if (listId != m_document.Info(index).detailListId) return;
    const CDlgTable* page = Page(index);
    const CRowsModel* model = page ? page->GetListModel(listId) : nullptr;
    if (!model) return;
    m_document.Guard([this, index, model, row] { m_document.OnListSelection(index, model->Source(), row); });
}

CDlgTable* CZelvicDlg::CreatePage(int index) {
    auto* page = new CDlgTable;
    m_document.SetPage(index, page);
    if (!page->Create(m_document.m_pages[index].templateId, m_tab)) return nullptr;
    connect(page, &CDlgTable::Command, this, &CZelvicDlg::OnPageCommand);
    connect(page, &CDlgTable::ListSelectionChanged, this,
            [this, index](int listId, int row) { OnListSelection(index, listId, row); });
    if (CDlgTable* home = Page(PAGE_HOME); home && home != page) {
        // Every page is the same plain child as the home page, whatever
        // its template says, and sits where the home page does.
        page->setWindowFlags(home->windowFlags());
        page->setGeometry(m_pageRect);
    }
    SetUpLists(m_document.Info(index), *page);
    return page;
}

void CZelvicDlg::OnSelChangeTab() {
    const int index = GetCurSel();
    if (index < 0 || index >= PAGE_COUNT) return;
    m_document.Guard([this, index] {
        if (!m_document.Page(index)) CreatePage(index);
        for (int i = 0; i < PAGE_COUNT; ++i) {
            CDlgTable* page = Page(i);
            if (page && page->HasWindow()) page->setVisible(i == index);
        }
        m_document.RefreshCurrentPage();
    });
}

void CZelvicDlg::SetUpLists(const PageInfo& info, CDlgTable& page) {
    for (const ListSpec& setup : info.lists) {
        QTreeView* list = page.GetList(setup.id);
        CRowsModel* model = page.GetListModel(setup.id);
        if (!list || !model) continue;
        if (setup.width != kTemplateExtent || setup.height != kTemplateExtent) {
            const int w = setup.width == kPageExtent ? page.width() : setup.width == kTemplateExtent ? list->width() : setup.width;
            const int h = setup.height == kPageExtent ? page.height() : setup.height == kTemplateExtent ? list->height() : setup.height;
            list->setGeometry(0, 0, w, h);
        }
        for (const ListColumn& column : setup.columns) {
            // The client width of a list: inside its frame, before any scroll bar.
            const int width = column.width > 0 ? column.width : list->contentsRect().width() + column.width;
            page.InsertColumn(setup.id, column.header, width);
        }
        page.AddFullRowSelect(setup.id);
        // Rows are computed while the view paints: a failure is told once
        // the paint is over.
        model->SetFailureHandler([this](const CString& message) {
            QMetaObject::invokeMethod(this, [this, message] { ShowMessage(message); }, Qt::QueuedConnection);
        });
    }
}

bool CZelvicDlg::ChooseFile(const CString& filter, CString& path) {
    const QString chosen = m_chooser ? m_chooser(this, ConvertFileFilter(filter)) : QString();
    if (chosen.isEmpty()) return false;
    path = PathFromQt(chosen);
    return true;
}

void CZelvicDlg::ShowMessage(const CString& text) {
    if (m_messageBox) m_messageBox(this, ToQString(LoadString(IDS_APP_TITLE)), DisplayText(text));
}

int CZelvicDlg::GetCurSel() const { return m_tab ? m_tab->GetCurSel() : -1; }

void CZelvicDlg::SetTitleTexts(const TitleTexts& texts) {
    if (!m_title || !m_summary) return;
    const QString caption = ToQString(texts.caption);
    // "[*]" is Qt's modified-marker placeholder; doubled it shows as itself.
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    m_title->setText(caption);
    m_summary->setText(DisplayText(texts.summary));
    // The summary's last line is cut at the window's edge; the whole path
    // shows when the mouse rests on it.
    m_summary->setToolTip(m_document.IsOpen() ? ToQString(m_document.File().GetFilePath()) : QString());
}

bool CZelvicDlg::OnUpdateFileCommand(int id) const { return id != ID_FILE_CLOSE_PE || m_document.IsOpen(); }

bool CZelvicDlg::OnCommand(int id) {
    switch (id) {
    case ID_FILE_OPEN_PE: OpenDocument(); return true;
    case ID_FILE_CLOSE_PE: CloseDocument(); return true;
    case ID_HELP_ABOUT: OnAbout(); return true;
    default: return false;
    }
}

void CZelvicDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CZelvicDlg::OnCloseDocument() { CloseDocument(); }

void CZelvicDlg::TranslateAccelerator(QWidget* focus, int command) {
    if (CDlgTable* page = PageHolding(focus)) {
        page->OnCommand(command);
        return;
    }
    // A command from a key is first put to its update handler.
    if (!OnUpdateFileCommand(command)) return;
    if (!OnCommand(command) && m_application) m_application->OnCmdMsg(command);
}

void CZelvicDlg::OnPageCommand(int id) {
    if (id == ID_FILE_OPEN_PE) OpenDocument();
    else if (id == ID_FILE_CLOSE_PE) CloseDocument();
    else if (m_application) m_application->OnCmdMsg(id);
}

bool CZelvicDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int command = AcceleratorCommand(key->key(), key->modifiers());
        if (command && widget->window() == this) {
            TranslateAccelerator(widget, command);
            return true;
        }
    }
    return CSkinnedDialog::eventFilter(watched, event);
}

void CZelvicDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape end neither the dialog nor a page.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: CSkinnedDialog::keyPressEvent(event);
    }
}

void CZelvicDlg::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void CZelvicDlg::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    const CString path = PathFromQt(urls.first().toLocalFile());
    // Opened once the drop is over, so that the source is not kept waiting
    // behind a message box.
    QMetaObject::invokeMethod(this, [this, path] { OpenPath(path); }, Qt::QueuedConnection);
}
