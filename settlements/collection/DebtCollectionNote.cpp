/*
 * Collects the marked rows of a dataset, sums them up and sends their GUIDs to the server in a
 * single call. MarkedRows feeds both the note and the planned payment date. Each Save returns the
 * count taken from the server's reply, not the number of rows sent.
 */
#include "settlements/collection/DebtCollectionNote.h"

#include "settlements/state/ServerCall.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::vector<TDebtNoteRow> TDebtCollectionNote::MarkedRows(TDataSet *DataSet, const QString &CheckField)
{
    std::vector<TDebtNoteRow> rows;
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return rows;
    // The check field and GUID are required, and without them the result is empty; a missing Dni
    // or CPozostalo just reads as zero.
    TField *check = DataSet->FindField(CheckField);
    TField *guid = DataSet->FindField(u"GUID"_s);
    TField *days = DataSet->FindField(u"Dni"_s);
    TField *rest = DataSet->FindField(u"CPozostalo"_s);
    if (!check || !guid)
        return rows;
    const TBookmark mark = DataSet->GetBookmark();
    DataSet->DisableControls();
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (check->AsInteger() == 0)
            continue;
        rows.push_back({guid->AsString(), days ? days->AsInteger() : 0, rest ? rest->AsCurrency() : Currency()});
    }
    // Going back to the bookmark before the controls are enabled keeps the scan from showing in
    // the attached controls.
    DataSet->GotoBookmark(mark);
    DataSet->EnableControls();
    return rows;
}

TDebtNoteSummary TDebtCollectionNote::Summarize(const std::vector<TDebtNoteRow> &Rows)
{
    TDebtNoteSummary s;
    for (const TDebtNoteRow &r : Rows) {
        // The first row seeds both bounds; starting from 0, rows of 12 and 30 days would give a
        // minimum of 0 instead of 12.
        s.MinDays = s.Count == 0 ? r.Dni : std::min(s.MinDays, r.Dni);
        s.MaxDays = s.Count == 0 ? r.Dni : std::max(s.MaxDays, r.Dni);
        s.Remaining += r.CPozostalo;
        ++s.Count;
    }
    return s;
}

int TDebtCollectionNote::Save(TSQLConnection *Connection, const std::vector<TDebtNoteRow> &Rows, const QDate &Expected,
                              const QString &Text)
{
    QStringList guids;
    for (const TDebtNoteRow &r : Rows)
        guids << r.GUID;
    return TServerCall(Connection)
        .Call(u"rozrach_notka_windykacyjna"_s, {guids.join(u';'), Expected.toString(u"yyyy-MM-dd"_s), Text})
        .Count();
}

QStringList TPlannedPaymentDate::Documents(TDataSet *DataSet, const QString &CheckField)
{
    QStringList guids;
    for (const TDebtNoteRow &r : TDebtCollectionNote::MarkedRows(DataSet, CheckField))
        guids << r.GUID;
    // Relies on MarkedRows having restored the position, so GUID is read from the user's current
    // row. A missing check field also leads here.
    if (guids.isEmpty() && DataSet && DataSet->Active() && !DataSet->IsEmpty())
        if (TField *guid = DataSet->FindField(u"GUID"_s))
            guids << guid->AsString();
    return guids;
}

int TPlannedPaymentDate::Save(TSQLConnection *Connection, const QStringList &Guids, const QDate &Date)
{
    // An invalid Date is formatted as an empty string.
    return TServerCall(Connection)
        .Call(u"rozrach_plan_termin_zaplaty"_s, {Guids.join(u';'), Date.toString(u"yyyy-MM-dd"_s)})
        .Count();
}
