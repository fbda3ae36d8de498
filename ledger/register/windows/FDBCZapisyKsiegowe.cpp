/*
 * Shows the ledger lines of the register's shell in a browse window and starts the operations on
 * the line the data set stands on. Nearly every command reads its key through current(): "idnoper"
 * names the whole posting, "GUID" the single line. Commands that change entries end in Reload,
 * which reads the register again, restores the position and brings the posting lines and the sums
 * up to date. Between commands a timer started in Activated polls RefreshDetails, so the dock
 * follows the cursor. InitChild lists the reports by number and ExecuteReportById carries them
 * out. The shells and the connection are borrowed pointers shared by these methods.
 */
#include "ledger/register/windows/FDBCZapisyKsiegowe.h"
#include "ledger/register/windows/PostingRuns.h"

#include "ledger/posting/AutoPosting.h"
#include "ledger/register/EntriesRegister.h"
#include "ledger/register/ShellDekrety.h"
#include "ledger/register/ShellZapisyKsiegowe.h"

#include "trade/places/LedgerEntries.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/DBReportService.h"
#include "grids/FR_DP.h"
#include "grids/F_GridList.h"
#include "services/ProgressWizard.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ActivityLog.h"
#include "sorvan/FiscalYear.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "ui/Panel.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {
// Goes through double, so the result is for display and must not be parsed back into an amount.
// 12345.5 becomes 12 345,50 with the Polish separators.
QString money(const Currency &v) { return QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2); }

// Translates the report kind of the presenter into the print service's mode. Kind 1 prints, 4
// mails, and anything else, an unknown number included, falls back to the preview, so an
// unexpected kind sends nothing to the printer.
TPresentMode modeOfKind(int kind)
{
    switch (kind) {
    case 1:
        return pmPrint;
    case 4:
        return pmMail;
    default:
        return pmPreview;
    }
}
}   // namespace

// Hands CreateBrowseWindow a factory instead of a finished window. The static_cast is unchecked
// and relies on that factory making this very class, so the two must be changed together. The
// factory captures the pointers by value.
TFDBCZapisyKsiegowe *TFDBCZapisyKsiegowe::Create(TShellZapisyKsiegowe *Register, TShellDekrety *Postings,
                                                 TShellDekrety *Collective, TSQLConnection *Connection, QWidget *owner)
{
    auto *window = static_cast<TFDBCZapisyKsiegowe *>(CreateBrowseWindow(
        PlaceId, Register->GetDataSet(),
        [=] { return new TFDBCZapisyKsiegowe(Register, Postings, Collective, Connection, owner); }, TFDBChild::bmClose, true,
        Register));
    window->SetSysId(PlaceId);
    window->SetTitle(Title);
    return window;
}

// Builds the sums panel, the dock, the actions and the menus, but reads no ledger lines: opening
// the register, filling the sums and starting the timer wait for Activated. The labels, timer,
// actions and menus have Qt parents, so they go with the window.
TFDBCZapisyKsiegowe::TFDBCZapisyKsiegowe(TShellZapisyKsiegowe *Register, TShellDekrety *Postings,
                                         TShellDekrety *Collective, TSQLConnection *Connection, QWidget *owner)
    : TFDBChild(owner), m_register(Register), m_postings(Postings), m_collective(Collective), m_conn(Connection),
      m_detailTimer(new QTimer(this))
{
    setObjectName(u"FDBCZapisyKsiegowe"_s);
    SetCaption(Title);
    // New (Ctrl+N), edit (Ctrl+Enter) and delete (Ctrl+D) of postings.
    EnableEditPresents();

    // The sums panel under the grid.
    auto *sums = new TPanel(PanelTop);
    sums->setObjectName(u"PanelSumy"_s);
    sums->SetAlign(alBottom);
    // Two rows, so the panel fits the small screen at a large font.
    auto *grid = new QGridLayout(sums);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    // Makes one caption and value pair and stores the value label in the member passed by
    // reference. The caption takes the given column and the value the next one, so pairs start at
    // columns 0 and 2: "Saldo MA:" with (1, 2) has its caption in column 2 and its amount in
    // column 3 of the second row.
    const auto pair = [&](const QString &caption, QLabel *&value, const char *name, int row, int column) {
        auto *label = new QLabel(caption, sums);
        value = new QLabel(u"0,00"_s, sums);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves room for a ten-digit amount in the current font, so the captions don't shift
        // when the sums change.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(u"9 999 999 999,99"_s));
        grid->addWidget(label, row, column);
        grid->addWidget(value, row, column + 1);
    };
    pair(u"Suma WN:"_s, LSumWN, "LSumWN", 0, 0);
    pair(u"Suma MA:"_s, LSumMA, "LSumMA", 0, 2);
    pair(u"Saldo WN:"_s, LSaldoWN, "LSaldoWN", 1, 0);
    pair(u"Saldo MA:"_s, LSaldoMA, "LSaldoMA", 1, 2);
    grid->setColumnMinimumWidth(2, 0);
    grid->setHorizontalSpacing(10);
    // Column 4 holds nothing. It takes the spare width, which keeps the four pairs together at the
    // left.
    grid->setColumnStretch(4, 1);

    // The lines of the current posting in the dock above the sums.
    FRDPZapisyKsiegowe1 = CreateFRDP(PanelTop, alBottom);
    FRDPZapisyKsiegowe1->setObjectName(u"FFRDPZapisyKsiegowe1"_s);
    FGLDekrety = new TFGridList(FRDPZapisyKsiegowe1);
    FGLDekrety->setObjectName(u"FGLDekrety"_s);
    FRDPZapisyKsiegowe1->AddGridList(FGLDekrety, u"Dekrety"_s);
    FRDPZapisyKsiegowe1->SetCaption(u"Dekrety"_s);
    FRDPZapisyKsiegowe1->resize(FRDPZapisyKsiegowe1->width(), 160);
    FGLDekrety->SetStoreKey(u"GLDekretyZapisow"_s, 0, false);
    FGLDekrety->SetSortOnTitleClick(true);
    // The postings shell is optional. Without it the dock and its grid still exist but have no
    // data, which is why later uses of the shell test the pointer.
    if (m_postings) {
        FGLDekrety->SetShell(m_postings);
        FGLDekrety->DS->SetDataSet(m_postings->GetDataSet());
    }
    // The timer repeats, and each tick compares the current posting with the one shown. Scrolling
    // quickly through the register therefore loads at most one posting per 150 ms instead of one
    // per row passed.
    m_detailTimer->setInterval(150);
    connect(m_detailTimer, &QTimer::timeout, this, &TFDBCZapisyKsiegowe::RefreshDetails);

    // Creates an action owned by the window and connects it to the slot. One with a shortcut is
    // also added to the window itself, and its context limits the key to focus inside this window,
    // so two open windows don't compete for F11. One without a key is reached through the menus
    // and the toolbar.
    const auto action = [this](const QString &caption, const char *name, auto slot, QKeySequence key = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    ActionKorekta = action(u"Wstaw korektę zapisu"_s, "ActionKorekta", [this] { InsertCorrection(); });
    // Settles by "idnoper", thus the whole posting. The next action makes the same call with the
    // line's "GUID".
    ActionPokazRozliczenie = action(u"Pokaż rozliczenie"_s, "ActionPokazRozliczenie", [this] {
        if (DBPlacesRozrachunki() && !current("idnoper").isEmpty())
            DBPlacesRozrachunki()->SettleDocument(current("idnoper"));
    }, QKeySequence(Qt::Key_F11));
    ActionRozliczKompensate = action(u"Rozlicz kompensatę"_s, "ActionRozliczKompensate", [this] {
        if (DBPlacesRozrachunki() && !current("GUID").isEmpty())
            DBPlacesRozrachunki()->SettleDocument(current("GUID"));
    }, QKeySequence(Qt::CTRL | Qt::Key_F11));
    ActionPrzejdzDoOperacji = action(u"Przejdź do operacji"_s, "ActionPrzejdzDoOperacji", [this] {
        if (DBPlacesRozrachunki() && !current("idnoper").isEmpty())
            DBPlacesRozrachunki()->GUI_Edit(Variant(current("idnoper")), 2, Variant(), 0);
    });
    // Captures nothing, because the cumulative journal doesn't depend on the current line.
    ActionDziennik = action(u"Dziennik narast."_s, "ActionDziennik", [] {
        if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
            ledger->ShowCumulativeJournal();
    });
    // The hook is tested at the click, so a module that installs it after this window was built is
    // still found.
    ActionAlokacje = action(u"Automatyczne przeksięgowania (alokacje)..."_s, "ActionAlokacje", [this] {
        if (AllocationTemplates)
            AllocationTemplates(this);
        else
            ScreenWarning(u"Automatyczne przeksięgowania nie są dostępne w tym programie."_s);
    });
    // Looks up the log by the same place number and posting key that ExecuteDelete writes with.
    // Changing one side alone would hide the deletions from this view.
    ActionLog = action(u"Pokaż LOG systemowy dla tego zestawu dok."_s, "ActionLog", [this] {
        if (!current("idnoper").isEmpty())
            ShowActivityLog(PlaceId, current("idnoper"));
    });
    ActionKlonuj = action(u"Klonuj polecenie księgowania"_s, "ActionKlonuj", [this] { Clone(false); });
    ActionStorno = action(u"Klonuj zapis jako storno"_s, "ActionStorno", [this] { Clone(true); });
    ActionSprawdzBilans = action(u"Sprawdź bilans dekretów"_s, "ActionSprawdzBilans", [this] { CheckBalance(); });
    ActionDekretujDokument = action(u"Dekretuj automatycznie dokument..."_s, "ActionDekretujDokument",
                                    [this] { PostDocumentByNumber(); });
    ActionDekretujAutomatycznie = action(u"Dekretuj automatycznie..."_s, "ActionDekretujAutomatycznie",
                                         [this] { PostFilteredDocuments(); });
    // The first argument chooses the whole posting or the single line, the second is 1 for SN / SZ
    // and 0 for Ma / Wn. The captions repeat in both pairs, so only the submenu tells the user
    // which scope applies.
    ActionRoSnSz = action(u"RO SN / SZ"_s, "ActionRoSnSz", [this] { GenerateSettlementEntries(true, 1); });
    ActionRoMaWn = action(u"RO Ma / Wn"_s, "ActionRoMaWn", [this] { GenerateSettlementEntries(true, 0); });
    ActionRoLineSnSz = action(u"RO SN / SZ"_s, "ActionRoLineSnSz", [this] { GenerateSettlementEntries(false, 1); });
    ActionRoLineMaWn = action(u"RO Ma / Wn"_s, "ActionRoLineMaWn", [this] { GenerateSettlementEntries(false, 0); });

    // QMenu::addMenu takes no ownership, so the submenus are parented to the window. That lets the
    // same two submenus hang in both menus filled below.
    auto *roMenu = new QMenu(u"Generowanie zapisów rozrachunkowych (np. kompensaty)"_s, this);
    roMenu->setObjectName(u"MenuRO"_s);
    roMenu->addActions({ActionRoSnSz, ActionRoMaWn});
    auto *roLineMenu = new QMenu(u"Generowanie zapisu \"RO\" dla wskazanego zapisu w dekrecie"_s, this);
    roLineMenu->setObjectName(u"MenuROZapis"_s);
    roLineMenu->addActions({ActionRoLineSnSz, ActionRoLineMaWn});

    // Both menus share the same QAction objects, so disabling or renaming an action shows in both,
    // and in the toolbar where it appears there too.
    for (QMenu *menu : {MenuDane, PopupMenuGrid}) {
        menu->addSeparator();
        menu->addActions({ActionKorekta, ActionKlonuj, ActionStorno});
        menu->addSeparator();
        menu->addActions({ActionPokazRozliczenie, ActionRozliczKompensate, ActionPrzejdzDoOperacji});
        menu->addMenu(roMenu);
        menu->addMenu(roLineMenu);
        menu->addSeparator();
        menu->addActions({ActionSprawdzBilans, ActionDziennik, ActionAlokacje, ActionLog});
        menu->addSeparator();
        menu->addActions({ActionDekretujDokument, ActionDekretujAutomatycznie});
    }
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({ActionKorekta, ActionKlonuj, ActionSprawdzBilans, ActionDziennik});
    SetStoreKey(u"FDBCZapisyKsiegowe"_s);
}

// Each report number registered here needs its case in ExecuteReportById; a number without one
// goes to the base class.
void TFDBCZapisyKsiegowe::InitChild()
{
    TFDBChild::InitChild();
    const TPresentKinds all = pkPrint | pkPreview | pkMail;
    PresenterItems->AddReport(u"Raport zapisów w bieżącym widoku"_s, QString(), rpView, all, QString(), -1, true);
    PresenterItems->AddReport(u"Dokument PK"_s, QString(), rpPK, all, QString());
    PresenterItems->AddReport(u"Dokument PK seryjny (zaznaczone)"_s,
                              u"Polecenie księgowania każdego dokumentu zaznaczonych zapisów"_s, rpPKSerial, all,
                              QString());
    PresenterItems->AddReport(u"Dokument PK zbiorczy"_s, QString(), rpPKCollective, all, QString());
    PresenterItems->AddReport(u"Kompensata"_s, u"Kompensata rozliczonych zapisów bieżącego dokumentu"_s, rpCompensation,
                              all, QString());
    PresenterItems->AddReport(u"Kompensata (bez sprawdzenia rozliczenia)"_s, QString(), rpCompensationAsIs, all,
                              QString());
    PresenterItems->AddReport(u"Raport standardowy dziennika "_s, QString(), rpJournal, all, QString());
    PresenterItems->AddReport(u"Raport rozszerzony zapisów (obroty)"_s, QString(), rpCumulative, all, QString());
    // The hook is tested when the list is built, so confirmations installed later don't appear in
    // a window already initialised. They offer print and preview but no mail.
    if (BalanceConfirmations) {
        PresenterItems->AddReport(u"Potwierdzenia Sald Księgowych"_s, u"Dokument z sumaryczną wartością salda na dzień"_s,
                                  rpConfirmations, pkPrint | pkPreview, QString());
        PresenterItems->AddReport(u"Potwierdzenia Sald Księgowych - szczegółowe"_s,
                                  // An entry's description holds 100 characters.
                                  u"Saldo na dzień wraz z wyszczególnieniem wartości na poszczególnych kontach księgowych"_s,
                                  rpConfirmationsDetailed, pkPrint | pkPreview, QString());
    }
    SetDefaultReportId(rpView);
}

// Reads a field of the record the register's data set stands on, as text. It returns an empty
// string when there is no shell, the data set is closed or empty, or the field doesn't exist.
// Callers take an empty key to mean that there is nothing to work on, so a misspelt field name
// makes a command do nothing without an error.
QString TFDBCZapisyKsiegowe::current(const char *Field) const
{
    TDataSet *ds = m_register ? m_register->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    TField *f = ds->FindField(QString::fromLatin1(Field));
    return f ? f->AsString() : QString();
}

QString TFDBCZapisyKsiegowe::GetTitle() const
{
    // A register year of 0 counts as not set yet, and the active fiscal year stands in for it.
    return u"%1 Rok: \"%2\""_s.arg(TFDBChild::GetTitle()).arg(m_register && m_register->Year ? m_register->Year
                                                                                              : ActiveFiscalYear());
}

// Brings the register to the active fiscal year each time the window is activated, since the year
// may have been changed elsewhere meanwhile.
void TFDBCZapisyKsiegowe::Activated()
{
    TFDBChild::Activated();
    if (m_register) {
        const int year = ActiveFiscalYear();
        // An open register on another year must be read again: with Year at 2025 and 2026 now
        // active, Year is set first so that Refresh reads 2026. A closed one skips this and is
        // opened below with the year already in place, which avoids reading it twice.
        if (year != m_register->Year && m_register->IsActive()) {
            m_register->Year = year;
            m_register->Refresh(false);
        }
        m_register->Year = year;
        m_register->OpenIfClosed(false);
    }
    // The caption and the sums come last, because GetTitle uses the register's Year and the sums
    // need its lines.
    UpdateCaption();
    UpdateSums();
    // Starting a running timer merely restarts its interval. This call also resumes the polling
    // that RefreshDetails stops after an error.
    m_detailTimer->start();
}

// Called by the timer and before the PK is printed. It has to stay cheap when nothing changed,
// since it runs several times a second.
void TFDBCZapisyKsiegowe::RefreshDetails()
{
    // A hidden dock causes no queries while the user scrolls.
    if (!m_postings || !FRDPZapisyKsiegowe1->isVisible())
        return;
    const QString posting = current("idnoper");
    // Lines of the same posting share "idnoper", so moving among them loads nothing. A shell that
    // isn't active is loaded even if the key matches.
    if (posting == m_postings->Posting() && m_postings->IsActive())
        return;
    try {
        m_postings->ShowPosting(posting);
    } catch (const Exception &) {
        // Without the stop, a lost connection would raise the same error again on every tick. The
        // exception still goes on to the caller, and the next Activated starts the timer again.
        m_detailTimer->stop();
        throw;
    }
    FRDPZapisyKsiegowe1->SetCaption(m_postings->Caption());
}

// Activated and Reload call this; moving the cursor doesn't, as the sums belong to the register's
// lines and not to the current posting.
void TFDBCZapisyKsiegowe::UpdateSums()
{
    const TRegisterSums sums = SumRegisterLines(m_register ? m_register->GetDataSet() : nullptr);
    LSumWN->setText(money(sums.SumWN));
    LSumMA->setText(money(sums.SumMA));
    LSaldoWN->setText(money(sums.SaldoWN));
    LSaldoMA->setText(money(sums.SaldoMA));
}

void TFDBCZapisyKsiegowe::Reload(const QString &Key)
{
    if (!m_register)
        return;
    // The key must be taken before Refresh, which may move the data set. A caller's Key wins, as
    // when Clone passes the new line; otherwise the current line's GUID is used. On an empty
    // register both are empty and no search is made.
    const QString key = Key.isEmpty() ? current("GUID") : Key;
    m_register->Refresh(false);
    if (!key.isEmpty())
        m_register->LocateKeyValue(Variant(key));
    // ShowPosting is called directly and not through RefreshDetails, whose comparison would skip a
    // posting with the same key even though its lines have just been edited.
    if (m_postings)
        m_postings->ShowPosting(current("idnoper"));
    FRDPZapisyKsiegowe1->SetCaption(m_postings ? m_postings->Caption() : u"Dekrety"_s);
    UpdateSums();
    if (GL && GL->isVisible())
        GL->setFocus();
}

// The third argument tells the edit shell what to start: 0 here for an ordinary entry, 1 in
// InsertCorrection for a correction. A false result leaves the register as it is.
void TFDBCZapisyKsiegowe::ExecuteNew()
{
    if (TDBPlacesZapisyKsiegowe *place = DBPlacesZapisyKsiegowe();
        place && place->OpenEditShell(Variant(), ILedgerEntries::ActionNew, Variant(0), 0))
        Reload();
}

void TFDBCZapisyKsiegowe::InsertCorrection()
{
    if (TDBPlacesZapisyKsiegowe *place = DBPlacesZapisyKsiegowe();
        place && place->OpenEditShell(Variant(), ILedgerEntries::ActionNew, Variant(1), 0))
        Reload();
}

void TFDBCZapisyKsiegowe::ExecuteEdit()
{
    const QString posting = current("idnoper");
    if (posting.isEmpty() || !m_conn)
        return;
    // The server decides before the edit shell opens, so someone who may not see all accounts of
    // the posting gets the refusal instead of a partial document.
    if (!TEntriesRegister(m_conn).MayEdit(posting)) {
        ScreenWarning(TEntriesRegister::EditRefusal);
        return;
    }
    TDBPlacesZapisyKsiegowe *place = DBPlacesZapisyKsiegowe();
    if (!place)
        return;
    // The source name is state kept in the place, not an argument. It is set just for this opening
    // and emptied right after, before Reload, so that later openings don't carry it.
    place->SetEditSource(u"Zapisy"_s);
    const bool saved = place->OpenEditShell(Variant(posting), ILedgerEntries::ActionEdit, Variant(0), 0);
    place->SetEditSource(QString());
    if (saved)
        Reload();
    else if (GL)
        GL->setFocus();
}

// Checks the administrator's right, asks the user, then lets the server check and delete.
// Refusals, results and exception messages from the server all end up in one answer text shown
// once.
void TFDBCZapisyKsiegowe::ExecuteDelete()
{
    const QString posting = current("idnoper");
    if (posting.isEmpty() || !m_conn)
        return;
    const IUser *user = CurrentUser();
    if (!user || !user->IsAdministrator()) {
        ScreenWarning(TEntriesRegister::AdministratorOnly);
        return;
    }
    if (!ScreenQuestion(u"Czy usunąć zapis <%1> ?"_s.arg(current("numer_dok")), false))
        return;
    const TEntriesRegister server(m_conn);
    QString answer;
    try {
        answer = server.CheckDelete(posting);
        // An empty answer and "OK" both mean that the posting may be deleted. Any other text is
        // the server's reason; it skips the deletion and is shown below.
        if (answer.isEmpty() || answer == u"OK"_s) {
            answer = server.Delete(posting);
            if (IActivityLog *log = ActivityLog())
                log->LogAction(PlaceId, 5, posting, u"Usunięcie dekretu"_s, QString());
        }
    } catch (const Exception &e) {
        answer = e.Message();
    }
    if (!answer.isEmpty())
        ScreenInfo(answer);
    // Runs after a refusal or an error too, so the grid shows what the server holds now. After a
    // deletion the old line's key is no longer there to be found.
    Reload();
}

void TFDBCZapisyKsiegowe::Clone(bool Storno)
{
    const QString posting = current("idnoper");
    ILedgerEntries *ledger = Services::Get<ILedgerEntries>();
    if (posting.isEmpty() || !ledger)
        return;
    // ClonePosting fills in the key of the new line, and Reload moves there. If it stays empty,
    // Reload keeps to the line the user was on.
    QString line;
    if (ledger->ClonePosting(posting, Storno, &line))
        Reload(line);
}

// Lists the unbalanced postings of the year shown and moves the register to the one chosen.
void TFDBCZapisyKsiegowe::CheckBalance()
{
    if (!m_conn)
        return;
    QList<TUnbalancedPosting> rows;
    try {
        rows = TEntriesRegister(m_conn).UnbalancedPostings(m_register ? m_register->Year : ActiveFiscalYear());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return;
    }
    if (rows.isEmpty()) {
        ScreenInfo(TEntriesRegister::AllBalanced);
    } else {
        // The texts are built in the order of rows, so the chosen index serves directly as an
        // index into rows: the third entry gives 2 and thus rows[2].Posting. Sorting or filtering
        // one of the lists alone would lead to the wrong posting.
        QStringList list;
        for (const TUnbalancedPosting &r : rows)
            list << u"%1   %2   %3   Różnica bil.: %4"_s.arg(r.Number, r.Date.toString(u"yyyy-MM-dd"_s), r.Description,
                                                              money(r.Difference));
        int index = 0;
        // A negative result means the choice was abandoned. The range test guards the access to
        // rows, since index comes back from the dialog.
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(TEntriesRegister::UnbalancedCaption, list, index) >= 0 &&
            index >= 0 && index < rows.size()) {
            if (TDataSet *ds = m_register->GetDataSet())
                ds->Locate(u"idnoper"_s, Variant(rows[index].Posting));
        }
    }
    if (GL && GL->isVisible())
        GL->setFocus();
}

// Turns the typed number into the document's GUID and passes both on; the GUID selects the
// document and the number serves for the message.
void TFDBCZapisyKsiegowe::PostDocumentByNumber()
{
    if (!m_conn)
        return;
    QString number;
    if (!Screen().ValueDialogs().ExecuteEditString(number, u"Numer dokumentu do dekretacji"_s, false) || number.trimmed().isEmpty())
        return;
    // The year shown in the register is preferred to the active one, so the posting goes to the
    // year the user is looking at.
    const int year = m_register ? m_register->Year : ActiveFiscalYear();
    QString guid;
    try {
        guid = TAutoPosting(m_conn, year).FindDocument(number);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return;
    }
    if (guid.isEmpty()) {
        ScreenError(u"Operacja nie dekretowalna."_s);
        return;
    }
    if (LedgerPostingRuns::PostDocument(m_conn, year, guid, number))
        Reload();
}

void TFDBCZapisyKsiegowe::PostFilteredDocuments()
{
    // The connection is tested inside the run. True means that the run took place, even if it was
    // cancelled halfway or had errors, as some documents may have been posted by then.
    if (LedgerPostingRuns::PostFilteredDocuments(m_conn, m_register ? m_register->Year : ActiveFiscalYear()))
        Reload();
}

// Chooses the key by scope and turns both arguments into flags. "RO Ma / Wn" for one line comes in
// as (false, 0) and calls GenerateFromEntries with the line's GUID, true and false.
void TFDBCZapisyKsiegowe::GenerateSettlementEntries(bool WholePosting, int Kind)
{
    const QString key = current(WholePosting ? "idnoper" : "GUID");
    if (key.isEmpty() || !DBPlacesRozrachunki())
        return;
    // For a whole posting, status 2 and above counts as closed: 1 passes and 2 is refused. An
    // empty or non-numeric status converts to 0 and passes.
    if (WholePosting && current("status").toInt() >= 2) {
        ScreenInfo(ClosedRoRefusal);
        return;
    }
    DBPlacesRozrachunki()->GenerateFromEntries(key, !WholePosting, Kind == 1);
    Reload();
}

// Grid reports take the kind as it is, while the print services need it translated by modeOfKind.
void TFDBCZapisyKsiegowe::ExecuteReportById(int id, int kind, const Variant &params)
{
    const int year = m_register ? m_register->Year : ActiveFiscalYear();
    switch (id) {
    case rpView:
        FGL->ExecuteDataReport(u"Zapisy księgowe, rok obrachunkowy: %1 (%2)"_s.arg(year).arg(
                                   QLocale(QLocale::Polish).toString(QDate::currentDate(), QLocale::LongFormat)),
                               kind);
        return;
    case rpPK:
        if (!current("idnoper").isEmpty()) {
            // The dock can lag behind the cursor by one timer tick. Without this call, a PK
            // printed right after moving could carry the new number above the previous posting's
            // lines.
            RefreshDetails();
            FGLDekrety->ExecuteDataReport(u"Polecenie księgowania (PK) nr %1 z dnia %2"_s.arg(
                                              current("numer_dok"), current("data_dowodu").left(10)),
                                          kind);
        }
        return;
    case rpPKSerial: {
        // One voucher per document of the checked entries, by the server's rows.
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepFK);
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return;
        }
        presenter->PresentForShell(u"R_PK_SER"_s, m_register, modeOfKind(kind), Variant(), Variant(), QString());
        return;
    }
    // The braces limit the presenter to its case; without them the later labels would jump over
    // its initialisation and the switch wouldn't compile. Both numbers run the same steps and
    // differ in the procedure name chosen below.
    case rpCompensation:
    case rpCompensationAsIs: {
        if (current("GUID").isEmpty())
            return;
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepRozrach);
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return;
        }
        presenter->PresentForGUID(id == rpCompensation ? u"STPRN_ROZRACH_KOMPENSATA"_s : u"STPRN_ROZRACH_KOMPENSATA2"_s,
                                  current("GUID"), modeOfKind(kind), Variant(), Variant(), QString());
        return;
    }
    // Prints one PK over several lines. The keys are gathered first, then the collective shell
    // loads them and its data set goes to the report.
    case rpPKCollective: {
        if (!m_collective)
            return;
        QStringList lines;
        TDataSet *ds = m_register->GetDataSet();
        // current() reads the record the data set stands on, so it has to be moved to each
        // bookmark before the GUID is taken.
        for (const TBookmark &mark : CheckedBookmarks()) {
            ds->GotoBookmark(mark);
            lines << current("GUID");
        }
        // With nothing checked the current line is used: three checked lines give three keys, none
        // gives one. On an empty register the list stays empty and nothing is printed.
        if (lines.isEmpty() && !current("GUID").isEmpty())
            lines << current("GUID");
        if (lines.isEmpty())
            return;
        try {
            m_collective->ShowCollective(lines);
        } catch (const Exception &e) {
            ScreenError(e.Message());
            return;
        }
        DBReportService()->PrintDataSet(u"R_PKZbiorczy"_s, m_collective->GetDataSet(), modeOfKind(kind), QString(), this,
                                        u"Polecenie księgowania zbiorcze (PK)"_s, QString());
        return;
    }
    // Prints the same grid as rpView under the journal's title, so it follows the current view.
    case rpJournal:
        FGL->ExecuteDataReport(u"Dziennik zapisów księgowych, rok obrachunkowy: %1"_s.arg(year), kind);
        return;
    case rpConfirmations:
    case rpConfirmationsDetailed:
        // Tested again because calling an empty std::function throws.
        if (BalanceConfirmations)
            BalanceConfirmations(id == rpConfirmationsDetailed, kind, this);
        return;
    // Opens the journal window's own path, so the requested kind plays no part here.
    case rpCumulative:
        if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
            ledger->ShowCumulativeJournal();
        return;
    default:
        TFDBChild::ExecuteReportById(id, kind, params);
    }
}
