#include "printing/presenter/FKPresentRep.h"

#include "dates/JDateUtils.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

const QStringList FKVariables = {u"V_Title"_s, u"V_tytulWydr"_s, u"V_MiejsceData"_s, u"V_PKOpisVisible"_s,
                                 u"V_OpisNg"_s};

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
    SerialDocuments.clear();
    TDataSet *rows = Shell ? Shell->GetDataSet() : nullptr;
    if (!rows || !SetCheckedFromDataSet(rows)) {
        ScreenInfo(NothingCheckedMessage);
        return false;
    }
    try {
        OpenBoundCall(u"CALL fr_zelto_fk('WYDRUK_PK_SERYJNY', '', '', '', '', '', '', '', '', '')"_s, {},
                      {u"#serial"_s});
    } catch (const Exception &e) {
        ScreenError(u"Wydruk PK nie został przygotowany: %1"_s.arg(e.Message()));
        return false;
    }
    TMemoryReportData *documents = ReportData(u"#serial"_s);
    for (documents->First(); !documents->Eof(); documents->Next())
        SerialDocuments << VarToStr(documents->Value(u"idnoper"_s));
    if (SerialDocuments.isEmpty()) {
        ScreenInfo(NothingCheckedMessage);
        return false;
    }
    // Each voucher is a request of its own; the print dialog asks once.
    bool result = false;
    const QStringList documentsToPrint = SerialDocuments;
    for (qsizetype i = 0; i < documentsToPrint.size(); ++i)
        result = PresentForGUID(FKVoucherScenario, documentsToPrint[i], Mode, Variant(),
                                i == 0 ? Variant() : Variant(u"NoDialog"_s), Params_);
    return result;
}

bool TRFKPresentRep::ActivateData()
{
    m_title.clear();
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
    lines->First();
    const QString label = RegKelt() ? RegKelt()->ReadString(u"Nazwa roku obrachunkowego na wydrukach"_s,
                                                            u"rok obrachunkowy"_s, u"Wydruki"_s)
                                    : u"rok obrachunkowy"_s;
    const QString date = VarToStr(lines->Value(u"data_dowodu"_s));
    m_title = u"%1: %2"_s.arg(label, date.left(4));
    OpenCallStatements();
    return true;
}

void TRFKPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"V_Title" || Name == u"V_tytulWydr")
        Value = m_title;
    else if (Name == u"V_PKOpisVisible")
        Value = 1;
    else if (Name == u"V_OpisNg") {
        Value = Param(u"V_OpisNg"_s);
        if (VarToStr(Value).isEmpty())
            if (TMemoryReportData *one = ReportData(u"frxDBUniversalOne"_s); one && one->RowCount() > 0) {
                one->First();
                Value = one->Value(u"opis"_s);
            }
    } else if (Name == u"V_MiejsceData") {
        const QString city = RegKelt() ? RegKelt()->ReadString(u"O_Miasto"_s, QString(), u"Owner"_s) : QString();
        const QString today = u"dnia %1 r."_s.arg(LongDateText(false, false, QDateToDateTime(QDate::currentDate())));
        Value = city.isEmpty() ? today : city + u", "_s + today;
    }
}

bool TRFKPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    if (!FKVariables.contains(Name))
        return false;
    Value = QString();
    return true;
}
