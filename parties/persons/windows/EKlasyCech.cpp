/*
 * Edits one class of features: its name, and for each of two dates a box and the description that
 * goes with it. A click on a box or the showing of a record leads to UpdateDateEdits, which
 * enables or disables the labels and edits. It reads the marks from the row where it can, so the
 * controls follow the data and not just the look of the boxes.
 */
#include "parties/persons/windows/EKlasyCech.h"

#include "controls/JDBControls.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

TEKlasyCech::TEKlasyCech(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EKlasyCech"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    const auto edit = [this](const QString &field, int chars) {
        return NewDBEdit(TabGeneral, DS, field, QString(), chars);
    };
    const auto check = [this](const QString &caption, const QString &field) {
        auto *c = new TDBInstantCheckBox(caption, TabGeneral);
        c->SetDataSource(DS);
        c->SetDataField(field);
        // The boxes store 1 and 0, and UpdateDateEdits relies on this when it compares the field
        // with 1.
        c->SetValueChecked(u"1"_s);
        c->SetValueUnchecked(u"0"_s);
        return c;
    };
    EditNazwa = edit(u"nazwa_klasy"_s, 50);
    CheckData1 = check(u"Ma pierwszą datę"_s, u"ma_date1"_s);
    EditData1 = edit(u"tekst_data1"_s, 40);
    CheckData2 = check(u"Ma drugą datę"_s, u"ma_date2"_s);
    EditData2 = edit(u"tekst_data2"_s, 40);
    CheckWeb = check(u"Widoczna na WWW"_s, u"widoczna_web"_s);
    CheckWeb->hide();

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, u"&Nazwa klasy :"_s, EditNazwa);
    form->addRow(CheckData1);
    LabelData1 = AddFormRow(form, u"Opis &pierwszej daty :"_s, EditData1);
    form->addRow(CheckData2);
    LabelData2 = AddFormRow(form, u"Opis &drugiej daty :"_s, EditData2);
    // Qt sends clicked for the user's action and not for setChecked, so a newly shown record is
    // handled in AfterShowData instead.
    for (TDBInstantCheckBox *box : {CheckData1, CheckData2})
        connect(box, &QCheckBox::clicked, this, [this] { UpdateDateEdits(); });
    resize(520, 280);
}

void TEKlasyCech::UpdateDateEdits()
{
    // The row's marks (the boxes write them at once when clicked).
    const auto marked = [this](TDBInstantCheckBox *box) {
        TField *f = box->Field();
        // Without a bound field the box's own state decides.
        return f ? f->AsInteger() == 1 : box->isChecked();
    };
    const bool first = marked(CheckData1), second = marked(CheckData2);
    LabelData1->setEnabled(first);
    EditData1->setEnabled(first);
    LabelData2->setEnabled(second);
    EditData2->setEnabled(second);
}

void TEKlasyCech::AfterShowData()
{
    TEData::AfterShowData();
    UpdateDateEdits();
    // Hidden again after the base class has shown the data, so the box stays out of sight.
    CheckWeb->hide();
    if (TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert)
        EditNazwa->setFocus();
}
