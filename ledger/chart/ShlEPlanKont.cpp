/*
 * Edits the direct sub-accounts of one account as a list. EditRecord picks the parent from the
 * master chart, LoadParentFromMaster copies its data into the Parent fields, and the reopened
 * dataset selects its rows by them. The same fields then give new records their name, and give
 * BeforePost the required segment length and the front part of the stored symbol. They must
 * therefore match the open list, and moving the master's cursor alone does not change them. The
 * before-post and before-delete handlers stop a write by calling Abort after telling the user why.
 */
#include "ledger/chart/ShlEPlanKont.h"

#include "ledger/chart/AccountSymbols.h"
#include "ledger/chart/PlanKontChart.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "sorvan/FiscalYear.h"

namespace {
// A missing dataset or field reads as an empty string, so a misspelled column name gives no error
// here. The same goes for number, which returns 0.
QString text(TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}
int number(TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsInteger() : 0;
}
// Skips a column the dataset does not have.
void set(TDataSet *ds, const char *name, const Variant &value)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->SetValue(value);
}
int activeYear()
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    return years ? years->GetActiveYear() : 0;
}
}   // namespace

QString TShlEPlanKont::LengthMessage(const QString &Typed, int Required)
{
    return QStringLiteral("Pole analityki \"%1\" ma niedozwoloną długość!\rPole powinno mieć długość: %2").arg(Typed).arg(Required);
}

TShlEPlanKont::TShlEPlanKont(TShellPlanKont *Master, TSQLConnection *Connection, int CharsWithoutSeparator,
                             TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_master(Master), m_conn(Connection), m_chars(CharsWithoutSeparator)
{
    setObjectName(QStringLiteral("ShlEPlanKont"));
    RestrictToKey = false;
    PlaceNumber = 5600;
    // The user is looked up at each call, not when the shell is built, so a later logon counts.
    // With nobody logged on the answer is no.
    AdministratorMode = [] {
        const IUser *user = CurrentUser();
        return user && user->IsAdministrator();
    };
}

// Copies the master's current row into the Parent fields. If the master is closed or empty, it
// returns false and leaves the earlier values in place. dl_potomka is the length of the segment a
// sub-account adds, so 0 marks an analytic account, which can have none.
bool TShlEPlanKont::LoadParentFromMaster()
{
    TDataSet *ds = m_master ? m_master->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ParentPoziom = number(ds, "Poziom");
    ParentSymbol = text(ds, "symbol");
    ParentNazwa = text(ds, "nazwa");
    ParentDlPotomka = number(ds, "dl_potomka");
    ParentSymbolFmt = text(ds, "symbol_fmt");
    return ParentDlPotomka > 0;
}

// Ignores the key and works from the master's current row. For an analytic account it moves the
// master to the parent and leaves it there: from "*|2|01|001" the master goes to "*|2|01" and the
// list shows its sub-accounts. Aborted is set on each path that returns false.
bool TShlEPlanKont::EditRecord(const Variant &, TRecordAction)
{
    Aborted = false;
    TDataSet *master = m_master ? m_master->GetDataSet() : nullptr;
    if (!master || !master->Active() || master->IsEmpty()) {
        Aborted = true;
        return false;
    }
    if (number(master, "dl_potomka") == 0) {
        // An analytic account: its parent's sub-accounts (it and its siblings).
        const QString parent = TPlanKontSymbols::ParentSymbolOf(text(master, "symbol"));
        // A parent that cannot be located in the chart, or that has no segment length, ends with
        // the message.
        if (parent.isEmpty() || !master->Locate(QStringLiteral("symbol"), Variant(parent)) ||
            number(master, "dl_potomka") == 0) {
            ScreenMessage(AnalyticParentMessage);
            Aborted = true;
            return false;
        }
    }
    LoadParentFromMaster();
    TDataSet *ds = GetDataSet();
    // The statement depends on the Parent fields just loaded, so a list still open for another
    // parent has to be closed and built again.
    if (ds->Active())
        ds->Close();
    OpenIfClosed(false);
    return true;
}

// The pattern finds everything below the parent, and Poziom = ParentPoziom + 1 narrows it to
// direct children: for "*|2" at level 1, "*|2|01" stays and "*|2|01|001" drops out. Without an
// active year the condition 0=1 gives an empty list.
void TShlEPlanKont::GetDefaultSQL(QString &sql)
{
    QString like = ParentSymbol;
    // The backslash goes first so that those added for % and _ are not doubled; the escapes make
    // both characters match only themselves.
    like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    const int year = activeYear();
    // The edited columns first, in the grid's order.
    sql = QStringLiteral("SELECT analityka, symbol_fmt, nazwa, dl_potomka, pozabilans, rozrach, status, zablokowane, "
                         "kategoria, symbol, Poziom, guid, ugrpGUID, Rok, katcol0, katcol1, katcol2, katcol3, katcol4, "
                         "dzieci, obcyGUID FROM plankont where (symbol like %1) and (Poziom = %2) and %3 ORDER BY analityka")
              .arg(m_conn ? m_conn->QuotedString(like + QStringLiteral("|%")) : QStringLiteral("''"))
              .arg(ParentPoziom + 1)
              .arg(year > 0 ? QStringLiteral("Rok = %1 ").arg(year) : QStringLiteral("0=1 "));
    SQLStage = ssNone;
}

void TShlEPlanKont::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *Name, *Label;
        int Width;
    } labels[] = {{"analityka", "Analityka", 8},       {"nazwa", "Nazwa konta", 36},  {"dl_potomka", "Dlug.pola podanalityki", 6},
                  {"pozabilans", "Poz.bilans.", 5},    {"rozrach", "Rozrach.", 5},    {"symbol_fmt", "Konto", 12},
                  {"status", "Wyróżnik kosztów", 5}, {"zablokowane", "Zablokowane", 5}, {"kategoria", "Kategoria", 16}};
    // Labels are decoded as UTF-8 because they hold Polish letters; the column names are plain
    // ASCII.
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
        }
    // Hidden, but needed in the query: before a post the handler writes symbol and Poziom and
    // reads dzieci and Rok.
    for (const char *hidden : {"symbol", "Poziom", "guid", "ugrpGUID", "Rok", "katcol0", "katcol1", "katcol2", "katcol3",
                               "katcol4", "dzieci", "obcyGUID"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
}

// A new account starts as analytic (dl_potomka 0) under its parent's name. The guid is made here
// because it is the shell's key. The segment starts empty and must be typed, since BeforePost
// compares its length with the parent's; symbol, symbol_fmt and Poziom are filled only there.
void TShlEPlanKont::DataSetNewRecord(TDataSet *ds)
{
    set(ds, "guid", NewGUIDString());
    set(ds, "rozrach", 0);
    set(ds, "pozabilans", 0);
    set(ds, "dl_potomka", 0);
    set(ds, "dzieci", 0);
    set(ds, "status", 0);
    set(ds, "zablokowane", 0);
    set(ds, "nazwa", ParentNazwa);
    set(ds, "ugrpGUID", QStringLiteral("ALL"));
    set(ds, "Rok", activeYear());
    set(ds, "analityka", QString());
}

// Compares the stored symbol within one year, so lines of another year on the same symbol do not
// count. Without a connection or a symbol the answer is false.
bool TShlEPlanKont::IsAccountUsedInEntries(const QString &Symbol, int Year) const
{
    if (!m_conn || Symbol.isEmpty())
        return false;
    auto r = m_conn->ExecuteQuery(QStringLiteral("SELECT EXISTS(SELECT z.idn FROM zapisy z WHERE z.konto = %1 AND z.rok = %2) AS _exists")
                                      .arg(m_conn->QuotedString(Symbol))
                                      .arg(Year));
    return r && r->RowCount() && r->Raw(0, 0) && r->Raw(0, 0)->toInt() >= 1;
}

void TShlEPlanKont::DataSetBeforePost(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetBeforePost(ds);
    if (text(ds, "nazwa").trimmed().isEmpty()) {
        ScreenError(EmptyNameMessage);
        Abort();
    }
    const QString typed = text(ds, "analityka");
    // The length must match exactly: with ParentDlPotomka 2, "01" passes while "1" and "001" are
    // refused.
    if (typed.size() != ParentDlPotomka) {
        ScreenError(LengthMessage(typed, ParentDlPotomka));
        Abort();
    }
    // Parent "*|2" and segment "01" give "*|2|01". The level and the displayed symbol are derived
    // from this value at the end, after the checks, so a refused record keeps its former ones.
    const QString symbol = ParentSymbol + u'|' + typed;
    TField *symbolField = ds->FindField(QStringLiteral("symbol"));
    // Only an edited record has an earlier symbol. For an inserted one this stays empty, and the
    // check of ledger lines is skipped.
    const QString old = symbolField && ds->State() == dsEdit ? VarToStr(symbolField->OldValue()) : QString();
    // Saving with an unchanged segment, such as a new name only, sends no query.
    if (!old.isEmpty() && old != symbol && IsAccountUsedInEntries(old, number(ds, "Rok"))) {
        ScreenWarning(UsedChangeMessage);
        // An ordinary user is stopped without a question; an administrator may go on after
        // confirming.
        if (!AdministratorMode() || !ScreenQuestion(AdminChangeQuestion, false))
            Abort();
    }
    // An account with, say, dzieci 2 cannot be turned analytic, because its sub-accounts would be
    // left under a parent that allows none.
    if (number(ds, "dl_potomka") == 0 && number(ds, "dzieci") > 0) {
        ScreenError(QStringLiteral("Nie można zmienić typu konta na \"Analityczne\"\rw przypadku gdy konto to ma już subkonta."));
        Abort();
    }
    set(ds, "symbol", symbol);
    set(ds, "Poziom", TPlanKontSymbols::LevelOf(symbol));
    set(ds, "symbol_fmt", TPlanKontSymbols::FormatSymbol(symbol, m_chars));
}

void TShlEPlanKont::DataSetBeforeDelete(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetBeforeDelete(ds);
    const IUser *user = CurrentUser();
    // Deleting takes level 5 on RightKey or administrator mode; without a logged user and without
    // that mode it is refused.
    if (!AdministratorMode() && (!user || user->GetLevel(RightKey) < 5)) {
        ScreenError(QStringLiteral("Brak uprawnienia do usuwania dokumentu (\"%1\").").arg(RightKey));
        Abort();
    }
    // Holds for administrators too, since the rows below would lose their parent.
    if (number(ds, "dzieci") > 0) {
        ScreenError(HasSubAccountsMessage);
        Abort();
    }
    if (!ScreenQuestion(DeleteQuestion, true))
        Abort();
    // Asked after the first confirmation. An unused account goes at once; for a used one an
    // administrator has to confirm a second time.
    if (IsAccountUsedInEntries(text(ds, "symbol"), number(ds, "Rok"))) {
        ScreenWarning(UsedDeleteMessage);
        if (!AdministratorMode())
            Abort();
        if (!ScreenQuestion(AdminDeleteQuestion, false)) {
            ScreenMessage(DeleteCancelledMessage);
            Abort();
        }
    }
}
