// TDTowary: the small lists of goods vocabulary, the name-segment and tree
// lists of the goods card, the register's view and tree filter, and the
// links to prices, turnovers and profit.

#include "goods/towary/D_Towary.h"

#include "goods/towary/ShlEECeny.h"
#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/GoodsWindows.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

namespace {

// An in-memory list of (idn, Nazwa).
std::unique_ptr<TClientDataSet> fixedList(TComponent *owner, const char *name,
                                          std::initializer_list<const char *> texts)
{
    // The caller gets sole hold of the list through the unique_ptr and gives that up with
    // release(); until then an exception while filling frees the half-built dataset.
    auto ds = std::make_unique<TClientDataSet>(owner);
    ds->SetName(QString::fromLatin1(name));
    ds->FieldDefs().Add(QStringLiteral("idn"), ftInteger, 0, false);
    ds->FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 30, false);
    ds->CreateDataSet();
    int idn = 0;
    // The idn is just the position in the list, counted from 0: polski gets 0, angielski 1 and
    // portugalski 6. A text put in the middle would shift the numbers of those after it, so add
    // new ones at the end. Nazwa holds 30 characters, and the longest text used, "Symbol
    // alternatywny z oferty", takes 28.
    for (const char *text : texts)
        ds->AppendRecord({Variant(idn++), Variant(QString::fromUtf8(text))});
    // Appending leaves the cursor on the last row, so it goes back to the first for whoever reads
    // the list.
    ds->First();
    return ds;
}

// The dataset comes back closed, with its statement set. The connection is taken only at this
// moment: when there is none yet, the dataset is still created, but without one, and opening it is
// left to the caller.
TJSQLClientDataSet *listDataSet(TComponent *owner, const QString &name, const QString &sql)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    ds->SetCommandText(sql);
    return ds;
}

// A failure is logged under the dataset's name and goes no further, so one list the server refuses
// does not stop the others in FillDictionaries. Callers get no sign of it and must allow for a
// list that stayed closed.
void reopenLogged(TJSQLClientDataSet *ds)
{
    try {
        ds->Close();
        ds->Open();
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << ds->Name() << e.what();
    }
}

void tellNotYet(const QString &what) { ScreenMessage(TDTowary::NotYetMessage.arg(what)); }

}   // namespace

TDTowary::~TDTowary() = default;

// Must run before FillDictionaries and OpenTowaryDoEdycjiPozycji, which use these pointers without
// a check. The two fixed lists are filled here at once; those read from the server are only
// prepared and stay closed.
void TDTowary::createLists()
{
    CDS_Jezyki = fixedList(this, "CDS_Jezyki",
                           {"polski", "angielski", "niemiecki", "francuski", "rosyjski", "hiszpański", "portugalski"})
                     .release();
    cdsTypSymbolow = fixedList(this, "cdsTypSymbolow",
                               {"Symbol z karty", "Symbol producenta ", "Symbol producenta 2", "Symbol dla kontrahenta",
                                "Symbol alternatywny z oferty"})
                         .release();
    // The statement stays empty here because it depends on a setting; FillDictionaries supplies it
    // just before opening.
    cds_Uslugi = listDataSet(this, QStringLiteral("cds_Uslugi"), QString());
    CDS_Statusy_www = listDataSet(this, QStringLiteral("CDS_Statusy_www"),
                                  QStringLiteral("SELECT `value` AS idn, `DisplayValue` AS opis, Slownik_GUID FROM "
                                                 "slowniki_pierwotne WHERE Slownik_GUID='STATUS_WWW'  ORDER BY idn"));
    cdsProducentDist = listDataSet(this, QStringLiteral("cdsProducentDist"),
                                   QStringLiteral("select distinct producent from TowrNg Order By producent"));
    cdsTowrUsluga = listDataSet(this, QStringLiteral("cdsTowrUsluga"),
                                QStringLiteral("SELECT nazwa, guid FROM TowrNg WHERE usluga  = 1 ORDER BY nazwa;"));
    cdsJPKGTULK = listDataSet(this, QStringLiteral("cdsJPKGTULK"),
                              QStringLiteral("SELECT GUID, jpkgtu FROM TowrNg WHERE jpkgtu <> ''"));
    cdsTowaryDoEdycjiPozycji =
        listDataSet(this, QStringLiteral("cdsTowaryDoEdycjiPozycji"), TowaryDoEdycjiPozycjiStatement());
}

void TDTowary::FillDictionaries()
{
    // The settings are read again on each call, so a changed RobociznaWidoczna takes effect the
    // next time the dictionaries are filled. When it is on, cards with ParamExtra 'RES' join those
    // with 'TiU'.
    const TTowarySettings settings = TTowarySettings::Read();
    cds_Uslugi->Close();
    cds_Uslugi->SetCommandText(
        settings.RobociznaWidoczna
            ? QStringLiteral("select * from slowniki_pierwotne where Slownik_GUID='TYP_KART_TOW' and ParamExtra in "
                             "('TiU', 'RES') ")
            : QStringLiteral("select * from slowniki_pierwotne where Slownik_GUID='TYP_KART_TOW' and ParamExtra='TiU' "));
    // cdsTowaryDoEdycjiPozycji is left out on purpose of this loop's list: it is opened on demand
    // by OpenTowaryDoEdycjiPozycji.
    for (TJSQLClientDataSet *ds : {cds_Uslugi, CDS_Statusy_www, cdsProducentDist, cdsTowrUsluga, cdsJPKGTULK})
        reopenLogged(ds);
}

// The condition on P.Magazyn keeps only goods with a stock row in warehouse 1. With ilosc 10,
// zamowiono_OO 3 and zamowiono 5, Dostepne is 10 - 3 = 7 and Potencjalnie 10 - 3 + 5 = 12.
// IloscEdycja is a column of zeros with two decimals, not read from a table.
QString TDTowary::TowaryDoEdycjiPozycjiStatement()
{
    // One stock row per goods and warehouse: no grouping is needed.
    return QStringLiteral("SELECT  T.GUID, T.Symbol, T.Nazwa, Round(0.0,2) AS IloscEdycja, P.ilosc, P.zamowiono, "
                          "P.zamowiono_OO, P.zarezerwowano, (P.ilosc-P.zamowiono_OO) As Dostepne, "
                          "(P.ilosc-P.zamowiono_OO+P.zamowiono) As Potencjalnie FROM TowrNg T LEFT JOIN TowrPo P ON "
                          "T.GUID = P.IdnTowr WHERE P.Magazyn = 1 and ((zamowiono<>0)or(zamowiono_OO<>0)or(ilosc > 0)) "
                          "and T.deleted = 0 ORDER BY T.Symbol");
}

void TDTowary::OpenTowaryDoEdycjiPozycji()
{
    // An open list is refreshed rather than reopened; either way the caller gets current stock.
    // Errors are not caught here, unlike in FillDictionaries.
    if (cdsTowaryDoEdycjiPozycji->Active())
        cdsTowaryDoEdycjiPozycji->Refresh();
    else
        cdsTowaryDoEdycjiPozycji->Open();
}

void TDTowary::OpenNameSegmentLists()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // Segment columns are numbered from 1 and the array from 0, so nazwa_segment1 lands in element
    // 0. A single arg() fills both places of %1. Each new list replaces the one held before, so
    // pointers taken earlier from NameSegmentList must not be used after this call. Without a
    // connection the old lists stay as they were.
    for (int i = 0; i < 5; ++i)
        m_nameSegments[size_t(i)] = work->OpenQueryOwned(
            QStringLiteral("SELECT distinct nazwa_segment%1 from TowrNg order by nazwa_segment%1").arg(i + 1));
}

void TDTowary::FreeNameSegmentLists()
{
    for (auto &list : m_nameSegments)
        list.reset();
}

// Takes the segment as the column is numbered, 1 to 5. The result is null for other numbers and
// also when the lists were not opened or have been freed, so callers must check it. The pointer is
// only lent; TDTowary keeps the list.
TClientDataSet *TDTowary::NameSegmentList(int segment) const
{
    return segment >= 1 && segment <= 5 ? m_nameSegments[size_t(segment - 1)].get() : nullptr;
}

void TDTowary::LoadTreeSymbols()
{
    // Cleared before the connection is checked, so without one the symbols end up empty rather
    // than stale.
    TreeSymbols.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    auto tree = work->OpenQueryOwned(QStringLiteral("SELECT Symbol FROM TreeDict WHERE Id = 300 ORDER BY Id, Symbol"));
    for (tree->First(); !tree->Eof(); tree->Next())
        TreeSymbols << tree->FieldByName(QStringLiteral("Symbol"))->AsString();
}

void TDTowary::SetViewMode(int mode) { ShellTowary->SetViewMode(mode, true); }

void TDTowary::SetTreeNodeFilter(const QString &treeText)
{
    // Choosing the same node again returns here and spares a new read from the server.
    if (treeText == m_treeFilter)
        return;
    m_treeFilter = treeText;
    // The server reads only the cards of the node (by the tree node's
    // index); the current card is kept when it stays in sight.
    ShellTowary->TreeNode = treeText;
    // While cdsTowary is closed only the filter is remembered; nothing is opened from here.
    if (cdsTowary->Active())
        ShellTowary->ReopenAndRelocate();
}

bool TDTowary::EditTowarPrices(const QString &towarGUID)
{
    // An explicit GUID wins; an empty one means the card on which ShellETowary stands. The key is
    // then looked up in TowrNg, and only the fact that it was found matters, not the text
    // returned. On failure the method leaves before touching ShlEECeny.
    const QString key = !towarGUID.isEmpty() ? towarGUID : VarToStr(ShellETowary->GetKeyValue());
    IConnectSupport *work = ConnectSupport();
    QString found;
    if (!work || key.isEmpty() ||
        !work->GetString(QStringLiteral("SELECT GUID FROM TowrNg WHERE GUID = %1").arg(ConnectionQuotedText(key)),
                         QStringLiteral("GUID"), found))
        return false;
    // Both fields are set before the shell is closed and refreshed, so that the refresh already
    // finds the single goods in place. They are not reset here.
    ShlEECeny->SingleTowar = true;
    ShlEECeny->SingleTowarGUID = key;
    ShlEECeny->Close();
    ShlEECeny->RefreshCycle(false);
    ShlEECeny->DoAfterRecordAction();
    return true;
}

void TDTowary::ShowObrotyTowaru(const QString &towarGUID, int mode)
{
    // An empty GUID stands for the current row of the goods list. If that gives no key either, or
    // there is no turnover window, the call ends without a message.
    QString key = towarGUID;
    if (key.isEmpty() && cdsTowary->Active() && !cdsTowary->IsEmpty())
        key = cdsTowary->FieldByName(QStringLiteral("GUID"))->AsString();
    if (IGoodsTurnoverWindow *turnover = GoodsTurnoverWindow(); turnover && !key.isEmpty())
        turnover->ShowTurnover(key, mode != 0);
}

void TDTowary::ShowZyskTowaru(const QString &towarGUID)
{
    QString key = towarGUID;
    if (key.isEmpty() && cdsTowary->Active() && !cdsTowary->IsEmpty())
        key = cdsTowary->FieldByName(QStringLiteral("GUID"))->AsString();
    // Here an empty key is still passed on to NotifyGoodsNodes. The message appears when there are
    // no windows or when the call reports that it did not handle the request.
    IGoodsWindows *windows = GoodsWindows();
    if (!windows || !windows->NotifyGoodsNodes(this, key))
        tellNotYet(QStringLiteral("Zestawienia zysku na towarze"));
}

void TDTowary::ShowObrotyZamowien(const QString &towarGUID)
{
    QString key = towarGUID;
    if (key.isEmpty() && cdsTowary->Active() && !cdsTowary->IsEmpty())
        key = cdsTowary->FieldByName(QStringLiteral("GUID"))->AsString();
    // Checked before the window is looked up, so with no goods chosen the user gets no message;
    // the message is kept for a missing window.
    if (key.isEmpty())
        return;
    if (IGoodsOrderTurnoverWindow *turnover = GoodsOrderTurnoverWindow())
        turnover->ShowOrderTurnover(key);
    else
        tellNotYet(QStringLiteral("Obroty zamówień towaru"));
}
