/*
 * Composes one SELECT over order positions and shapes its text in stages: the fixed statement with
 * a price placeholder, then the price factor and the view's condition, then, past the base class's
 * filter step, the mode's and the group condition. ViewMode, Mode, KontrGUID and TowarGUID are the
 * state these stages read, so callers set them before a refresh or an opening. Once the dataset is
 * open, its columns are hidden, ordered and labelled.
 */
#include "orders/turnover/C_ZObrotyZamowien.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "sql/SQLText.h"

using namespace Qt::StringLiterals;

namespace {

// The open quantity of a position: short of its quantity by more than the
// rounding of the realised quantities.
const QString OpenCondition = u" abs(PO.ilosc-PO.zrealizowano)>0.00001 "_s;

QString quoted(const QString &value)
{
    QString text = value;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just put before a quote. {A}' OR '1'='1 becomes the single literal '{A}\' OR
    // \'1\'=\'1'.
    text.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
    return u'\'' + text + u'\'';
}

}   // namespace

// The position in this list is the view number ViewCondition switches on, and the window's combo
// passes its index on as that number, so both must keep the same order.
const QStringList &TShellZObrotyZamowien::ViewNames()
{
    static const QStringList names = {u"Wszystkie pozycje"_s, u"Pozycje niezrealizowane"_s,
                                      u"Niezrealizowane zamówienia do dostawców"_s,
                                      u"Niezrealizowane zamówienia od odbiorców"_s};
    return names;
}

TShellZObrotyZamowien::TShellZObrotyZamowien(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellZObrotyZamowien"_s);
    KeyFieldName = u"GUID"_s;
    TableAlias = u"PO"_s;
}

// Joining on NG.wersja = PO.wersja drops positions of other versions, while the LEFT JOINs keep a
// position whose goods or payer row is missing. MagTyp picks the column group: with MagTyp 2, 10
// ordered and 9.9999 realised, Zpozostalo_oo is 0.0001 and Zpozostalo_dd 0. Both receipt
// subqueries share conditions and sort order, D.idn breaking ties, so date and number come from
// the same document.
void TShellZObrotyZamowien::GetDefaultSQL(QString &sql)
{
    // "#UprawnienieDoCen" stands before the purchase-price columns.
    sql = u"SELECT PO.GUID, PO.idnNg, NG.idn, NG.nrzamw, NG.nrzamwkontr, NG.datawystaw, NG.rodzaj, "
          "od.nazwa AS rodzajnazwa, NG.status AS status_ng, NG.KontrGUID, NG.kontrsymbol, K.nazwa AS NazwaKontrah, "
          "NG.platnikGUID, PG.symbol AS SymbolPlatnika, W.symbol AS WalutaStr, NG.netto, NG.uwagi AS UwagiZNaglowka, "
          "PO.lp, PO.idntowr, PO.towrsymb, PO.towrnazwa, TW.symbol AS AktualnySymbolTowr, "
          "TW.nazwa AS AktualnaNazwaTowr, TW.kod_kreskowy, J.Nazwa AS jednostka, PO.idnmagazyn, PO.terminrealizacji, "
          "YEARWEEK(PO.terminrealizacji, 3) % 100 AS TydzTerminRealizacji, PO.ilosc, PO.zrealizowano, "
          "#UprawnienieDoCen PO.cenanet AS cenanet, PO.rabat, "
          "#UprawnienieDoCen IF(PO.ilosc = 0, 0, ROUND(PO.wartnetWal / PO.ilosc, 4)) AS cenanetzrbt, "
          "PO.wartbrt, PO.waga, ROUND(PO.waga_jedn * (PO.ilosc - PO.zrealizowano), 4) AS WagaPozost, "
          "IF(PO.MagTyp = 2, PO.ilosc, 0) AS ilosc_oo, IF(PO.MagTyp = 2, PO.zrealizowano, 0) AS Zilosc_oo, "
          "IF(PO.MagTyp = 2, PO.ilosc - PO.zrealizowano, 0) AS Zpozostalo_oo, "
          "IF(PO.MagTyp = 2, PO.wartnet, 0) AS wartnet_oo, IF(PO.MagTyp = 0, PO.ilosc, 0) AS ilosc_dd, "
          "IF(PO.MagTyp = 0, PO.zrealizowano, 0) AS Zilosc_dd, "
          "IF(PO.MagTyp = 0, PO.ilosc - PO.zrealizowano, 0) AS Zpozostalo_dd, "
          "#UprawnienieDoCen IF(PO.MagTyp = 0, PO.wartnet, 0) AS wartnet_dd, "
          "IF(PO.MagTyp = 3, PO.ilosc, 0) AS ilosc_OF, PO.uwagi AS UwagiZPozycji, PO.kat0, PO.kat1, PO.kat2, PO.kat3, "
          "PO.kat4, PO.kat5, PO.kat6, PO.kat7, PO.kat8, PO.kat9, "
          "(SELECT DATE(D.datawplywu) FROM opng D JOIN oppo R ON R.idnoper = D.idn WHERE R.GUIDzm = PO.GUID AND "
          "D.rodzaj = 12 AND D.deleted = 0 AND R.deleted = 0 ORDER BY D.datawplywu DESC, D.idn DESC LIMIT 1) AS "
          "DataWplywuPZ, "
          "(SELECT LEFT(D.nrdokmag, 20) FROM opng D JOIN oppo R ON R.idnoper = D.idn WHERE R.GUIDzm = PO.GUID AND "
          "D.rodzaj = 12 AND D.deleted = 0 AND R.deleted = 0 ORDER BY D.datawplywu DESC, D.idn DESC LIMIT 1) AS "
          "nrdokmagPZ "
          "FROM zmpo PO INNER JOIN zmng NG ON PO.idnNG = NG.GUID AND NG.wersja = PO.wersja "
          "LEFT JOIN TowrNg TW ON TW.GUID = PO.idntowr LEFT JOIN kontrah K ON K.GUID = NG.KontrGUID "
          "LEFT JOIN kontrah PG ON PG.GUID = NG.platnikGUID LEFT JOIN operdoc od ON od.rodzaj = NG.rodzaj "
          "LEFT JOIN waluty W ON W.IDN = NG.waluta LEFT JOIN Jednostki J ON J.idn = PO.jednostka "
          "WHERE PO.ilosc <> 0"_s;
}

// The difference is taken as an absolute value: 10 ordered and 9.9999 realised leave 0.0001, which
// is open; 9.99999 leaves 0.00001, which is not above the limit; 12 realised gives 2 and counts as
// open too.
QString TShellZObrotyZamowien::ViewCondition(int View)
{
    switch (View) {
    case 1: return OpenCondition;
    case 2: return OpenCondition + u" AND NG.rodzaj in (28, 74)"_s;
    case 3: return OpenCondition + u" AND NG.rodzaj in (27, 52)"_s;
    default: return {};
    }
}

QString TShellZObrotyZamowien::ModeCondition() const
{
    switch (Mode) {
    case zmKontrah: return u"NG.KontrGUID = "_s + quoted(KontrGUID);
    case zmTowar:
        return u"PO.idntowr = "_s + quoted(TowarGUID) +
               (KontrGUID.isEmpty() ? QString() : u" AND NG.KontrGUID = "_s + quoted(KontrGUID));
    default: return {};
    }
}

void TShellZObrotyZamowien::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    // A reference, so the edits below change the member itself. The placeholder becomes a factor
    // of 1 or 0: at right level 0 a MagTyp 0 price of 7 reads 0*7 = 0. None may stay behind, since
    // # starts a comment in MySQL and this statement is a single line.
    QString &sql = DefaultSQL;
    // The server reads the session person's right: a supplier position's
    // purchase prices are 0 without it.
    sql.replace(u"#UprawnienieDoCen"_s, u"IF(PO.MagTyp <> 0 OR _sys_right_level('GlobWidocznoscCenZakupu') > 0, 1, 0)*"_s);
    if (const QString view = ViewCondition(ViewMode); !view.isEmpty())
        sql = AddSQLWhere(sql, view, oaAND);
}

void TShellZObrotyZamowien::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    if (const QString mode = ModeCondition(); !mode.isEmpty())
        DefaultSQL = AddSQLWhere(DefaultSQL, mode, oaAND);
    // The orders of the session person's groups, as the server decides.
    DefaultSQL = AddSQLWhere(DefaultSQL, u"_zmng_widoczne(NG.ugrpGUID) = 1"_s, oaAND);
}

void TShellZObrotyZamowien::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char16_t *Name, *Label;
        int Width;
    } shown[] = {
        {u"nrzamw", u"Nr zamówienia", 14},
        {u"datawystaw", u"Data wystaw.", 10},
        {u"rodzajnazwa", u"Rodzaj", 14},
        {u"kontrsymbol", u"Kontrahent", 12},
        {u"NazwaKontrah", u"Nazwa kontrahenta", 24},
        {u"towrsymb", u"Symbol", 12},
        {u"towrnazwa", u"Nazwa towaru", 24},
        {u"jednostka", u"Jedn.", 5},
        {u"ilosc", u"Ilość", 9},
        {u"zrealizowano", u"Zrealizowano", 9},
        {u"Zpozostalo_oo", u"Pozostało odb.", 9},
        {u"Zpozostalo_dd", u"Pozostało dost.", 9},
        {u"cenanet", u"Cena netto", 10},
        {u"rabat", u"Rabat", 6},
        {u"terminrealizacji", u"Termin realizacji", 10},
        {u"idnmagazyn", u"Magazyn", 5},
        {u"DataWplywuPZ", u"Data PZ", 10},
        {u"nrdokmagPZ", u"Nr PZ", 14},
        {u"nrzamwkontr", u"Nr zamów. kontr.", 12},
        {u"WalutaStr", u"Waluta", 5},
    };
    // Everything is hidden first, so a column added to the SELECT stays out of the grid until it
    // is listed above. Hidden fields remain readable: the window takes idnNg and rodzaj from them.
    for (TField *f : dataSet->Fields())
        f->SetVisible(false);
    int index = 0;
    // The index advances only for fields that were found, so a missing column leaves no gap.
    for (const auto &c : shown)
        if (TField *f = dataSet->FindField(QString::fromUtf16(c.Name))) {
            f->SetIndex(index++);
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
        }
}

void TShellZObrotyZamowien::ShowForKontrah(const QString &Kontr)
{
    Mode = zmKontrah;
    KontrGUID = Kontr;
    Refresh(false);
}

// KontrGUID is not cleared, so a counterparty kept from ShowForKontrah still narrows the goods
// item's rows through ModeCondition.
void TShellZObrotyZamowien::ShowForTowar(const QString &Towar)
{
    Mode = zmTowar;
    TowarGUID = Towar;
    Refresh(false);
}

// The header declares m_data before m_shell, so the dataset is destroyed last, after the shell
// that was set up on it.
TZObrotyZamowienData::TZObrotyZamowienData()
    : m_data(std::make_unique<TJSQLClientDataSet>()), m_shell(std::make_unique<TShellZObrotyZamowien>())
{
    if (IConnectSupport *w = ConnectSupport())
        m_data->SetSQLConnection(w->GetConnection());
    m_shell->Setup(m_data.get(), m_data->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"PO"_s, u"GUID"_s);
}

// Defined here because the header only forward-declares TJSQLClientDataSet, and unique_ptr needs
// the complete type to delete it.
TZObrotyZamowienData::~TZObrotyZamowienData() = default;
