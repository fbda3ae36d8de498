/*
 * Edits the properties of a grid's columns on a private copy, so the caller's collection changes
 * only after OK. The copy is taken by SetFieldDefs, and FillRows turns it into dataset rows, one
 * per column, which the base dialog and the controls edit. On OK, WriteBack moves the rows into
 * the copy in their new order, and ExecuteFieldDefsEditor assigns the copy to the caller.
 * Restoring defaults changes the copy and then refills the rows. SetFieldDefs and SetDefaults
 * therefore have to come before Execute.
 */
#include "gridviews/E_FieldDefsItems.h"

#include "dialogs/RadioChoice.h"
#include "gridviews/E_DisplayFormat.h"
#include "grids/JDBGrid.h"

#include "datasets/DataSetRoutines.h"
#include "datasets/FieldDefsCollection.h"
#include "db/ClientDataSet.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

TEFieldDefsItems::TEFieldDefsItems(QWidget *owner)
    : TEFieldRowsDlg(owner), m_defs(std::make_unique<TFieldDefsCollection>())
{
    setObjectName(QStringLiteral("EFieldDefsItems"));
    SetCaption(QStringLiteral("Edytor właściwości prezentowanych kolumn"));
    GroupList->setTitle(QStringLiteral("Lista &kolumn...  "));
    GroupSettings->setTitle(QStringLiteral("Ustawienia kolumny...  "));
    GroupFormat->setTitle(QStringLiteral(" Format danych w kolumnie"));
    LCheckHint = new QLabel(QStringLiteral("  Zaznacz aby była widoczna"), GroupList);
    // The cast is unchecked and relies on the base dialog giving this group a grid layout; another
    // layout there would make the call undefined.
    static_cast<QGridLayout *>(GroupList->layout())->addWidget(LCheckHint, 0, 0, 1, 2);
    ActionRestoreDefaultSettings = new QAction(QStringLiteral("Przywróc ustawienia domyślne"), this);
    // Hidden until SetDefaults receives a collection, as there is nothing to restore from before
    // that.
    ActionRestoreDefaultSettings->setVisible(false);
    addAction(ActionRestoreDefaultSettings);
    PopupMenu->addAction(ActionRestoreDefaultSettings);
    connect(ActionRestoreDefaultSettings, &QAction::triggered, this, [this] {
        int index = 0;
        const int option = ExecuteRadioChoice(QStringLiteral("Wybierz opcję..."),
                                              QStringLiteral("Wszystkie wartości domyślne\n"
                                                             "Porządek kolumn - widoczność, położenie i rozmiar\n"
                                                             "Wizualne - etykieta, formatowanie kolumny, wyrównanie\n"
                                                             "Tylko widoczność\n"
                                                             "Tylko położenie\n"
                                                             "Tylko rozmiar"),
                                              index);
        // A negative answer restores nothing. Any other number goes on to RestoreFrom unchanged,
        // so the order of the lines above must match the numbers it takes.
        if (option >= 0)
            RestoreDefaults(option);
    });
    connect(BtnDisplayFormatFooter, &QToolButton::clicked, this,
            [this] { EditFormat(QStringLiteral("DisplayFormatFooter")); });
    connect(EDisplayFormatFooter, &QLineEdit::textEdited, this,
            [this](const QString &t) { EditText(QStringLiteral("DisplayFormatFooter"), t); });
    AddFieldDefs();
    const int em = fontMetrics().averageCharWidth();
    resize(em * 90, fontMetrics().height() * 28);
}

TEFieldDefsItems::~TEFieldDefsItems() = default;

void TEFieldDefsItems::AddFieldDefs()
{
    TFieldDefs &defs = m_rows->FieldDefs();
    defs.Add(QStringLiteral("Name"), ftString, 50);
    defs.Add(QStringLiteral("FieldName"), ftString, 50);
    defs.Add(QStringLiteral("DisplayLabel"), ftString, 50);
    defs.Add(QStringLiteral("DisplayWidth"), ftInteger);
    defs.Add(QStringLiteral("Index"), ftInteger);
    defs.Add(QStringLiteral("DisplayFormat"), ftString, 150);
    defs.Add(QStringLiteral("DisplayFormatFooter"), ftString, 150);
    // An integer and not a boolean: WriteBack takes exactly 1 as visible and any other value as
    // not visible.
    defs.Add(QStringLiteral("Visible"), ftInteger);
    defs.Add(QStringLiteral("Alignment"), ftInteger);
    defs.Add(QStringLiteral("FieldType"), ftInteger);
    defs.Add(QStringLiteral("Size"), ftInteger);
    defs.Add(QStringLiteral("FieldKind"), ftInteger);
    defs.Add(QStringLiteral("Hidden"), ftBoolean);
    defs.Add(QStringLiteral("Footer"), ftBoolean);
    m_rows->CreateDataSet();
    // The rows stand in column order, and a row whose Index changes takes its new place in the
    // list.
    m_rows->SetIndexFieldNames(QStringLiteral("Index"));
    const struct {
        const char *name, *label;
    } labels[] = {{"FieldName", "Pole"},          {"DisplayLabel", "  Edytowane pole:"}, {"DisplayWidth", "Szerokość"},
                  {"Index", "Pozycja"},           {"DisplayFormat", "Format pola"},      {"Visible", "Widoczna?"},
                  {"FieldType", "Typ pola"},      {"Size", "Rozmiar"},                  {"FieldKind", "Rodzaj pola"}};
    for (TField *f : m_rows->Fields())
        f->SetVisible(false);
    for (const auto &l : labels)
        Field(QString::fromLatin1(l.name))->SetDisplayLabel(QString::fromUtf8(l.label));
    Field(QStringLiteral("DisplayLabel"))->SetVisible(true);
    Field(QStringLiteral("DisplayLabel"))->SetDisplayWidth(30);
    // Only the shown text is replaced. AsInteger still gives the stored number, which EditFormat
    // passes on.
    Field(QStringLiteral("FieldType"))->OnGetText = [](TField *f, QString &text, bool) {
        text = FieldTypeText(f->AsInteger());
    };
    Field(QStringLiteral("FieldKind"))->OnGetText = [](TField *f, QString &text, bool) {
        text = FieldKindText(f->AsInteger());
    };
    Field(QStringLiteral("Size"))->OnGetText = [](TField *f, QString &text, bool) { text = FieldSizeText(f->AsInteger()); };
}

void TEFieldDefsItems::SetFieldDefs(const TPersistFieldDefsCollection *defs)
{
    // The old copy is cleared even for a null argument, which leaves the editor with no columns.
    m_defs->Clear();
    if (defs)
        m_defs->Assign(defs);
}

void TEFieldDefsItems::SetDefaults(const TPersistFieldDefsCollection *defaults)
{
    // Only the pointer is kept, so the collection must outlive its use by the dialog. Null hides
    // the restore action again.
    m_defaults = defaults;
    ActionRestoreDefaultSettings->setVisible(defaults != nullptr);
}

void TEFieldDefsItems::FillRows()
{
    m_rows->DisableControls();
    const bool logged = m_rows->LogChanges();
    // Loading is not an edit by the user, so the change log is off meanwhile; its former setting
    // is put back afterwards and the log is merged, so that the rows start without changes.
    m_rows->SetLogChanges(false);
    m_rows->SetFiltered(false);
    m_rows->EmptyDataSet();
    for (int i = 0; i < m_defs->Count(); ++i) {
        const TFieldDefsItem *def = m_defs->GetItem(i);
        // The loop counter becomes the Index, so the third definition gets 2. The row stays open
        // for the three further fields until Post.
        AppendRow(def->FieldName(), def->DisplayLabel(), def->DisplayWidth(), i, def->DisplayFormat(), def->Visible(),
                  int(def->Alignment()), int(def->DataType()), def->Size(), int(def->FieldKind()));
        Field(QStringLiteral("DisplayFormatFooter"))->SetAsString(def->SummaryOptions()->FooterFormat());
        // A column with a non-zero NoExists counts as hidden too. This flag and Footer are for the
        // dialog only, and WriteBack does not write them to the definitions.
        Field(QStringLiteral("Hidden"))->SetAsBoolean(def->ExtOptions()->Hidden() || def->NoExists() != 0);
        Field(QStringLiteral("Footer"))->SetAsBoolean(def->ExtOptions()->Footer());
        m_rows->Post();
    }
    m_rows->SetLogChanges(logged);
    m_rows->MergeChangeLog();
    m_rows->EnableControls();
    ApplyRowFilter();
}

void TEFieldDefsItems::RowChanged()
{
    TEFieldRowsDlg::RowChanged();
    const bool any = HasRows();
    LTitle->setText(any ? QStringLiteral("Kolumna: \"%1\"").arg(Field(QStringLiteral("DisplayLabel"))->AsString())
                        : QString());
    // The footer controls show only for a row that has a footer; with no rows they are all hidden.
    const bool footer = any && Field(QStringLiteral("Footer"))->AsBoolean();
    LFormatFooter->setVisible(footer);
    EDisplayFormatFooter->setVisible(footer);
    BtnDisplayFormatFooter->setVisible(footer);
    if (any && !m_reading) {
        const QString text = Field(QStringLiteral("DisplayFormatFooter"))->AsString();
        // An equal text is not set again, since that would move the cursor while the user types.
        if (EDisplayFormatFooter->text() != text)
            EDisplayFormatFooter->setText(text);
    }
}

bool TEFieldDefsItems::BeforeExecute()
{
    FillRows();
    GL->SetIndicators(IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
    GL->setFocus();
    return true;
}

void TEFieldDefsItems::AfterShowModal() { RemoveRowFilter(); }

bool TEFieldDefsItems::ApplyResult()
{
    WriteBack();
    return true;
}

void TEFieldDefsItems::WriteBack()
{
    // The filter goes first so that rows it hides are numbered and written as well.
    RemoveRowFilter();
    RenumberPositions();
    // The names are collected before the loop because Locate moves the current row, which would
    // disturb a walk over the rows themselves.
    const QStringList names = NamesInOrder();
    m_defs->BatchUpdate([&] {
        for (const QString &name : names) {
            // A name missing on either side is skipped, and its definition stays as it was.
            TFieldDefsItem *def = m_defs->FindItem(name);
            if (!def || !m_rows->Locate(QStringLiteral("Name"), Variant(name)))
                continue;
            def->SetDisplayLabel(Field(QStringLiteral("DisplayLabel"))->AsString());
            def->SetDisplayWidth(Field(QStringLiteral("DisplayWidth"))->AsInteger());
            def->SetDisplayFormat(Field(QStringLiteral("DisplayFormat"))->AsString());
            // Active time options hold a format of their own, which has to follow the one just
            // set.
            if (def->TimeOptions()->Active())
                def->TimeOptions()->SetTimeFormat(def->DisplayFormat());
            def->SetVisible(Field(QStringLiteral("Visible"))->AsInteger() == 1);
            // In the order of the new positions, each move leaves the ones
            // before it in place.
            def->FieldIndex();   // the remembered position is its place now
            // With A, B, C to become C, A, B, moving C to the front already gives the final order,
            // and the moves of A and B then change nothing.
            def->SetFieldIndex(Field(QStringLiteral("Index"))->AsInteger());
            def->SetAlignment(TAlignment(Field(QStringLiteral("Alignment"))->AsInteger()));
            def->SummaryOptions()->SetFooterFormat(Field(QStringLiteral("DisplayFormatFooter"))->AsString());
        }
    });
    m_rows->MergeChangeLog();
}

void TEFieldDefsItems::RestoreDefaults(int option)
{
    if (!m_defaults)
        return;
    // Ends an open edit before the rows are replaced. The restore works on the definitions, and
    // FillRows rebuilds the rows from them, so values that stood only in the rows are replaced.
    PostRow();
    m_defs->RestoreFrom(*m_defaults, option);
    FillRows();
}

void TEFieldDefsItems::EditFormat(const QString &fieldName)
{
    if (!HasRows())
        return;
    // The open row is posted first, so the format dialog starts from the value last entered. After
    // a cancel the row is not put into edit mode again.
    PostRow();
    QString format = Field(fieldName)->AsString();
    if (!ExecuteDisplayFormatEditor(format, uint8_t(Field(QStringLiteral("FieldType"))->AsInteger())))
        return;
    m_rows->Edit();
    Field(fieldName)->SetAsString(format);
    m_rows->Post();
}

bool ExecuteFieldDefsEditor(TPersistFieldDefsCollection *defs, const TPersistFieldDefsCollection *defaults)
{
    TEFieldDefsItems editor;
    editor.SetFieldDefs(defs);
    editor.SetDefaults(defaults);
    if (!editor.Execute())
        return false;
    // Reached only on OK. With null definitions the editor runs on an empty list, and the answer
    // is still true.
    if (defs)
        defs->Assign(editor.FieldDefs());
    return true;
}
