/*
 * Asks before printing which documents or report sections to print and in how many copies.
 * AskDocumentCopies and EditSectionCopies each fill a local dialog, run it through the replaceable
 * function held by PrintCopiesDialogExec and hand the answers back only when it returns Accepted.
 * The first dialog keeps its answers in its widgets, while the second writes each change straight
 * into a vector owned by its creator. Whatever is switched off comes back with zero copies.
 */
#include "printing/dialogs/E_OpngPrint.h"

#include "printing/collector/JFRCollector.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString PrintDocumentsCaption = u"Drukowanie dokumentów"_s;

// One framed group: its check box, "Liczba kopii:" with the counter, and a
// status line.
QGroupBox *opngPrintGroup(const QString &title, const QString &question, QCheckBox *&box, QSpinBox *&copies,
                          QLabel *&status)
{
    // The group is made without a parent; adding it to the caller's layout gives it to the dialog.
    // The three controls inside it are handed back through the reference parameters.
    auto *group = new QGroupBox(title);
    auto *column = new QVBoxLayout(group);
    box = new QCheckBox(question, group);
    column->addWidget(box);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(u"Liczba kopii:"_s, group);
    copies = new QSpinBox(group);
    // The range also limits values set from code: 1500 becomes 999.
    copies->setRange(0, 999);
    label->setBuddy(copies);
    row->addWidget(label);
    row->addWidget(copies);
    row->addStretch(1);
    column->addLayout(row);
    status = new QLabel(u" "_s, group);
    column->addWidget(status);
    return group;
}

QDialogButtonBox *opngPrintButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"ButtonOK"_s);
    QPushButton *cancel = buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"ButtonCancel"_s);
    // Focusing this button must not make it the default one, so Enter keeps meaning OK.
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}   // namespace

std::function<int(QDialog &)> &PrintCopiesDialogExec()
{
    // One function object serves both dialogs for the whole process, and assigning through the
    // returned reference replaces it until it is set again. A replacement must return
    // QDialog::Accepted for the answers to be taken over.
    static std::function<int(QDialog &)> exec = [](QDialog &d) { return d.exec(); };
    return exec;
}

TEOpngPrint::TEOpngPrint(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"EOpngPrint"_s);
    auto *column = new QVBoxLayout(this);
    column->addWidget(opngPrintGroup(u"Dokument "_s, u"Drukować dokument ?"_s, CBDokument, SEDokument, LStatusDokument));
    column->addWidget(opngPrintGroup(u"Dokument Magazynowy"_s, u"Drukować dokument magazynowy ?"_s, CBMagazyn,
                                     SEMagazyn, LStatusMagazyn));
    // The control pointers have no value until opngPrintGroup fills them, so they may be used only
    // from here on.
    CBDokument->setObjectName(u"CBDokument"_s);
    CBMagazyn->setObjectName(u"CBMagazyn"_s);
    SEDokument->setObjectName(u"SEDokument"_s);
    SEMagazyn->setObjectName(u"SEMagazyn"_s);
    column->addWidget(opngPrintButtons(this));
}

void TEOpngPrint::showEvent(QShowEvent *event)
{
    setWindowTitle(PrintDocumentsCaption);
    QDialog::showEvent(event);
    // Every showing starts at the first check box, wherever the focus was before.
    CBDokument->setFocus();
}

// The four parameters carry the starting values in and the answers out.
bool AskDocumentCopies(int &DocumentCopies, int &WarehouseCopies, bool &PrintDocument, bool &PrintWarehouse)
{
    TEOpngPrint dialog(QApplication::activeWindow());
    dialog.setWindowTitle(PrintDocumentsCaption);
    // A negative count is shown as 0, and one above 999 is cut to 999 by the spin box.
    dialog.SEDokument->setValue(std::max(0, DocumentCopies));
    dialog.SEMagazyn->setValue(std::max(0, WarehouseCopies));
    dialog.CBDokument->setChecked(PrintDocument);
    dialog.CBMagazyn->setChecked(PrintWarehouse);
    // Returning before the first assignment keeps the caller's values untouched on cancel.
    if (PrintCopiesDialogExec()(dialog) != QDialog::Accepted)
        return false;
    PrintDocument = dialog.CBDokument->isChecked();
    PrintWarehouse = dialog.CBMagazyn->isChecked();
    // The counter stays editable while its box is cleared, so its number counts only with the box
    // checked: 3 copies with the box cleared come back as 0. A checked box with 0 copies comes
    // back as checked with 0.
    DocumentCopies = PrintDocument ? dialog.SEDokument->value() : 0;
    WarehouseCopies = PrintWarehouse ? dialog.SEMagazyn->value() : 0;
    return true;
}

// Builds one row for each element of Sections and keeps a reference to the vector, not a copy. The
// vector must outlive the dialog and keep its size and order, since the rows' handlers reach their
// element by index.
TSTZTMGPrintPresentDlg::TSTZTMGPrintPresentDlg(std::vector<TSectionChoice> &Sections, QWidget *parent)
    : QDialog(parent), m_sections(Sections)
{
    setObjectName(u"STZTMGPrintPresentDlg"_s);
    setWindowTitle(PrintDocumentsCaption);
    auto *column = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(u"  Ustaw drukowanie sekcji ..."_s, body);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading grows beyond HeadingHeight when its bold font needs more room.
    heading->setMinimumHeight(std::max(HeadingHeight, heading->sizeHint().height()));
    rows->addWidget(heading);
    int rowsHeight = 0;
    for (size_t n = 0; n < m_sections.size(); ++n) {
        TSectionChoice &s = m_sections[n];
        auto *frame = new QGroupBox(s.Descr, body);
        frame->setObjectName(u"ControlBox%1"_s.arg(n));
        auto *line = new QHBoxLayout(frame);
        auto *box = new QCheckBox(u"Czy drukować dokument ?"_s, frame);
        box->setObjectName(u"CheckBox%1"_s.arg(n));
        auto *label = new QLabel(u"Liczba kopii:"_s, frame);
        label->setObjectName(u"LabelE%1"_s.arg(n));
        auto *spin = new QSpinBox(frame);
        spin->setObjectName(u"JvSpinEdit%1"_s.arg(n));
        spin->setRange(0, 999);
        spin->setValue(std::max(0, s.Copies));
        label->setBuddy(spin);
        line->addWidget(box);
        line->addStretch(1);
        line->addWidget(label);
        line->addWidget(spin);
        const bool on = s.Copies > 0 || s.Active;
        box->setChecked(on);
        label->setEnabled(on);
        spin->setEnabled(on);
        // The index is captured by value because the loop's variables are gone when the signal
        // comes. Clearing a box with 3 copies sets both the element and the counter to 0, and
        // checking it again starts from 0, not from the earlier 3.
        connect(box, &QCheckBox::toggled, this, [this, n, label, spin](bool checked) {
            m_sections[n].Active = checked;
            label->setEnabled(checked);
            spin->setEnabled(checked);
            if (!checked) {
                m_sections[n].Copies = 0;
                spin->setValue(0);
            }
        });
        connect(spin, &QSpinBox::valueChanged, this, [this, n](int value) { m_sections[n].Copies = value; });
        rows->addWidget(frame);
        // A frame that asks for 50 pixels counts as 58 and one that asks for 70 as 70, each with
        // one more pixel as a gap.
        rowsHeight += std::max(RowHeight, frame->sizeHint().height()) + 1;
    }
    // Takes up spare height, so a few rows stay together at the top instead of spreading out.
    rows->addStretch(1);
    // QScrollArea needs the widget's layout to be in place when the widget is set, so this comes
    // after the rows are built. The scroll area then owns body.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    QDialogButtonBox *buttons = opngPrintButtons(this);
    column->addWidget(buttons);
    // Each row at least RowHeight high (more where its font needs it).
    const int wanted = rowsHeight + heading->minimumHeight() + buttons->sizeHint().height() + 30;
    // As wide as the rows need beside the scroll bar, at least DialogWidth.
    const QMargins m = column->contentsMargins();
    // The scroll bar's width is included so that its appearance does not squeeze the rows and
    // force sideways scrolling as well.
    const int needed = body->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + m.left() + m.right();
    // Ten rows of the least height come to 590 pixels alone, so the window stops at 550 and the
    // rows scroll.
    resize(std::max({DialogWidth, needed, sizeHint().width()}), std::min(wanted, MaxHeight));
}

bool EditSectionCopies(TFRCollector &Collector)
{
    // The dialog edits this working list, not the collector, so a cancel needs no undoing. It is
    // declared before the dialog because the dialog holds a reference to it.
    std::vector<TSTZTMGPrintPresentDlg::TSectionChoice> work;
    for (int i = 0; i < Collector.Count(); ++i) {
        const TFRCollectorItem &item = Collector.Item(i);
        work.push_back({item.Descr, item.Copies, item.ActiveFlag()});
    }
    TSTZTMGPrintPresentDlg dialog(work);
    if (PrintCopiesDialogExec()(dialog) != QDialog::Accepted)
        return false;
    // Entries are matched to the collector's items by position; the second condition keeps the
    // index inside the list.
    for (int i = 0; i < Collector.Count() && size_t(i) < work.size(); ++i) {
        TFRCollectorItem &item = Collector.Item(i);
        item.Copies = work[size_t(i)].Active ? work[size_t(i)].Copies : 0;
        item.SetActive(work[size_t(i)].Active);
    }
    return true;
}
