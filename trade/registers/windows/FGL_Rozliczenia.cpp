#include "trade/registers/windows/FGL_Rozliczenia.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/ShownFields.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TShownField RozliczeniaColumns[] = {
    {u"rodzajStr", u"Rodzaj", 10},     {u"nr", u"Nr", 16},                {u"datawystaw", u"Data wystaw.", 10},
    {u"kwota", u"Kwota", 12},          {u"odsetki", u"Odsetki", 10},      {u"kwotawal", u"Kwota w wal.", 12},
    {u"Katcol0STR", u"Kat. 1", 10},    {u"Katcol1STR", u"Kat. 2", 10},   {u"Katcol2STR", u"Kat. 3", 10},
    {u"Katcol3STR", u"Kat. 4", 10},    {u"Katcol4STR", u"Kat. 5", 10},
};

constexpr TShownField RozliczeniaHiddenCaptions[] = {
    {u"nrdokfin", u"Nr dok. fin.", 14}, {u"roznice_kursowe", u"Różnica kursowa", 12},
};

QString category(int i)
{
    return u"IFNULL((SELECT v.valuex FROM v_kkn%1 v WHERE O.katcol%1 = v.klucz AND v.rok IN (0, YEAR(O.datawystaw)) LIMIT 1), '') "
           u"AS Katcol%1STR"_s.arg(i);
}

QString statement()
{
    QStringList categories;
    for (int i = 0; i < 5; ++i)
        categories << category(i);
    return u"SELECT O.rodzaj, (SELECT D.nazwa FROM operdoc D WHERE D.rodzaj = O.rodzaj) AS rodzajStr, "
           u"IF(O.rodzaj IN (5, 6, 7, 8, 23, 24, 25, 26), O.nrwewn, IF(O.rodzaj IN (20, 21), O.nrraportu, "
           u"IF(O.rodzaj IN (36, 37), CONCAT(O.nrraportu, '/', O.pozycjawyciagu), O.nrdokfin))) AS nr, O.waluta_rozliczen, "
           u"O.kurs_rozliczen, O.datawystaw, O.nrdokfin, R.roznice_kursowe, R.kwota, R.kwotawal, R.odsetki, "_s +
           categories.join(u", "_s) + u" FROM rozrach R JOIN opng O ON O.GUID = R.idnoper2 WHERE R.idnoper = :g ORDER BY R.lp"_s;
}

}   // namespace

TFGLRozliczenia::TFGLRozliczenia(QWidget *parent) : TFGridList(parent)
{
    setObjectName(u"FGLRozliczenia1"_s);
    setWindowTitle(u"Rozliczenia"_s);
}

TFGLRozliczenia::~TFGLRozliczenia() { DS->SetDataSet(nullptr); }

void TFGLRozliczenia::showEvent(QShowEvent *event)
{
    TFGridList::showEvent(event);
    if (OnShown)
        OnShown();
}

void TFGLRozliczenia::ShowDocument(const QString &Guid, bool Force)
{
    if (!Force && Guid == m_guid && m_rows)
        return;
    m_guid = Guid;
    DS->SetDataSet(nullptr);
    m_rows.reset();
    if (Guid.isEmpty())
        return;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    m_rows = work->OpenQueryOwned(statement(), &p);
    if (!m_rows)
        return;
    for (const TShownField &c : RozliczeniaHiddenCaptions)
        if (TField *f = m_rows->FindField(QString::fromUtf16(c.name)))
            f->SetDisplayLabel(QString::fromUtf16(c.label));
    ShowOnlyFields(*m_rows, RozliczeniaColumns);
    for (const char16_t *name : {u"kwota", u"odsetki", u"kwotawal", u"roznice_kursowe"})
        if (TField *f = m_rows->FindField(QString::fromUtf16(name))) {
            f->SetAlignment(taRightJustify);
            f->OnGetText = [](TField *s, QString &text, bool display) {
                text = display ? FormatFloat(u"###,###,##0.00"_s, s->AsFloat()) : s->AsString();
            };
        }
    if (TField *f = m_rows->FindField(u"datawystaw"_s))
        f->OnGetText = [](TField *s, QString &text, bool) { text = s->IsNull() ? u"(brak)"_s : s->AsString(); };
    DS->SetDataSet(m_rows.get());
}
