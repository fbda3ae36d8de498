/*
 * Lets the user give a record its category-column values, and pick a single value from a column's
 * list in a grid. The record dialog fills one combo box per column from the module's lookups and
 * writes a choice straight into the dataset's field, leaving the edit open until OK posts it or
 * Cancel drops it. In free mode the same code works on a one-row dataset of its own, and the
 * result is read from the ticked columns as text. The picker moves the caller's dataset itself, so
 * the chosen value is read from its current row afterwards. After values or names are edited from
 * here, the lists and labels are rebuilt.
 */
#include "dictionaries/slownpierw/windows/CatColWindows.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kluczColumn = QStringLiteral("klucz");
// Used as a base: each combo box is at least half of it, 250 pixels, and the record dialog opens
// 260 wider, at 760.
constexpr int ListWidth = 500;
constexpr int ChoiceWidth = 650;
constexpr int ChoiceHeight = 500;

}   // namespace

// ------------------------------------------------------------------ record dialog

TECatColOfRecord::TECatColOfRecord(TDSlownPierw *module, int typ, TDataSet *record, const QStringList &fieldNames,
                                   bool freeMode, QWidget *parent)
    : QDialog(parent), m_module(module), m_typ(typ), m_record(record), m_fields(fieldNames), m_free(freeMode)
{
    setWindowTitle(QStringLiteral("Edycja kategorii"));
    // Free mode replaces the record and field names passed in with a single in-memory row, so bind
    // and store need no special case. Posting the empty row leaves it in browse state, from which
    // store can start an edit as it does with a real record.
    if (freeMode) {
        m_scratch = std::make_unique<TClientDataSet>();
        for (int i = 0; i < Columns; ++i)
            m_scratch->FieldDefs().Add(QStringLiteral("KatCol%1").arg(i), ftInteger);
        m_scratch->CreateDataSet();
        m_scratch->Append();
        m_scratch->Post();
        m_record = m_scratch.get();
        m_fields.clear();
        for (int i = 0; i < Columns; ++i)
            m_fields << QStringLiteral("KatCol%1").arg(i);
    }
    // Affects only the two buttons that edit the dictionaries themselves; choosing values for the
    // record stays possible.
    const bool readOnly = CatColsReadOnly();
    auto *grid = new QGridLayout;
    for (int i = 0; i < Columns; ++i) {
        m_labels[size_t(i)] = new QLabel(this);
        m_lists[size_t(i)] = new QComboBox(this);
        m_lists[size_t(i)]->setMinimumWidth(ListWidth / 2);
        m_choose[size_t(i)] = new QPushButton(QStringLiteral("..."), this);
        m_choose[size_t(i)]->setMaximumWidth(m_choose[size_t(i)]->fontMetrics().horizontalAdvance(u'M') * 3);
        m_ticks[size_t(i)] = new QCheckBox(this);
        // The tick boxes exist in both modes and are merely hidden for a record, so chooseValue
        // can set them without asking for the mode.
        m_ticks[size_t(i)]->setVisible(freeMode);
        m_labels[size_t(i)]->setBuddy(m_lists[size_t(i)]);
        grid->addWidget(m_ticks[size_t(i)], i, 0);
        grid->addWidget(m_labels[size_t(i)], i, 1);
        grid->addWidget(m_lists[size_t(i)], i, 2);
        grid->addWidget(m_choose[size_t(i)], i, 3);
        // A column in free mode starts switched off and is opened by its tick, since only ticked
        // columns go into the result.
        if (freeMode) {
            m_lists[size_t(i)]->setEnabled(false);
            m_choose[size_t(i)]->setEnabled(false);
        }
        connect(m_ticks[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            m_lists[size_t(i)]->setEnabled(on);
            m_choose[size_t(i)]->setEnabled(on);
        });
        // Qt emits activated only when the user picks an item, not when code sets the index. So
        // bind does not write to the record by showing it, and SetValue has to call store itself.
        connect(m_lists[size_t(i)], &QComboBox::activated, this, [this, i] {
            m_lastColumn = i;
            store(i);
        });
        connect(m_choose[size_t(i)], &QPushButton::clicked, this, [this, i] { chooseValue(i); });
    }
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto *commands = new QHBoxLayout;
    m_editValues = new QPushButton(QStringLiteral("&Edycja kategorii"), this);
    m_editNames = new QPushButton(QStringLiteral("Edycja &nazw kategorii"), this);
    m_editValues->setVisible(!readOnly);
    m_editNames->setVisible(!readOnly);
    commands->addWidget(m_editValues);
    commands->addWidget(m_editNames);
    commands->addStretch();
    auto *box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &TECatColOfRecord::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TECatColOfRecord::reject);
    commands->addWidget(box);
    layout->addLayout(commands);
    connect(m_editValues, &QPushButton::clicked, this, &TECatColOfRecord::editValues);
    connect(m_editNames, &QPushButton::clicked, this, &TECatColOfRecord::editNames);
    // Filled before the size hint is taken, so that the height allows for the finished labels and
    // lists.
    bind();
    resize(ListWidth + 260, sizeHint().height());
}

// Defined here because the header only forward-declares TClientDataSet, and the unique_ptr needs
// the complete type to delete it.
TECatColOfRecord::~TECatColOfRecord() = default;

// Rebuilds labels and lists from the module and selects what the record holds. It runs on opening
// and again after values or names were edited, and it never writes to the record.
void TECatColOfRecord::bind()
{
    for (int i = 0; i < Columns; ++i) {
        // Columns count from 0 here and in the name lookup, but from 1 in GetLookup below and in
        // the label. The first column has index 0, lookup 1 and the label "Kategoria 1", with 1 as
        // its shortcut key.
        const QString name = m_module->GetCatColName(m_typ, i);
        m_labels[size_t(i)]->setText(QStringLiteral("Kategoria &%1 :").arg(i + 1) +
                                     (name.isEmpty() ? QString() : u' ' + name));
        QComboBox *list = m_lists[size_t(i)];
        // Clearing and refilling would otherwise announce index changes for a half-built list.
        const QSignalBlocker block(list);
        list->clear();
        // The empty item must stay first: index 0 stands for no value and is what a failed search
        // falls back to.
        list->addItem(QString(), QString());
        if (TDataSet *values = m_module->CatColsLookups()->GetLookup(m_typ, i + 1)) {
            for (values->First(); !values->Eof(); values->Next()) {
                const QString klucz = values->FieldByName(kluczColumn)->AsString();
                const QString descr = values->FieldByName(QStringLiteral("descr"))->AsString();
                // With valuex A, descr B and klucz 7 the item reads "A – B  [7]", without the dash
                // and descr when descr is empty. The klucz is stored as item data, and that is
                // what gets searched and written.
                list->addItem(values->FieldByName(QStringLiteral("valuex"))->AsString() +
                                  (descr.isEmpty() ? QString() : QStringLiteral(" – ") + descr) +
                                  QStringLiteral("  [%1]").arg(klucz),
                              klucz);
            }
        }
        if (i < m_fields.size() && m_record && m_record->FindField(m_fields.at(i))) {
            const QString current = m_record->FieldByName(m_fields.at(i))->AsString();
            // findData gives -1 for a klucz that is not in the list, which becomes the empty item.
            // The field itself keeps its value until store is called.
            list->setCurrentIndex(std::max(0, list->findData(current)));
        }
    }
}

void TECatColOfRecord::store(int index)
{
    if (!m_record || index >= m_fields.size())
        return;
    TField *field = m_record->FindField(m_fields.at(index));
    if (!field)
        return;
    // Only a record at rest is put into edit. One that the caller is already inserting or editing
    // stays in that state, and several choices gather in one pending edit.
    if (m_record->State() == dsBrowse)
        m_record->Edit();
    const QString klucz = m_lists[size_t(index)]->currentData().toString();
    // The empty item sets the field to null instead of writing an empty text into it.
    if (klucz.isEmpty())
        field->Clear();
    else
        field->SetAsString(klucz);
}

void TECatColOfRecord::SetValue(int index, const QString &klucz)
{
    QComboBox *list = m_lists[size_t(index)];
    // A klucz that is not in the list selects the empty item, and store then clears the field.
    list->setCurrentIndex(std::max(0, list->findData(klucz)));
    store(index);
}

// Opens the picker on the column's lookup dataset. Nothing is passed back except OK or not: the
// picker leaves that dataset on the chosen row, and the klucz is read from there.
void TECatColOfRecord::chooseValue(int index)
{
    m_lastColumn = index;
    TDataSet *values = m_module->CatColsLookups()->GetLookup(m_typ, index + 1);
    TCatColTypeList *types = m_module->AllCatCols() ? m_module->AllCatCols()->FindTypeList(m_typ) : nullptr;
    if (!values || !ChooseCatColValue(QStringLiteral("Kategoria kolumnowa"), types, values, ChoiceWidth,
                                      ChoiceHeight, QString()))
        return;
    m_lists[size_t(index)]->setEnabled(true);
    m_choose[size_t(index)]->setEnabled(true);
    m_ticks[size_t(index)]->setChecked(true);
    SetValue(index, values->FieldByName(kluczColumn)->AsString());
    // A value chosen in the picker is posted at once, while one chosen in the combo box stays
    // pending until something posts it.
    if (m_record->State() != dsBrowse)
        m_record->Post();
}

// Pending choices are posted before the editor opens. It then starts on this type and the column
// last used, which is the first one until the user has chosen something.
void TECatColOfRecord::editValues()
{
    if (m_record && m_record->State() != dsBrowse)
        m_record->Post();
    TAllCatCols *all = m_module->AllCatCols();
    if (!all || CatColsReadOnly() || !ShellAllowsEditing(all->Master()))
        return;
    all->CurrentTyp = m_typ;
    all->CurrentColumn = m_lastColumn;
    TESlownPierw editor(m_module, all, this);
    editor.exec();
    // Rebuilt whatever way the editor was closed.
    bind();
}

void TECatColOfRecord::editNames()
{
    if (CatColsReadOnly())
        return;
    // LocateColumn moves the names dataset to the row of this type and column, and the definition
    // dialog then edits the current row, so the dialog must not open when the row is not found.
    TShlKatColsName *names = m_module->KatColsName();
    if (!ShellAllowsEditing(names) || !names->LocateColumn(m_typ, m_lastColumn))
        return;
    auto *cds = dynamic_cast<TClientDataSet *>(names->GetDataSet());
    if (!EditSlownPierwDef(names->GetDataSet(), cds, true, spmDefinition, true))
        return;
    // The names are refreshed before bind puts them on the labels again.
    names->RefreshAndNotify();
    bind();
}

// With columns 0 and 3 ticked, klucz 12 in the first and none in the other, the lines are "0=12"
// and "3=". With no ticks the text is empty.
QString TECatColOfRecord::ResultText() const
{
    QStringList lines;
    for (int i = 0; i < Columns; ++i)
        if (m_ticks[size_t(i)]->isChecked())
            lines << QStringLiteral("%1=%2").arg(i).arg(m_lists[size_t(i)]->currentData().toString());
    return lines.join(u'\n');
}

void TECatColOfRecord::accept()
{
    // Post can throw, for example when the dataset refuses the row. The error is reported and the
    // dialog stays open with the edit still pending, as it closes only after the work is done.
    const TWorkEnd end = RunShowingErrorReport([this] {
        if (m_record && m_record->State() != dsBrowse)
            m_record->Post();
    });
    if (end == TWorkEnd::Done)
        QDialog::accept();
}

void TECatColOfRecord::reject()
{
    // Drops what is still pending; a record in browse state is left alone.
    if (m_record && m_record->State() != dsBrowse)
        m_record->Cancel();
    QDialog::reject();
}

bool EditRecordCatCols(int typ, TDataSet *record, const QStringList &fieldNames)
{
    TDSlownPierw *module = DSlownPierw();
    if (!module)
        return false;
    // The current type is set on the shared column lists before the dialog is built.
    if (module->AllCatCols())
        module->AllCatCols()->CurrentTyp = typ;
    TECatColOfRecord dialog(module, typ, record, fieldNames, false);
    return dialog.exec() == QDialog::Accepted;
}

bool EditCatColsFree(int typ, QString &result)
{
    TDSlownPierw *module = DSlownPierw();
    if (!module)
        return false;
    if (module->AllCatCols())
        module->AllCatCols()->CurrentTyp = typ;
    TECatColOfRecord dialog(module, typ, nullptr, {}, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so the caller's text is untouched on Cancel or when there is no
    // module.
    result = dialog.ResultText();
    return true;
}

// ------------------------------------------------------------------ value choice

TEKatColDBChoice::TEKatColDBChoice(const QString &caption, TCatColTypeList *types, TDataSet *dataSet, int width,
                                   int height, const QString &search, QWidget *parent)
    : QDialog(parent), m_types(types), m_source(new TDataSource)
{
    setWindowTitle(caption);
    m_source->SetDataSet(dataSet);
    m_grid = new TGridList(this);
    m_grid->SetDataSource(m_source);
    m_grid->SetSortWhenTitleClick(true);
    m_grid->SetOption(dgEditing, false);
    m_position = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto *status = new QHBoxLayout;
    // Each navigation button is tied to a dataset method through a member pointer, so a further
    // button needs one more row here and no other code.
    const std::pair<const char *, void (TDataSet::*)()> moves[] = {
        {"|<", &TDataSet::First}, {"<", &TDataSet::Prior}, {">", &TDataSet::Next}, {">|", &TDataSet::Last}};
    for (const auto &[text, move] : moves) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        // The init-capture copies the method pointer into the handler, since C++17 does not let a
        // lambda capture a structured binding directly.
        connect(b, &QPushButton::clicked, this, [this, dataSet, move = move] {
            (dataSet->*move)();
            updatePosition();
        });
        status->addWidget(b);
    }
    status->addWidget(m_position, 1);
    auto *box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    status->addWidget(box);
    layout->addLayout(status);
    connect(m_grid, &QAbstractItemView::clicked, this, &TEKatColDBChoice::updatePosition);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // A zero height or a width that is not positive leaves the natural size. A height of -1 means
    // nearly the full screen: with 1040 usable pixels the dialog is 1035 high.
    if (width > 0 && height != 0) {
        int h = height;
        if (height == -1)
            if (QScreen *screen = QGuiApplication::primaryScreen())
                h = screen->availableGeometry().height() - 5;
        resize(width, h);
    }
    // Opens on the first match for the text, ignoring case and accepting a partial one. An empty
    // text or a lone apostrophe counts as no search and leaves the dataset where it was.
    if (!search.isEmpty() && search != QStringLiteral("'"))
        dataSet->Locate(QStringLiteral("valuex"), Variant(search), loCaseInsensitive | loPartialKey);
    updatePosition();
}

TEKatColDBChoice::~TEKatColDBChoice()
{
    // The grid is a child widget and outlives this destructor's body, so it must let go of the
    // source before the source is deleted. The source has no parent and belongs to the dialog.
    m_grid->SetDataSource(nullptr);
    delete m_source;
}

void TEKatColDBChoice::updatePosition()
{
    TDataSet *ds = m_source->DataSet();
    if (!ds || !ds->Active())
        return;
    // An empty list shows position 0 of 0 instead of asking for a record number.
    m_position->setText(QStringLiteral("Pozycja %1 z %2").arg(ds->IsEmpty() ? 0 : ds->RecNo()).arg(ds->RecordCount()));
}

bool ChooseCatColValue(const QString &caption, TCatColTypeList *types, TDataSet *dataSet, int width, int height,
                       const QString &search)
{
    // The dataset belongs to the caller and is moved while browsing. Its position is not restored
    // after Cancel.
    TEKatColDBChoice dialog(caption, types, dataSet, width, height, search);
    return dialog.exec() == QDialog::Accepted;
}
