/*
 * Prints the VAT registers from the browse shell's rows, with a description typed in by the user.
 * PresentForShell notes the request and passes control to TRAreaPresentRep; ActivateData reads the
 * settings, refreshes the shell and copies its rows into report data. RepGetValue fills in the
 * register's variables from that state, and CleanAfterAll ends the request by clearing the
 * description and scenario.
 */
#include "printing/trade_extras/RejVatPresentRep.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QStringList RegisterVariables = {u"V_PrintZero"_s, u"V_DataRozliczenia"_s, u"V_Title"_s,  u"V_Address"_s,
                                       u"V_Opis"_s,      u"V_Filtr"_s,           u"V_VATType"_s};

// The amounts of a printed row: a row whose every one is 0 is a zero entry.
const QStringList AmountColumns = {u"Netto"_s, u"Vat"_s, u"Brutto"_s, u"p_Netto"_s, u"p_Vat"_s, u"p_Brutto"_s};

bool readBool(const QString &Key, bool Default, const QString &Section)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(Key, Default, Section) : Default;
}

}   // namespace

// One value for the whole program, shared by all instances. ActivateData passes it as the default
// of its own setting, so without a stored one the last value stays.
bool &TRRejVatPresentRep::PrintZeroEntries()
{
    static bool value = false;
    return value;
}

bool TRRejVatPresentRep::IsColumnRegister(const QString &Scenario)
{
    return Scenario == u"RejestrVatPoz" || Scenario == u"RejestrVatPoz2" || Scenario == u"RejestrVatStd";
}

bool TRRejVatPresentRep::IsRowRegister(const QString &Scenario)
{
    return Scenario == u"RejestrVat" || Scenario == u"RejestrVatPodlOdl" || Scenario == u"RejestrVatPodlOdl2";
}

bool TRRejVatPresentRep::PresentForShell(const QString &Scenario_, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                         const Variant &OptionA_, const Variant &OptionB_, const QString &Params_)
{
    // The description belongs to one request: asked at its first building,
    // found at any later one, cleared at its end.
    m_requested = Scenario_;
    // Also cleared at the start, so a request that ended with an exception leaves no description
    // to the next.
    RegisterDescription.clear();
    const bool result = TRAreaPresentRep::PresentForShell(Scenario_, Shell, Mode, OptionA_, OptionB_, Params_);
    CleanAfterAll();
    return result;
}

void TRRejVatPresentRep::CleanAfterAll()
{
    TRAreaPresentRep::CleanAfterAll();
    RegisterDescription.clear();
    m_requested.clear();
}

bool TRRejVatPresentRep::ActivateData()
{
    PrintZeroEntries() = readBool(u"Drukuj zapisy zerowe"_s, PrintZeroEntries(), u"FK\\Rejestr_Sprzedaży"_s);
    BySettlementDate = readBool(u"RejestrVatDataRozliczenia"_s, false, u"OPNGINFOPATH"_s);
    // m_requested is empty outside PresentForShell, as CleanAfterAll clears it; then Scenario
    // decides.
    const QString key = m_requested.isEmpty() ? Scenario : m_requested;
    const bool rows = IsRowRegister(key);
    // Other scenarios need no register rows and go on without a question or a refresh.
    if (!IsColumnRegister(key) && !rows)
        return true;
    // Cancelling leaves the description empty, which does not stop the print; only a text that is
    // not empty spares the question at a later building.
    if (RegisterDescription.isEmpty()) {
        QString text;
        if (Screen().ValueDialogs().InputQuery(DescriptionCaption, DescriptionPrompt, text))
            RegisterDescription = text;
    }
    TDataSet *data = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    if (!data)
        throw EDatabaseError(u"Brak zestawu rejestru VAT do wydruku."_s);
    // The rows are read again: the print shows the register as it stands.
    BrowseShell->Close();
    BrowseShell->RefreshCycle(false);
    QStringList names;
    data->GetFieldNames(names);
    auto lines = std::make_unique<TMemoryReportData>(names);
    // Only the amount columns this register has are tested. If it has none, no row counts as a
    // zero entry and all are printed.
    std::vector<TField *> amounts;
    for (const QString &a : AmountColumns)
        if (TField *f = data->FindField(a))
            amounts.push_back(f);
    data->DisableControls();
    for (data->First(); !data->Eof(); data->Next()) {
        // Amounts under half a hundredth count as 0, which absorbs floating-point remainders:
        // 0.004 is zero, -0.01 is not. One amount that is not zero keeps the row.
        if (!PrintZeroEntries() && !amounts.empty() &&
            std::all_of(amounts.begin(), amounts.end(), [](TField *f) { return std::abs(f->AsFloat()) < 0.005; }))
            continue;
        std::vector<Variant> row;
        row.reserve(size_t(names.size()));
        // Values follow the field order, which has to agree with the names the columns were
        // created from.
        for (int i = 0; i < data->FieldCount(); ++i)
            row.push_back(data->Fields()[i]->AsVariant());
        lines->AddRow(std::move(row));
    }
    // The loop ended past the last row; the shell goes back to the first one before its controls
    // are enabled again.
    data->First();
    data->EnableControls();
    SetReportData({u"frxDBRejestryDeklaracje"_s}, std::move(lines));
    // The per-rate sums of the rows just read, as the server counts them
    // (the same session's register tables).
    if (rows)
        OpenBoundCall(u"CALL erp_vat_tools('RV.print.select.np.footer', '', '', '', '', '')"_s, {},
                      {u"frxDBFooterSum"_s});
    return true;
}

void TRRejVatPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    // The base class answers first; the names below then replace its value, and any other name
    // keeps it.
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"V_PrintZero")
        Value = PrintZeroEntries() ? 1 : 0;
    else if (Name == u"V_DataRozliczenia")
        Value = BySettlementDate ? 1 : 0;
    else if (Name == u"V_Title")
        Value = VarToStr(OptionB);
    else if (Name == u"V_Address") {
        Variant address;
        TRAreaPresentRep::RepGetValue(u"V_AdresFirmy"_s, address);
        // A firm without its address kept prints none, not the bare comma.
        QString line = VarToStr(address).trimmed();
        // Each pass takes one comma off an end and trims again, so ", , Warszawa ," becomes
        // "Warszawa". An empty line starts and ends with no comma, which stops the loop.
        while (line.startsWith(u',') || line.endsWith(u','))
            line = (line.startsWith(u',') ? line.mid(1) : line.chopped(1)).trimmed();
        Value = line;
    } else if (Name == u"V_Opis")
        Value = RegisterDescription;
    else if (Name == u"V_Filtr") {
        QString lines;
        if (BrowseShell)
            BrowseShell->GetFiltersDescription(lines);
        // The shell's own filter description wins; the request's V_Filtr parameter is used only
        // when that is blank or there is no shell.
        if (lines.trimmed().isEmpty())
            lines = Param(u"V_Filtr"_s);
        Value = lines.trimmed();
    } else if (Name == u"V_VATType")
        Value = VarToStr(OptionA) == u"23" ? u"23"_s : u"22"_s;
}

bool TRRejVatPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    // Makes the register's variables known with an empty text when the base class does not have
    // them; their contents are set in RepGetValue.
    if (!RegisterVariables.contains(Name))
        return false;
    Value = QString();
    return true;
}
