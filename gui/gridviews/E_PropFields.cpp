/*
 * Copies the presentation settings of a dataset's fields into two in-memory tables, edits them
 * there and writes them back to the fields. m_rows holds the ordinary fields that the list shows,
 * m_agg the aggregate ones, and AggLinkTo in an aggregate's row names the ordinary field it
 * belongs to. A change of the current row looks up the linked aggregate and shows its format in
 * the footer edit. FillRows comes first, then SetOptions, whose last step reads the current row,
 * then Execute. The dataset's fields stay untouched until WriteBack.
 */
#include "gridviews/E_PropFields.h"

#include "gridviews/E_FormatField.h"
#include "grids/JDBGrid.h"

#include "datasets/DataSetRoutines.h"
#include "datasets/FieldFormats.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "stored/FieldPropsCollection.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Aggregates qualify whatever their data type is; other fields must be numeric or hold a date or
// time. addRow and WriteBack both ask this, so a format is written only to a field of a kind whose
// format was read.
bool fieldKeepsFormat(const TField *field)
{
    return field->FieldKind() == fkAggregate || IsNumericFieldType(field->DataType()) ||
           field->DataType() == ftDateTime || field->DataType() == ftDate || field->DataType() == ftTime ||
           field->DataType() == ftTimeStamp;
}

} // namespace

TEPropFields::TEPropFields(QWidget *owner) : TEFieldRowsDlg(owner), m_agg(std::make_unique<TClientDataSet>())
{
    setObjectName(QStringLiteral("EPropFields"));
    SetCaption(QStringLiteral("Edycja pól..."));
    GroupList->setTitle(QStringLiteral("Nazwy &pól...  "));
    GroupSettings->setTitle(QStringLiteral("Ustawienia pola...  "));
    GroupFormat->setTitle(QStringLiteral(" Format "));
    BtnDisplayFormat->setText(QStringLiteral("&Zaawansowane "));
    BtnDisplayFormat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtnDisplayFormatFooter->hide();
    ButtonHelp->hide();
    addDefs(m_rows.get());
    // Keeps the list in the order of the field positions; WriteBack relies on this order when it
    // sets the indexes.
    m_rows->SetIndexFieldNames(QStringLiteral("Index"));
    addDefs(m_agg.get());
    for (TField *f : m_rows->Fields())
        f->SetVisible(false);
    Field(QStringLiteral("DisplayLabel"))->SetVisible(true);
    Field(QStringLiteral("DisplayLabel"))->SetDisplayWidth(30);
    // textEdited fires for typing but not for setText, so RowChanged can fill this edit without
    // the text being written back to the aggregate row.
    connect(EDisplayFormatFooter, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (m_reading || !locateAgg())
            return;
        DataSetEnsureEdit(m_agg.get());
        m_agg->FieldByName(QStringLiteral("DisplayFormat"))->SetAsString(t);
    });
    connect(EDisplayFormatFooter, &QLineEdit::editingFinished, this, [this] { postAgg(); });
    const int em = fontMetrics().averageCharWidth();
    resize(em * 90, fontMetrics().height() * 28);
}

TEPropFields::~TEPropFields() = default;

void TEPropFields::addDefs(TClientDataSet *ds)
{
    TFieldDefs &defs = ds->FieldDefs();
    defs.Add(QStringLiteral("Name"), ftString, 50);
    defs.Add(QStringLiteral("FieldName"), ftString, 50);
    defs.Add(QStringLiteral("DisplayLabel"), ftString, 50);
    defs.Add(QStringLiteral("DisplayWidth"), ftInteger);
    defs.Add(QStringLiteral("Index"), ftInteger);
    defs.Add(QStringLiteral("DisplayFormat"), ftString, 50);
    defs.Add(QStringLiteral("Visible"), ftInteger);
    defs.Add(QStringLiteral("Alignment"), ftInteger);
    defs.Add(QStringLiteral("FieldType"), ftInteger);
    defs.Add(QStringLiteral("Size"), ftInteger);
    defs.Add(QStringLiteral("FieldKind"), ftInteger);
    defs.Add(QStringLiteral("IsAgg"), ftInteger);
    defs.Add(QStringLiteral("AggLinkTo"), ftString, 20);
    ds->CreateDataSet();
    const struct {
        const char *name, *label;
    } labels[] = {{"FieldName", "Pole"},          {"DisplayLabel", "  Edytowane pole:"}, {"DisplayWidth", "Szerokość"},
                  {"Index", "Pozycja"},           {"DisplayFormat", "Format pola"},      {"Visible", "Widoczna?"},
                  {"FieldType", "Typ pola"},      {"Size", "Rozmiar"},                  {"FieldKind", "Rodzaj pola"}};
    for (const auto &l : labels)
        ds->FieldByName(QString::fromLatin1(l.name))->SetDisplayLabel(QString::fromUtf8(l.label));
    // These handlers change only the text shown; AsInteger still gives the stored number, which
    // CanEditFormat compares.
    ds->FieldByName(QStringLiteral("FieldType"))->OnGetText = [](TField *f, QString &text, bool) {
        text = FieldTypeText(f->AsInteger());
    };
    ds->FieldByName(QStringLiteral("FieldKind"))->OnGetText = [](TField *f, QString &text, bool) {
        text = FieldKindText(f->AsInteger());
    };
    ds->FieldByName(QStringLiteral("Size"))->OnGetText = [](TField *f, QString &text, bool) {
        text = FieldSizeText(f->AsInteger());
    };
    // A new row knows nothing of its field yet.
    ds->OnNewRecord = [](TDataSet *d) {
        // -1 stands for unknown. CanEditFormat lets the format of such a row be edited; addRow
        // overwrites all three values right after Append.
        for (const char *name : {"FieldType", "Size", "FieldKind"})
            d->FieldByName(QString::fromLatin1(name))->SetAsInteger(-1);
    };
}

void TEPropFields::addRow(TClientDataSet *ds, TField *field, bool isAgg, const TAggFieldPropsCollection *aggProps)
{
    ds->Append();
    const auto set = [ds](const char *name, const QVariant &v) {
        TField *f = ds->FieldByName(QString::fromLatin1(name));
        if (v.typeId() == QMetaType::QString)
            f->SetAsString(v.toString());
        else
            f->SetAsInteger(v.toInt());
    };
    set("Name", field->FieldName());
    set("FieldName", field->FieldName());
    set("DisplayLabel", field->DisplayLabel());
    set("DisplayWidth", field->DisplayWidth());
    set("Index", field->Index());
    set("Alignment", int(field->Alignment()));
    set("FieldType", int(field->DataType()));
    set("Size", field->Size());
    set("FieldKind", int(field->FieldKind()));
    set("Visible", field->Visible() ? 1 : 0);
    set("IsAgg", isAgg ? 1 : 0);
    QString format;
    if (fieldKeepsFormat(field) && GetFieldDisplayFormat(field, format))
        set("DisplayFormat", format);
    QString link;
    if (isAgg && aggProps) {
        for (int i = 0; i < aggProps->Count(); ++i) {
            const TAggFieldPropsItem *item = aggProps->GetItem(i);
            if (item->FieldName.compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
                link = item->LinkedFieldName;
                break;
            }
        }
    }
    // The collection's link has priority, then LinkedField, then the tag read as an index into the
    // dataset's fields. With 5 fields, tag 3 links to fields[3], while tag 0 means no link and tag
    // 5 is out of range.
    if (link.isEmpty()) {
        const TFields &fields = m_dataSet->Fields();
        if (const TField *linked = LinkedField(field))
            link = linked->FieldName();
        else if (field->Tag() > 0 && field->Tag() < fields.Count())
            link = fields[field->Tag()]->FieldName();
    }
    set("AggLinkTo", link);
    ds->Post();
}

void TEPropFields::FillRows(TDataSet *dataSet, const TAggFieldPropsCollection *aggProps)
{
    // Set before the rows are added, because addRow looks up tag links in it. The pointer is not
    // owned, so the dataset must live until WriteBack is done.
    m_dataSet = dataSet;
    for (TClientDataSet *ds : {m_rows.get(), m_agg.get()}) {
        ds->DisableControls();
        // The change log is off while the rows load and is merged afterwards, so the loaded rows
        // are the starting state and not edits.
        ds->SetLogChanges(false);
        ds->SetFiltered(false);
        ds->EmptyDataSet();
    }
    if (dataSet) {
        for (TField *f : dataSet->Fields())
            if (f->FieldKind() != fkAggregate)
                addRow(m_rows.get(), f, false, aggProps);
        for (TField *f : dataSet->Fields())
            if (f->FieldKind() == fkAggregate)
                addRow(m_agg.get(), f, true, aggProps);
    }
    for (TClientDataSet *ds : {m_rows.get(), m_agg.get()}) {
        ds->SetLogChanges(true);
        ds->MergeChangeLog();
        ds->EnableControls();
    }
}

void TEPropFields::SetOptions(int flags)
{
    m_flags = flags;
    CBVisible->setVisible((flags & pfVisible) != 0);
    LIndex->setVisible((flags & pfPosition) != 0);
    EIndex->setVisible((flags & pfPosition) != 0);
    LDisplayLabel->setVisible((flags & pfLabel) != 0);
    EDisplayLabel->setVisible((flags & pfLabel) != 0);
    if (flags & pfNoSettings) {
        // With a width of 900, a panel hint of 300 and a minimum of 650 the window becomes 650,
        // because 600 would be below the minimum.
        const int narrower = GroupSettings->sizeHint().width();
        GroupSettings->hide();
        resize(std::max(width() - narrower, minimumSizeHint().width()), height());
    }
    GL->SetIndicators((flags & pfVisible) ? IndicatorBit(ikIndicator) | IndicatorBit(ikCheck) : 0);
    GL->SetOption(dgIndicator, (flags & pfVisible) != 0);
    // The new flags change what CanEditFormat answers, so the format controls have to be decided
    // again.
    RowChanged();
}

bool TEPropFields::CanEditFormat() const
{
    if (!(m_flags & pfFormat) || !HasRows())
        return false;
    const int type = Field(QStringLiteral("FieldType"))->AsInteger();
    return type == -1 || IsNumericOrDateFieldType(static_cast<TFieldType>(type));
}

// Besides answering, this moves m_agg to the row it finds; callers read or edit that row straight
// after a true answer.
bool TEPropFields::locateAgg() const
{
    if (!HasRows() || m_agg->RecordCount() == 0)
        return false;
    return m_agg->Locate(QStringLiteral("AggLinkTo"), Variant(Field(QStringLiteral("Name"))->AsString()));
}

// Does nothing unless a row is being edited or inserted, so callers need not check the state
// first.
void TEPropFields::postAgg()
{
    if (m_agg->Active() && (m_agg->State() == dsEdit || m_agg->State() == dsInsert))
        m_agg->Post();
}

void TEPropFields::RowChanged()
{
    TEFieldRowsDlg::RowChanged();
    const bool any = HasRows();
    LTitle->setText(any ? Field(QStringLiteral("DisplayLabel"))->AsString() : QString());
    const bool format = CanEditFormat();
    ActionDisplayFormat->setEnabled(format);
    GroupFormat->setVisible(format);
    const bool agg = locateAgg();
    LFormatFooter->setVisible(agg);
    EDisplayFormatFooter->setVisible(agg);
    if (agg && !m_reading) {
        const QString text = m_agg->FieldByName(QStringLiteral("DisplayFormat"))->AsString();
        // setText would put the cursor at the end, so an unchanged text is left alone.
        if (EDisplayFormatFooter->text() != text)
            EDisplayFormatFooter->setText(text);
    }
}

bool TEPropFields::BeforeExecute()
{
    ApplyRowFilter();
    GL->setFocus();
    return true;
}

void TEPropFields::AfterShowModal()
{
    postAgg();
    RemoveRowFilter();
}

bool TEPropFields::ApplyResult()
{
    WriteBack();
    return true;
}

void TEPropFields::WriteBack()
{
    if (!m_dataSet)
        return;
    // Pending edits must be in the tables before the loops below move the cursors.
    PostRow();
    postAgg();
    m_dataSet->DisableControls();
    for (TClientDataSet *ds : {m_rows.get(), m_agg.get()}) {
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Rows are matched by name, and a row whose field is gone from the dataset is skipped.
            TField *field = m_dataSet->Fields().FindField(ds->FieldByName(QStringLiteral("FieldName"))->AsString());
            if (!field)
                continue;
            field->SetDisplayLabel(ds->FieldByName(QStringLiteral("DisplayLabel"))->AsString());
            field->SetDisplayWidth(ds->FieldByName(QStringLiteral("DisplayWidth"))->AsInteger());
            if (fieldKeepsFormat(field))
                SetFieldDisplayFormat(field, ds->FieldByName(QStringLiteral("DisplayFormat"))->AsString());
            field->SetVisible(ds->FieldByName(QStringLiteral("Visible"))->AsInteger() == 1);
            // m_rows runs in Index order, so positions are filled from the front and a later move
            // does not disturb an earlier one. For fields A, B, C with C moved to 0, A to 1 and B
            // to 2, the first step gives C, A, B and the other two change nothing.
            field->SetIndex(ds->FieldByName(QStringLiteral("Index"))->AsInteger());
            field->SetAlignment(TAlignment(ds->FieldByName(QStringLiteral("Alignment"))->AsInteger()));
        }
        ds->MergeChangeLog();
        ds->EnableControls();
    }
    m_dataSet->EnableControls();
}

void TEPropFields::EditFormat(const QString &fieldName)
{
    if (!CanEditFormat())
        return;
    // Posts what has been typed first, so the format read next is the current one.
    PostRow();
    QString format = Field(fieldName)->AsString();
    if (!EditFieldFormat(format, uint8_t(Field(QStringLiteral("FieldType"))->AsInteger())))
        return;
    m_rows->Edit();
    Field(fieldName)->SetAsString(format);
    m_rows->Post();
}

bool ExecuteFieldPropsEditor(TDataSet *dataSet, int value, const TAggFieldPropsCollection *aggProps, int flags)
{
    Q_UNUSED(value)
    TEPropFields editor;
    editor.FillRows(dataSet, aggProps);
    editor.SetOptions(flags);
    return editor.Execute();
}
