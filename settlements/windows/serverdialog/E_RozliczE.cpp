/*
 * Lets the user choose and order the documents that settle one document, with the working state
 * kept on the server by m_settlement. Each check or move is sent there first, and reopen then
 * reads both lists and the totals again instead of changing rows locally. The calls run in the
 * order constructor, Open, exec: Open prepares the server side and fills the grids. OK applies the
 * choice, and the working state is cleared once on closing, or in the destructor when the dialog
 * never got that far.
 */
#include "settlements/windows/serverdialog/E_RozliczE.h"

#include "settlements/pairing/SettlingCalls.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One grid column: the dataset field it shows, its UTF-8 heading, its display width and whether it
// is formatted as money.
struct TShown {
    const char *field;
    const char *label;
    int width;
    bool money = false;
};
// The order of the entries is the order of the columns on screen. A name with no matching field in
// the query is skipped, so a misspelled one makes its column vanish without an error.
constexpr TShown CandidateColumns[] = {
    {"checked", "Zazn.", 4},
    {"RodzajStr", "Rodzaj dok", 12},
    {"nr", "Numer", 14},
    {"CKwotaWal", "Kwota wal", 11, true},
    {"CPozostaloWal", "Do dyspozycji", 11, true},
    {"Pozostalo_proc", "Do dyspozycji %", 6},
    {"symbolWalutyRozliczenia", "Waluta rozlicz.", 5},
    {"dataplatnosci", "Data platności", 10},
    {"kontrnazwa", "Kontr nazwa", 24},
};
constexpr TShown ChosenColumns[] = {
    {"checked", "Zazn.", 4},
    {"lp", "LP", 3},
    {"RodzajStr", "Rodzaj dok", 12},
    {"nr", "Numer", 14},
    {"CKwotaWal", "Kwota wal", 11, true},
    {"C_UdzialWal_dla_DokRozl", "Przeznaczono wal", 11, true},
    {"C_UdzialWal_dla_DokRozl_Proc", "Udział %", 6},
    {"dataplatnosci", "Data płatności", 10},
    {"symbolWalutyRozliczenia", "Symb. waluty", 5},
    {"opis", "Opis", 18},
    {"dotyczy", "Dotyczy", 18},
};

// Taking the array by reference lets the compiler supply its length, so a column is added by
// editing the table alone. All fields are hidden first, which leaves just the listed ones visible.
template <size_t N> void showColumns(TClientDataSet *data, const TShown (&columns)[N])
{
    for (int i = 0; i < data->FieldCount(); ++i)
        data->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TShown &c : columns) {
        if (TField *f = data->FindField(QString::fromLatin1(c.field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetDisplayWidth(c.width);
            // Only a numeric field has a display format; a money column that arrives as another
            // type is shown as it is.
            if (auto *number = dynamic_cast<TNumericField *>(f); number && c.money)
                number->SetDisplayFormat(u",0.00 ;-,0.00"_s);
            // The index grows only for fields that were found, so the visible columns stay
            // consecutive.
            f->SetIndex(index++);
        }
    }
}

// Both grids only display whole rows; changes go through ToggleCurrent and MoveCurrent, not
// through cell editing.
TGridList *makeGrid(QWidget *parent, TDataSource *source, const char *name)
{
    auto *grid = new TGridList(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetOption(dgIndicator, false);
    grid->SetOption(dgRowSelect, true);
    grid->SetOption(dgEditing, false);
    grid->SetDataSource(source);
    return grid;
}

// A missing field gives an empty text, so a label stays blank rather than showing a zero.
QString money(const TField *f) { return f ? QLocale(QLocale::Polish).toString(f->AsCurrency().ToDouble(), 'f', 2) : QString(); }

// An empty result means there is no current row; the callers take it as a sign to do nothing.
QString currentGUID(TClientDataSet *data)
{
    return data && data->Active() && !data->IsEmpty() ? data->FieldByName(u"GUID"_s)->AsString() : QString();
}

}   // namespace

// Builds the widgets only. The data sources have no dataset yet, so the grids stay empty until
// Open.
TERozliczE::TERozliczE(const QString &DocGUID, const QString &Opis, const QString &CaptionText, QWidget *parent)
    : QDialog(parent), m_settlement(ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr, DocGUID)
{
    setObjectName(u"ERozliczE"_s);
    setWindowTitle(CaptionText.isEmpty() ? Caption : CaptionText);
    auto *layout = new QVBoxLayout(this);
    LOpis = new QLabel(u"Rozliczany dokument: "_s + (Opis.trimmed().isEmpty() ? u"<Brak>"_s : Opis), this);
    LOpis->setObjectName(u"LOpis"_s);
    LOpis->setWordWrap(true);
    // Without this, the angle brackets of "<Brak>" or of a description could be taken for markup
    // and disappear.
    LOpis->setTextFormat(Qt::PlainText);
    layout->addWidget(LOpis);

    // Created without a parent, so the destructor has to delete both sources.
    m_candidatesSource = new TDataSource();
    m_chosenSource = new TDataSource();
    auto *available = new QGroupBox(u"   Dostępne dokumenty   "_s, this);
    auto *availableLayout = new QVBoxLayout(available);
    GridRozlicz = makeGrid(available, m_candidatesSource, "GridRozlicz");
    availableLayout->addWidget(GridRozlicz);
    layout->addWidget(available, 3);

    auto *chosen = new QGroupBox(u"   Dokumenty podpięte"_s, this);
    auto *chosenLayout = new QHBoxLayout(chosen);
    GridZaznaczone = makeGrid(chosen, m_chosenSource, "GridZaznaczone");
    chosenLayout->addWidget(GridZaznaczone, 1);
    auto *arrows = new QVBoxLayout();
    ButtonUp = new QPushButton(u"W &górę"_s, chosen);
    ButtonUp->setObjectName(u"ActionUp"_s);
    ButtonDown = new QPushButton(u"W &dół"_s, chosen);
    ButtonDown->setObjectName(u"ActionDown"_s);
    arrows->addWidget(ButtonUp);
    arrows->addWidget(ButtonDown);
    arrows->addStretch();
    chosenLayout->addLayout(arrows);
    layout->addWidget(chosen, 2);
    connect(ButtonUp, &QPushButton::clicked, this, [this] { MoveCurrent(true); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { MoveCurrent(false); });

    auto *info = new QGroupBox(this);
    auto *infoLayout = new QGridLayout(info);
    const char *const headers[] = {"Do rozliczenia", "Rozliczono", "Pozostało"};
    for (int c = 0; c < 3; ++c)
        infoLayout->addWidget(new QLabel(QString::fromUtf8(headers[c]), info), 0, c + 1, Qt::AlignRight);
    infoLayout->addWidget(new QLabel(u"PLN"_s, info), 1, 0);
    LWaluta = new QLabel(u"Waluta"_s, info);
    infoLayout->addWidget(LWaluta, 2, 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Row 0 holds the headings and column 0 the currency, hence the shift by one:
            // LInfo[1][2] stands in row 2, column 3 and is named LInfo12.
            LInfo[r][c] = new QLabel(info);
            LInfo[r][c]->setObjectName(u"LInfo%1%2"_s.arg(r).arg(c));
            infoLayout->addWidget(LInfo[r][c], r + 1, c + 1, Qt::AlignRight);
        }
    LStan = new QLabel(info);
    LStan->setObjectName(u"LStan"_s);
    infoLayout->addWidget(new QLabel(u"Stan rozliczenia:"_s, info), 0, 4);
    infoLayout->addWidget(LStan, 1, 4);
    infoLayout->setHorizontalSpacing(16);
    infoLayout->setColumnStretch(5, 1);
    layout->addWidget(info);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    // A failed apply leaves the dialog open with the selection intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ApplyOnServer())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Space, caught by the event filter, and a double click both lead to ToggleCurrent, which
    // needs to know the grid it came from.
    for (TGridList *grid : {GridRozlicz, GridZaznaczone}) {
        grid->installEventFilter(this);
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] { ToggleCurrent(grid); });
    }
    resize(780, 540);
}

TERozliczE::~TERozliczE()
{
    // True here when the dialog was destroyed without passing through done, as when Open failed
    // and exec was never called.
    if (!m_cleared) {
        try {
            m_settlement.Clear();
        } catch (const std::exception &) {
            // The connection is gone; the table went with it.
        }
    }
    // The grids are child widgets and outlive this body, so they must let go of the sources before
    // these are deleted, and the sources must let go of their datasets.
    GridRozlicz->SetDataSource(nullptr);
    GridZaznaczone->SetDataSource(nullptr);
    m_candidatesSource->SetDataSet(nullptr);
    m_chosenSource->SetDataSet(nullptr);
    delete m_candidatesSource;
    delete m_chosenSource;
}

// Has to succeed before exec. Init comes first because the queries in reopen read what it prepares
// on the server.
bool TERozliczE::Open()
{
    try {
        m_settlement.Init();
        reopen(QString(), nullptr);
        return true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}

// Reads everything again after a change. KeepGUID names the row to stay on, and an empty one
// leaves the cursors where the queries put them; OnGrid, when given, gets the focus back.
void TERozliczE::reopen(const QString &KeepGUID, TGridList *OnGrid)
{
    IConnectSupport *work = ConnectSupport();
    // Detached before the datasets are replaced, so that the grids do not look at a dataset that
    // is being destroyed.
    m_candidatesSource->SetDataSet(nullptr);
    m_chosenSource->SetDataSet(nullptr);
    m_candidates = work->OpenQueryOwned(m_settlement.CandidatesSQL());
    m_chosen = work->OpenQueryOwned(m_settlement.ChosenSQL());
    m_info = work->OpenQueryOwned(m_settlement.InfoSQL());
    // Columns are arranged and the row is located while nothing is attached, so the grids receive
    // the datasets in their final state.
    showColumns(m_candidates.get(), CandidateColumns);
    showColumns(m_chosen.get(), ChosenColumns);
    if (!KeepGUID.isEmpty()) {
        // The document may be in one list or in both; a search that finds nothing is ignored.
        m_candidates->Locate(u"GUID"_s, Variant(KeepGUID));
        m_chosen->Locate(u"GUID"_s, Variant(KeepGUID));
    }
    m_candidatesSource->SetDataSet(m_candidates.get());
    m_chosenSource->SetDataSet(m_chosen.get());
    if (OnGrid)
        OnGrid->setFocus();

    const bool row = m_info && m_info->Active() && !m_info->IsEmpty();
    // The positions match LInfo: the first row is the PLN line, the second the line of the
    // settlement currency.
    const char *const names[2][3] = {{"CKwota", "CRozliczone", "CPozostalo"},
                                     {"CKwotaWal", "CRozliczoneWal", "CPozostaloWal"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            LInfo[r][c]->setText(row ? money(m_info->FindField(QString::fromLatin1(names[r][c]))) : QString());
    const TField *symbol = row ? m_info->FindField(u"SymbolWalutyRozliczenia"_s) : nullptr;
    LWaluta->setText(symbol && !symbol->AsString().isEmpty() ? u"Waluta "_s + symbol->AsString() : u"Waluta"_s);
    const TField *stan = row ? m_info->FindField(u"Rozliczony_proc_Str"_s) : nullptr;
    LStan->setText(stan ? stan->AsString() : QString());
}

void TERozliczE::ToggleCurrent(TGridList *Grid)
{
    TClientDataSet *rows = Grid == GridZaznaczone ? m_chosen.get() : m_candidates.get();
    // Copied before anything else, because reopen replaces the dataset that rows points to.
    const QString guid = currentGUID(rows);
    if (guid.isEmpty())
        return;
    // The new mark is the opposite of the one shown: 0 becomes checked, any other value unchecked.
    const bool check = rows->FieldByName(u"checked"_s)->AsInteger() == 0;
    try {
        m_settlement.SetChecked(guid, check);
        // The next row of the candidates is current after a check, as the Space key moves on.
        QString keep = guid;
        // In the candidates list the cursor moves on after either change of the mark. With rows A,
        // B, C, toggling A continues on B; toggling C meets the end and stays on C.
        if (Grid == GridRozlicz) {
            rows->Next();
            if (!rows->Eof())
                keep = currentGUID(rows);
        }
        reopen(keep, Grid);
        // The server decides what is really attached. A document just checked but absent from the
        // chosen list was not accepted, and the user is told why; when it is there, this search
        // also makes it the current row.
        if (check && m_chosen && !m_chosen->Locate(u"GUID"_s, Variant(guid)))
            ScreenWarning(QString::fromUtf8(TSettlingCalls::OtherCurrencyText));
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

void TERozliczE::MoveCurrent(bool Up)
{
    const QString guid = currentGUID(m_chosen.get());
    if (guid.isEmpty())
        return;
    try {
        // A move that changed nothing needs no new read. Otherwise the same document stays
        // current, so pressing the button repeatedly carries it further.
        if (m_settlement.Move(guid, Up))
            reopen(guid, GridZaznaczone);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

bool TERozliczE::ApplyOnServer()
{
    try {
        const TServerAnswer answer = m_settlement.Apply();
        // A message that comes with a successful answer is only shown; the result is still true
        // and the dialog closes. Only an exception counts as failure.
        if (!answer.Message().isEmpty())
            ScreenWarning(answer.Message());
        return true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}

// OK, Cancel and closing the window all end here, which makes it the one place to clear the
// server's working state.
void TERozliczE::done(int result)
{
    if (!m_cleared) {
        // Set before the call, so when Clear throws the destructor does not try again. The error
        // is shown and the dialog closes anyway.
        m_cleared = true;
        try {
            m_settlement.Clear();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    }
    QDialog::done(result);
}

bool TERozliczE::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == GridRozlicz || watched == GridZaznaczone) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleCurrent(static_cast<TGridList *>(watched));
        // The key is consumed, so the grid does not also react to Space with its own selection.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowServerSettlementDialog(const QString &CaptionText, const QString &DocGUID, const QString &Opis,
                                QWidget *parent)
{
    if (!ConnectSupport() || !ConnectSupport()->GetConnection())
        return false;
    // The dialog lives on the stack, so its destructor runs on each way out, including the one
    // where Open fails.
    TERozliczE dialog(DocGUID, Opis, CaptionText, parent);
    if (!dialog.Open())
        return false;
    return dialog.exec() == QDialog::Accepted;
}
