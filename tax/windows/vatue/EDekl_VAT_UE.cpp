/*
 * Builds the editor window for the VAT-UE summary and its VAT-UEK correction, one flag choosing
 * captions, object name, tab text and which rows are asked for. The constructor lays out the
 * header fields, tied to the form's own data source, and a grid fed by a second source that starts
 * without a dataset. Each binding then writes the period label, fetches a new row dataset, sets up
 * its columns and hands it to that second source. The form owns both the source and the rows, so
 * each is detached before it is freed.
 */
#include "tax/windows/vatue/EDekl_VAT_UE.h"

#include "tax/vatue/VatUePositions.h"

#include "controls/JDBControls.h"
#include "core/Exceptions.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Field names are converted as Latin-1, labels as UTF-16 so that Polish letters survive.
struct TShownColumn {
    const char *field;
    const char16_t *label;
    int width;
};

// The rows' columns in the form's order; the group leads, as the list is
// ordered by it, and a correction's side follows it so that the before and
// after rows read as pairs.
constexpr TShownColumn Columns[] = {
    {"grupa", u"Informacja o", 44},
    {"koryg", u"Korekta", 8},
    {"kod_kraju", u"Kod kraju", 9},
    {"id_VAT_kontrah", u"Numer identyfikacyjny VAT kontrahenta", 18},
    {"kwota", u"Kwota transakcji w zł", 16},
    {"trojstronna", u"Trójstronne", 10},
};

// A missing dataset or field reads as 0, so a header without RodzajDekl is labelled as a month.
int fieldValue(TDataSet *ds, const char *name)
{
    TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsInteger() : 0;
}

}   // namespace

TEDekl_VAT_UE::TEDekl_VAT_UE(bool Correction, QWidget *owner) : TEData(owner), m_correction(Correction)
{
    setObjectName(Correction ? u"EDekl_VAT_UE_kor"_s : u"EDekl_VAT_UE"_s);
    const QString caption = Correction ? u"Korekta informacji podsumowującej VAT-UEK"_s
                                       : u"Informacja podsumowująca VAT-UE"_s;
    SetCaption(caption);
    SetTitle(caption);
    AutoAppend = false;
    m_pozSource = new TDataSource();

    auto *outer = new QVBoxLayout(TabGeneral);
    LabelOkres = new QLabel(TabGeneral);
    LabelOkres->setObjectName(u"LabelOkres"_s);
    outer->addWidget(LabelOkres);
    auto *header = new QFormLayout;
    header->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    EditDataWypelnienia = new TJDBDateEdit(TabGeneral);
    EditDataWypelnienia->setObjectName(u"EditDataWypelnienia"_s);
    EditDataWypelnienia->SetDataSource(DS);
    EditDataWypelnienia->SetDataField(u"data_wypelnienia"_s);
    AddFormRow(header, u"Data wypełnienia:"_s, EditDataWypelnienia);
    EditTelKontakt = new TDBEdit(TabGeneral);
    EditTelKontakt->setObjectName(u"EditTelKontakt"_s);
    EditTelKontakt->SetDataSource(DS);
    EditTelKontakt->SetDataField(u"tel_kontakt"_s);
    EditTelKontakt->setMinimumWidth(EditTelKontakt->fontMetrics().averageCharWidth() * 22);
    EditDataWypelnienia->setMinimumWidth(EditDataWypelnienia->fontMetrics().averageCharWidth() * 16);
    AddFormRow(header, u"Telefon kontaktowy:"_s, EditTelKontakt);
    outer->addLayout(header);

    GridPoz = new TGridList(TabGeneral);
    GridPoz->setObjectName(u"GridPoz"_s);
    GridPoz->SetOption(dgIndicator, false);
    GridPoz->SetOption(dgRowSelect, true);
    GridPoz->SetOption(dgEditing, false);
    GridPoz->SetDataSource(m_pozSource);
    outer->addWidget(GridPoz, 1);
    PageControl->setTabText(0, Correction ? u"VAT-UEK"_s : u"VAT-UE"_s);
    resize(900, 560);
}

TEDekl_VAT_UE::~TEDekl_VAT_UE()
{
    // The grid is a child widget and outlives this body, so it must let go of the source before
    // the source is deleted; m_poz is freed after the body.
    GridPoz->SetDataSource(nullptr);
    m_pozSource->SetDataSet(nullptr);
    delete m_pozSource;
}

void TEDekl_VAT_UE::BindData()
{
    TEData::BindData();
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return;
    const int year = fieldValue(ds, "rok"), month = fieldValue(ds, "miesiac");
    // With RodzajDekl 2, miesiac 3 and rok 2024 this gives "Okres: kwartał 3/2024 r."; the number
    // is printed unconverted.
    LabelOkres->setText(u"Okres: %1 %2/%3 r."_s.arg(fieldValue(ds, "RodzajDekl") == 2 ? u"kwartał"_s : u"miesiąc"_s)
                            .arg(month)
                            .arg(year));
    // The rows as the server has them now.
    m_pozSource->SetDataSet(nullptr);
    try {
        // The assignment frees the previous rows, which is why the source was detached first.
        m_poz = VatUe::OpenPositions(VarToStr(Key()), year, month, m_correction);
    } catch (const Exception &e) {
        // After a failed read the old rows go too, leaving the grid empty instead of showing
        // another period's data.
        m_poz.reset();
        ScreenError(e.Message());
        return;
    }
    ++RowReads;
    if (!m_poz)
        return;
    for (int i = 0; i < m_poz->FieldCount(); ++i)
        m_poz->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TShownColumn &c : Columns) {
        TField *f = m_poz->FindField(QString::fromLatin1(c.field));
        // A skipped column takes no index: without koryg, kod_kraju gets 1, not 2.
        if (!f)
            continue;
        f->SetVisible(true);
        f->SetDisplayLabel(QString::fromUtf16(c.label));
        f->SetDisplayWidth(c.width);
        f->SetIndex(index++);
    }
    // Only the shown text changes; the field keeps its number. The handlers belong to this
    // dataset's fields, so each read sets them anew.
    if (TField *f = m_poz->FindField(u"grupa"_s))
        f->OnGetText = [](TField *field, QString &text, bool) { text = VatUe::GroupText(field->AsInteger()); };
    if (TField *f = m_poz->FindField(u"koryg"_s))
        f->OnGetText = [](TField *field, QString &text, bool) { text = VatUe::CorrectionText(field->AsInteger()); };
    if (TField *f = m_poz->FindField(u"trojstronna"_s))
        f->OnGetText = [](TField *field, QString &text, bool) { text = VatUe::TriangularText(field->AsInteger()); };
    // The cast gives null for a missing or non-numeric field alike, and the format is then left
    // out.
    if (auto *amount = dynamic_cast<TNumericField *>(m_poz->FindField(u"kwota"_s)))
        amount->SetDisplayFormat(u"###,##0"_s);
    m_poz->First();
    // Attached last, so the grid meets finished columns and the first row.
    m_pozSource->SetDataSet(m_poz.get());
}
