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
#include "app/commands.h"
#include "app/dialog_template.h"
#include "app/dlg_table.h"
#include "app/icons.h"
#include "app/qt_text.h"
#include "app/tab_ctrl.h"
#include "app/zelvic_app.h"
#include "pages/import_page.h"
#include "pages/page_catalog.h"
#include "pages/section_page.h"
#include "res/strings.h"

CZelvicDlg* g_pMainDlg = nullptr;

namespace {

constexpr int IDC_TAB = 1014;
constexpr int IDC_TITLE = 1017;
constexpr int IDC_SUMMARY = 1018;
constexpr int IDI_MAINFRAME = 129;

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
    : CSkinnedDialog(parent), m_document(*this, PageFills()), m_chooser(DefaultChooser),
      m_messageBox(DefaultMessageBox) {
    ResetPageTable();
    g_pMainDlg = this;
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

CZelvicDlg::~CZelvicDlg() {
    qApp->removeEventFilter(this);
    // The pages go with their parent, the tab control.
    ResetPageTable();
    if (g_pMainDlg == this) g_pMainDlg = nullptr;
    if (theApp.m_pMainWnd == this) theApp.m_pMainWnd = nullptr;
}

void CZelvicDlg::OnInitDialog() {
    setWindowIcon(LoadAppIcon(IDI_MAINFRAME));
    move(0, 0);
    resize(600, 430);
    m_document.UpdateTitle();
    SetUpFrame();
    for (int i = 0; i < PAGE_COUNT; ++i) m_tab->InsertItem(i, ToQString(g_pages[i].caption));
    connect(m_tab, &CTabCtrl::SelChange, this, &CZelvicDlg::OnSelChangeTab);

    auto* home = new CDlgTable;
    g_pages[PAGE_HOME].page = home;
    home->Create(g_pages[PAGE_HOME].templateId, m_tab);
    home->show();

    const int w = width(), h = height();
    m_title->setGeometry(50, 10, w - 150, 20);
    m_tab->setGeometry(10, 50, w - 20, h - 100);
    m_pageRect = m_tab->rect().adjusted(2, 23, -5, -2);
    home->setGeometry(m_pageRect);
    m_summary->setGeometry(10, h - 45, w - 20, 35);
    StartFadeIn();
}

CDlgTable* CZelvicDlg::Page(int index) const {
    if (index < 0 || index >= PAGE_COUNT) return nullptr;
    return dynamic_cast<CDlgTable*>(g_pages[index].page);
}

template <class Action>
void CZelvicDlg::Guard(Action&& action) {
    try {
        action();
    } catch (const CException& e) {
        ShowMessage(e.GetErrorMessage());
    }
}

void CZelvicDlg::OpenDocument() {
    Guard([this] { m_document.OpenDocument(); });
}

void CZelvicDlg::CloseDocument() {
    Guard([this] { m_document.CloseDocument(); });
}

void CZelvicDlg::OpenPath(const CString& path) {
    Guard([this, &path] { m_document.OpenPath(path); });
}

void CZelvicDlg::ShowSectionDetail(int row) {
    Guard([this, row] { ::ShowSectionDetail(m_document, row); });
}

void CZelvicDlg::ShowImportFunctions(int row) {
    Guard([this, row] { ::ShowImportFunctions(m_document, row); });
}

void CZelvicDlg::OnSelChangeTab() {
    const int index = GetCurSel();
    if (index < 0 || index >= PAGE_COUNT) return;
    Guard([this, index] {
        if (!g_pages[index].page) {
            auto* page = new CDlgTable;
            g_pages[index].page = page;
            if (page->Create(g_pages[index].templateId, m_tab)) {
                // Every page is the same plain child as the home page,
                // whatever its template says.
                if (CDlgTable* home = Page(PAGE_HOME)) page->setWindowFlags(home->windowFlags());
                page->setGeometry(m_pageRect);
                SetUpLists(index, *page);
            }
        }
        for (int i = 0; i < PAGE_COUNT; ++i) {
            CDlgTable* page = Page(i);
            if (page && page->HasWindow()) page->setVisible(i == index);
        }
        m_document.RefreshCurrentPage();
    });
}

void CZelvicDlg::SetUpLists(int index, CDlgTable& page) {
    // The client width of a list: inside its frame, before any scroll bar.
    auto clientWidth = [&page](int id) { return page.GetList(id)->contentsRect().width(); };
    switch (index) {
    case PAGE_DOS:
        page.GetList(1043)->setGeometry(page.rect());
        page.InsertColumn(1043, u"说明", 120);
        page.InsertColumn(1043, u"值", 170);
        page.AddFullRowSelect(1043);
        break;
    case PAGE_PE:
        page.InsertColumn(1066, u"说明", 65);
        page.InsertColumn(1066, u"地址", 55);
        page.InsertColumn(1066, u"大小", 55);
        page.AddFullRowSelect(1066);
        break;
    case PAGE_SECTIONS:
        page.GetList(1067)->setGeometry(0, 0, 120, page.height());
        page.InsertColumn(1067, u"索引", 40);
        page.InsertColumn(1067, u"节名", 75);
        page.AddFullRowSelect(1067);
        break;
    case PAGE_IMPORTS:
        page.InsertColumn(1069, u"索引", 45);
        page.InsertColumn(1069, u"DLL名称", clientWidth(1069) - 47);
        page.AddFullRowSelect(1069);
        page.InsertColumn(1070, u"索引", 45);
        page.InsertColumn(1070, u"序号", 45);
        page.InsertColumn(1070, u"函数名", clientWidth(1070) - 95);
        page.AddFullRowSelect(1070);
        break;
    case PAGE_EXPORTS:
        page.InsertColumn(1073, u"索引", 45);
        page.InsertColumn(1073, u"序号", 45);
        page.InsertColumn(1073, u"函数名", clientWidth(1073) - 95);
        page.AddFullRowSelect(1073);
        break;
    default: break;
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
    if (!OnCommand(command)) theApp.OnCmdMsg(command);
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
