/*
 * Fills the datasets of the bookkeeping printouts and answers their variables. PresentForShell
 * keeps the serial voucher scenario for itself and passes the others to the base class, while
 * ActivateData picks the builder for the current scenario and returns false when there is nothing
 * to print. The builders put rows under the report's dataset names and leave their texts in
 * m_title and m_filters, which RepGetValue reads afterwards. A serial run collects the document
 * keys first, then sends each one through PresentForGUID as an ordinary voucher.
 */
#include "printing/presenter/FKPresentRep.h"

#include "dates/JDateUtils.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "sorvan/FiscalYear.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Names GetReportValue accepts when the base class has no answer. Matching is by case, hence both
// V_Filtry and V_filtry.
const QStringList FKVariables = {u"V_Title"_s,         u"V_tytulWydr"_s, u"V_MiejsceData"_s, u"V_PKOpisVisible"_s,
                                 u"V_OpisNg"_s,        u"V_Filtry"_s,    u"V_filtry"_s,      u"V_RokObrachunkowy"_s};

// The sums row of the balances statement: its fields, each filled from the
// request parameter "Sum" + field.
QStringList balanceSumFields()
{
    QStringList fields{u"SALDO_WN"_s,           u"SALDO_MA"_s,           u"BO_WN"_s,           u"BO_MA"_s,
                       u"OBR_OKR_WN"_s,         u"OBR_OKR_MA"_s,         u"SALDO_OKR_WN"_s,    u"SALDO_OKR_MA"_s,
                       u"Obr_WN_NarastBezBO"_s, u"Obr_MA_NarastBezBO"_s, u"OBR_NAR_WN"_s,      u"OBR_NAR_MA"_s,
                       u"SALDO_WN_Strony"_s,    u"SALDO_MA_Strony"_s};
    // Months are padded to two digits, so m = 3 adds OBR_OKR_WN_03 and OBR_OKR_MA_03. With the 14
    // fields above, the row has 38 columns.
    for (int m = 1; m <= 12; ++m)
        fields << u"OBR_OKR_WN_%1"_s.arg(m, 2, 10, QChar(u'0')) << u"OBR_OKR_MA_%1"_s.arg(m, 2, 10, QChar(u'0'));
    return fields;
}

}   // namespace

bool TRFKPresentRep::PresentForShell(const QString &Scenario_, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                     const Variant &OptionA_, const Variant &OptionB_, const QString &Params_)
{
    if (Scenario_ == FKSerialVoucherScenario)
        return serialVoucher(Shell, Mode, Params_);
    return TRAreaPresentRep::PresentForShell(Scenario_, Shell, Mode, OptionA_, OptionB_, Params_);
}

bool TRFKPresentRep::serialVoucher(TClientDataSetBrowseShell *Shell, TPresentMode Mode, const QString &Params_)
{
    // Cleared before any check, so a run that stops early does not leave the previous run's
    // documents listed.
    SerialDocuments.clear();
    TDataSet *rows = Shell ? Shell->GetDataSet() : nullptr;
    // The selection has to be stored before the procedure is called: the call below binds no
    // parameters and finds the checked entries through the session.
    if (!rows || !SetCheckedFromDataSet(rows)) {
        ScreenInfo(NothingCheckedMessage);
        return false;
    }
    // A failed call ends here as a message and false. The calls made from ActivateData have no
    // such handler and let the exception reach their caller.
    try {
        OpenBoundCall(u"CALL fr_zelto_fk('WYDRUK_PK_SERYJNY', '', '', '', '', '', '', '', '', '')"_s, {},
                      {u"#serial"_s});
    } catch (const Exception &e) {
        ScreenError(u"Wydruk PK nie został przygotowany: %1"_s.arg(e.Message()));
        return false;
    }
    TMemoryReportData *documents = ReportData(u"#serial"_s);
    // The order of the procedure's rows becomes the printing order.
    for (documents->First(); !documents->Eof(); documents->Next())
        SerialDocuments << VarToStr(documents->Value(u"idnoper"_s));
    if (SerialDocuments.isEmpty()) {
        ScreenInfo(NothingCheckedMessage);
        return false;
    }
    // Each voucher is a request of its own; the print dialog asks once.
    bool result = false;
    // The loop runs over its own copy, so a change to SerialDocuments while a voucher is printing
    // cannot disturb the index.
    const QStringList documentsToPrint = SerialDocuments;
    // For three documents the second option is unassigned, "NoDialog", "NoDialog".
    for (qsizetype i = 0; i < documentsToPrint.size(); ++i)
        result = PresentForGUID(FKVoucherScenario, documentsToPrint[i], Mode, Variant(),
                                i == 0 ? Variant() : Variant(u"NoDialog"_s), Params_);
    return result;
}

// Copies the rows of the browse window into memory instead of querying again, then adds the
// one-row sums dataset and sets the title and filter text.
bool TRFKPresentRep::balancesData()
{
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty()) {
        ScreenInfo(u"Brak pozycji spełniających założenia"_s);
        return false;
    }
    QStringList names;
    rows->GetFieldNames(names);
    auto lines = std::make_unique<TMemoryReportData>(names);
    // The copy moves the window's own cursor. The bookmark brings the user back to the same row,
    // and the disabled controls keep the window from following the walk; each DisableControls
    // needs its EnableControls.
    const TBookmark mark = rows->GetBookmark();
    rows->DisableControls();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Values are matched to columns by position alone, so they are read in field order, the
        // order expected of the names too.
        std::vector<Variant> row;
        row.reserve(size_t(names.size()));
        for (int i = 0; i < rows->FieldCount(); ++i)
            row.push_back(rows->Fields()[i]->AsVariant());
        lines->AddRow(std::move(row));
    }
    if (rows->BookmarkValid(mark))
        rows->GotoBookmark(mark);
    rows->EnableControls();
    // The rows are handed over by move; lines must not be used after this.
    SetReportData({u"frxDBUniversalOneFK"_s, u"frxDBUniversalOne"_s}, std::move(lines));
    // The window's sums as it sent them; a missing or broken figure is 0.
    const QStringList fields = balanceSumFields();
    auto sums = std::make_unique<TMemoryReportData>(fields);
    std::vector<Variant> sum;
    for (const QString &f : fields) {
        bool ok = false;
        const double v = Param(u"Sum"_s + f).toDouble(&ok);
        sum.push_back(Variant(ok ? v : 0.0));
    }
    sums->AddRow(std::move(sum));
    SetReportData({u"frxDBUniversalTwoFK"_s, u"frxDBUniversalTwo"_s}, std::move(sums));
    m_title = u"Salda i Obroty - %1"_s.arg(ActiveFiscalYear());
    BrowseShell->GetFiltersDescription(m_filters);
    // The window's own description comes first; the request's text is used only when that is
    // blank.
    if (m_filters.trimmed().isEmpty())
        m_filters = Param(u"V_Filtry"_s);
    return true;
}

// Checks the period, then walks the window's accounts and calls the procedure once for each
// account symbol, joining the account's figures to each entry returned.
bool TRFKPresentRep::extendedEntriesData()
{
    const QDate from = QDate::fromString(Param(u"DataOd"_s), Qt::ISODate);
    const QDate to = QDate::fromString(Param(u"DataDo"_s), Qt::ISODate);
    const QDate yearStart = QDate::fromString(Param(u"RokOd"_s), Qt::ISODate);
    const QDate yearEnd = QDate::fromString(Param(u"RokDo"_s), Qt::ISODate);
    // The period's two dates are required, but a missing or unreadable year bound only drops its
    // own check. The bounds are inclusive: with RokOd=2024-01-01, a DataOd of 2024-01-01 passes
    // and 2023-12-31 is refused.
    if (!from.isValid() || !to.isValid() || (yearStart.isValid() && from < yearStart) ||
        (yearEnd.isValid() && to > yearEnd)) {
        ScreenMessage(PeriodOutsideYearMessage);
        return false;
    }
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty()) {
        ScreenInfo(u"Brak pozycji spełniających założenia"_s);
        return false;
    }
    // One line per entry under its account's figures; an account without
    // entries in the period keeps one line of its figures alone.
    const QStringList accountColumns{u"konto"_s,      u"NazwaKonta"_s, u"BO_WN"_s,    u"BO_MA"_s, u"OBR_OKR_WN"_s,
                                     u"OBR_OKR_MA"_s, u"SALDO_WN"_s,   u"SALDO_MA"_s};
    const QStringList entryColumns{u"SymbolKontaZapisu"_s, u"data_dowodu"_s, u"numer_dok"_s, u"nr_dekretu"_s,
                                   u"SRodzaj"_s,           u"WN"_s,          u"MA"_s,        u"opis"_s};
    // Each line has 17 values in this order: 8 account columns, 8 entry columns and Lp. Both
    // places that add a line below must keep to it.
    auto lines = std::make_unique<TMemoryReportData>(accountColumns + entryColumns + QStringList{u"Lp"_s});
    // PlanKont_Symbol is preferred and SymbolKonta is the fallback. With neither field the symbol
    // stays empty, no call is made and the account prints its figures alone.
    TField *stored = rows->FindField(u"PlanKont_Symbol"_s);
    if (!stored)
        stored = rows->FindField(u"SymbolKonta"_s);
    const TBookmark mark = rows->GetBookmark();
    rows->DisableControls();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        std::vector<Variant> account;
        for (const QString &c : accountColumns) {
            // A column the window lacks is added as an empty value, so those after it keep their
            // positions.
            TField *f = rows->FindField(c);
            account.push_back(f ? f->AsVariant() : Variant());
        }
        const QString symbol = stored ? stored->AsString() : QString();
        int lp = 0;
        if (!symbol.isEmpty()) {
            OpenBoundCall(u"CALL fr_zelto_fk_konto(?, ?, ?)"_s,
                          {symbol, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, {u"#konto"_s});
            // Fetched anew after each call, not kept from the previous account.
            TMemoryReportData *entries = ReportData(u"#konto"_s);
            for (entries->First(); !entries->Eof(); entries->Next()) {
                // Starts from a copy, because the account's figures are repeated on each of its
                // lines.
                std::vector<Variant> line = account;
                // The procedure calls this field SymbolKonta, while the report's column is
                // SymbolKontaZapisu. It is therefore added by hand and the loop starts at 1; the
                // remaining names are the same on both sides.
                line.push_back(entries->Value(u"SymbolKonta"_s));
                for (qsizetype i = 1; i < entryColumns.size(); ++i)
                    line.push_back(entries->Value(entryColumns[i]));
                // Numbering restarts at 1 for each account, and a count still at 0 after the loop
                // marks an account without entries.
                line.push_back(++lp);
                lines->AddRow(std::move(line));
            }
        }
        if (lp == 0) {
            // Pads the 8 figures with empty values to 16; the push that follows adds the empty Lp,
            // the 17th.
            account.resize(size_t(accountColumns.size() + entryColumns.size()));
            account.push_back(Variant());
            lines->AddRow(std::move(account));
        }
    }
    if (rows->BookmarkValid(mark))
        rows->GotoBookmark(mark);
    rows->EnableControls();
    SetReportData({u"frxDBUniversalOne"_s, u"frxDBUniversalOneFK"_s}, std::move(lines));
    const QString label = RegKelt() ? RegKelt()->ReadString(u"Nazwa roku obrachunkowego na wydrukach"_s,
                                                            u"rok obrachunkowy"_s, u"Wydruki"_s)
                                    : u"rok obrachunkowy"_s;
    // The current date is added to the title only when this setting is on; without settings it is
    // left out.
    const bool dated = RegKelt() && RegKelt()->ReadBool(u"Drukuj date Zapisy wydruk rozszerzony"_s, false, u"Wydruki"_s);
    m_title = dated ? u"Raport rozszerzony zapisów (BO i obroty) - %1: %2,  (%3)"_s.arg(label)
                          .arg(ActiveFiscalYear())
                          .arg(LongDateText(false, false, QDateToDateTime(QDate::currentDate())))
                    : u"Raport rozszerzony zapisów (BO i obroty) - %1: %2"_s.arg(label).arg(ActiveFiscalYear());
    BrowseShell->GetFiltersDescription(m_filters);
    if (m_filters.trimmed().isEmpty())
        m_filters = Param(u"V_Filtry"_s);
    return true;
}

bool TRFKPresentRep::ActivateData()
{
    // Texts from an earlier activation must not show up in this one, as the voucher branch sets no
    // filter text.
    m_title.clear();
    m_filters.clear();
    if (IsCurrentScenario(FKBalancesScenario))
        return balancesData();
    if (IsCurrentScenario(FKExtendedEntriesScenario))
        return extendedEntriesData();
    if (!IsCurrentScenario(FKVoucherScenario))
        return false;
    OpenBoundCall(u"CALL fr_zelto_fk('WYDRUK_PK', ?, '', '', '', '', '', '', '', '')"_s, {GetObjectGUID()},
                  {u"frxDBUniversalOne"_s, u"frxDBUniversalOneFK"_s});
    OpenBoundCall(u"CALL fr_zelto_fk('WYDRUK_PK', ?, '', '', '', '', '', '', '', '')"_s, {GetObjectGUID()},
                  {u"frxDBUniversalTwo"_s, u"frxDBUniversalTwoFK"_s});
    TMemoryReportData *lines = ReportData(u"frxDBUniversalOne"_s);
    if (!lines || lines->RowCount() == 0) {
        ScreenInfo(u"Brak pozycji spełniających założenia"_s);
        return false;
    }
    // The header fields are repeated on each line, so the first row is enough for the title.
    lines->First();
    const QString label = RegKelt() ? RegKelt()->ReadString(u"Nazwa roku obrachunkowego na wydrukach"_s,
                                                            u"rok obrachunkowy"_s, u"Wydruki"_s)
                                    : u"rok obrachunkowy"_s;
    // The first four characters serve as the year, so the date's text has to begin with it:
    // "2024-03-15" gives "rok obrachunkowy: 2024" with the default label.
    const QString date = VarToStr(lines->Value(u"data_dowodu"_s));
    m_title = u"%1: %2"_s.arg(label, date.left(4));
    // Reached only once the voucher is known to have lines.
    OpenCallStatements();
    return true;
}

// The base class answers first, then the names below overwrite its value; any other name keeps
// what the base class gave.
void TRFKPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"V_Title" || Name == u"V_tytulWydr")
        Value = m_title;
    else if (Name == u"V_Filtry" || Name == u"V_filtry")
        Value = m_filters;
    else if (Name == u"V_RokObrachunkowy")
        Value = ActiveFiscalYear();
    else if (Name == u"V_PKOpisVisible")
        Value = 1;
    else if (Name == u"V_OpisNg") {
        // The request's description wins; when it is empty, the opis of the voucher's first line
        // is used.
        Value = Param(u"V_OpisNg"_s);
        if (VarToStr(Value).isEmpty())
            if (TMemoryReportData *one = ReportData(u"frxDBUniversalOne"_s); one && one->RowCount() > 0) {
                one->First();
                Value = one->Value(u"opis"_s);
            }
    } else if (Name == u"V_MiejsceData") {
        const QString city = RegKelt() ? RegKelt()->ReadString(u"O_Miasto"_s, QString(), u"Owner"_s) : QString();
        const QString today = u"dnia %1 r."_s.arg(LongDateText(false, false, QDateToDateTime(QDate::currentDate())));
        // With O_Miasto set to Kraków the text reads "Kraków, dnia ... r."; without a city it
        // starts at "dnia".
        Value = city.isEmpty() ? today : city + u", "_s + today;
    }
}

bool TRFKPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    if (!FKVariables.contains(Name))
        return false;
    // A known name the base class leaves open counts as answered with an empty text; an unknown
    // one returns false.
    Value = QString();
    return true;
}
