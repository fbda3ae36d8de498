/*
 * Edits one VAT-27 return: a header bound to DS and a grid of its transactions, where a correction
 * lets the user mark rows. BindData reads the header and then the rows through readRows, which
 * also remembers the marks as loaded. Toggling changes the local dataset alone; ApplyUpdates saves
 * the header, writes the marks that differ, recalculates and binds again, while CancelUpdates
 * rereads the rows. AfterShowData fits the caption and the action to m_correction, which BindData
 * sets.
 */
#include "tax/windows/vat27/EDekl_VAT27.h"

#include "tax/vat27/Vat27.h"

#include "controls/JDBControls.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The columns in grid order. readRows numbers the ones it finds and leaves a field missing from
// this table hidden.
constexpr struct {
    const char *field;
    const char16_t *label;
    int width;
} Columns[] = {
    {"grupa", u"Informacja o", 26},
    {"kontrNazwa", u"Nazwa nabywcy", 26},
    {"kontrNIP", u"NIP nabywcy", 14},
    {"kwota", u"Kwota transakcji w zł, gr", 14},
    {"zmiana", u"Nastąpiła zmiana danych", 12},
};

// A missing dataset or field reads as 0, which the callers' tests for 2 take as the other case.
int fieldValue(TDataSet *ds, const char *name)
{
    TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsInteger() : 0;
}

// The amount is in hundredths: 123456 is formatted as 1234.56.
QString money(qint64 gr) { return FormatFloat(u"###,###,##0.00"_s, double(gr) / 100.0); }

}   // namespace

TEDekl_VAT27::TEDekl_VAT27(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EDekl_VAT27"_s);
    SetCaption(FirstCaption);
    SetTitle(FirstCaption);
    AutoAppend = false;
    // Created without an owner, so the destructor deletes it.
    m_rowsSource = new TDataSource();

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
    // The form exists from April 2013.
    EditDataWypelnienia->setMinimumDate(QDate(2013, 4, 1));
    EditDataWypelnienia->setMinimumWidth(EditDataWypelnienia->fontMetrics().averageCharWidth() * 16);
    AddFormRow(header, u"Data wypełnienia:"_s, EditDataWypelnienia);
    EditTelKontakt = new TDBEdit(TabGeneral);
    EditTelKontakt->setObjectName(u"EditTelKontakt"_s);
    EditTelKontakt->SetDataSource(DS);
    EditTelKontakt->SetDataField(u"tel_kontakt"_s);
    EditTelKontakt->setMinimumWidth(EditTelKontakt->fontMetrics().averageCharWidth() * 22);
    AddFormRow(header, u"Telefon kontaktowy:"_s, EditTelKontakt);
    outer->addLayout(header);

    GridPoz = new TGridList(TabGeneral);
    GridPoz->setObjectName(u"GridPoz"_s);
    GridPoz->SetOption(dgIndicator, false);
    GridPoz->SetOption(dgRowSelect, true);
    GridPoz->SetOption(dgEditing, false);
    GridPoz->SetDataSource(m_rowsSource);
    GridPoz->installEventFilter(this);
    // Editing is off in the grid, so a mark is changed by a double click, Space or the action,
    // which all end in ToggleCurrentMark.
    connect(GridPoz, &QAbstractItemView::doubleClicked, this, [this] { ToggleCurrentMark(); });
    outer->addWidget(GridPoz, 1);
    LabelSums = new QLabel(TabGeneral);
    LabelSums->setObjectName(u"LabelSums"_s);
    LabelSums->setWordWrap(true);
    outer->addWidget(LabelSums);

    ActionZmiana = new QAction(u"Nastąpiła zmiana danych"_s, this);
    ActionZmiana->setObjectName(u"ActionZmiana"_s);
    connect(ActionZmiana, &QAction::triggered, this, [this] { ToggleCurrentMark(); });
    ToolBarOper2->addSeparator();
    ToolBarOper2->addAction(ActionZmiana);
    PageControl->setTabText(0, u"VAT-27"_s);
    resize(900, 560);
}

TEDekl_VAT27::~TEDekl_VAT27()
{
    // The grid lets go of the source and the source of the rows before the source is deleted, so
    // neither is left pointing at a destroyed object.
    GridPoz->SetDataSource(nullptr);
    m_rowsSource->SetDataSet(nullptr);
    delete m_rowsSource;
}

void TEDekl_VAT27::BindData()
{
    TEData::BindData();
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return;
    // Set before readRows, which shows or hides the "zmiana" column by it.
    m_correction = fieldValue(ds, "CelZlozenia") == 2;
    // With RodzajDekl 2 and miesiac 3 the label reads "kwartał 3/" and the year; another
    // RodzajDekl reads as a month.
    LabelOkres->setText(u"Okres: %1 %2/%3 r."_s.arg(fieldValue(ds, "RodzajDekl") == 2 ? u"kwartał"_s : u"miesiąc"_s)
                            .arg(fieldValue(ds, "miesiac"))
                            .arg(fieldValue(ds, "rok")));
    readRows();
}

void TEDekl_VAT27::AfterShowData()
{
    TEData::AfterShowData();
    const QString caption = m_correction ? CorrectionCaption : FirstCaption;
    SetCaption(caption);
    SetTitle(caption);
    ActionZmiana->setVisible(m_correction);
}

void TEDekl_VAT27::readRows()
{
    // Detached first, because the rows the grid shows are about to be replaced.
    m_rowsSource->SetDataSet(nullptr);
    m_loadedMarks.clear();
    m_marksChanged = false;
    try {
        m_rows = Vat27::OpenRows(VarToStr(Key()));
    } catch (const Exception &e) {
        // With the rows gone, toggling and saving marks do nothing, as both test m_rows.
        m_rows.reset();
        LabelSums->clear();
        ScreenError(e.Message());
        return;
    }
    if (!m_rows)
        return;
    for (int i = 0; i < m_rows->FieldCount(); ++i)
        m_rows->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const auto &c : Columns) {
        TField *f = m_rows->FindField(QString::fromLatin1(c.field));
        if (!f)
            continue;
        // The string_view compares the text; two plain char pointers would be compared by address.
        f->SetVisible(c.field != std::string_view("zmiana") || m_correction);
        f->SetDisplayLabel(QString::fromUtf16(c.label));
        f->SetDisplayWidth(c.width);
        f->SetIndex(index++);
    }
    // Changes the shown text only; the field keeps its number for the code that reads it.
    m_rows->FieldByName(u"grupa"_s)->OnGetText = [](TField *f, QString &text, bool) { text = Vat27::GroupText(f->AsInteger()); };
    m_rows->FieldByName(u"zmiana"_s)->OnGetText = [](TField *f, QString &text, bool) {
        text = f->AsInteger() == 1 ? u"tak"_s : QString();
    };
    if (auto *amount = dynamic_cast<TNumericField *>(m_rows->FindField(u"kwota"_s)))
        amount->SetDisplayFormat(u"###,###,##0.00"_s);
    // The marks by GUID as they were loaded, before the user can change them. ApplyUpdates
    // compares with them, so a row toggled from 0 to 1 and back to 0 is not written.
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        m_loadedMarks.insert(m_rows->FieldByName(u"GUID"_s)->AsString(), m_rows->FieldByName(u"zmiana"_s)->AsInteger());
    QStringList sums;
    for (const auto &[group, gr] : Vat27::GroupSums(m_rows.get()))
        sums << u"Razem o %1: %2"_s.arg(Vat27::GroupText(group), money(gr));
    LabelSums->setText(sums.isEmpty() ? u"Brak transakcji w okresie deklaracji."_s : sums.join(u"    "_s));
    // The walk over the marks ran to the end, so the cursor goes back before the grid is attached
    // with its columns ready.
    m_rows->First();
    m_rowsSource->SetDataSet(m_rows.get());
}

void TEDekl_VAT27::ToggleCurrentMark()
{
    // Marks belong to corrections, and a read-only shell must not gather changes it cannot save.
    if (!m_correction || !m_rows || m_rows->IsEmpty() || IsShellReadOnly())
        return;
    TField *mark = m_rows->FieldByName(u"zmiana"_s);
    m_rows->Edit();
    mark->SetAsInteger(mark->AsInteger() == 1 ? 0 : 1);
    m_rows->Post();
    // Stays set even when a mark is toggled back; readRows clears it.
    m_marksChanged = true;
    GridPoz->viewport()->update();
}

// The marks live in m_rows and not in the header's dataset, so without the flag a change of marks
// alone would not count as a modification.
bool TEDekl_VAT27::IsModified() { return TEData::IsModified() || m_marksChanged; }

bool TEDekl_VAT27::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridPoz && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleCurrentMark();
        return true;
    }
    return TEData::eventFilter(watched, event);
}

bool TEDekl_VAT27::ApplyUpdates()
{
    const QString guid = VarToStr(Key());
    try {
        // A refused header ends the save before a mark is written.
        if (!TEData::ApplyUpdates())
            return false;
        // A correction's marks go with its header; a first filing has none.
        if (m_correction && m_rows) {
            for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
                const QString row = m_rows->FieldByName(u"GUID"_s)->AsString();
                const int mark = m_rows->FieldByName(u"zmiana"_s)->AsInteger();
                // The row's own mark is the default, so a row with no remembered mark compares
                // equal and is skipped.
                if (m_loadedMarks.value(row, mark) != mark)
                    Vat27::MarkRow(row, mark == 1);
            }
        }
        // Gets nothing but the key, so the header and the marks have to be stored before it runs.
        Vat27::Calculate(guid);
        if (TPersistentDataSetBrowseShell *browse = BrowseShell())
            browse->RefreshRecord();
        // Reads the rows again, which clears m_marksChanged and makes the stored marks the base
        // for the next save.
        BindData();
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        AgreeClose = false;
        return false;
    }
}

void TEDekl_VAT27::CancelUpdates()
{
    TEData::CancelUpdates();
    // The marks not saved go with the header's changes.
    readRows();
}
