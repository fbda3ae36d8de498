/*
 * Drives the order list and the work done on a single order: its positions and linked documents,
 * and the checks and statements for posting, deleting, realising, depositing and closing it. The
 * list sits in cdsZmNg, whose statement and view the shell controls; EnsureListsOpen has to run
 * before the methods that read the current row, or they give empty values. The two detail datasets
 * belong to the module and are replaced on the next opening, while other queries hand their
 * dataset over to the caller. Methods that return an optional text use an empty one for success
 * and a filled one for the user's message.
 */
#include "orders/documents/D_Zamowienia.h"

#include "orders/documents/ShlZamowienia.h"

#include "trade/documents/DocumentSettings.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkTransaction.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"
#include "security/MessageDigest.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcOrders, "tarnik.orders")

// The marker a price column carries; replaced by the right's factor.
const QString PriceMarker = u"#UprawnienieDoCen"_s;

// Swaps the marker in front of each price column for nothing or for a factor. With the right,
// "#UprawnienieDoCen P.cenanet" leaves just P.cenanet; without it the price is multiplied by a
// condition worth 1 or 0. The marker has to go in both cases, because # starts a comment in MySQL
// and would swallow the rest of the statement.
QString zmWithPrices(QString sql, bool visible, const QString &factor)
{
    return sql.replace(PriceMarker, visible ? QString() : u"/* `GlobWidocznoscCenZakupu` */ "_s + factor);
}

// Makes string parameters only; callers add integers afterwards with CreateParam. They are created
// in the order of the list, which matters for statements with ? placeholders, as those have no
// name to match by.
TParams zmParams(std::initializer_list<std::pair<const char16_t *, QString>> values)
{
    TParams p;
    for (const auto &[name, value] : values)
        p.CreateParam(ftString, QString::fromUtf16(name)).SetValue(Variant(value));
    return p;
}

// A null dataset, an absent field and a NULL value all read as 0, so a caller cannot tell them
// from a stored 0.
int zmIntOf(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

double zmFloatOf(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

}   // namespace

TDZamowienia::TDZamowienia(TComponent *Owner)
    : TDataModule(Owner), cdsZmNg(new TJSQLClientDataSet(this)), m_view(TShlZamowienia::DefaultView)
{
    // Must stay equal to the name DZamowienia() passes to ModuleReference.
    setObjectName(u"DZamowienia"_s);
    cdsZmNg->setObjectName(u"cdsZmNg"_s);
    ShellZamowienia = new TShlZamowienia(this);
    ShellZamowienia->Setup(cdsZmNg, cdsZmNg->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
    // The filters are built over the same dataset the shell drives and are attached here, before
    // EnsureListsOpen opens the list for the first time.
    FC = TShlZamowienia::CreateFilters(this, cdsZmNg);
    ShellZamowienia->SetFilters(FC);
}

TDZamowienia::~TDZamowienia() = default;

// Opens the list on first use and returns at once when it is already active, so it can be called
// before every use. The connection and the view are set first, because the opening that follows
// depends on both.
void TDZamowienia::EnsureListsOpen()
{
    if (cdsZmNg->Active())
        return;
    if (IConnectSupport *work = ConnectSupport())
        cdsZmNg->SetSQLConnection(work->GetConnection());
    ShellZamowienia->SetViewMode(m_view, false);
    ShellZamowienia->OpenIfClosed(false);
}

// Works before and after the list is opened. The clamped index is kept in m_view, so a view chosen
// while the list is closed is applied by EnsureListsOpen later; the second argument tells the
// shell whether the list is active now.
void TDZamowienia::SetView(int Index)
{
    m_view = TShlZamowienia::ClampView(Index);
    ShellZamowienia->SetViewMode(m_view, cdsZmNg->Active());
}

const QStringList &TDZamowienia::FooterFields()
{
    static const QStringList fields = {u"netto"_s, u"Brutto"_s, u"NettoWal"_s, u"BruttoWaluta"_s};
    return fields;
}

// Sums the footer columns on the server by wrapping the shell's current statement as the derived
// table R, so the sums follow the same statement as the list. The result is empty without a
// connection, with a closed list or when the query gives no row.
QHash<QString, Currency> TDZamowienia::ReadFooterSums() const
{
    QHash<QString, Currency> sums;
    IConnectSupport *work = ConnectSupport();
    if (!work || !cdsZmNg->Active())
        return sums;
    QString statement;
    ShellZamowienia->GetCommandText(statement);
    QStringList columns;
    // The statement behind the list must yield each footer column under exactly this name, or the
    // outer SELECT fails on it.
    for (const QString &f : FooterFields())
        columns << u"SUM(R.`%1`) AS `%1`"_s.arg(f);
    std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"SELECT "_s + columns.join(u", "_s) + u" FROM ("_s + statement + u") R"_s);
    if (!row || !row->Active() || row->IsEmpty())
        return sums;
    // Keys are stored in lower case: the sum of BruttoWaluta is found under "bruttowaluta", so
    // readers have to lower the field name before the lookup.
    for (const QString &f : FooterFields())
        if (TField *field = row->FindField(f))
            sums.insert(f.toLower(), field->AsCurrency());
    return sums;
}

// An empty text means there is no current order, either because the list is closed or because it
// has no rows.
QString TDZamowienia::CurrentGUID() const
{
    if (!cdsZmNg->Active() || cdsZmNg->IsEmpty())
        return QString();
    return cdsZmNg->FieldByName(u"GUID"_s)->AsString();
}

// Returns 0 for a closed or empty list as well as for an absent or NULL field, so 0 does not prove
// that the order holds a zero.
int TDZamowienia::CurrentInt(const QString &Field) const
{
    if (!cdsZmNg->Active() || cdsZmNg->IsEmpty())
        return 0;
    return zmIntOf(cdsZmNg, Field);
}

// Administrators see the prices whatever their level; others need level 1 or more. With no current
// user the answer is false, so prices are hidden by default.
bool TDZamowienia::PurchasePricesVisible()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(u"GlobWidocznoscCenZakupu"_s) >= 1);
}

// Positions of one version of an order, with stock figures for the position's own warehouse.
// Dostepne subtracts reservations only when the line has no reserve of its own: with 10 in stock
// and 4 reserved, reserve 0 gives 10 - 4 * 1 = 6 and reserve 1 gives 10 - 4 * 0 = 10.
// CenaNetWalzRab is the price after discount, so 100 with rabat 15 gives 85.00.
QString TDZamowienia::PositionsSQL(bool PricesVisible)
{
    static const QString sql =
        u"SELECT P.lp, P.idn, P.idnng AS idnNG, P.rodzaj, P.GUID, IFNULL(T.ilosc, 0) AS W_Magazynie, "
        u"IFNULL(T.zarezerwowano, 0) AS zarezerwowano, P.ilosc, J.Nazwa AS JednostkaStr, P.zrealizowano, "
        u"(P.ilosc - P.zrealizowano) AS DoRealizacji, "
        u"(IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)) AS Dostepne, P.idntowr, P.reserve, "
        u"P.rabat, #UprawnienieDoCen P.cenanet AS cenanet, P.towrnazwa, P.towrsymb, P.usluga, P.zlecono, P.kurs, "
        u"P.jednostka, P.terminrealizacji, P.MagTyp, "
        u"(TO_DAYS(P.terminrealizacji) - TO_DAYS(CURDATE())) * 1.0 AS pozostalodni, P.idnvat, "
        u"(SELECT IFNULL(SUM(o.ilosc), 0) FROM oppo o WHERE o.GUIDzm = P.GUID AND o.tymczasowa = 0) "
        u"AS RzeczywiscieZrealizowano, "
        u"GetRealizowalnoscInfo(P.usluga, P.zrealizowano, P.ilosc, P.MagTyp, P.rodzaj, "
        u"(IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)), (P.ilosc - P.zrealizowano)) AS stan_txt, "
        u"#UprawnienieDoCen ROUND(P.cenanet * (1 - P.rabat / 100), 2) AS CenaNetWalzRab, "
        u"#UprawnienieDoCen P.wartnet AS wartnet, P.spakowano, IFNULL(T.zamowiono_OO, 0) AS zamowiono_OO, "
        u"LEFT(P.info, 100) AS info, P.opakowanie_zwrotne "
        u"FROM zmpo P LEFT JOIN TowrPo T ON T.IdnTowr = P.idntowr AND T.Magazyn = P.idnmagazyn "
        u"LEFT JOIN Jednostki J ON J.idn = P.jednostka "
        u"WHERE IFNULL(P.idntowr, '') <> '' AND P.idnng = :g AND P.wersja = :w ORDER BY P.lp, P.idn"_s;
    // Without the right, lines with MagTyp 0 get prices multiplied by 0, while the other lines are
    // multiplied by 1 and keep theirs. A price of 12.50 thus shows as 0 for MagTyp 0 and as 12.50
    // for MagTyp 2.
    return zmWithPrices(sql, PricesVisible, u"(P.MagTyp <> 0)*"_s);
}

// Documents tied to one position. The position is picked by its idn, but its document lines are
// joined through its GUID, and the document headers with a LEFT JOIN, so a line whose header is
// absent still appears.
QString TDZamowienia::DocumentsSQL(bool PricesVisible)
{
    static const QString sql =
        u"SELECT Z.idn, Z.ilosc AS ilosc_zm, N.GUID, D.nazwa AS rodzaj, N.nrdokfin, N.nrdokmag, N.datawystaw, "
        u"N.CRozliczone AS crozliczone, O.ilosc, #UprawnienieDoCen O.cenanet AS cenanet, "
        u"#UprawnienieDoCen O.wartnet AS wartnet, #UprawnienieDoCen O.wartbrt AS wartbrt, N.idn AS OpngIdn "
        u"FROM zmpo Z JOIN oppo O ON O.GUIDzm = Z.GUID LEFT JOIN opng N ON N.GUID = O.GUIDNg "
        u"LEFT JOIN operdoc D ON D.rodzaj = N.rodzaj WHERE Z.idn = :i ORDER BY N.datawystaw, N.idn"_s;
    // Without the right, prices survive only on documents with grupaoper 0 or rodzaj 10; on other
    // documents the factor is 0.
    return zmWithPrices(sql, PricesVisible, u"((N.grupaoper = 0) OR (N.rodzaj = 10))*"_s);
}

// Returns a dataset the module keeps: the caller must not delete it, and the pointer is valid only
// until the next call. Returns nullptr for an empty GUID or without a connection. The fields are
// then arranged for display.
TClientDataSet *TDZamowienia::OpenPositions(const QString &OrderGUID, int Wersja, bool PricesVisible)
{
    // The documents go together with the positions because they belong to a line of the set being
    // replaced. Both are dropped before the early return, so a call with an empty GUID also clears
    // the details.
    m_documents.reset();
    m_positions.reset();
    IConnectSupport *work = ConnectSupport();
    if (OrderGUID.isEmpty() || !work)
        return nullptr;
    TParams p = zmParams({{u"g", OrderGUID}});
    p.CreateParam(ftInteger, u"w"_s).SetValue(Variant(Wersja));
    m_positions = work->OpenQueryOwned(PositionsSQL(PricesVisible), &p);
    static const struct {
        const char16_t *Name, *Label;
    } labels[] = {{u"lp", u"Lp."},          {u"towrsymb", u"Symbol"},       {u"towrnazwa", u"Nazwa"},
                  {u"ilosc", u"Ilość"},     {u"JednostkaStr", u"J.m."},     {u"zrealizowano", u"Zrealizowano"},
                  {u"DoRealizacji", u"Do realizacji"}, {u"Dostepne", u"Dostępne"}, {u"W_Magazynie", u"W magazynie"},
                  {u"cenanet", u"Cena netto"}, {u"rabat", u"Rabat %"},     {u"wartnet", u"Netto"},
                  {u"terminrealizacji", u"Termin realizacji"}, {u"pozostalodni", u"Pozostało"},
                  {u"stan_txt", u"Stan"}};
    // Everything is hidden first, so a column added to PositionsSQL stays out of the grid until it
    // gets an entry in labels. Hidden fields such as GUID and idn can still be read by code.
    for (int i = 0; i < m_positions->FieldCount(); ++i)
        m_positions->Fields().Fields(i)->SetVisible(false);
    int order = 0;
    // The sequence of labels is the sequence of columns on screen. The counter moves only for
    // fields that were found, so an absent one leaves no gap in the indexes.
    for (const auto &l : labels)
        if (TField *f = m_positions->FindField(QString::fromUtf16(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(l.Label));
            f->SetVisible(true);
            f->SetIndex(order++);
        }
    // The texts as wide as the dock's half needs, so the quantities show beside them.
    for (const auto &[name, width] : {std::pair{u"towrsymb", 12}, std::pair{u"towrnazwa", 24}, std::pair{u"stan_txt", 18},
                                      std::pair{u"JednostkaStr", 5}})
        if (TField *f = m_positions->FindField(QString::fromUtf16(name)))
            f->SetDisplayWidth(width);
    // Only the displayed text is replaced; the field keeps its number of days, which is negative
    // once the term has passed. A NULL term shows as an empty text instead of going through
    // PozostaloDniText.
    if (TField *f = m_positions->FindField(u"pozostalodni"_s))
        f->OnGetText = [](TField *sender, QString &out, bool) {
            out = sender->IsNull() ? QString() : PozostaloDniText(sender->AsFloat());
        };
    return m_positions.get();
}

// Replaces the documents but leaves the positions open, so it can be called each time the current
// position changes. The returned dataset stays the module's and dies with the next call here or to
// OpenPositions. An idn of 0 means no position and gives nullptr.
TClientDataSet *TDZamowienia::OpenDocuments(int PositionIdn, bool PricesVisible)
{
    m_documents.reset();
    IConnectSupport *work = ConnectSupport();
    if (PositionIdn == 0 || !work)
        return nullptr;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(PositionIdn));
    m_documents = work->OpenQueryOwned(DocumentsSQL(PricesVisible), &p);
    static const struct {
        const char16_t *Name, *Label;
    } labels[] = {{u"rodzaj", u"Rodzaj"},       {u"nrdokfin", u"Nr dok. fin."}, {u"nrdokmag", u"Nr dok. mag."},
                  {u"datawystaw", u"Data wystaw."}, {u"ilosc", u"Ilość"},     {u"cenanet", u"Cena netto"},
                  {u"wartnet", u"Netto"},        {u"wartbrt", u"Brutto"},       {u"crozliczone", u"Rozliczono"}};
    for (int i = 0; i < m_documents->FieldCount(); ++i)
        m_documents->Fields().Fields(i)->SetVisible(false);
    int order = 0;
    for (const auto &l : labels)
        if (TField *f = m_documents->FindField(QString::fromUtf16(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(l.Label));
            f->SetVisible(true);
            f->SetIndex(order++);
        }
    for (const auto &[name, width] : {std::pair{u"rodzaj", 6}, std::pair{u"nrdokfin", 16}, std::pair{u"nrdokmag", 16}})
        if (TField *f = m_documents->FindField(QString::fromUtf16(name)))
            f->SetDisplayWidth(width);
    return m_documents.get();
}

// ---------------------------------------------------------------- editing rules

int TDZamowienia::DocumentLinksCount(const QString &OrderGUID)
{
    // Counts document lines, not documents: two lines of one document tied to the order count as
    // 2. The result is -1 without a connection, but 0 when the query gives no value.
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return -1;
    const TParams p = zmParams({{u"g", OrderGUID}});
    int count = 0;
    if (!work->GetInteger(u"SELECT COUNT(*) AS powiazan FROM oppo O JOIN zmpo ZP ON ZP.GUID = O.GUIDzm "
                          u"WHERE ZP.idnng = :g"_s,
                          u"powiazan"_s, count, &p))
        return 0;
    return count;
}

// Counts other orders of the same kind with the same number; the order itself is left out by its
// GUID, so saving it again does not report it as its own duplicate. A result of -1 means the count
// could not be made, and callers have to keep it apart from 0.
int TDZamowienia::DuplicateNumberCount(const QString &Column, const QString &Value, int Rodzaj,
                                       const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    // Column goes into the statement as text, since a column name cannot be a parameter. This test
    // of the two allowed names therefore has to stay ahead of the query.
    if (!work || (Column != u"nrzamw" && Column != u"nrzamwkontr"))
        return -1;
    TParams p = zmParams({{u"v", Value}, {u"g", OrderGUID}});
    p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(Rodzaj));
    int count = 0;
    try {
        // Column is one of the two names above, never typed text.
        if (!work->GetInteger(u"SELECT COUNT(*) AS ile FROM zmng WHERE %1 = :v AND rodzaj = :r AND GUID <> :g "
                              u"AND %1 <> ''"_s.arg(Column),
                              u"ile"_s, count, &p))
            return -1;
    } catch (const Exception &e) {
        qCWarning(lcOrders) << "the duplicate order numbers were not counted:" << e.Message();
        return -1;
    }
    return count;
}

// Runs the checks in order, each switched on by its own document setting, and collects the
// messages. FillDates is set only when the last step is reached and finds no repeated number, or
// when that step is switched off. Reported is carried by the caller between calls, so a warning
// about the order's own number is given once and not at every attempt.
TDZamowienia::THeaderVerdict TDZamowienia::CheckHeaderBeforePost(const THeaderPost &Header, bool &Reported)
{
    THeaderVerdict verdict;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return verdict;
    const QString section = u"Zamowienia"_s;
    // A blocked customer ends the check at once, before the numbers are looked at, so FillDates is
    // not set. If the flag cannot be read, the check goes on as if there were no block.
    if (DocSettingBool(u"Blokuj_kontrahenta_przy_zam_i_zlecprod"_s, false)) {
        const TParams p = zmParams({{u"k", Header.KontrGUID}});
        int blocked = 0;
        if (work->GetInteger(u"SELECT Blokujsprzedaz FROM kontrah WHERE GUID = :k"_s, u"Blokujsprzedaz"_s, blocked, &p) &&
            blocked == 1) {
            verdict.Messages << u"Kontrahent: %1\rMa zablokowaną sprzedaż w systemie!\rW celu umożliwienia sprzedaży "
                                u"należy zdjąć blokadę w karcie tego kontrahenta."_s.arg(Header.KontrSymbol);
            Reported = true;
            return verdict;
        }
    }
    // Applies only to standing orders. A single goods line, one with usluga 0, is enough to stop
    // here; Reported is left as it came in.
    if (Header.ZamwPermn == 1 && DocSettingBool(u"Zamowienia cykliczne - tylko Uslugi"_s, false, section)) {
        const TParams p = zmParams({{u"g", Header.GUID}});
        int goods = 0;
        if (work->GetInteger(u"SELECT COUNT(*) AS ile FROM zmpo WHERE usluga = 0 AND idnNG = :g"_s, u"ile"_s, goods, &p) &&
            goods > 0) {
            verdict.Messages << u"Uwaga - zamówienie cykliczne!!\rWśród pozycji są pozycje towarowe!"_s;
            return verdict;
        }
    }
    // An order without a customer number is not checked. A duplicate here only adds a message and
    // the check goes on, but a failed count ends it without FillDates.
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu nr zamow kontrah"_s, false, section) &&
        !Header.NrzamwKontr.isEmpty()) {
        const int count = DuplicateNumberCount(u"nrzamwkontr"_s, Header.NrzamwKontr, Header.Rodzaj, Header.GUID);
        if (count < 0)
            return verdict;
        if (count > 0) {
            Reported = true;
            verdict.Messages << u"Zamówienie o numerze kontrahenta \"%1\" już istnieje"_s.arg(Header.NrzamwKontr);
        }
    }
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu numeru zamowienia"_s, false, section)) {
        const int count = DuplicateNumberCount(u"nrzamw"_s, Header.Nrzamw, Header.Rodzaj, Header.GUID);
        if (count < 0)
            return verdict;
        // If the customer number was reported just above, Reported is already true and the second
        // duplicate adds no message of its own. FillDates stays unset in that case too.
        if (count == 0) {
            verdict.FillDates = true;
        } else if (!Reported) {
            Reported = true;
            verdict.Messages << u"Zamówienie o numerze \"%1\" już istnieje"_s.arg(Header.Nrzamw);
        }
    } else {
        verdict.FillDates = true;
        Reported = false;
    }
    return verdict;
}

// Gives the first reason against deletion, or nullopt when there is none. The order of the tests
// decides which message the user sees: existence, then the right, then the trip, then the
// contents. It changes nothing itself; DeleteOrder does the deleting.
std::optional<QString> TDZamowienia::DeleteRefusal(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || OrderGUID.isEmpty())
        return u"Nie ma takiego zamówienia."_s;
    const TParams p = zmParams({{u"g", OrderGUID}});
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(
        u"SELECT N.rodzaj, N.wyjazdGUID, N.netto, (SELECT COUNT(*) FROM zmpo P WHERE P.idnng = N.GUID) AS pozycji, "
        u"(SELECT upr_rodzaj FROM operdoc WHERE rodzaj = N.rodzaj LIMIT 1) AS upr_rodzaj "
        u"FROM zmng N WHERE N.GUID = :g"_s,
        &p);
    if (!row || row->IsEmpty())
        return u"Nie ma takiego zamówienia."_s;
    const IUser *user = CurrentUser();
    QString key = u"zmng|poziom"_s;
    // The general right is tried first, and the right named by the order's kind can still grant
    // the deletion. With level 3 on "zmng|poziom" and level 5 on the kind's own right, the person
    // may delete. The key ends up holding the last right tried, which is the one the refusal
    // quotes.
    bool allowed = user && (user->IsAdministrator() || user->GetLevel(key) >= 5);
    if (!allowed) {
        const QString own = row->FieldByName(u"upr_rodzaj"_s)->AsString().trimmed();
        if (!own.isEmpty()) {
            key = own;
            allowed = user && user->GetLevel(key) >= 5;
        }
    }
    if (!allowed)
        return u"Brak uprawnienia do usuwania dokumentu (\"%1\")."_s.arg(key);
    if (!row->FieldByName(u"wyjazdGUID"_s)->AsString().trimmed().isEmpty())
        return u"Zamówienie jest już podpięte pod wyjazd i nie może być usunięte."_s;
    // Either condition is enough to refuse: an order with no positions but a net value of 10 is
    // kept, and so is one with positions worth 0.
    if (row->FieldByName(u"pozycji"_s)->AsInteger() != 0 || row->FieldByName(u"netto"_s)->AsFloat() != 0)
        return u"Nie możesz usunąć tego zamówienia. Zamówienie zawiera pozycje i jego wartość jest nie zerowa."_s;
    return std::nullopt;
}

// Does not repeat the tests of DeleteRefusal, so the caller has to ask that first. The positions
// of all versions go, as the condition names only the order.
std::optional<QString> TDZamowienia::DeleteOrder(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return u"Brak połączenia z bazą danych."_s;
    try {
        const TParams p = zmParams({{u"g", OrderGUID}});
        // Both deletes belong to one transaction and Commit comes last, so an error in the second
        // leaves through the catch before anything is committed. Otherwise a header could be left
        // without its positions.
        TWorkTransaction transaction(*work);
        work->ExecuteWithParams(u"DELETE FROM zmpo WHERE idnng = ?"_s, &p);
        work->ExecuteWithParams(u"DELETE FROM zmng WHERE GUID = ?"_s, &p);
        transaction.Commit();
    } catch (const Exception &e) {
        return e.Message();
    }
    return std::nullopt;
}

// Does nothing for an empty GUID or with the setting off. Database errors are not caught here, so
// they reach the caller.
void TDZamowienia::UpdateLastContact(const QString &KontrGUID)
{
    if (KontrGUID.isEmpty() || !DocSettingBool(u"Uaktualniaj_ost_kontakt_po_wystawianiu_dok"_s, false))
        return;
    if (IConnectSupport *work = ConnectSupport()) {
        const TParams p = zmParams({{u"k", KontrGUID}});
        work->ExecuteWithParams(u"CALL zelto_kontrahInfos('UaktualnijOstatniKontakt', ?, '', '')"_s, &p);
    }
}

// True when zmng_e has at least one row for the order. False also covers an empty GUID, no
// connection and a query that gave no value.
bool TDZamowienia::EditedElsewhere(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || OrderGUID.isEmpty())
        return false;
    const TParams p = zmParams({{u"g", OrderGUID}});
    int count = 0;
    return work->GetInteger(u"SELECT COUNT(*) AS ile FROM zmng_e WHERE GUID = :g"_s, u"ile"_s, count, &p) && count > 0;
}

// An empty text stands for no remarks, an unknown order and no connection alike.
QString TDZamowienia::OrderRemarks(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    QString text;
    if (work && !OrderGUID.isEmpty()) {
        const TParams p = zmParams({{u"g", OrderGUID}});
        work->GetString(u"SELECT IFNULL(uwagi, '') AS uwagi FROM zmng WHERE GUID = :g"_s, u"uwagi"_s, text, &p);
    }
    return text;
}

// ---------------------------------------------------------------- realisation

int TDZamowienia::RealisationSide(int Rodzaj) { return Rodzaj == 28 || Rodzaj == 74 ? 0 : 2; }

// Reads, for one side or both, how much of each line can be realised now. MogeZrealizowac is the
// remaining quantity limited by what is available and never below 0: ordered 10, realised 4, in
// stock 5 and reserved 2 with reserve 0 leave 6 to realise but 3 available, so 3. A service needs
// no stock and gets the whole remainder.
std::unique_ptr<TClientDataSet> TDZamowienia::OpenRealizowalnosc(const QString &OrderGUID, int Side)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p = zmParams({{u"g", OrderGUID}});
    // Side 3 stands for both sides and becomes IN (0, 2). Any other side fills both parameters
    // with itself, so side 2 becomes IN (2, 2) and one statement serves every case.
    p.CreateParam(ftInteger, u"a"_s).SetValue(Variant(Side == 3 ? 0 : Side));
    p.CreateParam(ftInteger, u"b"_s).SetValue(Variant(Side == 3 ? 2 : Side));
    // The positions of the order's current version only (an offer keeps
    // its earlier versions' lines).
    return work->OpenQueryOwned(
        u"SELECT P.lp, P.idn, P.GUID, P.idnng AS idnNG, P.rodzaj, P.MagTyp, IFNULL(T.ilosc, 0) AS W_Magazynie, "
        u"P.ilosc, P.zrealizowano, (P.ilosc - P.zrealizowano) AS DoRealizacji, "
        u"(IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)) AS Dostepne, "
        u"IF(P.usluga <> 0, P.ilosc - P.zrealizowano, GREATEST(0, LEAST(P.ilosc - P.zrealizowano, "
        u"IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)))) AS MogeZrealizowac, "
        u"P.idntowr, P.usluga, P.idnmagazyn, P.magazynwys, P.towrsymb, P.towrnazwa, P.reserve, P.cenanet, P.rabat, "
        u"P.opakowanie_zwrotne, "
        u"IFNULL((SELECT SUM(o.ilosc) FROM oppo o WHERE o.GUIDzm = P.GUID AND o.tymczasowa), 0) AS ilosc_tymczasowych, "
        u"IFNULL(T.zarezerwowano, 0) AS zarezerwowano, "
        u"GetRealizowalnoscInfo(P.usluga, P.zrealizowano, P.ilosc, P.MagTyp, P.rodzaj, "
        u"(IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)), (P.ilosc - P.zrealizowano)) AS Info "
        u"FROM zmpo P JOIN zmng Z ON Z.GUID = P.idnng AND Z.wersja = P.wersja "
        u"LEFT JOIN TowrPo T ON T.IdnTowr = P.idntowr AND T.Magazyn = P.idnmagazyn "
        u"WHERE IFNULL(P.idntowr, '') <> '' AND P.idnng = :g AND P.MagTyp IN (:a, :b) ORDER BY P.lp, P.idn"_s,
        &p);
}

// Opens the rows for viewing, with the columns labelled and ordered, and passes them to the
// caller. A nullptr comes with a text in Refusal, which is cleared at the start so that an old
// message cannot survive a successful call.
std::unique_ptr<TClientDataSet> TDZamowienia::ShowRealizowalnosc(const QString &OrderGUID, QString &Refusal)
{
    Refusal.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work) {
        Refusal = u"Brak połączenia z bazą danych."_s;
        return nullptr;
    }
    // An order of a group the person is not in is hidden, as the register hides it.
    const TParams p = zmParams({{u"g", OrderGUID}});
    int seen = 0;
    if (OrderGUID.isEmpty() ||
        !work->GetInteger(u"SELECT COUNT(*) AS n FROM zmng WHERE GUID = :g AND _zmng_widoczne(ugrpGUID) = 1"_s,
                          u"n"_s, seen, &p) ||
        seen == 0) {
        Refusal = u"Nie ma takiego zamówienia albo nie masz do niego dostępu."_s;
        return nullptr;
    }
    // Side 3 is used so the viewer sees the lines of both sides, whatever the order's kind.
    std::unique_ptr<TClientDataSet> rows = OpenRealizowalnosc(OrderGUID, 3);
    if (!rows) {
        Refusal = u"Nie udało się odczytać pozycji zamówienia."_s;
        return nullptr;
    }
    for (int i = 0; i < rows->FieldCount(); ++i)
        rows->Fields().Fields(i)->SetVisible(false);
    static const struct {
        const char16_t *Name, *Label;
        int Width;
    } shown[] = {{u"lp", u"Lp", 4},
                 {u"towrsymb", u"Symbol", 12},
                 {u"towrnazwa", u"Nazwa towaru", 20},
                 {u"ilosc", u"Zamówiono", 0},
                 {u"zrealizowano", u"Zrealizowano", 0},
                 {u"DoRealizacji", u"Do realizacji", 0},
                 {u"MogeZrealizowac", u"Można Zrealiz.", 0},
                 {u"Dostepne", u"Dostępne", 0},
                 {u"Info", u"Stan", 18},
                 {u"W_Magazynie", u"W magazynie", 0},
                 {u"zarezerwowano", u"Zarezerwowano", 0},
                 {u"ilosc_tymczasowych", u"Na dok. tymczas.", 0}};
    int order = 0;
    for (const auto &c : shown)
        if (TField *f = rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetVisible(true);
            f->SetIndex(order++);
            // A width of 0 in the table means the field keeps the width it already has.
            if (c.Width > 0)
                f->SetDisplayWidth(c.Width);
        }
    rows->First();
    return rows;
}

// Lists the lines still to be packed: only MagTyp 2 and only with a remainder above 0.00001, so a
// rounding leftover does not bring back a finished line. ilosc_zmpo starts as the remainder
// limited by the available stock, for example 3 when 6 remain and 3 are available. DostepneWWys
// looks at the receiving warehouse from the order's header, not at the line's own.
std::unique_ptr<TClientDataSet> TDZamowienia::OpenPackList(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    const TParams p = zmParams({{u"g", OrderGUID}});
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT P.GUID, P.lp, P.idntowr, P.towrsymb, P.towrnazwa, P.ilosc, P.zrealizowano, "
        u"(P.ilosc - P.zrealizowano) AS DoRealizacji, IFNULL(T.ilosc, 0) AS W_Magazynie, "
        u"IFNULL(T.zarezerwowano, 0) AS zarezerwowano, "
        u"(IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * (1 - P.reserve)) AS Dostepne, "
        u"(IFNULL(W.ilosc, 0) - IFNULL(W.zarezerwowano, 0)) AS DostepneWWys, "
        u"GREATEST(0, LEAST(P.ilosc - P.zrealizowano, IFNULL(T.ilosc, 0) - IFNULL(T.zarezerwowano, 0) * "
        u"(1 - P.reserve))) * 1.0 AS ilosc_zmpo, 0.0 AS MogeZrealizowac, P.usluga, P.reserve, P.idnmagazyn, "
        u"P.magazynwys, CAST('' AS CHAR(38)) AS BezKontroliIlosci, CAST('' AS CHAR(255)) AS ZamiennikUwagii "
        u"FROM zmpo P JOIN zmng Z ON Z.GUID = P.idnng AND Z.wersja = P.wersja "
        u"LEFT JOIN TowrPo T ON T.IdnTowr = P.idntowr AND T.Magazyn = P.idnmagazyn "
        u"LEFT JOIN TowrPo W ON W.IdnTowr = P.idntowr AND W.Magazyn = Z.magazynwys "
        u"WHERE IFNULL(P.idntowr, '') <> '' AND P.idnng = :g AND P.MagTyp = 2 "
        u"AND P.ilosc - P.zrealizowano > 0.00001 ORDER BY P.lp, P.idn"_s,
        &p);
    // What can be realised is what is packed now.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        rows->FieldByName(u"MogeZrealizowac"_s)->SetAsFloat(rows->FieldByName(u"ilosc_zmpo"_s)->AsFloat());
        rows->Post();
    }
    // The loop leaves the cursor past the last row, so it is moved back for the list.
    rows->First();
    for (int i = 0; i < rows->FieldCount(); ++i)
        rows->Fields().Fields(i)->SetVisible(false);
    static const struct {
        const char16_t *Name, *Label;
    } shown[] = {{u"towrsymb", u"Symbol"},           {u"towrnazwa", u"Nazwa towaru"}, {u"ilosc", u"Zamówiono"},
                 {u"zrealizowano", u"Zrealizowano"}, {u"DoRealizacji", u"Do realizacji"}, {u"Dostepne", u"Dostępne"},
                 {u"DostepneWWys", u"Będzie dost. w mag."}, {u"ilosc_zmpo", u"Spakowano?"}};
    int order = 0;
    for (const auto &c : shown)
        if (TField *f = rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetVisible(true);
            f->SetIndex(order++);
        }
    // The texts as wide as a line of the list needs, so the quantities show beside them.
    rows->FieldByName(u"towrsymb"_s)->SetDisplayWidth(14);
    rows->FieldByName(u"towrnazwa"_s)->SetDisplayWidth(28);
    return rows;
}

// Copies the rows into plain values and leaves the decision to the free function. It walks the
// dataset with its own cursor and ends on the first row, so the caller's current row is lost. A
// dataset that is null or closed gives the check no rows.
TRealisabilityCheck TDZamowienia::CheckRealizowalnosc(TDataSet *Rows, const QString &OrderGUID)
{
    std::vector<TRealisabilityRow> rows;
    if (Rows && Rows->Active()) {
        for (Rows->First(); !Rows->Eof(); Rows->Next())
            rows.push_back({zmFloatOf(Rows, u"MogeZrealizowac"_s), zmFloatOf(Rows, u"DoRealizacji"_s),
                            zmIntOf(Rows, u"usluga"_s)});
        Rows->First();
    }
    QString warehouse;
    if (IConnectSupport *work = ConnectSupport()) {
        const TParams p = zmParams({{u"g", OrderGUID}});
        work->GetString(u"SELECT IFNULL(M.Opis, '') AS Opis FROM zmng Z LEFT JOIN Magazyny M "
                        u"ON M.IdnMagazynu = Z.idnmagazyn WHERE Z.GUID = :g"_s,
                        u"Opis"_s, warehouse, &p);
    }
    // The leading :: is required: without it the name would resolve to this member, which takes
    // different arguments.
    return ::CheckRealizowalnosc(rows, DocSettingBool(u"Akceptuj niedobor"_s, false), warehouse);
}

// Header and lines carry their own copies of Tymczasowa and magazynwys, so both tables are updated
// in one transaction to keep them equal.
std::optional<QString> TDZamowienia::ConvertTemporaryToNormal(const QString &OrderGUID, int MagazynWys)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return u"Brak połączenia z bazą danych."_s;
    try {
        TParams p;
        // The ? placeholders are filled by position, so m has to be created before g, just as SET
        // stands before WHERE in both statements.
        p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(MagazynWys));
        p.CreateParam(ftString, u"g"_s).SetValue(Variant(OrderGUID));
        TWorkTransaction transaction(*work);
        work->ExecuteWithParams(u"UPDATE zmng SET Tymczasowa = 0, magazynwys = ? WHERE GUID = ?"_s, &p);
        work->ExecuteWithParams(u"UPDATE zmpo SET Tymczasowa = 0, magazynwys = ? WHERE idnng = ?"_s, &p);
        transaction.Commit();
    } catch (const Exception &e) {
        return u"TymczasowaNaNormalna: "_s + e.Message();
    }
    return std::nullopt;
}

// Resets the receiving warehouse that ConvertTemporaryToNormal sets, again in header and lines
// together. Tymczasowa is not touched, so the order stays normal.
std::optional<QString> TDZamowienia::ClearReceivingWarehouse(const QString &OrderGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return u"Brak połączenia z bazą danych."_s;
    try {
        const TParams p = zmParams({{u"g", OrderGUID}});
        TWorkTransaction transaction(*work);
        work->ExecuteWithParams(u"UPDATE zmng SET magazynwys = 0 WHERE GUID = ?"_s, &p);
        work->ExecuteWithParams(u"UPDATE zmpo SET magazynwys = 0 WHERE idnng = ?"_s, &p);
        transaction.Commit();
    } catch (const Exception &e) {
        return e.Message();
    }
    return std::nullopt;
}

// The statement limits the choice twice, by group and by a fixed list. A new kind in operdoc is
// therefore not offered until its number is added here.
std::vector<std::pair<int, QString>> TDZamowienia::NewOrderKinds()
{
    std::vector<std::pair<int, QString>> kinds;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return kinds;
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT rodzaj, opis FROM operdoc WHERE grupa = 7 AND rodzaj IN (27, 28, 52, 73, 74, 87, 91, 108, 110) "
        u"ORDER BY rodzaj"_s);
    for (rows->First(); !rows->Eof(); rows->Next())
        kinds.emplace_back(rows->FieldByName(u"rodzaj"_s)->AsInteger(), rows->FieldByName(u"opis"_s)->AsString());
    return kinds;
}

// Pairs of number and description in the order of descriptions; the number settles ties, so
// warehouses with equal descriptions keep a fixed order.
std::vector<std::pair<int, QString>> TDZamowienia::Warehouses()
{
    std::vector<std::pair<int, QString>> list;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return list;
    std::unique_ptr<TClientDataSet> rows =
        work->OpenQueryOwned(u"SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY Opis, IdnMagazynu"_s);
    for (rows->First(); !rows->Eof(); rows->Next())
        list.emplace_back(rows->FieldByName(u"IdnMagazynu"_s)->AsInteger(), rows->FieldByName(u"Opis"_s)->AsString());
    return list;
}

// Shapes the first 32 hex digits of the digest like a GUID, with groups of 8, 4, 4, 4 and 12
// digits. Digits 0123456789ABCDEF0123456789ABCDEF become {01234567-89AB-CDEF-0123-456789ABCDEF}.
// The key depends on Text alone, so the same text gives the same key again.
QString TDZamowienia::BasketDocumentKey(const QString &Text)
{
    const QString hex = StringDigestHex(2, Text).toUpper();
    return u"{%1-%2-%3-%4-%5}"_s.arg(hex.mid(0, 8), hex.mid(8, 4), hex.mid(12, 4), hex.mid(16, 4), hex.mid(20, 12));
}

// EXISTS yields 1 or 0 and is compared as text. When nothing could be read, found stays empty and
// the answer is false, so false does not prove that the document is absent.
bool TDZamowienia::DocumentExists(const QString &Guid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    const TParams p = zmParams({{u"g", Guid}});
    QString found;
    work->GetString(u"SELECT EXISTS(SELECT * FROM opng WHERE GUID = :g) AS jest"_s, u"jest"_s, found, &p);
    return found == u"1"_s;
}

std::vector<std::pair<int, QString>> TDZamowienia::OffBalanceWarehouses()
{
    std::vector<std::pair<int, QString>> list;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return list;
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT IdnMagazynu, Opis FROM Magazyny WHERE pozabilans = 1 ORDER BY Opis, IdnMagazynu"_s);
    for (rows->First(); !rows->Eof(); rows->Next())
        list.emplace_back(rows->FieldByName(u"IdnMagazynu"_s)->AsInteger(), rows->FieldByName(u"Opis"_s)->AsString());
    return list;
}

// Copies the order through a stored procedure and reports the new identifier through NewGuid,
// which may be null when the caller does not need it. NewGuid is written only if all the steps
// succeed.
std::optional<QString> TDZamowienia::CreateDeposit(const QString &OrderGUID, int Warehouse, const QDate &Due,
                                                   QString *NewGuid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return u"Brak połączenia z bazą danych."_s;
    try {
        // The created order g, m, d follows the three ? placeholders in the call: the order, the
        // warehouse and the due date. A new parameter has to be placed at its position in the
        // call.
        TParams p = zmParams({{u"g", OrderGUID}});
        p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(Warehouse));
        p.CreateParam(ftString, u"d"_s).SetValue(Variant(Due.toString(u"yyyy-MM-dd"_s)));
        // The procedure returns its result in a MySQL session variable, so clearing it, the call
        // and the reading below must run on the same connection. Clearing it first keeps a value
        // from an earlier call from being taken for the new one.
        work->ExecSQLText(u"SET @IdnOper = ''"_s);
        work->ExecuteWithParams(u"CALL _ZAM_Kopiuj('', ?, @IdnOper, -1, 0, NULL, ?, 0, NULL, NULL, NULL, ?, FALSE, "
                                u"'DEPOZYT', '', '')"_s,
                                &p);
        QString made;
        work->GetString(u"SELECT @IdnOper AS IdnOper"_s, u"IdnOper"_s, made, nullptr);
        if (NewGuid)
            *NewGuid = made;
    } catch (const Exception &e) {
        return e.Message();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- closing

TDZamowienia::TCloseAnswer TDZamowienia::CloseOrder(const QString &OrderGUID, bool OffersOnly)
{
    // Without a connection or a result row, the answer goes back as it was constructed, so the
    // caller sees the defaults of TCloseAnswer and no message.
    TCloseAnswer answer;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return answer;
    // OffersOnly changes only the action name given to the procedure; whether the order may be
    // closed is decided there and comes back in Wynik and Komunikat.
    TParams p = zmParams({{u"a", OffersOnly ? u"ZAMKNIJ.OFERTE"_s : u"ZAMKNIJ"_s}, {u"g", OrderGUID}});
    p.CreateParam(ftString, u"ip"_s).SetValue(Variant(GetLocalIPAddress()));
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL _ZAM_Zamknij(:a, :g, :ip, '', '')"_s, &p);
    if (row && !row->IsEmpty()) {
        answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
        answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    }
    return answer;
}

// Answers in the same way as CloseOrder. The status is sent on as given, so callers are expected
// to take it from StatusChoices.
TDZamowienia::TCloseAnswer TDZamowienia::SetOrderStatus(const QString &OrderGUID, int Status)
{
    TCloseAnswer answer;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return answer;
    TParams p = zmParams({{u"g", OrderGUID}});
    p.CreateParam(ftInteger, u"s"_s).SetValue(Variant(Status));
    p.CreateParam(ftString, u"ip"_s).SetValue(Variant(GetLocalIPAddress()));
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL zmng_status_set(:g, :s, :ip)"_s, &p);
    if (row && !row->IsEmpty()) {
        answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
        answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    }
    return answer;
}

const QList<int> &TDZamowienia::StatusChoices()
{
    static const QList<int> statuses = {0, 2, 4, 8, 16, 32, 64};
    return statuses;
}

// ---------------------------------------------------------------- standing orders

std::unique_ptr<TClientDataSet> TDZamowienia::OpenOrdersToRealise(const QDate &From, const QDate &To,
                                                                  bool PermanentOnly, const QString &KontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    // The search value is bound twice, as k and k2: the first tests whether it is empty, which
    // lets all customers through, and the second compares the customer. Both must get the same
    // value.
    TParams p = zmParams({{u"od", From.toString(u"yyyy-MM-dd"_s)}, {u"do", To.toString(u"yyyy-MM-dd"_s)},
                              {u"k", KontrGUID}, {u"k2", KontrGUID}});
    // Both ends of the period are included, and orders without a term drop out because a
    // comparison with NULL is not true. A term after the end of the contract is left out, while a
    // contract without an end sets no limit. Checked is '1' in each row, so the list starts with
    // everything ticked.
    return work->OpenQueryOwned(
        u"SELECT '1' AS Checked, Z.terminrealizacji, Z.nrzamw AS NrZamw, Z.nrzamwkontr, K.symbol AS Symbol, "
        u"K.nazwa AS Nazwa, Z.datawystaw, Z.DataZakonczUmowy, Z.GUID FROM zmng Z LEFT JOIN kontrah K "
        u"ON K.GUID = Z.kontrGUID WHERE Z.netto <> 0 AND Z.ilepoz > 0 AND Z.Tymczasowa = 0 "
        u"AND Z.terminrealizacji >= :od AND Z.terminrealizacji <= :do "
        u"AND IF(Z.DataZakonczUmowy IS NULL, 1, Z.terminrealizacji <= Z.DataZakonczUmowy) "
        u"AND (:k = '' OR Z.kontrGUID = :k2) "_s +
            (PermanentOnly ? u"AND Z.zamwpermn = 1 "_s : QString()) + u"ORDER BY Z.terminrealizacji, K.symbol"_s,
        &p);
}

TDZamowienia *DZamowienia() { return ModuleReference<TDZamowienia>(u"DZamowienia"_s); }
