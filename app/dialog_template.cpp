#include "app/dialog_template.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QUrl>

#include "app/icons.h"
#include "app/qt_text.h"
#include "app/rows_model.h"

#ifndef ZELVIC_DOC_RELATIVE
#define ZELVIC_DOC_RELATIVE "../share/doc/zelvic"
#endif

namespace {

// A multi-line edit as a dialog has it: Tab moves the focus on, and Enter
// is left to the dialog (which does nothing with it) instead of starting
// a new line.
class CMultiLineEdit : public QPlainTextEdit {
public:
    CMultiLineEdit() { setTabChangesFocus(true); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// A report list: a selected row is brought into view vertically only, so a
// list narrower than its columns keeps its first column in sight.
class CListView : public QTreeView {
public:
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        QScrollBar* bar = horizontalScrollBar();
        const int x = bar->value();
        QTreeView::scrollTo(index, hint);
        bar->setValue(x);
    }
};

// A link's target under the installed documentation; empty when the file
// is not there (a build tree), and the link shows as plain text.
QString LinkUrl(unsigned templateId, int id) {
    const QString name = ToQString(LinkTarget(templateId, id));
    if (name.isEmpty()) return QString();
    const QFileInfo file(QCoreApplication::applicationDirPath() + QStringLiteral("/" ZELVIC_DOC_RELATIVE "/") + name);
    return file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()).toString() : QString();
}

QWidget* MakeStatic(const DlgControl& control, const QRect& place, const CBaseUnits& units) {
    auto* label = new QLabel(DisplayText(control.text));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A static of one line's height shows one line; a taller one wraps.
    label->setWordWrap(place.height() >= 2 * units.cy);
    return label;
}

QWidget* MakeEdit(const DlgControl& control, const QFont& dialogFont) {
    if (control.style & kMultiLine) {
        auto* edit = new CMultiLineEdit;
        edit->setReadOnly(control.style & kReadOnly);
        edit->setLineWrapMode((control.style & kAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((control.style & kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setFrameShape((control.style & kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->setAcceptDrops(false);
        return edit;
    }
    auto* edit = new QLineEdit;
    edit->setReadOnly(control.style & kReadOnly);
    // Values in the narrower face, so that the fields the templates make
    // for an address show all of "0x" and eight digits.
    if (control.style & kReadOnly) edit->setFont(ValueFont(dialogFont));
    edit->setFrame(control.style & kBorder);
    edit->setAcceptDrops(false);
    edit->setTextMargins(1, 0, 1, 0);
    return edit;
}

QWidget* MakeList(const DlgControl& control, const CBaseUnits& units) {
    auto* list = new CListView;
    auto* model = new CRowsModel(list);
    model->SetRowHeight(units.cy + 3);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setFrameShape((control.style & kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setTextElideMode(Qt::ElideRight);
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
    return list;
}

QWidget* MakeLink(const DlgControl& control, unsigned templateId) {
    auto* link = new QLabel;
    const QString caption = ToQString(control.text);
    const QString url = LinkUrl(templateId, control.id);
    if (url.isEmpty()) {
        link->setTextFormat(Qt::PlainText);
        link->setText(caption);
    } else {
        link->setTextFormat(Qt::RichText);
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), caption.toHtmlEscaped()));
        link->setToolTip(url);
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    return link;
}

QWidget* MakeIcon(const DlgControl& control, const QRect& place) {
    auto* label = new QLabel;
    const QIcon icon = LoadAppIcon(ToQString(control.text).toInt());
    if (!icon.isNull()) label->setPixmap(icon.pixmap(place.size().boundedTo(QSize(32, 32))));
    return label;
}

// A label's text as a name: "节名:" is read as "节名".
QString NameFromLabel(const char16_t* text) {
    QString name = ToQString(text).trimmed();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
    return name.trimmed();
}

// The smallest group box of the template around the control's centre.
const DlgControl* GroupAround(const DlgTemplate& dialogTemplate, const DlgControl& control) {
    const int cx2 = 2 * control.x + control.cx, cy2 = 2 * control.y + control.cy;  // the centre, doubled
    const DlgControl* found = nullptr;
    for (const DlgControl& group : dialogTemplate.controls) {
        if (group.kind != ControlKind::GroupBox) continue;
        const bool around = cx2 >= 2 * group.x && cx2 <= 2 * (group.x + group.cx) && cy2 >= 2 * group.y &&
                            cy2 <= 2 * (group.y + group.cy);
        if (around && (!found || group.cx * group.cy < found->cx * found->cy)) found = &group;
    }
    return found;
}

}  // namespace

void NameControls(const DlgTemplate& dialogTemplate, const std::vector<QWidget*>& widgets, const QString& role) {
    const std::span<const DlgControl> controls = dialogTemplate.controls;
    for (size_t i = 0; i < controls.size() && i < widgets.size(); ++i) {
        const DlgControl& control = controls[i];
        QWidget* widget = widgets[i];
        if (!widget || (control.kind != ControlKind::Edit && control.kind != ControlKind::ListView)) continue;
        QString name;
        if (control.kind == ControlKind::Edit && i > 0 && controls[i - 1].kind == ControlKind::Static) {
            if (auto* label = qobject_cast<QLabel*>(widgets[i - 1])) label->setBuddy(widget);
            name = NameFromLabel(controls[i - 1].text);
        }
        if (name.isEmpty())
            if (const DlgControl* group = GroupAround(dialogTemplate, control)) name = NameFromLabel(group->text);
        if (name.isEmpty()) name = role;
        widget->setAccessibleName(name);
    }
}

CBaseUnits ApplyTemplateFont(const DlgTemplate& dialogTemplate, QWidget& dialog) {
    const QFont font = DialogFont(dialogTemplate.pointSize);
    dialog.setFont(font);
    return BaseUnits(font);
}

QString ControlName(int id) { return QString::number(id); }

QWidget* CreateControl(const DlgControl& control, unsigned templateId, const CBaseUnits& units, QWidget* parent) {
    const QRect place = MapDialogRect(units, control.x, control.y, control.cx, control.cy);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Static: widget = MakeStatic(control, place, units); break;
    case ControlKind::Icon: widget = MakeIcon(control, place); break;
    case ControlKind::Edit: widget = MakeEdit(control, parent->font()); break;
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(ToQString(control.text));
        // A frame drawn behind the controls it surrounds; clicks go through.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        widget = group;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(ToQString(control.text));
        button->setAutoDefault(false);
        button->setDefault(control.style & kDefaultButton);
        widget = button;
        break;
    }
    case ControlKind::ListView: widget = MakeList(control, units); break;
    case ControlKind::Link: widget = MakeLink(control, templateId); break;
    case ControlKind::TabControl: return nullptr;
    }
    widget->setParent(parent);
    widget->setGeometry(place);
    if (control.id != IDC_STATIC) widget->setObjectName(ControlName(control.id));
    if (control.style & kDisabled) widget->setEnabled(false);
    // Statics, icons and group boxes never take the focus; other controls
    // that are no tab stop take it only from a click.
    if (control.kind == ControlKind::Icon) widget->setFocusPolicy(Qt::NoFocus);
    else if (!(control.style & kTabStop) && control.kind != ControlKind::Static && control.kind != ControlKind::GroupBox)
        widget->setFocusPolicy(Qt::ClickFocus);
    // Group boxes stand behind everything else on the page.
    if (control.kind == ControlKind::GroupBox) widget->lower();
    return widget;
}
