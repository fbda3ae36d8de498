/*
 * Reads the documents that one document is settled with, using the statement of
 * TDocumentSettlements, into a dataset the frame owns. ShowDocument detaches and frees the old
 * rows, opens the new ones, sets captions and cell texts, and attaches them last. The owner
 * chooses the moment of reading, helped by the OnShown callback.
 */
#include "trade/registers/windows/FGL_Rozliczenia.h"

#include "trade/registers/DocumentSettlements.h"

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

}   // namespace

TFGLRozliczenia::TFGLRozliczenia(QWidget *parent) : TFGridList(parent)
{
    setObjectName(u"FGLRozliczenia1"_s);
    setWindowTitle(u"Rozliczenia"_s);
}

// The inherited data source releases the rows here, before m_rows frees them.
TFGLRozliczenia::~TFGLRozliczenia() { DS->SetDataSet(nullptr); }

void TFGLRozliczenia::showEvent(QShowEvent *event)
{
    TFGridList::showEvent(event);
    if (OnShown)
        OnShown();
}

void TFGLRozliczenia::ShowDocument(const QString &Guid, bool Force)
{
    // Without m_rows the same GUID is read again, so a read that failed is not taken for a
    // document already shown.
    if (!Force && Guid == m_guid && m_rows)
        return;
    m_guid = Guid;
    // The grid must be off the old dataset before reset destroys it.
    DS->SetDataSet(nullptr);
    m_rows.reset();
    if (Guid.isEmpty())
        return;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    m_rows = work->OpenQueryOwned(TDocumentSettlements::Statement(), &p);
    if (!m_rows)
        return;
    for (const TShownField &c : RozliczeniaHiddenCaptions)
        if (TField *f = m_rows->FindField(QString::fromUtf16(c.name)))
            f->SetDisplayLabel(QString::fromUtf16(c.label));
    ShowOnlyFields(*m_rows, RozliczeniaColumns);
    for (const char16_t *name : {u"kwota", u"odsetki", u"kwotawal", u"roznice_kursowe"})
        if (TField *f = m_rows->FindField(QString::fromUtf16(name))) {
            f->SetAlignment(taRightJustify);
            // A zero is shown as a formatted zero here, not as a blank cell; the text for editing
            // stays unformatted.
            f->OnGetText = [](TField *s, QString &text, bool display) {
                text = display ? FormatFloat(u"###,###,##0.00"_s, s->AsFloat()) : s->AsString();
            };
        }
    // A row without an issue date reads "(brak)". The display flag is ignored, so the text for
    // editing is the same.
    if (TField *f = m_rows->FindField(u"datawystaw"_s))
        f->OnGetText = [](TField *s, QString &text, bool) { text = s->IsNull() ? u"(brak)"_s : s->AsString(); };
    DS->SetDataSet(m_rows.get());
}
