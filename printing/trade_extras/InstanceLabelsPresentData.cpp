/*
 * Prepare copies every row and field of the shell's dataset into memory, and AddDataSets registers
 * that one copy under both report names. Prepare has to succeed first, and since the report gets a
 * plain pointer, Rows must live as long as the report uses it.
 */
#include "printing/trade_extras/InstanceLabelsPresentData.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "report/Report.h"
#include "shells/ClientDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

bool TInstanceLabelsPresentData::IsLabelScenario(const QString &Scenario)
{
    return Scenario == u"TW_ETYKIETYTOWAROWE" || Scenario == u"TW_ETYKIETYTOWAROWE_ST" ||
        Scenario == u"TW_ETYKIETYTOWAROWEOLD";
}

bool TInstanceLabelsPresentData::Prepare(TClientDataSetBrowseShell *Shell)
{
    // Dropped before the checks, so a failed call leaves no rows of an earlier list to print.
    Rows.reset();
    TDataSet *data = Shell ? Shell->GetDataSet() : nullptr;
    if (!data || !data->Active())
        return false;
    QStringList names;
    data->GetFieldNames(names);
    auto rows = std::make_shared<TMemoryReportData>(names);
    const TBookmark mark = data->GetBookmark();
    data->DisableControls();
    int count = 0;
    for (data->First(); !data->Eof(); data->Next(), ++count) {
        std::vector<Variant> row;
        row.reserve(size_t(names.size()));
        for (int i = 0; i < data->FieldCount(); ++i)
            row.push_back(data->Fields()[i]->AsVariant());
        rows->AddRow(std::move(row));
    }
    if (data->BookmarkValid(mark))
        data->GotoBookmark(mark);
    data->EnableControls();
    Rows = std::move(rows);
    // An empty list still sets Rows, with its columns; only the result says there is nothing to
    // print.
    return count > 0;
}

void TInstanceLabelsPresentData::AddDataSets(TReport *Report) const
{
    if (!Report || !Rows)
        return;
    Report->AddDataSet(u"frxDBUniversalOne"_s, Rows.get());
    Report->AddDataSet(u"frxUniversalOnePozycje"_s, Rows.get());
}
