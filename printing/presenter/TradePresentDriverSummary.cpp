// The driver's loading summary of the trade presenter: the questions asked
// before its sections are prepared, the documents and goods it prints and the
// variables its template shows.
#include "printing/presenter/TradePresentRep.h"

#include "printing/dialogs/E_ZestDlaKier2.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Length of the list DriverDocGUIDs returns, a separate limit from DriverSlots, the number of
// documents the summary takes. It must not fall below DriverSlots: PrepareDriverSummary cuts the
// first DriverSlots entries from that list and indexes all of them.
constexpr int DriverAllSlots = 15;

// Gives the connection only while it is really connected, else null. The tests run left to right,
// so each pointer is checked before it is used.
IConnectSupport *driverWork()
{
    IConnectSupport *w = ConnectSupport();
    return w && w->GetConnection() && w->GetConnection()->Connected() ? w : nullptr;
}

// Binds the arguments in order as p1, p2 and so on, one for each "?" of the statement. Text goes
// in as a string and anything else as an integer, so a date or a fraction has to be passed as
// text. The result can be null when the execution sets none, and the callers test for it.
std::unique_ptr<TSQLResult> driverRows(IConnectSupport *work, const QString &sql, const std::vector<Variant> &args)
{
    TParams p;
    int i = 0;
    for (const Variant &a : args)
        p.CreateParam(a.IsText() ? ftString : ftInteger, u"p%1"_s.arg(++i)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &p, &r);
    return r;
}

// Copies the rows into a dataset of their own, so the report can read them after the query result
// is gone. The fields take the statement's column aliases: renaming an alias renames the field a
// template sees.
std::unique_ptr<TMemoryReportData> driverData(const TSQLResult &rows)
{
    QStringList columns;
    for (const TSQLColumn &c : rows.Columns())
        columns << c.Name;
    auto data = std::make_unique<TMemoryReportData>(columns);
    for (int r = 0; r < rows.RowCount(); ++r) {
        std::vector<Variant> values;
        for (int c = 0; c < rows.ColumnCount(); ++c)
            values.push_back(rows.Value(r, c));
        data->AddRow(std::move(values));
    }
    return data;
}

}   // namespace

// Pads the documents' GUIDs to a fixed length with "-1", a value meant to match no document. With
// three documents, entries 0 to 2 hold GUIDs and 3 to 14 hold "-1".
QStringList TRSTZTMGPresentRep::DriverDocGUIDs() const
{
    QStringList slotGuids;
    for (int i = 0; i < DriverAllSlots; ++i)
        slotGuids << (i < int(DriverDocuments.size()) ? DriverDocuments[size_t(i)].GUID : u"-1"_s);
    return slotGuids;
}

// Asks for the day, the driver and the signatures, then reads the documents and their goods. The
// earlier answers are cleared first, so a cancelled run cannot show them again. False means the
// summary must not be printed, even though some fields may already be filled by then.
bool TRSTZTMGPresentRep::PrepareDriverSummary()
{
    DriverDocuments.clear();
    DriverDay.clear();
    DriverSporzadzil.clear();
    DriverPojazd.clear();
    DriverSprawdzil.clear();
    DriverWydal.clear();
    DriverOdpowiedzialny.clear();
    m_universalOne.reset();
    m_universalTwo.reset();
    IConnectSupport *work = driverWork();
    if (!work)
        return false;
    TDateTime day = Date();
    if (!Screen().ValueDialogs().ExecuteEditDate(DriverDayCaption, day))
        return false;
    // The drivers are the values of the documents' third category (one row
    // a key, whatever year it is given for).
    std::unique_ptr<TClientDataSet> drivers = work->OpenQueryOwned(
        u"SELECT klucz, MAX(valuex) AS valuex FROM katcols WHERE valuex <> '' AND typ = 0 AND colnr = 3 "
        "GROUP BY klucz ORDER BY MAX(valuex), klucz"_s);
    if (!drivers || drivers->IsEmpty()) {
        ScreenMessage(NoDriversMessage);
        return false;
    }
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(DriverChoiceCaption, drivers.get()))
        return false;
    // The choice dialog leaves its answer as the dataset's current row, so key and name are read
    // only after it returns.
    const int driver = drivers->FieldByName(u"klucz"_s)->AsInteger();
    const QString driverName = drivers->FieldByName(u"valuex"_s)->AsString();
    {
        // The vehicle field starts with the driver's name, which the user may overwrite. The texts
        // are copied into the presenter here because the dialog and its fields are destroyed at
        // the end of this block.
        TEZestDlaKier2 dialog;
        dialog.Pojazd->setText(driverName);
        DriverSummaryDialogExec()(dialog);
        DriverSporzadzil = dialog.Sporzadzil->text();
        DriverPojazd = dialog.Pojazd->text();
        DriverSprawdzil = dialog.sprawdzil->text();
        DriverWydal = dialog.Wydal->text();
        DriverOdpowiedzialny = dialog.Odpowiedzialny->text();
    }
    // One text serves two uses: it is bound as the issue date in the statement below and printed
    // as V_Data.
    DriverDay = DateTimeToQDate(day).toString(u"yyyy-MM-dd"_s);
    // The day's sales documents and transfers whose driver category is the
    // chosen one, in the order they were made.
    auto documents = driverRows(
        work,
        u"SELECT o.domagazynu, IFNULL(m.Opis, '') AS Opis, o.GUID, IF(o.nrdokfin <> '', o.nrdokfin, o.nrdokmag) AS "
        "nrdok, o.kontrsymbol, IFNULL(k.nazwamiasta, '') AS nazwamiasta, IFNULL(k.nazwa, '') AS kontrahnazwa, "
        "o.rodzaj FROM opng o LEFT JOIN kontrah k ON k.GUID = o.kontrGUID LEFT JOIN Magazyny m ON m.IdnMagazynu = "
        "o.domagazynu WHERE o.datawystaw = ? AND o.katcol2 = ? AND o.rodzaj IN (0, 1, 9, 10) AND o.deleted = 0 "
        "ORDER BY o.idn"_s,
        {Variant(DriverDay), Variant(driver)});
    // A query without a result and a day without documents end with the same message.
    if (!documents || documents->RowCount() == 0) {
        ScreenMessage(NoDriverDocumentsMessage.arg(driverName, DriverDay));
        return false;
    }
    // Reads a cell by its column alias, so the names used below must match those in the SELECT.
    const auto cell = [&documents](int row, const char *name) {
        return VarToStr(documents->Value(row, documents->IndexOf(QString::fromLatin1(name))));
    };
    QStringList leftOut;
    for (int r = 0; r < documents->RowCount(); ++r) {
        const QString guid = cell(r, "GUID");
        // The joins can return a document more than once. Ordering by idn keeps such rows
        // together, so comparing with the last document kept is enough to drop the repeats.
        if (guid.isEmpty() || (!DriverDocuments.empty() && DriverDocuments.back().GUID == guid))
            continue;
        // Once the slots are full, further documents are only collected by number for the notice
        // after the loop.
        if (int(DriverDocuments.size()) == DriverSlots) {
            leftOut << cell(r, "nrdok");
            continue;
        }
        // A transfer shows its number marked "MM" with the target warehouse
        // and its description in place of the counterparty.
        if (cell(r, "rodzaj").toInt() == 9)
            DriverDocuments.push_back({guid, cell(r, "nrdok") + u" MM"_s, cell(r, "domagazynu"), cell(r, "Opis")});
        else
            DriverDocuments.push_back({guid, cell(r, "nrdok"), cell(r, "kontrahnazwa"), cell(r, "nazwamiasta")});
    }
    // The dataset takes the rows as they were read, including documents past the last slot. The
    // slot variables and the goods below cover the kept documents alone.
    m_universalOne = driverData(*documents);
    // With 10 slots and two documents left out, the message is given 10, 12 and the two numbers.
    if (!leftOut.isEmpty())
        ScreenInfo(DriverOverflowMessage.arg(DriverSlots).arg(DriverSlots + leftOut.size()).arg(leftOut.join(u", "_s)));
    // The goods of the summary's documents: packages and quantities per
    // document (a slot without a document matches none) and their totals.
    const QStringList slotGuids = DriverDocGUIDs().mid(0, DriverSlots);
    QString sql = u"SELECT o.IdnTowr AS idntowr, MAX(t.ilewopakowaniu) AS ilewopakowaniu, MIN(o.towrsymb) AS "
                  "towrsymb, MIN(o.towrnazwa) AS towrnazwa"_s;
    std::vector<Variant> args;
    // A package size of zero or less counts as 1, which avoids dividing by zero: 24 units in
    // packages of 6 make 4, and with size 0 they stay 24.
    const QString packages = u"IF(t.ilewopakowaniu > 0, t.ilewopakowaniu, 1)"_s;
    // The markers are positional, so the arguments must be added in the order the text is built:
    // the package columns, the quantity columns, then the IN list.
    for (int i = 1; i <= DriverSlots; ++i) {
        sql += u", SUM(ROUND(IF(o.GUIDNg = ?, o.ilosc / %1, 0), 2)) AS ilosc%2"_s.arg(packages).arg(i);
        args.emplace_back(slotGuids[i - 1]);
    }
    for (int i = 1; i <= DriverSlots; ++i) {
        sql += u", SUM(ROUND(IF(o.GUIDNg = ?, o.ilosc, 0), 2)) AS ilosc_litry%1"_s.arg(i);
        args.emplace_back(slotGuids[i - 1]);
    }
    // The IN list has ten markers written out and gets one GUID per slot, so it must change
    // together with DriverSlots. The totals are summed unrounded while the slot columns round each
    // line: three lines of 1 in packages of 3 give 0.99 in the slot and 1 in the total.
    sql += u", SUM(o.ilosc) AS razem_litry, SUM(o.ilosc / %1) AS razem_szt FROM oppo o JOIN TowrNg t ON t.GUID = "
           "o.IdnTowr WHERE o.deleted = 0 AND o.GUIDNg IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) GROUP BY o.IdnTowr "
           "ORDER BY MIN(o.towrsymb), o.IdnTowr"_s.arg(packages);
    for (const QString &guid : slotGuids)
        args.emplace_back(guid);
    try {
        auto goods = driverRows(work, sql, args);
        // A null result is raised as an exception so that it ends in the same message as a failing
        // statement. An empty result is accepted.
        if (!goods)
            throw Exception(u"brak połączenia z bazą danych"_s);
        m_universalTwo = driverData(*goods);
    } catch (const std::exception &e) {
        // A summary without its goods would mislead the driver.
        ScreenError(DriverGoodsErrorMessage.arg(QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

// Answers the V_ names of the driver's scenario. False means "not mine", so RepGetValue goes on to
// the other sources and GetReportValue to its own lookup.
bool TRSTZTMGPresentRep::driverValue(const QString &Name, Variant &Value)
{
    if (Scenario != DriverScenario || !Name.startsWith(u"V_"_s))
        return false;
    const QString name = Name.mid(2);
    const std::pair<const char *, const QString *> texts[] = {
        {"Data", &DriverDay},           {"Sporzadzil", &DriverSporzadzil}, {"Pojazd", &DriverPojazd},
        {"Sprawdzil", &DriverSprawdzil}, {"Wydal", &DriverWydal},          {"Odpowiedzialny", &DriverOdpowiedzialny}};
    for (const auto &[key, text] : texts)
        if (name == QLatin1String(key)) {
            Value = *text;
            return true;
        }
    if (name == u"StopkaKierowcy") {
        IRegKelt *store = RegKelt();
        Value = store ? store->ReadString(u"Wydruk dla kierowcow - Stopka"_s, QString(), u"Wydruki"_s) : QString();
        return true;
    }
    // The rest of the name after the prefix is the slot number, counted from 1: V_FV3 is the
    // number of the third document, DriverDocuments[2].
    for (const char *prefix : {"FV", "Symbol", "Miasto"}) {
        const QLatin1String p(prefix);
        if (!name.startsWith(p))
            continue;
        bool ok = false;
        const int slot = name.mid(p.size()).toInt(&ok);
        // A suffix that is no number, or one outside 1 to DriverSlots, makes the name unknown
        // instead of blank.
        if (!ok || slot < 1 || slot > DriverSlots)
            return false;
        // A valid slot without a document answers with empty text, so its place on the template
        // stays blank. The empty document is a named local because the reference below must not
        // outlive it.
        const bool held = slot <= int(DriverDocuments.size());
        const TDriverDocument empty;
        const TDriverDocument &d = held ? DriverDocuments[size_t(slot - 1)] : empty;
        Value = p == QLatin1String("FV") ? d.Number : p == QLatin1String("Symbol") ? d.Name : d.Town;
        return true;
    }
    return false;
}

// Hands the section's report the datasets its template may name. The report is given plain
// pointers while the presenter keeps ownership, so the datasets must live until the report is done
// with them.
void TRSTZTMGPresentRep::BeforePrepareSection(TFRCollectorItem &Item)
{
    TRDocumentPresentRep::BeforePrepareSection(Item);
    TReport *report = Item.Report();
    // The payer's overdue receivables of a financial section (none for others).
    if (report) {
        // An empty dataset with the two expected columns is made when there is none, so the
        // template finds its dataset name and fields and prints no rows.
        if (!m_overdue)
            m_overdue = std::make_unique<TMemoryReportData>(QStringList{u"nrdokfin"_s, u"CPozostalo"_s});
        report->AddDataSet(u"ZalegleFV"_s, m_overdue.get());
        report->AddDataSet(u"frxDBZalegleFV"_s, m_overdue.get());
    }
    if (report && isKpirScenario() && m_kpir)
        m_kpir->AddDataSets(report);
    if (report && TInstanceLabelsPresentData::IsLabelScenario(Scenario))
        m_labels.AddDataSets(report);
    if (!report || Scenario != DriverScenario)
        return;
    if (m_universalOne)
        report->AddDataSet(u"frxDBUniversalOne"_s, m_universalOne.get());
    if (m_universalTwo)
        report->AddDataSet(u"frxDBUniversalTwo"_s, m_universalTwo.get());
}
