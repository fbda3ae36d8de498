/*
 * Reads the ledger lines of one document into a dataset the frame owns and shows them with
 * readable captions, amounts and status texts. ShowDocument drops the old dataset, queries the new
 * one, prepares its fields and attaches it to the data source last. The frame does not decide when
 * to read: its owner calls ShowDocument, and OnShown tells the owner that the frame has come into
 * view.
 */
#include "trade/registers/windows/FGL_Dekrety.h"

#include "dictionaries/slownpierw/CatColNames.h"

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

// The columns shown at first, in order; the others are hidden.
constexpr TShownField DekretColumns[] = {
    {u"KontoStr", u"Konto FK", 14}, {u"WN", u"WN", 11},         {u"MA", u"MA", 11},
    {u"opis", u"Opis", 30},         {u"katLK0", u"Kat. 1", 10}, {u"katLK1", u"Kat. 2", 10},
    {u"katLK2", u"Kat. 3", 10},     {u"katLK3", u"Kat. 4", 10}, {u"katLK4", u"Kat. 5", 10},
};

// Captions of hidden columns the layout editor offers.
constexpr TShownField DekretHiddenCaptions[] = {
    {u"status", u"Status", 10},       {u"numer_dok", u"Nr dokumentu", 14}, {u"wzordekr", u"Wzór dekr.", 10},
    {u"data_dowodu", u"Data dowodu", 10}, {u"lp", u"Lp.", 4},
};

const QString DekretyStatement = u"SELECT * FROM v_opng_dekrety WHERE idnoper = :g ORDER BY lp, idn LIMIT %1"_s;

}   // namespace

TFGLDekrety::TFGLDekrety(QWidget *parent) : TFGridList(parent)
{
    setObjectName(u"FGLDekrety1"_s);
    setWindowTitle(u"Dekrety"_s);
}

// DS is inherited and would outlast m_lines, so it lets go of the dataset before the member frees
// it.
TFGLDekrety::~TFGLDekrety() { DS->SetDataSet(nullptr); }

void TFGLDekrety::showEvent(QShowEvent *event)
{
    TFGridList::showEvent(event);
    if (OnShown)
        OnShown();
}

QString TFGLDekrety::EntryStatusText(int Status)
{
    switch (Status) {
    case 0:
        return u"Tymczasowy"_s;
    case 1:
        return u"Zaksięgowana"_s;
    case 2:
        return u"Zamknięta"_s;
    default:
        return u"-"_s;
    }
}

void TFGLDekrety::ShowDocument(const QString &Guid, bool Force)
{
    // The test of m_lines matters after a failed read: m_guid already names the document then, but
    // without a dataset the next call tries again.
    if (!Force && Guid == m_guid && m_lines)
        return;
    m_guid = Guid;
    DS->SetDataSet(nullptr);
    m_lines.reset();
    if (Guid.isEmpty())
        return;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    m_lines = work->OpenQueryOwned(DekretyStatement.arg(LineLimit), &p);
    if (!m_lines)
        return;
    for (const TShownField &c : DekretHiddenCaptions)
        if (TField *f = m_lines->FindField(QString::fromUtf16(c.name)))
            f->SetDisplayLabel(QString::fromUtf16(c.label));
    ShowOnlyFields(*m_lines, DekretColumns);
    for (const char16_t *name : {u"WN", u"MA"})
        if (TField *f = m_lines->FindField(QString::fromUtf16(name))) {
            f->SetAlignment(taRightJustify);
            // A zero debit or credit shows as an empty cell, while 1234.5 shows grouped and with
            // two decimals. The text for editing stays the raw value.
            f->OnGetText = [](TField *s, QString &text, bool display) {
                const double v = s->AsFloat();
                text = !display ? s->AsString() : v == 0 ? QString() : FormatFloat(u"#,##0.00"_s, v);
            };
        }
    if (TField *f = m_lines->FindField(u"status"_s))
        f->OnGetText = [](TField *s, QString &text, bool) { text = EntryStatusText(s->AsInteger()); };
    RefreshCategoryLabels();
    DS->SetDataSet(m_lines.get());
}

void TFGLDekrety::RefreshCategoryLabels()
{
    IDBPlacesKatColsName *names = CatColNames();
    if (!names || !m_lines)
        return;
    // The first five labels come from kind 4 and the next five from kind 6, counted from 0 in
    // both: katLK7 asks for kind 6, column 7 % 5 = 2. A field without a name keeps its label.
    for (int i = 0; i < 10; ++i)
        if (TField *f = m_lines->FindField(u"katLK%1"_s.arg(i)))
            if (const QString name = names->GetCatColName(i < 5 ? 4 : 6, i % 5); !name.isEmpty())
                f->SetDisplayLabel(name);
}
