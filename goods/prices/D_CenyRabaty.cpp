/*
 * Keeps the discount classes with their percentage table and calculates and stores sale and
 * purchase prices in cennik. The discount part holds one tabrabat row for each pair of a goods
 * class and a counterparty class; the SQL statements keep the server complete, while two client
 * datasets hold the copy being edited. Sale prices start from the purchase price in base currency,
 * run through the price components of a class and are converted to the currency of each stored
 * row. That calculation exists twice, once per goods with questions to the user and once as
 * set-based SQL over temporary tables, and the two have to give the same figures. Purchase prices
 * come from document positions and go both to cennik and to the goods record.
 */
#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/PriceWindows.h"

#include "goods/prices/ExchangeRates.h"
#include "goods/prices/PriceFlags.h"
#include "goods/prices/PricesLogging_p.h"
#include "goods/prices/PricesSupport_p.h"
#include "goods/towary/GoodsSettings.h"

#include "appmodules/ModuleClasses.h"
#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The price classes node whose list choice ticks the classes.
// The activity-log place of goods and the action of a change.
constexpr int GoodsLogPlace = 3;

// Throws when there is no connection, so the statements below need no check of their own. The
// constructor asks ConnectSupport() directly, because the module has to come up without a
// connection too.
IConnectSupport &work()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *cs;
}

// Positional values of one statement ("?" in order), each bound with its type.
class TBound {
public:
    // Each binder returns the object so that values can be chained; the order of the calls must be
    // the order of the "?" marks, as nothing matches them by name.
    TBound &s(const QString &v)
    {
        m_params.CreateParam(ftString, name()).SetValue(v);
        return *this;
    }
    TBound &i(int v)
    {
        m_params.CreateParam(ftInteger, name()).SetValue(v);
        return *this;
    }
    TBound &f(Currency v)
    {
        m_params.CreateParam(ftFloat, name()).SetValue(v.ToDouble());
        return *this;
    }
    // For plain ratios such as wsp, which would lose digits if they went through Currency.
    TBound &d(double v)
    {
        m_params.CreateParam(ftFloat, name()).SetValue(v);
        return *this;
    }
    // The returned number is used as the count of affected rows, in DropUnusedDiscountClass and
    // WriteSalePricesFromComponents among others.
    int exec(const QString &sql) const { return work().ExecuteWithParams(sql, &m_params); }
    std::unique_ptr<TSQLResult> open(const QString &sql) const
    {
        std::unique_ptr<TSQLResult> result;
        work().ExecuteWithParams(sql, &m_params, &result);
        return result;
    }
    // The first cell of the first row. No row gives a Null variant, which cur() then turns into
    // zero.
    Variant value(const QString &sql) const
    {
        const auto r = open(sql);
        return r && r->RowCount() > 0 ? r->Value(0, 0) : Variant::Null();
    }

private:
    // The count before the new parameter is added gives p0, p1, p2 and so on, so names within a
    // statement do not repeat.
    QString name() { return QStringLiteral("p%1").arg(m_params.Count()); }
    TParams m_params;
};

// Null and empty both become zero, so goods without a purchase price are calculated from a base of
// 0.
Currency cur(const Variant &v) { return v.IsNull() || v.IsEmpty() ? Currency() : Currency::FromDouble(v.ToDouble()); }


Currency roundPrice(Currency v) { return Money::RoundCurrency(TDCenyRabaty::PricePrecision(), v); }

QString priceText(Currency v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble()); }

QString currencySymbol(int waluta)
{
    QString symbol;
    if (TDWaluty *w = DWaluty())
        w->GetSymbol(waluta, symbol);
    return symbol;
}

// A price to the price decimals with '.' as the separator (the log's form).
QString pointText(Currency v)
{
    TFormatSettings fs = PolishFormatSettings();
    fs.DecimalSeparator = u'.';
    const int digits = TDCenyRabaty::PricePrecision();
    // With 2 decimals the pattern is "0.00"; with 0 decimals it is "0", without a separator.
    return FormatFloat(digits > 0 ? QStringLiteral("0.") + QString(digits, u'0') : QStringLiteral("0"),
                       Money::RoundCurrency(digits, v).ToDouble(), fs);
}

// Logs and shows the error. The callers stop there, so rows written before the failure are not
// undone by this code.
void showError(const QString &prefix, const std::exception &e)
{
    qCWarning(lcPrices) << prefix << e.what();
    ScreenError(prefix + u'\n' + QString::fromUtf8(e.what()));
}

// A position's quoted symbol as the questions show it.
QString positionQuestion(TDataSet *positions)
{
    return QStringLiteral("%1\nsymbol: \"%2\"").arg(PriceRoads::OptionalText(positions, "towrnazwa"), PriceRoads::OptionalText(positions, "towrsymb"));
}

// Walks the dataset from its first record, the cursor restored at the end.
template <class F> void walk(TDataSet *ds, F &&step)
{
    // A missing or closed dataset is passed over without a step. A step that returns false ends
    // the walk early; it must not move the cursor itself, or the loop would skip or repeat
    // records.
    if (!ds || !ds->Active())
        return;
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    auto restore = qScopeGuard([ds, mark] {
        // The guard also runs while an exception is unwinding, where a second one leaving it would
        // end the program. A bookmark that can no longer be reached is therefore ignored, and the
        // controls are enabled all the same.
        try {
            ds->GotoBookmark(mark);
        } catch (const std::exception &) {
        }
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!step())
            break;
}

int defaultYesNoAll(const QString &caption, const QString &question, int answer)
{
    // Without the price windows only a plain yes or no can be asked. The "to all" answers never
    // come from that path, so the question returns for each price that differs.
    if (IPriceWindows *windows = PriceWindows())
        return windows->YesNoAll(caption, question, answer);
    return ScreenQuestion(question, answer != TDCenyRabaty::ansNo) ? TDCenyRabaty::ansYes : TDCenyRabaty::ansNo;
}

}   // namespace


TDCenyRabaty::TDCenyRabaty(TComponent *Owner) : TDataModule(Owner), AskYesNoAll(defaultYesNoAll)
{
    setObjectName(QStringLiteral("DCenyRabaty"));
    Screen().Busy().SetBusyTextIfShown(QStringLiteral("Wczytywanie kartoteki klas rabatowych "));
    cdsklasyrabatowe = new TJSQLClientDataSet(this);
    cdsklasyrabatowe->SetName(QStringLiteral("cdsklasyrabatowe"));
    cdsTabRabat = new TJSQLClientDataSet(this);
    cdsTabRabat->SetName(QStringLiteral("cdsTabRabat"));
    // Updates find their row by the key fields alone; the handler below marks the two class
    // columns as that key.
    cdsTabRabat->SetUpdateMode(upWhereKeyOnly);
    // Set as a handler so that the flags are put on again each time the table is reopened.
    cdsTabRabat->AfterOpen = [](TDataSet *ds) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField *f = ds->Fields()[i];
            const QString name = f->FieldName();
            const bool key = name.compare(u"klasarabattowar", Qt::CaseInsensitive) == 0 ||
                             name.compare(u"klasarabatkontrah", Qt::CaseInsensitive) == 0;
            // The pair is the row's key; idn is the server's own.
            f->SetProviderFlags(key ? DefaultProviderFlags | pfInKey
                                    : name.compare(u"idn", Qt::CaseInsensitive) == 0 ? TProviderFlags{}
                                                                                    : DefaultProviderFlags);
        }
    };
    // Without a connection both datasets keep an empty command text, which is what openDataSets
    // tests before it opens anything.
    IConnectSupport *cs = ConnectSupport();
    if (!cs || !cs->GetConnection())
        return;
    cdsklasyrabatowe->SetSQLConnection(cs->GetConnection());
    cdsklasyrabatowe->SetCommandText(
        QStringLiteral("SELECT idn,nazwa, typ, SortOrder FROM klasyrabatowe ORDER BY SortOrder, nazwa"));
    cdsTabRabat->SetSQLConnection(cs->GetConnection());
    cdsTabRabat->SetCommandText(QStringLiteral("Select * from tabrabat "));
    // A failed synchronisation is only logged, so the prices part of the module stays usable.
    try {
        SyncDiscountTable();
    } catch (const std::exception &e) {
        qCWarning(lcPrices) << "the discount table was not synchronised:" << e.what();
    }
}

TDCenyRabaty::~TDCenyRabaty() = default;

// Limits the setting to 0 to 4 decimals: a stored 6 works as 4, and -1 as 0. Four is also the
// scale to which the component steps are rounded.
int TDCenyRabaty::PricePrecision()
{
    return std::clamp(ReadGoodsSettingInt(QStringLiteral("CenyPrecision"), 2, PriceSettingsPath), 0, 4);
}

// ---------------------------------------------------------------- classes

void TDCenyRabaty::openDataSets()
{
    if (cdsklasyrabatowe->CommandText().isEmpty())
        return;
    // Closing throws away edits of the table that were not sent yet. Callers that must keep them
    // test UpdatesPending first.
    cdsklasyrabatowe->Close();
    cdsklasyrabatowe->Open();
    cdsTabRabat->Close();
    cdsTabRabat->Open();
}

// Reopens whatever is pending, unlike SyncDiscountTable.
void TDCenyRabaty::RefreshDiscountData() { openDataSets(); }

// Makes the table the full product of goods classes (typ T) and counterparty classes (typ K): 3
// and 2 classes give 6 rows, and a third K class adds 3 more. New rows get 0 percent, the lowest
// price class or 1, and validity to the last day of next year: in 2024, 1 January 2025 plus a year
// less a day is 31 December 2025.
void TDCenyRabaty::syncStatements()
{
    // The missing pairs in one statement; INSERT IGNORE lets a second
    // station synchronising at the same moment pass over rows already made.
    work().ExecSQL(QStringLiteral(
        "INSERT IGNORE INTO tabrabat (klasarabattowar, klasarabatkontrah, procent, cennik, waznosc) "
        "SELECT T.idn, K.idn, 0, IFNULL((SELECT MIN(idn) FROM klasycen), 1), "
        "MAKEDATE(YEAR(CURDATE()) + 1, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY "
        "FROM klasyrabatowe T JOIN klasyrabatowe K ON K.typ = 'K' "
        "LEFT JOIN tabrabat R ON R.klasarabattowar = T.idn AND R.klasarabatkontrah = K.idn "
        "WHERE T.typ = 'T' AND R.idn IS NULL"));
    // Removes rows whose goods or counterparty class is gone. The typ tests stand in the joins, so
    // a class that exists with the other typ counts as gone as well.
    work().ExecSQL(QStringLiteral(
        "DELETE R FROM tabrabat R "
        "LEFT JOIN klasyrabatowe T ON T.idn = R.klasarabattowar AND T.typ = 'T' "
        "LEFT JOIN klasyrabatowe K ON K.idn = R.klasarabatkontrah AND K.typ = 'K' "
        "WHERE T.idn IS NULL OR K.idn IS NULL"));
}

void TDCenyRabaty::SyncDiscountTable()
{
    syncStatements();
    // With edits pending, only the server is brought up to date; the open dataset keeps its rows
    // until a later reopening.
    if (!cdsTabRabat->Active() || !cdsTabRabat->UpdatesPending())
        openDataSets();
}

int TDCenyRabaty::AddDiscountClass(const QString &Kind, const QString &Name)
{
    // Anything other than K, in either case, is stored as T.
    const QString kind = Kind.compare(u"K", Qt::CaseInsensitive) == 0 ? QStringLiteral("K") : QStringLiteral("T");
    TBound().s(Name.left(50)).s(kind).exec(QStringLiteral("INSERT INTO klasyrabatowe (nazwa, typ) VALUES (?, ?)"));
    // Has to be read right after the INSERT and on the same connection: syncStatements inserts
    // rows too and could change the value.
    const int idn = TBound().value(QStringLiteral("SELECT LAST_INSERT_ID()")).ToInt();
    syncStatements();
    if (!cdsTabRabat->Active() || !cdsTabRabat->UpdatesPending()) {
        openDataSets();
        return idn;
    }
    // Pending edits of the table stay pending (the matrix may still be
    // cancelled): the new class's rows join the dataset as read.
    cdsklasyrabatowe->Close();
    cdsklasyrabatowe->Open();
    TClientDataSet *table = cdsTabRabat;
    // A record still being edited is posted while change logging is on, so that the user's edit
    // stays among the pending changes.
    if (table->State() == dsEdit || table->State() == dsInsert)
        table->Post();
    const auto rows = TBound().i(idn).open(kind == u"K" ? QStringLiteral("SELECT * FROM tabrabat WHERE klasarabatkontrah = ?")
                                                        : QStringLiteral("SELECT * FROM tabrabat WHERE klasarabattowar = ?"));
    const bool logging = table->LogChanges();
    // The server already has these rows. Appended with logging on, they would count as new and be
    // inserted a second time when the changes are sent.
    table->SetLogChanges(false);
    auto restore = qScopeGuard([table, logging] { table->SetLogChanges(logging); });
    for (int r = 0; rows && r < rows->RowCount(); ++r) {
        table->Append();
        // Columns are matched by name, and those the dataset does not have are skipped.
        for (int c = 0; c < rows->ColumnCount(); ++c)
            if (TField *f = table->FindField(rows->Columns()[size_t(c)].Name))
                f->SetValue(rows->Value(r, c));
        table->Post();
    }
    return idn;
}

// Copies cennik, procent and waznosc from one class to another across the table. For Kind K,
// Source 4 and Target 9, the row of goods class 1 and counterparty class 4 is copied onto that of
// goods class 1 and counterparty class 9. Only the dataset is changed here; no statement is sent
// to the server.
void TDCenyRabaty::CopyDiscountClassRows(const QString &Kind, int Source, int Target)
{
    const bool counterparty = Kind.compare(u"K", Qt::CaseInsensitive) == 0;
    const QString own = counterparty ? QStringLiteral("klasarabatkontrah") : QStringLiteral("klasarabattowar");
    const QString other = counterparty ? QStringLiteral("klasarabattowar") : QStringLiteral("klasarabatkontrah");
    struct TRow {
        int Other;
        Variant Cennik, Procent, Waznosc;
    };
    // The source rows are collected before anything is written, because Locate and Post move the
    // cursor that the first loop walks with.
    std::vector<TRow> rows;
    TDataSet *ds = cdsTabRabat;
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    auto restore = qScopeGuard([ds, mark] {
        try {
            ds->GotoBookmark(mark);
        } catch (const std::exception &) {
        }
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(own)->AsInteger() == Source)
            rows.push_back({ds->FieldByName(other)->AsInteger(), ds->FieldByName(QStringLiteral("cennik"))->Value(),
                            ds->FieldByName(QStringLiteral("procent"))->Value(),
                            ds->FieldByName(QStringLiteral("waznosc"))->Value()});
    for (const TRow &r : rows) {
        // A pair that the target class does not have is passed over, not created, so the class
        // should have been synchronised into the dataset beforehand.
        if (!ds->Locate(own + u';' + other, VarArrayOf({Target, r.Other})))
            continue;
        ds->Edit();
        ds->FieldByName(QStringLiteral("cennik"))->SetValue(r.Cennik);
        ds->FieldByName(QStringLiteral("procent"))->SetValue(r.Procent);
        ds->FieldByName(QStringLiteral("waznosc"))->SetValue(r.Waznosc);
        ds->Post();
    }
}

bool TDCenyRabaty::DiscountClassInfo(int Idn, QString &Kind, QString &Name) const
{
    const auto r = TBound().i(Idn).open(QStringLiteral("SELECT typ, nazwa FROM klasyrabatowe WHERE idn = ?"));
    // When the class is not found, Kind and Name keep the caller's values.
    if (!r || r->RowCount() == 0)
        return false;
    Kind = VarToStr(r->Value(0, 0));
    Name = VarToStr(r->Value(0, 1));
    return true;
}

bool TDCenyRabaty::CanDeleteDiscountClass(int Idn, const QString &Kind)
{
    const bool counterparty = Kind.compare(u"K", Qt::CaseInsensitive) == 0;
    // Counterparty classes are counted in kontrah, all others among the goods in TowrNg. A refusal
    // shows its own message, so callers need not explain it.
    const int count = TBound().i(Idn).value(counterparty
                                                ? QStringLiteral("select Count(*) as ile from kontrah where klasarabatowa = ?")
                                                : QStringLiteral("select Count(*) as ile from TowrNg where klasarabatowa = ?"))
                          .ToInt();
    if (count <= 0)
        return true;
    ScreenMessage(QStringLiteral("Nie można usunąć tej klasy, gdyż została już przypisana do %1 %2")
                      .arg(count)
                      .arg(counterparty ? QStringLiteral("kontrahentów") : QStringLiteral("towarów")));
    return false;
}

bool TDCenyRabaty::DeleteDiscountClass(int Idn)
{
    QString kind, name;
    // An unknown class or one in use ends here, before the user is asked anything.
    if (!DiscountClassInfo(Idn, kind, name) || !CanDeleteDiscountClass(Idn, kind))
        return false;
    const QString question =
        QStringLiteral("Usunięcie pozycji będzie skutkowało usunięciem odpowiednich\nzapisów w tablicy rabatów ") +
        (kind == u"T" ? QStringLiteral("(wiersz kategorii towarów)") : QStringLiteral("(kolumna kategorii kontrahentów)")) +
        QStringLiteral("\nCzy chcesz usunąć tę pozycję ?");
    if (!ScreenQuestion(question, true))
        return false;
    TBound().i(Idn).exec(QStringLiteral("DELETE FROM klasyrabatowe WHERE idn = ?"));
    // Only the class row was deleted above; its row or column of the discount table goes as an
    // orphan in syncStatements.
    SyncDiscountTable();
    return true;
}

// Deletes the class only if neither goods nor counterparties use it, with no question or message.
// Test and deletion are one statement, which is why the same idn is bound three times. The
// datasets are not reopened here, so they may still show the class.
bool TDCenyRabaty::DropUnusedDiscountClass(int Idn)
{
    const int done = TBound().i(Idn).i(Idn).i(Idn).exec(QStringLiteral(
        "DELETE FROM klasyrabatowe WHERE idn = ? AND NOT EXISTS (SELECT 1 FROM TowrNg WHERE klasarabatowa = ?) "
        "AND NOT EXISTS (SELECT 1 FROM kontrah WHERE klasarabatowa = ?)"));
    syncStatements();
    return done > 0;
}

// ---------------------------------------------------------------- components

void TDCenyRabaty::FillPriceComponentTypes(TDataSet *DataSet)
{
    // The position in this list is the stored type code. The SQL in WriteSalePricesFromComponents
    // reads 0 as a percentage of the base, 1 as a percentage of the running price and 2 as an
    // amount, so the order must not change.
    static const char *const names[] = {"Procent od...", "Procent sumy", "Wartość dodana"};
    for (int i = 0; i < 3; ++i) {
        DataSet->Append();
        DataSet->Fields()[0]->SetAsInteger(i);
        DataSet->Fields()[1]->SetAsString(QString::fromUtf8(names[i]));
        DataSet->Post();
    }
}

// A node passed in saves the query. Goods that are not found get "*|", the same value the
// set-based calculation gives them.
QString TDCenyRabaty::GetGoodsTreeNode(const QString &Goods, const QString &Node)
{
    if (!Node.isEmpty())
        return Node;
    const Variant v = TBound().s(Goods).value(QStringLiteral("select treenode from TowrNg WHERE GUID = ?"));
    return v.IsNull() ? QStringLiteral("*|") : VarToStr(v);
}

std::vector<TPriceComponent> TDCenyRabaty::LoadPriceComponents(const QString &Goods, const QString &TreeNode,
                                                               int PriceClass)
{
    static const QString columns = QStringLiteral(
        "SELECT c.skladnik, c.wartosc, c.treenode, c.guid, d.typ FROM skladniki_cen c "
        "JOIN skladniki_dict d ON d.idn = c.skladnik ");
    // The goods' own components replace those of the tree as a whole: one own row for the class is
    // enough for no branch row to be read.
    auto result = TBound().s(Goods).i(PriceClass).open(
        columns + QStringLiteral("WHERE c.guid = ? AND c.guid <> '' AND c.klasa = ? "
                                 "ORDER BY c.skladnik, c.guid DESC, c.treenode DESC, c.idn"));
    // A node "*|A|B|" takes rows from "*|", "*|A|" and "*|A|B|". Descending order puts the longest
    // first, since a text sorts after its own beginning.
    if (!result || result->RowCount() == 0)
        // Every branch the goods' node starts with, taken literally (no
        // LIKE pattern: a branch may hold "%" or "_").
        result = TBound().s(TreeNode).i(PriceClass).open(
            columns + QStringLiteral("WHERE LEFT(?, CHAR_LENGTH(c.treenode)) = c.treenode AND c.guid = '' "
                                     "AND c.klasa = ? ORDER BY c.skladnik, c.treenode DESC, c.idn"));
    std::vector<TPriceComponent> out;
    for (int r = 0; result && r < result->RowCount(); ++r) {
        // The queries sort by component, so repeated ones stand next to each other and comparing
        // with the last one kept is enough.
        const int skladnik = result->Value(r, 0).ToInt();
        if (!out.empty() && out.back().Skladnik == skladnik)
            continue;   // the first row of a component is the most specific
        out.push_back({skladnik, result->Value(r, 4).ToInt(), cur(result->Value(r, 1)), VarToStr(result->Value(r, 2)),
                       VarToStr(result->Value(r, 3))});
    }
    return out;
}

// Applies the components in their given order, each to the result of the one before. From a base
// of 100, 20 percent of the base gives 120, 10 percent of the running price gives 132, and an
// amount of 5 gives 137. Percentage steps round to four decimals each time; the recursive SQL
// below does likewise, so a change here needs the same change there. An empty list returns the
// base.
Currency TDCenyRabaty::ApplyPriceComponents(const std::vector<TPriceComponent> &Components, Currency Base)
{
    Currency running = Base;
    for (const TPriceComponent &c : Components) {
        switch (c.Typ) {
        case pctAmount:
            running = running + c.Wartosc;
            break;
        case pctPercentOfBase:
            running = Money::RoundHalfAway(Money::Ratio(running) + Money::Ratio(Base) * Money::Percent(c.Wartosc), 4);
            break;
        case pctPercentOfRunning:
            running = Money::RoundHalfAway(Money::Ratio(running) + Money::Ratio(running) * Money::Percent(c.Wartosc), 4);
            break;
        // An unknown type leaves the running price as it is, like the ELSE branch of the SQL.
        default:
            break;
        }
    }
    return running;
}

Currency TDCenyRabaty::CalcPriceFromComponents(const QString &Goods, const QString &TreeNode, Currency Base,
                                               int PriceClass)
{
    return ApplyPriceComponents(LoadPriceComponents(Goods, GetGoodsTreeNode(Goods, TreeNode), PriceClass), Base);
}

// ---------------------------------------------------------------- sale prices

int TDCenyRabaty::ChooseSalePriceClasses(int &PriceClass)
{
    // The results are 0 when the caller already has a class, 2 when there is nothing to choose
    // from or the choice was given up, and 1 when a choice was made.
    if (PriceClass != 0)
        return 0;
    IPriceWindows *windows = PriceWindows();
    TDSlowniki *dictionaries = DSlowniki();
    TDataSet *classes = dictionaries ? dictionaries->DataSet(QStringLiteral("cdsKlasycen")) : nullptr;
    if (!windows || !classes || !windows->ChoosePriceClasses(QStringLiteral("Wybierz klasę dla której naliczasz cenę")))
        return 2;
    PriceClass = classes->FieldByName(QStringLiteral("idn"))->AsInteger();
    // The ticked classes replace the earlier list. If none is ticked the list is empty, and the
    // calculations that loop over it write nothing.
    SalePriceClasses.clear();
    walk(classes, [&] {
        if (TField *f = classes->FindField(QStringLiteral("checked")); f && f->AsString() == u"1")
            SalePriceClasses.append(classes->FieldByName(QStringLiteral("idn"))->AsInteger());
        return true;
    });
    return 1;
}

void TDCenyRabaty::NaliczCenySprzedZPozycji(TDataSet *Positions, int Waluta)
{
    try {
        // Zero makes ChooseSalePriceClasses open the window instead of returning at once.
        int klasa = 0;
        if (ChooseSalePriceClasses(klasa) != 1)
            return;
        CalcSalePricesForPositions(Positions, Waluta);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Procedura TDCenyRabaty.NaliczCenySprzedZPozycji w module D_CenyRabaty"), e);
    }
}

void TDCenyRabaty::CalcSalePricesForPositions(TDataSet *Positions, int Waluta)
{
    // One answer serves the whole walk, so "yes to all" or "no to all" given for one goods also
    // holds for the positions and classes after it.
    int answer = ansNo;
    walk(Positions, [&] {
        CalcSalePricesForGoods(positionQuestion(Positions), PriceRoads::OptionalText(Positions, "idnTowr"), answer, Waluta);
        return answer != ansNoToAll;
    });
}

void TDCenyRabaty::CalcSalePricesForGoods(const QString &Question, const QString &Goods, int &Answer, int Waluta)
{
    for (int klasa : SalePriceClasses) {
        if (Answer == ansNoToAll)
            return;
        CalcSalePriceForClass(Question, Goods, Answer, Waluta, klasa);
    }
}

bool TDCenyRabaty::confirmPriceChange(const QString &Caption, int &Answer, Currency Stored, Currency New,
                                      const QString &Question, double Tolerance)
{
    // Prices closer than the tolerance count as equal: with 0.009, a stored 10.00 against 10.005
    // is left alone without a question, while 10.01 is asked about. Answer is not changed in that
    // case.
    if (std::abs((Stored - New).ToDouble()) < Tolerance)
        return false;
    // After "yes to all" no window opens. Otherwise the previous answer is passed in with the
    // question.
    if (Answer != ansYesToAll)
        Answer = AskYesNoAll(Caption, Question, Answer);
    return Answer == ansYes || Answer == ansYesToAll;
}

void TDCenyRabaty::CalcSalePriceForClass(const QString &Question, const QString &Goods, int &Answer, int Waluta,
                                         int PriceClass)
{
    const QString tree = GetGoodsTreeNode(Goods);
    // The purchase price from the lowest class in this currency. Without such a row it is zero,
    // and then only components that add an amount can raise the price above zero.
    const Currency purchase =
        cur(TBound().s(Goods).i(Waluta).value(QStringLiteral("select cena from cennik WHERE idntowr = ? and waluta = ? "
                                                             "and czyzakup = 1 ORDER BY klasa LIMIT 1")));
    const Currency base = ConvertToBaseCurrency(Waluta, 0, purchase);
    const Currency price = CalcPriceFromComponents(Goods, tree, base, PriceClass);
    // The ratio of sale price to base, such as 137 / 100 = 1.37, or 0 when the base is not above
    // zero, which avoids a division by zero.
    const double wsp = base > Currency() ? price.ToDouble() / base.ToDouble() : 0;
    const auto rows = TBound().s(Goods).i(PriceClass).open(
        QStringLiteral("SELECT idn, waluta, cena from cennik where idntowr = ? and klasa = ? and czyzakup = 0 ORDER BY idn"));
    // With no sale row in this class there is nothing to overwrite, so the row is added without a
    // question, in the document's currency.
    if (!rows || rows->RowCount() == 0) {
        TBound()
            .s(NewGUIDString())
            .i(PriceClass)
            .i(Waluta)
            .f(roundPrice(ConvertFromBaseCurrency(Waluta, 0, price)))
            .d(wsp)
            .s(Goods)
            .exec(QStringLiteral("INSERT INTO cennik (GUID, klasa, waluta, cena, wsp, idntowr, czyzakup, waznoscod, "
                                 "waznoscdo) VALUES (?, ?, ?, ?, ?, ?, 0, CURDATE(), CURDATE() + INTERVAL 360 DAY)"));
        return;
    }
    for (int r = 0; r < rows->RowCount() && Answer != ansNoToAll; ++r) {
        const int rowCurrency = rows->Value(r, 1).ToInt();
        const Currency stored = cur(rows->Value(r, 2));
        // One class can hold rows in several currencies. Each is compared and written in its own,
        // all converted from the same price in base currency.
        const Currency rowPrice = ConvertFromBaseCurrency(rowCurrency, 0, price);
        const QString symbol = currencySymbol(rowCurrency);
        const QString question =
            QStringLiteral("Weryfikacja zapisu w bazie ceny sprzedaży\ntowaru: \"%1\"\n\nCzy cenę %2 %3,\nzastąpić ceną %4 %5")
                .arg(Question, priceText(stored), symbol, priceText(rowPrice), symbol);
        if (!confirmPriceChange(QStringLiteral("Zapis cen ..."), Answer, stored, rowPrice, question, 0.009))
            continue;
        TBound()
            .f(roundPrice(rowPrice))
            .d(wsp)
            .i(rows->Value(r, 0).ToInt())
            .exec(QStringLiteral("UPDATE cennik SET cena = ?, wsp = ? WHERE idn = ?"));
    }
}

// The set-based counterpart of CalcSalePriceForClass for many goods: it asks no questions and
// returns the affected rows of its updates and inserts added together. The work tables carry the
// goods with their bases, the rates, the numbered component steps and the final prices.
int TDCenyRabaty::WriteSalePricesFromComponents(const QStringList &Goods, int Waluta)
{
    IConnectSupport &w = work();
    auto drop = [&w] {
        w.ExecSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_ceny_towary, t_ceny_kursy, t_ceny_kroki, t_ceny_wynik"));
    };
    // Temporary tables live as long as the connection, so any left from an earlier run would make
    // the CREATE statements fail.
    drop();
    auto cleanup = qScopeGuard([&] {
        // An error while dropping is only logged; leaving the guard, it would end the program.
        try {
            drop();
        } catch (const std::exception &e) {
            qCWarning(lcPrices) << "the work tables of the sale prices were not dropped:" << e.what();
        }
    });
    w.ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE t_ceny_towary (GUID VARCHAR(38) NOT NULL PRIMARY KEY, "
                             "treenode VARCHAR(150) NOT NULL DEFAULT '', baza DECIMAL(19,4) NOT NULL DEFAULT 0) "
                             "ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    w.ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE t_ceny_kursy (waluta INT NOT NULL PRIMARY KEY, "
                             "kurs DECIMAL(19,4) NOT NULL) ENGINE=InnoDB"));
    w.ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE t_ceny_kroki (towar VARCHAR(38) NOT NULL, k INT NOT NULL, "
                             "typ INT NOT NULL, wartosc DECIMAL(19,4) NOT NULL, PRIMARY KEY (towar, k)) "
                             "ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    w.ExecSQL(QStringLiteral("CREATE TEMPORARY TABLE t_ceny_wynik (towar VARCHAR(38) NOT NULL PRIMARY KEY, "
                             "baza DECIMAL(19,4) NOT NULL, cena DECIMAL(19,4) NOT NULL) "
                             "ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    // The goods, bound a thousand at a time.
    constexpr int Batch = 1000;
    // 2500 goods go in as 1000, 1000 and 500. INSERT IGNORE lets a GUID that is listed twice pass,
    // as the column is the primary key.
    for (int from = 0; from < Goods.size(); from += Batch) {
        const int n = std::min<int>(Batch, int(Goods.size()) - from);
        TBound b;
        QStringList marks;
        for (int i = 0; i < n; ++i) {
            b.s(Goods[from + i]);
            marks << QStringLiteral("(?)");
        }
        b.exec(QStringLiteral("INSERT IGNORE INTO t_ceny_towary (GUID) VALUES ") + marks.join(u','));
    }
    // The rates of the document's currency and of every currency the sale
    // rows of these goods are kept in, as ConvertToBaseCurrency takes them.
    QList<int> currencies{Waluta};
    if (const auto r = TBound().open(QStringLiteral(
            "SELECT DISTINCT c.waluta FROM cennik c JOIN t_ceny_towary g ON g.GUID = c.idntowr WHERE c.czyzakup = 0"))) {
        // Each currency is listed once, because waluta is the primary key of the rates table and
        // the INSERT below is a plain one.
        for (int i = 0; i < r->RowCount(); ++i)
            if (!currencies.contains(r->Value(i, 0).ToInt()))
                currencies.append(r->Value(i, 0).ToInt());
    }
    // The rate is what one unit converts to in base currency. At a rate of 4.25, a base price of
    // 85 is later divided back to 20.
    for (int c : std::as_const(currencies))
        TBound().i(c).f(ConvertToBaseCurrency(c, 0, Currency::FromInt(1))).exec(
            QStringLiteral("INSERT INTO t_ceny_kursy (waluta, kurs) VALUES (?, ?)"));
    // The goods' tree nodes and bases: the purchase price in the currency
    // (of the lowest class), read as Currency::FromDouble reads it, times
    // the rate to 0,0001.
    TBound().i(Waluta).i(Waluta).exec(QStringLiteral(
        "UPDATE t_ceny_towary g "
        "SET g.baza = ROUND(IFNULL((SELECT CAST(c.cena AS DECIMAL(19,4)) FROM cennik c "
        "WHERE c.idntowr = g.GUID AND c.waluta = ? AND c.czyzakup = 1 ORDER BY c.klasa LIMIT 1), 0) "
        "* (SELECT kurs FROM t_ceny_kursy WHERE waluta = ?), 4)"));
    // Goods missing from TowrNg are not reached by this join; the next statement gives them the
    // root node.
    w.ExecSQL(QStringLiteral("UPDATE t_ceny_towary g JOIN TowrNg t ON t.GUID = g.GUID SET g.treenode = t.treenode"));
    w.ExecSQL(QStringLiteral("UPDATE t_ceny_towary SET treenode = '*|' WHERE GUID NOT IN (SELECT GUID FROM TowrNg)"));

    const int digits = PricePrecision();
    int written = 0;
    // For each class the steps are numbered 1, 2, 3 per goods after the less specific rows have
    // been dropped: components 2, 5 and 9 become k 1, 2 and 3. The numbering must have no gaps,
    // since the recursion looks for k + 1 and would stop at the first missing number.
    for (int klasa : std::as_const(SalePriceClasses)) {
        w.ExecSQL(QStringLiteral("DELETE FROM t_ceny_kroki"));
        // The recursion that refills this table starts from the base at k 0 and keeps just the row
        // with no further step. Goods without components therefore end with their base as the
        // price, as ApplyPriceComponents does with an empty list.
        w.ExecSQL(QStringLiteral("DELETE FROM t_ceny_wynik"));
        // Each goods' components in order: its own rows when it has any,
        // else the most specific branch its node starts with (literally).
        TBound().i(klasa).i(klasa).exec(QStringLiteral(
            "INSERT INTO t_ceny_kroki (towar, k, typ, wartosc) "
            "SELECT towar, ROW_NUMBER() OVER (PARTITION BY towar ORDER BY skladnik), typ, wartosc FROM ("
            "  SELECT g.GUID AS towar, c.skladnik, d.typ, CAST(c.wartosc AS DECIMAL(19,4)) AS wartosc, "
            "    ROW_NUMBER() OVER (PARTITION BY g.GUID, c.skladnik ORDER BY c.treenode DESC, c.idn) AS rn "
            "  FROM t_ceny_towary g "
            "  LEFT JOIN (SELECT DISTINCT c2.guid FROM skladniki_cen c2 JOIN skladniki_dict d2 ON d2.idn = c2.skladnik "
            "             WHERE c2.klasa = ? AND c2.guid <> '') o ON o.guid = g.GUID "
            "  JOIN skladniki_cen c ON c.klasa = ? AND IF(o.guid IS NULL, "
            "       c.guid = '' AND LEFT(g.treenode, CHAR_LENGTH(c.treenode)) = c.treenode, c.guid = g.GUID) "
            "  JOIN skladniki_dict d ON d.idn = c.skladnik) x WHERE rn = 1"));
        // The running price, each step rounded as the client rounds it.
        w.ExecSQL(QStringLiteral(
            "INSERT INTO t_ceny_wynik (towar, baza, cena) "
            "WITH RECURSIVE f (towar, k, baza, cena) AS ("
            "  SELECT GUID, 0, baza, baza FROM t_ceny_towary "
            "  UNION ALL "
            "  SELECT f.towar, s.k, f.baza, CASE s.typ "
            "    WHEN 2 THEN f.cena + s.wartosc "
            "    WHEN 0 THEN ROUND(ROUND(f.cena + f.baza * s.wartosc / 100, 8), 4) "
            "    WHEN 1 THEN ROUND(ROUND(f.cena + f.cena * s.wartosc / 100, 8), 4) "
            "    ELSE f.cena END "
            "  FROM f JOIN t_ceny_kroki s ON s.towar = f.towar AND s.k = f.k + 1) "
            "SELECT towar, baza, cena FROM f "
            "WHERE NOT EXISTS (SELECT 1 FROM t_ceny_kroki s WHERE s.towar = f.towar AND s.k = f.k + 1)"));
        // Rows that differ by 0,009 or more take the price in their currency.
        written += TBound().i(klasa).exec(QStringLiteral(
            "UPDATE cennik c JOIN t_ceny_wynik r ON r.towar = c.idntowr JOIN t_ceny_kursy k ON k.waluta = c.waluta "
            "SET c.cena = ROUND(ROUND(CAST(r.cena AS DECIMAL(38,20)) / k.kurs, 4), %1), "
            "    c.wsp = IF(r.baza > 0, CAST(r.cena AS DOUBLE) / CAST(r.baza AS DOUBLE), 0) "
            "WHERE c.klasa = ? AND c.czyzakup = 0 "
            "  AND ABS(CAST(c.cena AS DECIMAL(19,4)) - ROUND(CAST(r.cena AS DECIMAL(38,20)) / k.kurs, 4)) >= 0.009")
                                       .arg(digits));
        // Runs after the update and adds a row only for goods that have no sale row in this class
        // in any currency. A row in another currency was handled by the update and blocks the
        // insert. The new price is in the document's currency.
        written += TBound().i(klasa).i(Waluta).i(klasa).exec(QStringLiteral(
            "INSERT INTO cennik (GUID, idntowr, klasa, waluta, cena, wsp, czyzakup, waznoscod, waznoscdo) "
            "SELECT CONCAT('{', UPPER(UUID()), '}'), r.towar, ?, k.waluta, "
            "  ROUND(ROUND(CAST(r.cena AS DECIMAL(38,20)) / k.kurs, 4), %1), "
            "  IF(r.baza > 0, CAST(r.cena AS DOUBLE) / CAST(r.baza AS DOUBLE), 0), 0, CURDATE(), "
            "  CURDATE() + INTERVAL 360 DAY "
            "FROM t_ceny_wynik r JOIN t_ceny_kursy k ON k.waluta = ? "
            "WHERE NOT EXISTS (SELECT 1 FROM cennik c WHERE c.idntowr = r.towar AND c.klasa = ? AND c.czyzakup = 0)")
                                                  .arg(digits));
    }
    return written;
}

// ---------------------------------------------------------------- purchase prices

namespace {

// The purchase row of the goods in the currency: its idn and price; false without one.
bool purchaseRow(const QString &goods, int waluta, int &idn, Currency &price)
{
    const auto r = TBound().s(goods).i(waluta).open(
        QStringLiteral("select idn, cena from cennik WHERE idntowr = ? and waluta = ? and czyzakup = 1 ORDER BY klasa LIMIT 1"));
    // Without a row, idn and price keep the caller's values.
    if (!r || r->RowCount() == 0)
        return false;
    idn = r->Value(0, 0).ToInt();
    price = cur(r->Value(0, 1));
    return true;
}

// Stores the price in the document's currency as class 0, the lowest used here, with czyzakup 1.
// The number of days goes into the text of the statement; the callers pass constants.
void insertPurchaseRow(const QString &goods, int waluta, Currency price, int days)
{
    TBound()
        .s(NewGUIDString())
        .f(price)
        .s(goods)
        .i(waluta)
        .exec(QStringLiteral("INSERT INTO cennik (GUID, cena, idntowr, waluta, klasa, czyzakup, waznoscod, waznoscdo) "
                             "VALUES (?, ?, ?, ?, 0, 1, CURDATE(), CURDATE() + INTERVAL %1 DAY)")
                  .arg(days));
}

// The goods record holds the price in base currency, whereas the cennik row holds it in the
// document's.
void updateGoodsPurchasePrice(const QString &goods, Currency basePrice)
{
    TBound().f(basePrice).s(goods).exec(QStringLiteral("UPDATE TowrNg SET Cenazkpnet = ? WHERE GUID = ?"));
}

QString purchaseQuestion(TDataSet *positions, Currency stored, const QString &entered)
{
    return QStringLiteral("Towar: %1\nSymbol: %2\n\n").arg(PriceRoads::OptionalText(positions, "TowrSymb"), PriceRoads::OptionalText(positions, "TowrNazwa")) +
           QStringLiteral("Cena jest różna od ceny w systemie.\nCena w bazie: %1, cena wprowadzana: %2")
               .arg(stored.ToString(), entered) +
           QStringLiteral("\nCzy zachować w bazie kwotę wprowadzaną?");
}

}   // namespace

void TDCenyRabaty::WritePurchasePrices(TDataSet *Positions, int Waluta)
{
    try {
        int answer = ansNo;
        walk(Positions, [&] {
            const QString goods = PriceRoads::OptionalText(Positions, "idnTowr");
            const Currency price = roundPrice(PriceRoads::OptionalCurrency(Positions, "CenaNet"));
            // The position's price times its rate: 10.00 at 4.25 gives 42.50, rounded first to
            // four decimals and then to the price precision.
            const Currency basePrice =
                Money::RoundCurrency(PricePrecision(), Money::RoundEven4(Money::Ratio(PriceRoads::OptionalCurrency(Positions, "kurs")) *
                                                                         Money::Ratio(price)));
            int idn = 0;
            Currency stored;
            // A first purchase price is stored without a question. An existing one changes only
            // when it differs by about a hundredth or more and the user agrees; the goods record
            // is updated in the same two cases.
            if (!purchaseRow(goods, Waluta, idn, stored)) {
                insertPurchaseRow(goods, Waluta, price, 360);
                updateGoodsPurchasePrice(goods, basePrice);
            } else if (confirmPriceChange(QStringLiteral("Zapis cen zakupu..."), answer, stored, price,
                                          purchaseQuestion(Positions, stored, PriceRoads::OptionalText(Positions, "cenanet")),
                                          0.00999 + 1e-9)) {
                TBound().f(price).i(idn).exec(QStringLiteral("UPDATE cennik SET cena = ? WHERE idn = ?"));
                updateGoodsPurchasePrice(goods, basePrice);
            }
            // "No to all" ends the walk, so the positions after this one are not looked at. The
            // step for missing sale prices below still goes over all of them.
            return answer != ansNoToAll;
        });
        ensureSalePriceRows(Positions, Waluta);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Zgłasza: WriteCenaZakupuIfZakup"), e);
    }
}

void TDCenyRabaty::ensureSalePriceRows(TDataSet *Positions, int Waluta)
{
    // A goods without a sale row gets one in class 1 with the price its
    // components give over its purchase price; without components for
    // class 1 there is no price to give, and no row is made.
    walk(Positions, [&] {
        const QString goods = PriceRoads::OptionalText(Positions, "idnTowr");
        if (goods.isEmpty())
            return true;
        // A sale row in any class or currency counts, so this only helps goods that have no sale
        // price at all.
        const int count = TBound().s(goods).value(
            QStringLiteral("SELECT COUNT(*) AS ile from cennik where idntowr = ? and czyzakup = 0")).ToInt();
        if (count > 0)
            return true;
        // The components are loaded separately from the calculation because
        // CalcPriceFromComponents returns the plain base for an empty list, which could not be
        // told apart from a real price.
        const std::vector<TPriceComponent> components = LoadPriceComponents(goods, GetGoodsTreeNode(goods), 1);
        if (components.empty())
            return true;
        const Currency purchase = cur(TBound().s(goods).i(Waluta).value(
            QStringLiteral("select cena from cennik WHERE idntowr = ? and waluta = ? and czyzakup = 1 ORDER BY klasa LIMIT 1")));
        const Currency base = ConvertToBaseCurrency(Waluta, 0, purchase);
        const Currency price = ApplyPriceComponents(components, base);
        // A price of zero or less makes no row, for instance when the goods have no purchase price
        // in this currency and only percentage components.
        if (price <= Currency())
            return true;
        TBound()
            .s(NewGUIDString())
            .i(Waluta)
            .s(goods)
            .f(roundPrice(ConvertFromBaseCurrency(Waluta, 0, price)))
            .d(base > Currency() ? price.ToDouble() / base.ToDouble() : 0)
            .exec(QStringLiteral("Insert ignore into cennik (guid, klasa, waluta, idntowr, cena, wsp, czyzakup, "
                                 "waznoscod, waznoscdo) VALUES (?, 1, ?, ?, ?, ?, 0, CURDATE(), "
                                 "CURDATE() + INTERVAL 360 DAY)"));
        return true;
    });
}

void TDCenyRabaty::WriteCenaZakupuIfZakup(TDataSet *Header, TDataSet *Positions)
{
    try {
        const int waluta = PriceRoads::OptionalInt(Header, "waluta");
        const bool beforeDiscount =
            ReadGoodsSettingBool(QStringLiteral("Cena_przed_rabatem_do_cen_zakupu"), false, PriceSettingsPath);
        int answer = ansNo;
        walk(Positions, [&] {
            // A position counts when idnoper equals idnoperfin or when it carries an idnWZ; the
            // rest are passed over.
            if (PriceRoads::OptionalText(Positions, "idnoper") != PriceRoads::OptionalText(Positions, "idnoperfin") &&
                PriceRoads::OptionalText(Positions, "idnWZ").isEmpty())
                return true;
            Currency price = PriceRoads::OptionalCurrency(Positions, "cenanet");
            // Positions without a real price are skipped, so they cannot overwrite a stored one
            // with zero.
            if (std::abs(price.ToDouble()) <= 0.0001)
                return true;
            const Currency quantity = PriceRoads::OptionalCurrency(Positions, "ilosc");
            // Normally the price is the position's net value divided by its quantity: a value of
            // 90 for 10 units gives 9, even if cenanet says 10. With the before-discount setting
            // on, or a quantity of zero, cenanet is used as it is, which also keeps the division
            // from meeting zero.
            if (quantity != Currency() && !beforeDiscount)
                price = Money::DivFix(Money::Ratio(PriceRoads::OptionalCurrency(Positions, "wartnetwal")) / Money::Ratio(quantity));
            price = roundPrice(price);
            const Currency basePrice = Money::RoundCurrency(
                PricePrecision(), Money::RoundEven4(Money::Ratio(PriceRoads::OptionalCurrency(Positions, "kurs")) * Money::Ratio(price)));
            const QString goods = PriceRoads::OptionalText(Positions, "idnTowr");
            int idn = 0;
            Currency stored;
            // Decides whether the goods record and the log follow. It stays true for a new or
            // confirmed price. For a stored 10.00 and an entered 10.005 no question is asked and
            // it is true again; for 10.00 against a refused 12.00 it becomes false.
            bool written = true;
            if (!purchaseRow(goods, waluta, idn, stored)) {
                insertPurchaseRow(goods, waluta, price, 365);
            } else if (confirmPriceChange(QStringLiteral("Zapis cen zakupu..."), answer, stored, price,
                                          purchaseQuestion(Positions, stored, FormatFloat(QStringLiteral("0.00"),
                                                                                          price.ToDouble())),
                                          0.00999 + 1e-9)) {
                TBound().f(price).i(idn).exec(QStringLiteral("UPDATE cennik SET cena = ? WHERE idn = ?"));
            } else {
                // The user kept the stored price (or it is the same): the
                // goods keep theirs as well unless the prices agree.
                written = std::abs((stored - price).ToDouble()) <= 0.00999 + 1e-9;
            }
            if (written) {
                updateGoodsPurchasePrice(goods, basePrice);
                // The log entry is optional: without a log the prices are written just the same.
                // It records the price in base currency.
                if (IActivityLog *log = ActivityLog())
                    log->LogAction(GoodsLogPlace, alaChanges, goods,
                                   QStringLiteral("Zmiana ceny zakupu. Rodzaj: %1, Nrdokfin: %2 Nrdokmag: %3 "
                                                  "IDoperacji: %4 Cena: %5 ")
                                       .arg(PriceRoads::OptionalInt(Positions, "rodzaj"))
                                       .arg(PriceRoads::OptionalText(Header, "nrdokfin"), PriceRoads::OptionalText(Header, "nrdokmag"),
                                            PriceRoads::OptionalText(Positions, "idnoperfin"),
                                            pointText(basePrice)),
                                   QStringLiteral("TowrNg"));
            }
            return answer != ansNoToAll;
        });
        // Sale rows are made here only when the setting asks for it, whereas WritePurchasePrices
        // makes them each time.
        if (ReadGoodsSettingBool(QStringLiteral("Tworz_automatycznie_cene_sprzedazy_gdy_brak"), false, PriceSettingsPath))
            ensureSalePriceRows(Positions, waluta);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Zgłasza: WriteCenaZakupuIfZakup"), e);
    }
}

void TDCenyRabaty::WriteOfertyPersist(TDataSet *Positions, int Waluta, const QString &KontrGUID)
{
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusy();
    busy.SetBusyText(QStringLiteral("Przenoszę..."));
    // Closes the busy window on every way out, including an error inside the walk.
    auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
    try {
        walk(Positions, [&] {
            const Currency net = roundPrice(PriceRoads::OptionalCurrency(Positions, "cenanet"));
            const Currency base = Money::RoundCurrency(
                PricePrecision(), Money::RoundEven4(Money::Ratio(PriceRoads::OptionalCurrency(Positions, "kurs")) * Money::Ratio(net)));
            // Positions whose price in base currency is zero or below make no offer and leave
            // existing ones alone.
            if (base > Currency()) {
                const QString goods = PriceRoads::OptionalText(Positions, "idnTowr");
                // The insert and the update work as a pair: INSERT IGNORE passes over an offer
                // that a unique key already holds, and the update then gives that offer the new
                // price and today's date. For a row just inserted the update repeats the same
                // values.
                TBound()
                    .s(NewGUIDString())
                    .i(Waluta)
                    .s(goods)
                    .s(KontrGUID)
                    .f(base)
                    .s(PriceRoads::OptionalText(Positions, "TowrSymb").left(38))
                    .s(PriceRoads::OptionalText(Positions, "TowrNazwa").left(150))
                    .exec(QStringLiteral("Insert ignore into oferty (guid, waluta, idntowr, kontrguid, cena, "
                                         "dataoferty, symbol, nazwa) VALUES (?, ?, ?, ?, ?, CURDATE(), ?, ?)"));
                // The price for one unit only: the prices for a quantity stay.
                TBound().f(base).i(Waluta).s(goods).s(KontrGUID).exec(
                    QStringLiteral("update oferty set cena = ?, dataoferty = CURDATE() where waluta = ? and "
                                   "idntowr = ? and kontrguid = ? and cenazaile = 0"));
            }
            // Lets the busy window repaint during a long walk; the dataset's controls are disabled
            // meanwhile by walk.
            busy.ProcessMessages();
            return true;
        });
    } catch (const std::exception &e) {
        showError(QStringLiteral("Zgłasza: WriteOfertyPersist"), e);
    }
}

TDCenyRabaty *DCenyRabaty() { return ModuleReference<TDCenyRabaty>(QStringLiteral("DCenyRabaty")); }

