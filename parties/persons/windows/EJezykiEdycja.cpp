/*
 * Edits one person's list of skills and certificates, with a grid of rows above and the fields of
 * the current row below, all on the same data source. Moving to another row or changing a value
 * calls UpdateDates, which sets the two date captions and their edits from marks stored in the
 * row. AddSkill copies those marks from the chosen feature into a new row, so the dates are right
 * without reading the rows again. BeforeShowData directs saving to the person's own shell before
 * the editor is used.
 */
#include "parties/persons/windows/EJezykiEdycja.h"

#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "controls/DBMemo.h"
#include "controls/JDBControls.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEJezykiEdycja::TEJezykiEdycja(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EJezykiEdycja"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    GridRows = new TGridList(TabGeneral);
    GridRows->SetDataSource(DS);
    GridList = GridRows;
    EditOpis = new TDBEdit(TabGeneral);
    EditOpis->SetDataSource(DS);
    EditOpis->SetDataField(u"Opis"_s);
    EditOpis->setMinimumWidth(EditOpis->fontMetrics().averageCharWidth() * 40);
    EditData1 = new TJDBDateEdit(TabGeneral);
    EditData1->SetDataSource(DS);
    EditData1->SetDataField(u"DataNadania"_s);
    EditData2 = new TJDBDateEdit(TabGeneral);
    EditData2->SetDataSource(DS);
    EditData2->SetDataField(u"DataWaznosci"_s);
    MemoFullOpis = new TDBMemo(TabGeneral);
    MemoFullOpis->SetDataSource(DS);
    MemoFullOpis->SetDataField(u"fullopis"_s);
    auto *form = new QFormLayout;
    AddFormRow(form, u"&Opis :"_s, EditOpis);
    LabelData1 = AddFormRow(form, u"Data &1 :"_s, EditData1);
    LabelData2 = AddFormRow(form, u"Data &2 :"_s, EditData2);
    AddFormRow(form, u"Opis &rozszerzony:"_s, MemoFullOpis);
    auto *page = new QVBoxLayout(TabGeneral);
    page->addWidget(GridRows, 1);
    page->addLayout(form);
    // These three widgets report their events to eventFilter, which posts the row on loss of
    // focus. The extended description is not among them, so leaving it posts nothing by this path.
    for (QWidget *w : {static_cast<QWidget *>(EditOpis), static_cast<QWidget *>(EditData1),
                       static_cast<QWidget *>(EditData2)})
        w->installEventFilter(this);
    // UpdateDates only reads fields and sets labels and edits, so calling it on a data change does
    // not set off another one.
    DS->OnDataChange = [this](TDataSource *, TField *) { UpdateDates(); };
    DS->OnStateChange = [this](TDataSource *) {
        TDataSet *ds = DS->DataSet();
        // A new row takes the focus to the description, but not while the editor is still hidden.
        if (ds && ds->State() == dsInsert && isVisible())
            EditOpis->setFocus();
        UpdateDates();
    };
    resize(640, 520);
}

void TEJezykiEdycja::BeforeShowData()
{
    TEData::BeforeShowData();
    // The editor works on the person's list of rows: it navigates them and
    // offers new, edit and delete (enabled while the rows can be changed).
    if (TPersistentDataSetShell *shell = Shell()) {
        shell->AllowNavigate = true;
        shell->AllowRecordActions = true;
    }
    // The save and the cancel go to the person's rows, not to the browse of
    // every person's features their shell follows.
    if (auto *rows = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell()))
        SetBrowseShellOverride(rows);
    SetSysId(hrpPotencjalHR);
    UpdateDates();
}

void TEJezykiEdycja::UpdateDates()
{
    TDataSet *ds = DS->DataSet();
    const auto field = [ds](const char *name) -> TField * {
        // A missing dataset, a closed one and an absent column all give null, which apply treats
        // as a date that does not apply.
        return ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    };
    const auto apply = [&](QLabel *label, TJDBDateEdit *edit, const char *flag, const char *caption, int n) {
        // With OKC_ma_date1 at 1 and OKC_tekst_data1 holding "Wydano", the label reads "Wydano :"
        // and the edit is enabled. With the mark at 0 the label reads "Data 1 : nie dotyczy" and
        // the edit is disabled.
        TField *f = field(flag);
        const bool on = f && f->AsInteger() == 1;
        edit->setEnabled(on);
        label->setEnabled(on);
        TField *text = field(caption);
        label->setText(on && text ? text->AsString() + u" :"_s : u"Data %1 : "_s.arg(n) + NotApplicable);
    };
    apply(LabelData1, EditData1, "OKC_ma_date1", "OKC_tekst_data1", 1);
    apply(LabelData2, EditData2, "OKC_ma_date2", "OKC_tekst_data2", 2);
}

bool TEJezykiEdycja::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the description or a date keeps the row.
    if (event->type() == QEvent::FocusOut)
        if (TDataSet *ds = DS->DataSet(); ds && ds->Active() && ds->State() != dsBrowse)
            Guarded([ds] { ds->Post(); });
    // The event is passed on after the post, so the widget still gets its own loss of focus.
    return TEData::eventFilter(watched, event);
}

void TEJezykiEdycja::ExecuteNew() { Guarded([this] { AddSkill(); }); }

bool TEJezykiEdycja::AddSkill()
{
    TDBPlacesSlowniki *features = PlaceSlownikiHR(hrpCechyHR);
    TDataSet *rows = DS->DataSet();
    if (!features || !rows || !rows->Active())
        return false;
    Variant key;
    // The choice comes before Append, so cancelling it or returning an empty key leaves no blank
    // row behind.
    if (!features->GUI_Choice(key, QString()) || IsEmptyPlaceKey(key))
        return false;
    TDataSet *chosen = features->BrowseShell()->GetDataSet();
    rows->Append();
    // The key links the row to the feature; the other values are copies that let the list and the
    // captions show it at once.
    rows->FieldByName(u"IdnDetalu"_s)->SetAsInteger(key.ToInt());
    rows->FieldByName(u"TypSlownika"_s)->SetAsInteger(chosen->FieldByName(u"klasa_cech"_s)->AsInteger());
    rows->FieldByName(u"OC_opis"_s)->SetAsString(chosen->FieldByName(u"opis"_s)->AsString());
    rows->FieldByName(u"OKC_ma_date1"_s)->SetAsInteger(chosen->FieldByName(u"czy_data1"_s)->AsInteger());
    rows->FieldByName(u"OKC_ma_date2"_s)->SetAsInteger(chosen->FieldByName(u"czy_data2"_s)->AsInteger());
    rows->FieldByName(u"OKC_tekst_data1"_s)->SetAsString(chosen->FieldByName(u"tekst_data1"_s)->AsString());
    rows->FieldByName(u"OKC_tekst_data2"_s)->SetAsString(chosen->FieldByName(u"tekst_data2"_s)->AsString());
    rows->Post();
    // The post is done and the new row is current, so the captions are set from its marks.
    UpdateDates();
    return true;
}
