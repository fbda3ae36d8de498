/*
 * Forwards a print request to the presenter that serves it and prints nothing itself. For a single
 * object it finds the table holding the key, reads kind and sub-kind if that is a trade document
 * or an order, settles the scenario, then lets the scenario's stored presenter name pick the
 * target. A browse list request goes straight to that name. The request is copied into the members
 * first, because the later steps work on them.
 */
#include "printing/presenter/AutoPresentRep.h"

#include "printing/presenter/DocumentPresentRep.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The first value of a statement with its arguments bound; empty when no row.
Variant firstValue(const QString &sql, const std::vector<QString> &args, bool *found = nullptr)
{
    // Cleared before the early returns, so a flag reused for several reads never keeps an earlier
    // true. A row holding NULL still sets it, which tells a stored NULL from a missing row.
    if (found)
        *found = false;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return Variant();
    TParams p;
    int n = 0;
    // Parameters are created in argument order, one for each "?" from left to right, so a key the
    // statement uses four times is passed four times.
    for (const QString &a : args)
        p.CreateParam(ftString, u"p%1"_s.arg(++n)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &p, &r);
    if (!r || r->RowCount() == 0 || r->ColumnCount() == 0)
        return Variant();
    if (found)
        *found = true;
    return r->Value(0, 0);
}

QStringList requestLines(const QString &text)
{
    QString t = text;
    // A semicolon separates entries just as a line break does, so no value can contain one: "A=1;
    // B=2" gives "A=1" and "B=2".
    t.replace(u';', u'\n');
    QStringList out;
    for (const QString &l : t.split(QRegularExpression(u"\r\n|\n|\r"_s), Qt::SkipEmptyParts))
        out << l.trimmed();
    return out;
}

// The serving presenter this version does not have yet.
QString missingPresenterMessage(const QString &kind)
{
    if (kind == PresentRepCRM)
        return u"Wydruki modułu CRM nie są jeszcze dostępne w tej wersji programu."_s;
    return PresentRepMissingMessage;
}

}   // namespace

std::function<std::unique_ptr<IPresentRep>(const QString &)> &TRAutoPresentRep::ServingPresenters()
{
    // The maker is a function-local static handed out by reference, so a replacement stays in
    // force for later requests until it is set back.
    static std::function<std::unique_ptr<IPresentRep>(const QString &)> make = [](const QString &kind) {
        return MakePresentRep(kind);
    };
    return make;
}

std::unique_ptr<IPresentRep> TRAutoPresentRep::serving(const QString &Kind)
{
    std::unique_ptr<IPresentRep> p = ServingPresenters() ? ServingPresenters()(Kind) : nullptr;
    if (!p)
        ScreenInfo(missingPresenterMessage(Kind));
    return p;
}

QString TRAutoPresentRep::ReadObjectKindName(const QString &GUID)
{
    // Every GUID is bound; the tables are tried in this order and the first
    // that holds the key wins (a key in both opng and zmng is a document).
    return VarToStr(
        firstValue(u"SELECT CASE WHEN EXISTS (SELECT 1 FROM opng WHERE GUID = ?) THEN 'OPNG' "
                   "WHEN EXISTS (SELECT 1 FROM zmng WHERE GUID = ?) THEN 'ZMNG' "
                   "WHEN EXISTS (SELECT 1 FROM TowrNg WHERE GUID = ?) THEN 'TOWR' "
                   "WHEN EXISTS (SELECT 1 FROM crm_commisions WHERE GUID = ?) THEN 'CRM' ELSE '' END AS wynik"_s,
                   {GUID, GUID, GUID, GUID}));
}

QString TRAutoPresentRep::ReadScenarioPresenter(const QString &ScenarioKey)
{
    if (ScenarioKey.isEmpty())
        return QString();
    return VarToStr(firstValue(u"SELECT Prezenter FROM rep_scenariusze WHERE GUID = ?"_s, {ScenarioKey}));
}

void TRAutoPresentRep::ReadKindOfDocument(const QString &GUID, const QString &KindName)
{
    const QString table = KindName == u"ZMNG" ? u"zmng"_s : u"opng"_s;
    bool found = false;
    // The table name is one of the two literals above, never text of the request, so only the key
    // needs binding. Without a row Rodzaj keeps the value it had.
    const Variant kind = firstValue(u"SELECT Rodzaj FROM %1 WHERE GUID = ?"_s.arg(table), {GUID}, &found);
    if (found)
        Rodzaj = VarToStr(kind).toInt();
    const Variant sub = firstValue(u"SELECT rodzaj_typ FROM %1 WHERE GUID = ?"_s.arg(table), {GUID}, &found);
    if (found)
        PodRodzaj = VarToStr(sub).toInt();
    // The request may force the kind whose scenario is chosen.
    const QString forced = Param(u"WymusRodzaj"_s).trimmed();
    // Only a whole number replaces the kind: "50" gives 50 and "0" counts too, while "50a" or an
    // empty value leaves the kind read from the table.
    bool number = false;
    const int value = forced.toInt(&number);
    if (!forced.isEmpty() && number)
        Rodzaj = value;
}

bool TRAutoPresentRep::PresentForGUID(const QString &ScenarioKey, const QString &GUID, TPresentMode Mode,
                                      const Variant &A, const Variant &B, const QString &ParamText)
{
    Scenario = ScenarioKey;
    ObjectGUID = GUID.isEmpty() ? Variant() : Variant(GUID);
    BrowseShell = nullptr;
    OptionA = A;
    OptionB = B;
    Params = requestLines(ParamText);
    PresentMode = Mode;
    Rodzaj = 0;
    PodRodzaj = 0;
    ServingKind.clear();
    if (!GUID.isEmpty())
        ServingKind = ReadObjectKindName(GUID);
    if (ServingKind == u"OPNG" || ServingKind == u"ZMNG") {
        ReadKindOfDocument(GUID, ServingKind);
        QString chosen;
        // The kind's only scenario is taken, several are offered.
        if (Scenario.isEmpty() && ChooseScenarioByTyp(PresentRepDocuments, Rodzaj, PodRodzaj, chosen))
            Scenario = chosen;
    }
    // The stored name replaces the table's word altogether: a trade document printed with a
    // scenario stored as "TOWR" goes to the goods presenter, and goods whose scenario stores no
    // name go to the documents presenter.
    if (!Scenario.isEmpty())
        ServingKind = ReadScenarioPresenter(Scenario);
    const QString kind = ServingKind == u"CRM" ? PresentRepCRM
        : ServingKind == u"TOWR"               ? PresentRepGoods
        : ServingKind == PresentRepOrders      ? PresentRepOrders
                                               : PresentRepDocuments;
    // Without a scenario the serving presenter still has its say (its own
    // checks and messages), but the request did not go through.
    std::unique_ptr<IPresentRep> target = serving(kind);
    const bool done = target && target->PresentForGUID(Scenario, GUID, Mode, A, B, ParamText);
    LastScenario = Scenario;
    return done && !Scenario.isEmpty();
}

bool TRAutoPresentRep::PresentForShell(const QString &ScenarioKey, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                       const Variant &A, const Variant &B, const QString &ParamText)
{
    Scenario = ScenarioKey;
    ObjectGUID = Variant();
    BrowseShell = Shell;
    OptionA = A;
    OptionB = B;
    Params = requestLines(ParamText);
    PresentMode = Mode;
    // No scenario is chosen here, and a missing one does not by itself make the answer false: an
    // empty key reads as no name and leads to the documents presenter.
    ServingKind = ReadScenarioPresenter(ScenarioKey);
    const QString kind = ServingKind == u"CRM" ? PresentRepCRM
        : ServingKind == u"CALL"               ? PresentRepCall
        : ServingKind == u"TOWR"               ? PresentRepGoods
                                               : PresentRepDocuments;
    std::unique_ptr<IPresentRep> target = serving(kind);
    LastScenario = Scenario;
    return target && target->PresentForShell(ScenarioKey, Shell, Mode, A, B, ParamText);
}
