/*
 * Gives each browse shell the statement it loads its rows with and the name of the field that
 * identifies a row. The day shells write DispatchDate into the text of a procedure call, so a new
 * day shows only once the statement has been built again. The one write to the database is the
 * district mark in TShellWyjazdyRewiry.
 */
#include "orders/planning/C_Dyspozytor.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "trade/documents/INgPoCOM.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcDispatcher, "tarnik.orders.planning")
}   // namespace

TShellDyspozytor::TShellDyspozytor(TComponent *owner) : TClientDataSetBrowseShell(owner), DispatchDate(DocumentWorkingDate())
{
    setObjectName(u"ShellDyspozytor"_s);
    KeyFieldName = u"GUID_zmpo"_s;
}

QString TShellDyspozytor::dispatchDateLiteral() const
{
    // The fixed pattern yields only digits and dashes, so the text can stand between quotes
    // without escaping.
    return u"'%1'"_s.arg(DateTimeToQDate(DispatchDate).toString(u"yyyy-MM-dd"_s));
}

void TShellDyspozytor::GetDefaultSQL(QString &sql)
{
    sql = u"CALL zelto_zmng_wyjazdy('SELECT_ZMPO_DAY', '', %1, '', '', '') "_s.arg(dispatchDateLiteral());
    SQLStage = ssNone;
}

TShellDyspozytorNieZrealizowane::TShellDyspozytorNieZrealizowane(TComponent *owner) : TShellDyspozytor(owner)
{
    // Replaces the object name set by the base constructor; the key field GUID_zmpo stays as
    // inherited.
    setObjectName(u"ShellDyspozytorNieZrealizowane"_s);
}

void TShellDyspozytorNieZrealizowane::GetDefaultSQL(QString &sql)
{
    // Differs from the base statement only in the last argument, '<>' in place of an empty text.
    sql = u"CALL zelto_zmng_wyjazdy('SELECT_ZMPO_DAY', '', %1, '', '', '<>') "_s.arg(dispatchDateLiteral());
    SQLStage = ssNone;
}

TShellWyjazdyRewiry::TShellWyjazdyRewiry(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellWyjazdyRewiry"_s);
    KeyFieldName = u"GUID"_s;
}

void TShellWyjazdyRewiry::GetDefaultSQL(QString &sql)
{
    sql = u"SELECT * FROM `v_wyjazdy_rewiry`  ORDER BY Nazwa"_s;
    SQLStage = ssNone;
}

bool TShellWyjazdyRewiry::MarkDeleted(const Variant &key, int mark)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    try {
        TParams p;
        // Any non-zero mark is stored as 1, so 5 and 1 have the same effect.
        p.CreateParam(ftInteger, u"d"_s).SetValue(mark != 0 ? 1 : 0);
        p.CreateParam(ftString, u"g"_s).SetValue(VarToStr(key));
        // The values are matched to the question marks by position, so the mark must be created
        // before the key. The Type condition keeps other kinds of nodes untouched, and a key that
        // matches no district changes 0 rows and answers false.
        return work->ExecuteWithParams(u"UPDATE erp_area_nodes SET deleted = ? WHERE GUID = ? AND Type = 'REW'"_s, &p) > 0;
    } catch (const Exception &e) {
        qCWarning(lcDispatcher) << "the district" << VarToStr(key) << "was not marked:" << e.Message();
        return false;
    }
}

TShellEWyjazdyRewiry::TShellEWyjazdyRewiry(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellEWyjazdyRewiry"_s);
    KeyFieldName = u"GUID"_s;
}

void TShellEWyjazdyRewiry::GetDefaultSQL(QString &sql)
{
    sql = u"SELECT * FROM `erp_area_nodes` WHERE TYPE = \"REW\""_s;
    SQLStage = ssNone;
}

// Answers false for any key, which a caller can't tell from a refusal by the server.
bool TShellEWyjazdyRewiry::MarkDeleted(const Variant &, int) { return false; }

TShellDyspozytorKierowcy::TShellDyspozytorKierowcy(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellDyspozytorKierowcy"_s);
    KeyFieldName = u"osobaGUID"_s;
}

void TShellDyspozytorKierowcy::GetDefaultSQL(QString &sql)
{
    sql = u"CALL zelto_dyspozytorwizard('BROWSER','','','','','','','')"_s;
    SQLStage = ssNone;
}

TShellEDyspozytorKierowcy::TShellEDyspozytorKierowcy(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellEDyspozytorKierowcy"_s);
    KeyFieldName = u"GUID"_s;
}

void TShellEDyspozytorKierowcy::GetDefaultSQL(QString &sql)
{
    sql = u"select * from osoby"_s;
    SQLStage = ssNone;
}
