/*
 * Supplies the data of the weighing sheet: three parts of one server routine are read for the
 * weighing's number, the first must hold rows, and only then do the section's own statements run.
 * Every other scenario ends without output. Report variables are answered through the base class
 * under its own names, and a section parameter can replace some of those answers.
 */
#include "printing/presenter/DefaultPresentRep.h"

#include "report/Report.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList OwnVariables = {u"Firma"_s, u"V_Scenario"_s, u"V_UserName"_s, u"V_DataWykonania"_s,
                                  u"V_NumerMagazynu"_s};

}   // namespace

TRDefaultPresentRep::TRDefaultPresentRep()
{
    // Position decides the pairing: the first entry receives CALL1 and the third CALL3.
    SetCallNames({{u"frDBTowrCallValue"_s}, {u"frDBTowrCallValue2"_s}, {u"frDBTowrCallValue3"_s}});
}

bool TRDefaultPresentRep::ActivateData()
{
    // Entry 0 names the datasets of part 1, since the loop sends part + 1; its five names all
    // stand for the same rows.
    const QStringList parts[3] = {{u"frxDBUniversalOne"_s, u"frDBNg"_s, u"frxDBNalepki"_s,
                                   u"frxDBTowrPres_UniversalOne"_s, u"frxDBTowrPres_UniversalTwo"_s},
                                  {u"frxDBUniversalTwo"_s},
                                  {u"frxDBUniversalThree"_s}};
    if (IsCurrentScenario(JobOrderCostScenario)) {
        ScreenInfo(u"Zestawienie kosztów zlecenia nie jest jeszcze dostępne w tej wersji programu: "
                   "okno zleceń kosztowych powstanie w dalszej części."_s);
        return false;
    }
    if (!IsCurrentScenario(WeighingScenario))
        return false;
    // The weighing row's number, sent as a bound value.
    for (int part = 0; part < 3; ++part)
        OpenStatement(u"CALL fr_zelto_fv_spec('SPEC29', [IDN], '', '', [PART])"_s,
                      {{u"[IDN]"_s, GetObjectGUID()}, {u"[PART]"_s, QString::number(part + 1)}}, parts[part]);
    // A weighing of another group, or none of the number, prints nothing.
    if (TMemoryReportData *weighing = ReportData(u"frxDBUniversalOne"_s); !weighing || weighing->RowCount() == 0) {
        ScreenInfo(
            u"Nie odnaleziono ważenia nr %1 wśród ważeń grup użytkownika. Wydruk anulowany."_s.arg(GetObjectGUID()));
        return false;
    }
    OpenCallStatements();
    return true;
}

void TRDefaultPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"Firma")
        TRAreaPresentRep::RepGetValue(u"V_NazwaFirmy"_s, Value);
    else if (Name == u"V_UserName")
        TRAreaPresentRep::RepGetValue(u"V_Wystawil"_s, Value);
    else if (Name == u"V_DataWykonania" || Name == u"V_NumerMagazynu")
        Value = QString();
    else
        return;
    // A section parameter of the variable's name has the last word.
    Variant v;
    // Read into a separate variant, so the answer above stands when the section has no such
    // parameter.
    if (SectionParamGetValue(Name, v))
        Value = v;
}

bool TRDefaultPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    // A name of the list that the base did not answer is accepted with an empty text; any other is
    // refused.
    if (!OwnVariables.contains(Name))
        return false;
    Value = QString();
    return true;
}
