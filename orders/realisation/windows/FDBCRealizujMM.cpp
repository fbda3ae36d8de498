/*
 * Runs the window in which an order's rows are reviewed, corrected and annotated before a
 * warehouse transfer. Realize opens it over the caller's shell, and the edits go straight into
 * that shell's dataset. Open writes a first note to every row and then locks the fields except
 * ilosc_zmpo; the window's own later writes lift that lock through writing(). Substitution
 * replaces a row's goods and note, closing appends notes on hand-made changes, and PassedRemarks
 * collects the result after acceptance. BezKontroliIlosci keeps the goods each row started with,
 * which is how a replaced row is recognised.
 */
#include "orders/realisation/windows/FDBCRealizujMM.h"

#include "orders/realisation/OrderRealisation.h"

#include "goods/towary/windows/DBPlacesZamienniki.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The upper panel's captions and the fields they show (numbers right-aligned).
const struct {
    // The order of the entries matters: the constructor makes one label per entry and showCurrent
    // fills the labels by the same index. The first two entries get a full row each in the panel.
    const char *Caption, *Field;
    bool Number;
} RealizeValues[] = {
    {"Symbol towaru:", "towrsymb", false},      {"Nazwa towaru:", "towrnazwa", false},
    {"Do realizacji:", "doRealizacji", true},   {"Zarezerwowano:", "zarezerwowano", true},
    {"W magazynie:", "w_magazynie", true},      {"Mogę zrealizować:", "mogezrealizowac", true},
    {"Zrealizowano:", "zrealizowano", true},    {"Dostępne:", "dostepne", true},
    {"Dostępne na wysył:", "DostepneWWys", true},
};

// A field the rows lack reads as 0, so callers need no check of their own.
double realizeNumber(const TDataSet *ds, const char *name)
{
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsFloat() : 0.0;
}

QString realizeText(const TDataSet *ds, const char *name)
{
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// A write to a field the rows lack is passed over without an error.
void realizeSet(TDataSet *ds, const char *name, const Variant &value)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->SetValue(value);
}

// The substitutes place's choice of a substitute of the goods with the
// warehouse's stock (its own caption naming the goods). Without the place
// (no goods data module in the run) the user is told so.
bool chooseThroughSubstitutesPlace(const QString &goodsGUID, int warehouse, QString &substitute)
{
    TDBPlacesZamienniki *place = PlaceZamienniki();
    if (!place) {
        ScreenMessage(TDBPlacesZamienniki::UnavailableMessage);
        return false;
    }
    Variant chosen;
    if (!place->GUI_ChooseSubstitute(Variant(goodsGUID), chosen, QString(), warehouse))
        return false;
    // A confirmed choice that yields an empty GUID counts as no choice.
    substitute = VarToStr(chosen);
    return !substitute.isEmpty();
}

}   // namespace

TFDBCRealizujMM::TFDBCRealizujMM(QWidget *owner) : TEDBChoice(owner)
{
    setObjectName(QStringLiteral("FDBCRealizujMM"));
    SetDeleteAllowed(false, true);
    // Only the default; a caller may put another function here, and ChooseSubstitute refuses to
    // run when it is empty.
    SubstituteChoice = chooseThroughSubstitutesPlace;
    PanelGorny = new QWidget(this);
    PanelGorny->setObjectName(QStringLiteral("PanelGorny"));
    auto *grid = new QGridLayout(PanelGorny);
    // A right-aligned value of the first pair stands well apart from the
    // caption of the second.
    grid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    int i = 0;
    for (const auto &v : RealizeValues) {
        auto *value = new QLabel(PanelGorny);
        value->setObjectName(QString::fromLatin1(v.Field));
        value->setAlignment(v.Number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000 000,0000")));
        // Two columns of caption and value; the name takes a whole row.
        const int row = i < 2 ? i : 2 + (i - 2) / 2;
        // From the third entry on, two pairs share a row: entry 3 has its caption in column 2 and
        // its value in column 3 of row 2. Entry 8, the last, lands in row 5, which leaves row 6
        // for the check box.
        const int col = i < 2 ? 0 : ((i - 2) % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(v.Caption), PanelGorny), row, col);
        grid->addWidget(value, row, col + 1, 1, i < 2 ? 3 : 1);
        m_values << value;
        ++i;
    }
    CheckPrzeniesUwagi = new QCheckBox(QStringLiteral("Przenieś uwagi o zamienniku"), PanelGorny);
    grid->addWidget(CheckPrzeniesUwagi, 6, 0, 1, 4);
    // The panel goes above the grid when the base layout is a vertical box; with another kind of
    // layout it is simply added.
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(0, PanelGorny);
    else if (layout())
        layout()->addWidget(PanelGorny);
    ActionZamienniki = new QAction(QStringLiteral("Zamienniki"), this);
    ActionZamienniki->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionZamienniki->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionZamienniki);
    connect(ActionZamienniki, &QAction::triggered, this, [this] { ChooseSubstitute(); });
    if (FGL->PopupMenuGrid)
        FGL->PopupMenuGrid->addAction(ActionZamienniki);
    // Only the quantity to realise is typed (the window colour); a struck-out
    // row is realised; the realisable quantity is red; a replaced goods blue.
    GL->OnGetCellParams = [](TGridList *, TField *field, QColor &background, QFont &font) {
        if (!field)
            return;
        const TDataSet *ds = field->DataSet();
        background = field->FieldName().compare(QLatin1String("ilosc_zmpo"), Qt::CaseInsensitive) == 0
            ? QColor(Qt::white)
            : QColor(0xF0, 0xF0, 0xF0);
        // Struck out only when something was realised and it equals the ordered quantity: 10 of 10
        // is struck, 4 of 10 and 0 of 0 are not.
        const double realised = realizeNumber(ds, "zrealizowano");
        font.setStrikeOut(realised != 0 && realised == realizeNumber(ds, "ilosc"));
    };
    GL->OnGetCellTextColor = [](TGridList *, TField *field, QColor &text) {
        if (!field)
            return;
        const TDataSet *ds = field->DataSet();
        // WriteFirstNotes stored the starting goods in BezKontroliIlosci, so a difference from
        // idntowr means a substitute was taken. Blue is tested first and therefore wins over red
        // in such a row.
        if (realizeText(ds, "BezKontroliIlosci") != realizeText(ds, "idntowr"))
            text = Qt::blue;
        else if (field->FieldName().compare(QLatin1String("MogeZrealizowac"), Qt::CaseInsensitive) == 0)
            text = Qt::red;
    };
}

// The dataset belongs to the shell, not to the window, so the read-only marks must not stay on its
// fields.
TFDBCRealizujMM::~TFDBCRealizujMM() { lockFields(false); }

void TFDBCRealizujMM::lockFields(bool on)
{
    if (TDataSet *ds = rows())
        for (TField *f : ds->Fields())
            f->SetReadOnly(on && f->FieldName().compare(QLatin1String("ilosc_zmpo"), Qt::CaseInsensitive) != 0);
}

// The caller must keep the result in a variable, since the fields are locked again as soon as it
// is destroyed, early returns and exceptions included. With a deduced return type, this definition
// must also stand above the functions that use it.
auto TFDBCRealizujMM::writing()
{
    lockFields(false);
    return qScopeGuard([this] { lockFields(true); });
}

TDataSet *TFDBCRealizujMM::rows() const { return GetShell() ? GetShell()->GetDataSet() : nullptr; }

// The shell is set first because rows() reaches the dataset through it.
void TFDBCRealizujMM::Open(TPersistentDataSetShell *shell)
{
    SetShell(shell);
    SetCaption(QStringLiteral("Realizuj"));
    Prepare(900, 600, QIcon());
    SetEditable(true);
    TDataSet *ds = rows();
    if (!ds)
        return;
    if (TDataSource *source = FGL->DS)
        source->OnDataChange = [this](TDataSource *, TField *) { showCurrent(); };
    CheckPrzeniesUwagi->setChecked(false);
    WriteFirstNotes();
    // Needed although WriteFirstNotes locks the fields on its way out: with an inactive dataset it
    // returns before touching the lock.
    lockFields(true);
    showCurrent();
}

// With no dataset, a closed one or no rows, all the labels are cleared.
void TFDBCRealizujMM::showCurrent()
{
    TDataSet *ds = rows();
    int i = 0;
    for (const auto &v : RealizeValues) {
        QString text = ds && ds->Active() && !ds->IsEmpty() ? realizeText(ds, v.Field) : QString();
        // An empty number stays blank instead of being shown as zero.
        if (v.Number && !text.isEmpty())
            text = RealisationQuantityText(realizeNumber(ds, v.Field));
        m_values[i++]->setText(text);
    }
}

// Must run before any substitution: it overwrites each row's note and takes the present goods as
// the starting one, so a later run would make a replaced row look original.
void TFDBCRealizujMM::WriteFirstNotes()
{
    TDataSet *ds = rows();
    if (!ds || !ds->Active())
        return;
    const auto unlocked = writing();
    ds->DisableControls();
    // Guards end in reverse order: the cursor returns to the first row and the controls come back
    // before the fields are locked again.
    const auto enable = qScopeGuard([ds] {
        ds->First();
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        realizeSet(ds, "ZamiennikUwagii",
                   RealisationFirstNote(realizeText(ds, "towrsymb"), realizeNumber(ds, "ilosc"),
                                        realizeNumber(ds, "ilosc_zmpo"), realizeNumber(ds, "Dostepne")));
        realizeSet(ds, "BezKontroliIlosci", realizeText(ds, "idntowr"));
        ds->Post();
    }
}

// The row is not touched until both the choice and its stock are known, so cancelling, picking the
// same goods or finding no stock data changes nothing.
bool TFDBCRealizujMM::ChooseSubstitute()
{
    TDataSet *ds = rows();
    if (!ds || !ds->Active() || ds->IsEmpty() || !SubstituteChoice)
        return false;
    const QString goods = realizeText(ds, "idntowr");
    const int warehouse = int(realizeNumber(ds, "idnmagazyn"));
    QString substitute;
    if (!SubstituteChoice(goods, warehouse, substitute) || substitute.isEmpty() || substitute == goods)
        return false;
    const std::optional<TSubstituteStock> stock =
        ReadSubstituteStock(int(realizeNumber(ds, "reserve")), warehouse, substitute);
    if (!stock)
        return false;
    const auto unlocked = writing();
    ds->Edit();
    // The old symbol and quantity are read before the lines below overwrite them, as the note
    // needs both.
    const QString oldSymbol = realizeText(ds, "towrsymb");
    const QString oldQuantity = RealisationQuantityText(realizeNumber(ds, "ilosc_zmpo"));
    realizeSet(ds, "towrnazwa", stock->Name);
    realizeSet(ds, "towrsymb", stock->Symbol);
    realizeSet(ds, "idntowr", substitute);
    const double ordered = realizeNumber(ds, "ilosc");
    // The typed quantity gives way to the ordered one. With 10 ordered, 4 typed and 7 available,
    // the row gets 10, while the note is given 4 for the old goods and min(10, 7) = 7 for the new.
    realizeSet(ds, "ilosc_zmpo", ordered);
    realizeSet(ds, "Dostepne", stock->Available);
    // Replaces the row's earlier note instead of adding to it. BezKontroliIlosci is left alone,
    // which is what turns the row blue.
    realizeSet(ds, "ZamiennikUwagii",
               RealisationSubstituteNote(oldSymbol, oldQuantity, stock->Symbol, std::min(ordered, stock->Available)));
    ds->Post();
    showCurrent();
    return true;
}

void TFDBCRealizujMM::WriteClosingNotes()
{
    TDataSet *ds = rows();
    if (!ds || !ds->Active())
        return;
    const auto unlocked = writing();
    ds->DisableControls();
    const auto enable = qScopeGuard([ds] {
        ds->First();
        ds->EnableControls();
    });
    // A quantity still being typed when the window closes is posted first, so it is compared as
    // well.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString note =
            RealisationHandChangeNote(realizeText(ds, "towrsymb"), realizeNumber(ds, "ilosc"), realizeNumber(ds, "ilosc_zmpo"));
        // Rows without a hand-made change are not edited at all.
        if (note.isEmpty())
            continue;
        ds->Edit();
        // Appended, so the shortage or substitution note stays in front; a second run would add
        // the same text again.
        realizeSet(ds, "ZamiennikUwagii", realizeText(ds, "ZamiennikUwagii") + note);
        ds->Post();
    }
}

// Moves the dataset's cursor, although const, and leaves it on the first row. Notes of spaces only
// are skipped; the others are passed on untrimmed.
QStringList TFDBCRealizujMM::PassedRemarks() const
{
    QStringList remarks;
    TDataSet *ds = rows();
    if (!CheckPrzeniesUwagi->isChecked() || !ds || !ds->Active())
        return remarks;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (const QString note = realizeText(ds, "ZamiennikUwagii"); !note.trimmed().isEmpty())
            remarks << note;
    ds->First();
    return remarks;
}

bool TFDBCRealizujMM::CloseQuery()
{
    // Every way of closing writes the hand-made-change notes, once.
    if (!m_closed) {
        // Since closing notes are appended, the flag stops a repeated close from doubling them.
        m_closed = true;
        WriteClosingNotes();
    }
    return TEDBChoice::CloseQuery();
}

// Remarks are added to the caller's list without clearing it, and a cancelled window leaves the
// list as it was. They are read while the window still exists, because the check box and the shell
// are reached through it.
bool TFDBCRealizujMM::Realize(TPersistentDataSetShell *shell, QStringList &remarks)
{
    TFDBCRealizujMM window;
    window.Open(shell);
    const bool accepted = window.ShowModal() == mrOk;
    if (accepted)
        remarks << window.PassedRemarks();
    return accepted;
}
