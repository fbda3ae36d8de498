/*
 * Turns a scenario key into the rows behind a stocktaking sheet or a set of goods labels, and
 * answers the report's variables. ActivateData picks one of three paths, each of which runs a
 * stored procedure through OpenBoundCall and stops with a message when no row comes back. Paths
 * that start from the browse list first call putViewKeys, because the procedure call itself
 * carries no card keys. Only the sheet path sets the execution date and warehouse texts, which
 * RepGetValue later reads.
 */
#include "printing/presenter/TowrPresentRep.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Names that GetReportValue still answers, with an empty text, when the base class does not know
// them. They match the branches of RepGetValue, so a variable added there belongs here too.
const QStringList GoodsOwnVariables = {u"Firma"_s, u"V_Scenario"_s, u"V_UserName"_s, u"V_DataWykonania"_s,
                                  u"V_NumerMagazynu"_s};

const QString Dots = u"........................."_s;

// The goods and production printouts of the area this version does not
// print yet.
const QStringList NotYetScenarios = {
    u"HOD_KSREJBYD"_s,       u"ST_PRN_LABEL"_s,         u"ST_KARTAST02"_s,          u"ST_NALEPKI"_s,
    u"ST_NALEPKI_SERYJNIE"_s, u"ST_PRN_LABELS"_s,        u"CALL_PASKI_PROD"_s,       u"STPRN_PASKI_PROD"_s,
    u"STPRN_PASKI_PROD_GUID"_s, u"PR_CALL_PLANPRODMAG"_s, u"PR_PLANPRODMAG"_s,        u"ZELTO_ALERTYINSTANCJI"_s,
    u"PR_PLANPRODAKWIZYTOR"_s, u"PR_LISTAPRODUKCYJNA"_s,  u"CALL_RECEPTURY"_s,        u"ZELTO_CECHY_TOWR"_s,
    u"TOWR_NALEPKI_ZMNG"_s,  u"STPRN_PACZKI"_s,          u"STPRN_ST_ARKUSZ_SPISOWY"_s,
    u"STPRN_OP_ARKUSZ_SPISOWY"_s, u"STPRN_ST_KARTA_SR_TRW"_s};

// Falls back to the given default when there is no settings object as well, so callers always get
// a usable text.
QString goodsSetting(const QString &key, const QString &def, const QString &path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadString(key, def, path) : def;
}

}   // namespace

TRTowrPresentRep::TRTowrPresentRep()
{
    SetCallNames({{u"frDBTowrCallValue"_s}, {u"frDBTowrCallValue2"_s}, {u"frDBTowrCallValue3"_s}});
}

QString TRTowrPresentRep::NoSectionsMessage(const QString &Scenario)
{
    return u"Nie odnaleziono definicji scenariusza w bazie.\r%1\rProszę skontaktować się z administratorem."_s.arg(
        Scenario);
}

// By this arithmetic one auxiliary unit holds PrzelicznikM / PrzelicznikL base units. With
// quantity 25, PrzelicznikL 1 and PrzelicznikM 12, whole is floor(25 / 12) = 2 and rest is 25 - 24
// = 1, giving "2 kart. + 1,00 szt.".
QString TRTowrPresentRep::PackageText(double Quantity, double PrzelicznikL, double PrzelicznikM, const QString &Unit,
                                      const QString &AuxUnit)
{
    // The test for factors not above 0 also keeps the divisions below from dividing by zero.
    if ((PrzelicznikL == 1 && PrzelicznikM == 1) || PrzelicznikL <= 0 || PrzelicznikM <= 0)
        return QString();
    // Whole packages first; a rounding hair below a whole one still counts.
    const double whole = std::floor(Quantity * PrzelicznikL / PrzelicznikM + 1e-9);
    const double rest = Quantity - whole * PrzelicznikM / PrzelicznikL;
    QStringList parts;
    if (whole != 0)
        parts << u"%1 %2"_s.arg(QString::number(whole, 'f', 0), AuxUnit);
    // A rest that would print as 0,00 is left out. The absolute value matters because the rounding
    // allowance above can leave rest a hair below zero. Quantity 0 yields no parts and so an empty
    // text.
    if (std::fabs(rest) >= 0.005)
        parts << u"%1 %2"_s.arg(QLocale(QLocale::Polish).toString(rest, 'f', 2), Unit);
    return parts.join(u" + "_s);
}

bool TRTowrPresentRep::BuildCollector()
{
    // Both texts are cleared before the base class builds, so a presenter used again for labels
    // does not show the previous sheet's values.
    m_executionDate.clear();
    m_warehouse.clear();
    const bool built = TRAreaPresentRep::BuildCollector();
    // A failed build that did find its sections gets no warning here; the activation methods
    // report their own reasons, such as an empty result.
    if (!built && !SectionsFound)
        ScreenWarning(NoSectionsMessage(Scenario));
    return built;
}

bool TRTowrPresentRep::ActivateData()
{
    if (IsCurrentScenario(TowrScenario::ArkuszSpisowy))
        return activateSheet();
    if (IsCurrentScenario(TowrScenario::Nalepki))
        return activateLabels();
    if (IsCurrentScenario(TowrScenario::NalepkiDokumentu))
        return activateDocumentLabels();
    for (const QString &key : NotYetScenarios)
        if (IsCurrentScenario(key)) {
            ScreenInfo(u"Wydruk \"%1\" nie jest jeszcze dostępny w tej wersji programu."_s.arg(key));
            return false;
        }
    return false;
}

// Returns 0 before touching the temporary table when there is no open list, no rows or no
// connection. Callers must stop on 0, since the table may then be absent or hold the keys of an
// earlier run.
int TRTowrPresentRep::putViewKeys()
{
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!rows || !rows->Active() || rows->IsEmpty() || !work)
        return 0;
    QStringList checkedKeys, allKeys;
    // The walk below moves the list's cursor, so the user's row is remembered and restored, and
    // the bound controls stay still meanwhile.
    const TBookmark mark = rows->GetBookmark();
    rows->DisableControls();
    // The Checked column is optional; a list without it sends all its rows.
    TField *checked = rows->FindField(u"Checked"_s);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString key = rows->FieldByName(u"GUID"_s)->AsString();
        allKeys << key;
        if (checked && checked->AsInteger() != 0)
            checkedKeys << key;
    }
    rows->GotoBookmark(mark);
    rows->EnableControls();
    const QStringList &keys = checkedKeys.isEmpty() ? allKeys : checkedKeys;
    // A temporary table lives as long as the session, so one left by an earlier print must go
    // before it is created again.
    work->ExecuteWithParams(u"DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"_s, nullptr, nullptr);
    work->ExecuteWithParams(
        u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"_s, nullptr,
        nullptr);
    // Batches keep each statement's parameter count bounded: 1200 keys go as 500, 500 and 200.
    // Inserting in list order lets the auto-increment idn record that order.
    for (qsizetype from = 0; from < keys.size(); from += 500) {
        const QStringList part = keys.mid(from, 500);
        TParams p;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            p.CreateParam(ftString, u"k%1"_s.arg(i)).SetValue(part[i]);
            marks << u"(?)"_s;
        }
        work->ExecuteWithParams(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES "_s + marks.join(u", "_s), &p, nullptr);
    }
    return int(keys.size());
}

bool TRTowrPresentRep::activateSheet()
{
    if (putViewKeys() == 0) {
        ScreenMessage(NoPositionsMessage);
        return false;
    }
    // Only a warehouse's number goes to the server; anything else counts
    // every warehouse.
    bool number = false;
    // Text that is not an integer, zero and negative numbers all lead to an empty parameter and a
    // dotted line; "3" is passed and printed as 3.
    const int warehouse = VarToStr(OptionB).trimmed().toInt(&number);
    OpenBoundCall(u"CALL fr_zelto_arkusz_spisowy('TW', ?, '', '')"_s,
                  {number && warehouse > 0 ? QString::number(warehouse) : QString()}, {u"frxDBUniversalOne"_s});
    m_executionDate = Dots;
    m_warehouse = number && warehouse > 0 ? QString::number(warehouse) : Dots;
    TMemoryReportData *sheet = ReportData(u"frxDBUniversalOne"_s);
    if (!sheet || sheet->RowCount() == 0) {
        ScreenMessage(NoPositionsMessage);
        return false;
    }
    OpenCallStatements();
    return true;
}

bool TRTowrPresentRep::activateLabels()
{
    // In the serial variant the cards come from the key table, so the object's GUID is passed
    // empty; otherwise the GUID alone selects the card and the list is not read.
    const bool serial = VarToStr(OptionB).trimmed().compare(u"SERYJNIE"_s, Qt::CaseInsensitive) == 0;
    if (serial && putViewKeys() == 0) {
        ScreenMessage(NoPositionsMessage);
        return false;
    }
    const QString priceClass = goodsSetting(u"Domyslna_klasa_cen"_s, u"1"_s, u"OPNGINFOPATH"_s);
    OpenBoundCall(u"CALL fr_zelto_etykiety(?, ?, ?, ?, '', '')"_s,
                  {serial ? u"TOWR_NALEPKI_SERYJNIE"_s : u"TOWR_NALEPKI"_s, serial ? QString() : GetObjectGUID(),
                   Scenario, priceClass},
                  {u"frxDBUniversalOne"_s, u"frxDBNalepki"_s});
    TMemoryReportData *labels = ReportData(u"frxDBUniversalOne"_s);
    if (!labels || labels->RowCount() == 0) {
        ScreenMessage(NoPositionsMessage);
        return false;
    }
    OpenCallStatements();
    return true;
}

bool TRTowrPresentRep::activateDocumentLabels()
{
    // The document's own positions, whatever the request's variant: the
    // server reads them by the bound key.
    OpenBoundCall(u"CALL fr_zelto_etykiety('OP2', ?, ?, ?, '', '')"_s,
                  {GetObjectGUID(), Scenario, goodsSetting(u"Domyslna_klasa_cen"_s, u"1"_s, u"OPNGINFOPATH"_s)},
                  {u"frxDBUniversalOne"_s, u"frxDBNalepki"_s});
    TMemoryReportData *labels = ReportData(u"frxDBUniversalOne"_s);
    if (!labels || labels->RowCount() == 0) {
        ScreenMessage(NoPositionsMessage);
        return false;
    }
    OpenCallStatements();
    return true;
}

void TRTowrPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    // The base class answers first, and the goods variables then replace its value. Names not
    // handled here return early, so the section parameter lookup at the end overrides only the
    // five goods variables.
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"Firma")
        TRAreaPresentRep::RepGetValue(u"V_NazwaFirmy"_s, Value);
    else if (Name == u"V_UserName")
        TRAreaPresentRep::RepGetValue(u"V_Wystawil"_s, Value);
    else if (Name == u"V_Scenario")
        Value = Scenario;
    else if (Name == u"V_DataWykonania")
        Value = m_executionDate;
    else if (Name == u"V_NumerMagazynu")
        Value = m_warehouse;
    else
        return;
    Variant v;
    if (SectionParamGetValue(Name, v))
        Value = v;
}

bool TRTowrPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    if (!GoodsOwnVariables.contains(Name))
        return false;
    Value = QString();
    return true;
}
