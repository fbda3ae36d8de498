#include "printing/presenter/CallPresentRep.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

namespace {

// The browse list's rows as report data (the list stays where it stood).
std::unique_ptr<TMemoryReportData> shellRows(TDataSet *rows)
{
    QStringList columns;
    if (rows)
        for (int i = 0; i < rows->Fields().Count(); ++i)
            columns << rows->Fields()[i]->FieldName();
    auto data = std::make_unique<TMemoryReportData>(columns);
    if (!rows || !rows->Active())
        return data;
    const TBookmark mark = rows->GetBookmark();
    rows->DisableControls();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        std::vector<Variant> values;
        for (int i = 0; i < rows->Fields().Count(); ++i)
            values.push_back(rows->Fields()[i]->Value());
        data->AddRow(std::move(values));
    }
    rows->GotoBookmark(mark);
    rows->EnableControls();
    return data;
}

}   // namespace

TRCallPresentRep::TRCallPresentRep()
{
    std::vector<QStringList> names;
    for (int i = 1; i <= 10; ++i)
        names.push_back({u"frxCALLCDS%1"_s.arg(i)});
    SetCallNames(std::move(names));
}

bool TRCallPresentRep::ActivateData()
{
    m_recordGUID.clear();
    // The receipts: of the e-documents the declarations' wizard marked
    // (the session's t_e_doc_ng), or of the version whose number is the
    // printed object.
    const bool marked = IsCurrentScenario(CallScenario::Upo);
    if (marked || IsCurrentScenario(CallScenario::UpoZWersjiDok)) {
        OpenBoundCall(u"CALL e_doc_upo_print(?, ?)"_s,
                      {marked ? u"print.upo.select"_s : u"print.upo.select.from.poz"_s,
                       marked ? QString() : GetObjectGUID()},
                      {u"frxCALLCDS1"_s});
        TMemoryReportData *receipts = ReportData(u"frxCALLCDS1"_s);
        if (!receipts || receipts->RowCount() == 0) {
            ScreenMessage(NoReceiptsMessage);
            return false;
        }
        return true;
    }
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    if (rows && rows->Active() && !rows->IsEmpty())
        if (TField *guid = rows->FindField(u"GUID"_s))
            m_recordGUID = guid->AsString();
    if (!rows && !GetObjectGUID().isEmpty())
        m_recordGUID = GetObjectGUID();
    SetReportData({u"frxCALLSHELL"_s}, shellRows(rows));
    // A dataset the section names no statement for is empty, not missing:
    // a template serves several sections.
    for (int i = 1; i <= 10; ++i)
        SetReportData({u"frxCALLCDS%1"_s.arg(i)}, std::make_unique<TMemoryReportData>(QStringList()));
    OpenCallStatements();
    return true;
}
