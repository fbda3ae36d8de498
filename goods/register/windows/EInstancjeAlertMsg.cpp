/*
 * Reads the notes of a goods instance or of the terminal from the server and puts them before the
 * user, whose answer decides whether the caller goes on. ShowInstancjeAlertMsg builds the dialog,
 * LoadNotes runs the query and has fillGrid lay the rows out, and the window is shown only if a
 * note came back. m_kind has to be set before fillGrid, which takes the font size from it. True
 * means go on, whether there was nothing to show or OK was pressed.
 */
#include "goods/register/windows/EInstancjeAlertMsg.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid's columns: their captions and the note fields each shows.
struct TNoteColumn {
    const char *Caption;
    std::initializer_list<const char *> Fields;
};
const TNoteColumn NoteColumns[] = {
    {"Komunikaty", {"Msg"}},
    {"Kod kreskowy", {"kod_kreskowy"}},
    {"Nazwa egz.", {"nazwa_egzemplarza"}},
    {"Osoba", {"Nazwisko", "Imiona", "kont_symbol"}},
    {"Nazwa towaru", {"towrnazwa"}},
    {"Info", {"extraA", "info1", "info2"}},
};
// The message wraps in a wide column; the others are capped so the
// message stays in sight.
constexpr int MessageWidth = 360, OtherMaxWidth = 200;

}   // namespace

TEInstancjeAlertMsg::TEInstancjeAlertMsg(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EInstancjeAlertMsg"));
    SetCaption(DialogCaption);
    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QMenu *preview = menu->addMenu(QStringLiteral("Podgląd"));
    preview->addAction(QStringLiteral("Uwagi"), this, [this] { PrintNotes(2); });
    QMenu *print = menu->addMenu(QStringLiteral("Drukuj..."));
    print->addAction(QStringLiteral("Uwagi"), this, [this] { PrintNotes(1); });
    layout->setMenuBar(menu);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(true);
    Grid->verticalHeader()->setVisible(false);
    layout->addWidget(Grid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { SetModalResult(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(mrCancel); });
    layout->addWidget(buttons);
    resize(820, 420);
}

// Defined here and not in the header, where TClientDataSet is only declared: the unique_ptr needs
// the full type to delete it.
TEInstancjeAlertMsg::~TEInstancjeAlertMsg() = default;

bool TEInstancjeAlertMsg::LoadNotes(const QString &kind, const QString &key)
{
    m_kind = kind;
    IConnectSupport *work = ConnectSupport();
    // With no connection the answer is the same as for no notes, so the caller is not held up.
    if (!work)
        return true;
    // Any kind but KindTerminal takes the second query. The key goes in through
    // ConnectionQuotedText, so %1 has no quotes of its own.
    const QString sql =
        kind == KindTerminal
            ? QStringLiteral(" CALL erp_instancje_tools('descr.select.msgs.terminal', '', '', '', '', '') ")
            : QStringLiteral(" CALL erp_instancje_tools('descr.select.msgs', %1, '', '', '', '') ")
                  .arg(ConnectionQuotedText(key));
    m_notes = work->OpenQueryOwned(sql);
    fillGrid();
    return !m_notes || m_notes->IsEmpty();
}

void TEInstancjeAlertMsg::fillGrid()
{
    QFont font = Grid->font();
    if (m_kind == KindInstancja)
        font.setPointSizeF(font.pointSizeF() * 1.4);
    Grid->setFont(font);
    // clear() drops the header items too, so the captions are set again on each fill.
    Grid->clear();
    Grid->setColumnCount(int(std::size(NoteColumns)));
    QStringList captions;
    for (const TNoteColumn &c : NoteColumns)
        captions << QString::fromUtf8(c.Caption);
    Grid->setHorizontalHeaderLabels(captions);
    if (!m_notes || m_notes->IsEmpty()) {
        Grid->setRowCount(1);
        Grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("<Brak danych>")));
        return;
    }
    // The rows must exist before setItem, which cannot place an item outside the table.
    Grid->setRowCount(m_notes->RecordCount());
    int row = 0;
    for (m_notes->First(); !m_notes->Eof(); m_notes->Next(), ++row) {
        int column = 0;
        for (const TNoteColumn &c : NoteColumns) {
            // Empty or missing fields leave no blank line: with Imiona empty, Osoba shows Nazwisko
            // and kont_symbol on two lines.
            QStringList parts;
            for (const char *name : c.Fields)
                if (const TField *f = m_notes->FindField(QString::fromLatin1(name)); f && !f->AsString().isEmpty())
                    parts << f->AsString();
            Grid->setItem(row, column++, new QTableWidgetItem(parts.join(u'\n')));
        }
    }
    Grid->resizeColumnsToContents();
    // The widths come before the row heights, which depend on where the text wraps. A column
    // measured at 260 is cut to 200, one at 120 keeps 120.
    Grid->setColumnWidth(0, MessageWidth);
    for (int c = 1; c < Grid->columnCount(); ++c)
        Grid->setColumnWidth(c, std::min(Grid->columnWidth(c), OtherMaxWidth));
    Grid->resizeRowsToContents();
}

void TEInstancjeAlertMsg::PrintNotes(int) { ScreenMessage(NoPrintsMessage); }

bool ShowInstancjeAlertMsg(const QString &kind, const QString &key, bool show)
{
    if (!show)
        return true;
    TEInstancjeAlertMsg dialog;
    if (dialog.LoadNotes(kind, key))
        return true;
    return dialog.ShowModal() == mrOk;
}
