/*
 * Shows one of two balances statements, standard or analytic, through a single window class; which
 * shell pointer is non-null decides the place, title, column names and options used throughout.
 * The first activation runs the filter wizard, whose accepted options are written into the shell
 * before Rebuild passes it the year and person and builds the rows. The panel sums and the
 * printout parameters are both computed from the shell's current dataset, so they follow the last
 * build. From a row, ShowEntries goes on to the ledger lines of its account.
 */
#include "ledger/balances/windows/FDBCSaldaObroty.h"

#include "ledger/balances/ShellSaldaObroty.h"
#include "ledger/balances/windows/ESaldaObrotyFiltrWizard.h"
#include "ledger/register/EntriesRegister.h"
#include "ledger/register/ShellZapisyKsiegowe.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "services/PresentRep.h"
#include "services/ShellServices.h"
#include "sorvan/FiscalYear.h"
#include "ui/Panel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {
QString money(const Currency &v) { return QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2); }

enum { rpView = 0, rpBalances = 1, rpExtended = 2 };

// Kind 1 prints and kind 4 mails; every other value falls back to the preview, so an unknown kind
// sends nothing out.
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

// The standard shell wins when it is given, otherwise the analytic one is taken, so one of them
// must be non-null. Both arms are cast because the conditional operator needs one common pointer
// type.
TClientDataSetBrowseShell *shellOf(TShellSaldaObrotyStandard *s, TShellSaldaObroty *a)
{
    return s ? static_cast<TClientDataSetBrowseShell *>(s) : static_cast<TClientDataSetBrowseShell *>(a);
}

// The lines behind a row in a register of their own, shown modally.
void showEntries(TSQLConnection *conn, const QString &account, const QDate &from, const QDate &to, const QString &person)
{
    // The shell lives on the stack and the window reads its dataset, which is why the window has
    // to be modal: the call must return before the shell is destroyed.
    TShellZapisyKsiegowe shell(conn);
    shell.Year = ActiveFiscalYear();
    shell.VisibilityPerson = person;
    // Year, person, account and dates have to be set before the open below, which reads the lines
    // by them.
    shell.AccountFilter = account;
    shell.From = from;
    shell.To = to;
    shell.OpenIfClosed(false);
    ShowBrowseWindowModal(2600, shell.GetDataSet(), [] { return new TFDBChild; }, TFDBChild::bmClose, false, &shell,
                          u"Zapisy księgowe konta"_s);
}
}   // namespace

TFDBCSaldaObroty *TFDBCSaldaObroty::Create(TShellSaldaObrotyStandard *Standard, TShellSaldaObroty *Analytic,
                                           TSQLConnection *Connection, QWidget *owner)
{
    const int place = Standard ? PlaceStandard : PlaceAnalytic;
    // The cast down relies on the factory passed here, which makes a TFDBCSaldaObroty or the class
    // derived from it. The factory captures the pointers by value, so it doesn't depend on this
    // call's locals.
    auto *window = static_cast<TFDBCSaldaObroty *>(CreateBrowseWindow(
        place, shellOf(Standard, Analytic)->GetDataSet(),
        [=]() -> TFDBChild * {
            if (Standard)
                return new TFDBCSaldaIObroty(Standard, Analytic, Connection, owner);
            return new TFDBCSaldaObroty(Standard, Analytic, Connection, owner);
        },
        TFDBChild::bmClose, false, shellOf(Standard, Analytic)));
    window->SetSysId(place);
    window->SetTitle(place == PlaceStandard ? u"Salda i obroty kont"_s : u"Salda i obroty kont - dwustronne"_s);
    window->SetEditActionsVisible(false);
    return window;
}

TFDBCSaldaObroty::TFDBCSaldaObroty(TShellSaldaObrotyStandard *Standard, TShellSaldaObroty *Analytic,
                                   TSQLConnection *Connection, QWidget *owner)
    : TFDBChild(owner), m_standard(Standard), m_analytic(Analytic), m_conn(Connection)
{
    setObjectName(Standard ? u"FDBCSaldaIObroty"_s : u"FDBCSaldaObroty"_s);
    auto *panel = new TPanel(PanelTop);
    panel->setObjectName(u"PanelSumy"_s);
    panel->SetAlign(alBottom);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    LSumy = new QLabel(panel);
    LSumy->setObjectName(u"LSumy"_s);
    row->addWidget(LSumy, 1);

    ActionZmienZestaw = new QAction(u"Zmień zestaw danych..."_s, this);
    ActionZmienZestaw->setObjectName(u"ActionZmienZestaw"_s);
    ActionZmienZestaw->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // With this context the shortcut works only while the focus is in this window or its children,
    // so several open windows don't compete for the same key. It also needs the addAction below,
    // which ties the action to the window.
    ActionZmienZestaw->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionZmienZestaw);
    connect(ActionZmienZestaw, &QAction::triggered, this, [this] { ChangeFilters(); });
    ActionViewZapisyKsiegowe = new QAction(u"Podgląd zapisów na wskazanym koncie"_s, this);
    ActionViewZapisyKsiegowe->setObjectName(u"ActionViewZapisyKsiegowe"_s);
    ActionViewZapisyKsiegowe->setShortcut(QKeySequence(Qt::Key_F7));
    ActionViewZapisyKsiegowe->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionViewZapisyKsiegowe);
    connect(ActionViewZapisyKsiegowe, &QAction::triggered, this, [this] { ShowEntries(); });
    for (QMenu *menu : {MenuDane, PopupMenuGrid}) {
        menu->addSeparator();
        menu->addActions({ActionZmienZestaw, ActionViewZapisyKsiegowe});
    }
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({ActionZmienZestaw, ActionViewZapisyKsiegowe});
    // Each statement has its own key, so the two windows don't share stored settings although they
    // share this class.
    SetStoreKey(Standard ? u"FDBCSaldaIObroty"_s : u"FDBCSaldaObroty"_s);
}

// The reference leads into the shell itself: assigning through it changes what the next build
// uses.
TBalanceOptions &TFDBCSaldaObroty::Options() { return m_standard ? m_standard->Options : m_analytic->Options; }

QString TFDBCSaldaObroty::GetTitle() const
{
    return u"%1 Rok: \"%2\""_s.arg(TFDBChild::GetTitle()).arg(ActiveFiscalYear());
}

void TFDBCSaldaObroty::InitChild()
{
    // The base runs first, then the reports are added to PresenterItems. The ids given here are
    // the ones ExecuteReportById tells apart, so a new report needs a branch there as well.
    TFDBChild::InitChild();
    PresenterItems->AddReport(u"Raport zapisów w bieżącym widoku"_s, QString(), rpView, pkPrint | pkPreview | pkMail,
                              QString(), -1, true);
    PresenterItems->AddReport(u"Salda i obroty"_s, u"Zestawienie sald i obrotów kont z sumami okna"_s, rpBalances,
                              pkPrint | pkPreview | pkMail, QString());
    PresenterItems->AddReport(u"Raport rozszerzony zapisów (BO i obroty)"_s,
                              u"Zapisy każdego konta zestawienia i kont mu podległych w okresie"_s, rpExtended,
                              pkPrint | pkPreview | pkMail, QString());
    SetDefaultReportId(rpView);
}

void TFDBCSaldaObroty::ExecuteReportById(int id, int kind, const Variant &params)
{
    // These two reports are made by the presenter from a named scenario, while rpView prints the
    // grid as it stands and any other id is left to the base class.
    if (id == rpBalances || id == rpExtended) {
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepFK);
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return;
        }
        // Both scenarios receive the same parameter text, so a name changed in PrintParams affects
        // both.
        presenter->PresentForShell(id == rpBalances ? BalancesScenario : ExtendedEntriesScenario,
                                   shellOf(m_standard, m_analytic), modeOfKind(kind), Variant(), Variant(),
                                   PrintParams());
        return;
    }
    if (id == rpView) {
        FGL->ExecuteDataReport(u"Salda i obroty, rok obrachunkowy: %1 (%2)"_s.arg(ActiveFiscalYear()).arg(
                                   QLocale(QLocale::Polish).toString(QDate::currentDate(), QLocale::LongFormat)),
                               kind);
        return;
    }
    TFDBChild::ExecuteReportById(id, kind, params);
}

void TFDBCSaldaObroty::Activated()
{
    TFDBChild::Activated();
    if (!m_built) {
        // Set before the wizard runs, because the modal dialog can cause further activations of
        // this window, which would otherwise open a second wizard.
        m_built = true;
        // An accepted wizard has already rebuilt the statement inside ChangeFilters. Only a
        // cancelled one needs the build here, with the options the shell already has, so the
        // window doesn't stay unbuilt.
        if (!ChangeFilters())
            Rebuild();
    }
    UpdateSums();
}

bool TFDBCSaldaObroty::ChangeFilters()
{
    // The wizard edits a copy, so cancelling leaves the shell's options as they were and the rows
    // shown still match them.
    TBalanceOptions options = Options();
    const bool accepted = Wizard ? Wizard(options, this) : RunBalancesFilterWizard(options, this);
    if (!accepted)
        return false;
    Options() = options;
    Rebuild();
    return true;
}

void TFDBCSaldaObroty::Rebuild()
{
    const int year = ActiveFiscalYear();
    const IUser *user = CurrentUser();
    QString person;
    // The person lookup is inside the try as well: if it fails, the shell's year and person are
    // not touched and no build starts. The error is shown and the sums are then taken from
    // whatever the dataset holds.
    try {
        // The person stays empty for an administrator, and also when there is no user or no
        // connection.
        if (user && !user->IsAdministrator() && m_conn)
            person = TEntriesRegister(m_conn).SessionPerson();
        if (m_standard) {
            // Year and person are set anew on every build, so a change of the active fiscal year
            // takes effect at the next Rebuild.
            m_standard->Year = year;
            m_standard->PersonGUID = person;
            m_standard->Build();
        } else {
            m_analytic->Year = year;
            m_analytic->PersonGUID = person;
            m_analytic->Build();
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    UpdateSums();
}

void TFDBCSaldaObroty::UpdateSums()
{
    TDataSet *ds = shellOf(m_standard, m_analytic)->GetDataSet();
    // Kind 0 lists one level and all its rows are summed. For the other kinds only level 1 counts,
    // since a parent's amount already contains its children's: 201 with 100.00 and its only child
    // 201-01 with 100.00 must give 100.00, not 200.00.
    const TBalanceSums s = SumBalances(ds, Options().Kind != 0);
    LSumy->setText(u"BO WN: %1   BO MA: %2\nObroty okresu WN: %3   MA: %4\nSaldo WN: %5   Saldo MA: %6"_s.arg(
        money(s.BOWN), money(s.BOMA), money(s.ObrotyWN), money(s.ObrotyMA), money(s.SaldoWN), money(s.SaldoMA)));
}

QString TFDBCSaldaObroty::PrintParams() const
{
    // Options() is not const and can't be called here, so the same choice of shell is repeated.
    const TBalanceOptions &o = m_standard ? m_standard->Options : m_analytic->Options;
    const TBalanceSums s = SumBalances(shellOf(m_standard, m_analytic)->GetDataSet(), o.Kind != 0);
    // Parameters carry a decimal point and no grouping whatever the locale: 12345.5 becomes
    // 12345.50 here, while the panel formats it the Polish way.
    const auto number = [](const Currency &v) { return QString::number(v.ToDouble(), 'f', 2); };
    QStringList lines{u"SumBO_WN="_s + number(s.BOWN),         u"SumBO_MA="_s + number(s.BOMA),
                      u"SumOBR_OKR_WN="_s + number(s.ObrotyWN), u"SumOBR_OKR_MA="_s + number(s.ObrotyMA),
                      u"SumOBR_NAR_WN="_s + number(s.NarastWN), u"SumOBR_NAR_MA="_s + number(s.NarastMA),
                      u"SumSALDO_WN="_s + number(s.SaldoWN),    u"SumSALDO_MA="_s + number(s.SaldoMA)};
    static const char *const kinds[] = {"jeden poziom", "wszystkie poziomy", "kontrahenci"};
    // The clamp keeps the index inside the three names: a Kind of 5 reads as the last one and -1
    // as the first.
    QString filter = u"Okres: %1 - %2, %3"_s.arg(o.From.toString(u"dd.MM.yyyy"_s), o.To.toString(u"dd.MM.yyyy"_s),
                                                    QString::fromUtf8(kinds[qBound(0, o.Kind, 2)]));
    if (!o.AccountFrom.isEmpty() || !o.AccountTo.isEmpty())
        filter += u", konta: %1 - %2"_s.arg(o.AccountFrom, o.AccountTo);
    if (o.HideZero)
        filter += u", bez sald zerowych"_s;
    // The period as the statement reads it (an empty bound is today) and the year's dates.
    const QDate yearStart = m_standard ? m_standard->YearStart : m_analytic->YearStart;
    const QDate yearEnd = m_standard ? m_standard->YearEnd : m_analytic->YearEnd;
    lines << u"DataOd="_s + (o.From.isValid() ? o.From : QDate::currentDate()).toString(Qt::ISODate)
          << u"DataDo="_s + (o.To.isValid() ? o.To : QDate::currentDate()).toString(Qt::ISODate)
          << u"RokOd="_s + yearStart.toString(Qt::ISODate) << u"RokDo="_s + yearEnd.toString(Qt::ISODate);
    // The request's parameters are split at ";" and line ends.
    lines << u"V_Filtry="_s + filter.replace(u';', u',').replace(u'\n', u' ');
    // One name=value pair per line, which is why line ends inside the filter text were replaced
    // above.
    return lines.join(u'\n');
}

void TFDBCSaldaObroty::ShowEntries()
{
    TDataSet *ds = shellOf(m_standard, m_analytic)->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The two statements name their symbol column differently. A missing column gives an empty
    // account and ends in the message below, just like a counterparty row.
    TField *symbol = ds->FindField(m_standard ? u"SymbolKonta"_s : u"PlanKont_Symbol"_s);
    const QString account = symbol ? symbol->AsString() : QString();
    if (account.isEmpty()) {
        ScreenInfo(u"Wiersz nie wskazuje konta (salda kontrahenta): wybierz wiersz konta."_s);
        return;
    }
    const TBalanceOptions &o = Options();
    // Every line of the year up to the period's end: the row's balances count them all.
    if (EntriesView) {
        // The start date is deliberately invalid, standing for no lower bound, so the period's own
        // start is not used: for a period of March to April, lines of January are listed too.
        EntriesView(account, QDate(), o.To);
        return;
    }
    QString person;
    // The same restriction as in Rebuild, so the lines listed are limited to the same person as
    // the balances they explain.
    if (const IUser *user = CurrentUser(); user && !user->IsAdministrator() && m_conn)
        person = TEntriesRegister(m_conn).SessionPerson();
    showEntries(m_conn, account, QDate(), o.To, person);
}
