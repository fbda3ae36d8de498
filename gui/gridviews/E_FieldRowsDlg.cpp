/*
 * Builds the window and keeps three things in step: the rows in m_rows, the grid and the controls
 * beside it. A change in the dataset runs OnDataChange, RowChanged and readControls, which fill
 * the controls; a change in a control goes back through EditField or EditText, and PostRow stores
 * it. The shared flag m_reading breaks that circle, so that one direction ignores the echo of the
 * other. Rows have to be appended before ApplyRowFilter, which takes the position range from their
 * count, and RemoveRowFilter has to come before RenumberPositions, which walks just the rows
 * listed at that moment.
 */
#include "gridviews/E_FieldRowsDlg.h"

#include "bases/JActionFind.h"
#include "controls/CheckBoxBitmaps.h"
#include "grids/JDBGrid.h"
#include "records/FRecord.h"

#include "datasets/DataSetRoutines.h"
#include "datasets/FieldFormats.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNotAvailable = QStringLiteral("(niedostępna)");

QToolButton *ellipsisButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    return b;
}

QAction *newAction(QWidget *owner, const QString &caption, const QKeySequence &key = {})
{
    auto *a = new QAction(caption, owner);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    owner->addAction(a);
    return a;
}

// Page keys of a number edit: one up or down, never below 0; consumed.
class TPageStepFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the spin box from taking its own, larger page step. From 3, Page Up
    // gives 4 and Page Down 2; at 0, Page Down stays at 0, and setValue itself holds the upper
    // limit.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *spin = qobject_cast<QSpinBox *>(watched);
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (spin && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
                spin->setValue(std::max(0, spin->value() + (key == Qt::Key_PageUp ? 1 : -1)));
                // setValue has already written the field through valueChanged, but the focus stays
                // in the control, so the signal is sent by hand to make PostRow store the row at
                // once.
                emit spin->editingFinished();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString FieldTypeText(int type)
{
    if (type < 0)
        return kNotAvailable;
    // names.value falls back to the number as text when the type lies past the end of the list, so
    // an unknown type still shows something.
    QStringList names;
    FieldTypeNames(names);
    return names.value(type, QString::number(type));
}

QString FieldKindText(int kind)
{
    if (kind < 0)
        return kNotAvailable;
    QStringList names;
    FieldKindNames(names);
    return names.value(kind, QString::number(kind));
}

QString FieldSizeText(int size) { return size < 0 ? kNotAvailable : QString::number(size) + QStringLiteral(" Bytes"); }

TEFieldRowsDlg::TEFieldRowsDlg(QWidget *owner)
    : TEOkCancelDlg(owner), m_rows(std::make_unique<TClientDataSet>()), m_ds(std::make_unique<TDataSource>())
{
    buildWindow();
}

TEFieldRowsDlg::~TEFieldRowsDlg()
{
    // The order matters. The callback goes first, so that detaching can't call RowChanged on a
    // half-destroyed window. The grid is a child widget that outlives the members, so it has to
    // let go of m_ds here. The record window, which was opened on m_ds, is deleted while that
    // source still exists; deleting a null pointer does nothing.
    m_ds->OnDataChange = nullptr;
    GL->SetDataSource(nullptr);
    delete m_recordWindow.data();
}

void TEFieldRowsDlg::buildWindow()
{
    QWidget *area = ContentArea();
    auto *header = new QHBoxLayout;
    LTitle = new QLabel(area);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    LTitle->setAutoFillBackground(true);
    LTitle->setStyleSheet(QStringLiteral("QLabel#LTitle { color: white; padding: 4px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                         " stop:0 #20407a, stop:1 #9db4de); }"));
    BtnInfo = new QToolButton(area);
    BtnInfo->setText(QStringLiteral("?"));
    header->addWidget(LTitle, 1);
    header->addWidget(BtnInfo);

    GroupList = new QGroupBox(area);
    GL = new TGridList(GroupList);
    GL->SetOptions(dgTitles | dgIndicator | dgRowSelect | dgRowLines | dgTabs | dgColumnResize);
    GL->SetSearchOnTyping(false);
    GL->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GL->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GL->SetDataSource(m_ds.get());
    BtnUp = new QToolButton(GroupList);
    BtnDown = new QToolButton(GroupList);
    BtnUp->setArrowType(Qt::UpArrow);
    BtnDown->setArrowType(Qt::DownArrow);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BtnUp);
    moves->addWidget(BtnDown);
    moves->addStretch();
    auto *listLayout = new QGridLayout(GroupList);
    listLayout->addWidget(GL, 1, 0);
    listLayout->addLayout(moves, 1, 1);

    GroupSettings = new QGroupBox(area);
    EIndex = new QSpinBox(GroupSettings);
    EIndex->setRange(0, 9999);
    CBVisible = new QCheckBox(QStringLiteral("Pole &widoczne?"), GroupSettings);
    EDisplayLabel = new QLineEdit(GroupSettings);
    EDisplayWidth = new QSpinBox(GroupSettings);
    EDisplayWidth->setRange(0, 9999);
    LIndex = new QLabel(QStringLiteral("&Numer pozycji:"), GroupSettings);
    LIndex->setBuddy(EIndex);
    LDisplayLabel = new QLabel(QStringLiteral("N&azwa wyświetlana:"), GroupSettings);
    LDisplayLabel->setBuddy(EDisplayLabel);
    auto *widthLabel = new QLabel(QStringLiteral("&Szerokość kolumny:"), GroupSettings);
    widthLabel->setBuddy(EDisplayWidth);
    auto *pageKeys = new TPageStepFilter(this);
    EIndex->installEventFilter(pageKeys);
    EDisplayWidth->installEventFilter(pageKeys);

    GroupAlignment = new QGroupBox(QStringLiteral("Wyrównanie tekstu w kolumnie..."), GroupSettings);
    BtnLeft = new QToolButton(GroupAlignment);
    BtnCenter = new QToolButton(GroupAlignment);
    BtnRight = new QToolButton(GroupAlignment);
    // The tags are the values stored in "Alignment": 0 left, 1 right, 2 centre. They don't follow
    // the order of the buttons, and readControls maps the same codes back.
    const struct {
        QToolButton *button;
        const char *caption;
        int tag;
    } aligns[] = {{BtnLeft, "do &lewej", 0}, {BtnCenter, "&centruj", 2}, {BtnRight, "do p&rawej", 1}};
    auto *alignLayout = new QHBoxLayout(GroupAlignment);
    for (const auto &a : aligns) {
        a.button->setText(QString::fromUtf8(a.caption));
        a.button->setCheckable(true);
        a.button->setAutoExclusive(true);
        a.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const int tag = a.tag;
        // clicked comes just from the user, unlike toggled, so setChecked in readControls doesn't
        // write the alignment back.
        connect(a.button, &QToolButton::clicked, this, [this, tag] { SetAlignment(tag); });
        alignLayout->addWidget(a.button);
    }

    GroupFormat = new QGroupBox(GroupSettings);
    EDisplayFormat = new QLineEdit(GroupFormat);
    BtnDisplayFormat = ellipsisButton(GroupFormat);
    EDisplayFormatFooter = new QLineEdit(GroupFormat);
    BtnDisplayFormatFooter = ellipsisButton(GroupFormat);
    LFormatFooter = new QLabel(QStringLiteral("Format podsumowań (agregatów):"), GroupFormat);
    auto *formatLayout = new QGridLayout(GroupFormat);
    formatLayout->addWidget(EDisplayFormat, 0, 0);
    formatLayout->addWidget(BtnDisplayFormat, 0, 1);
    formatLayout->addWidget(LFormatFooter, 1, 0, 1, 2);
    formatLayout->addWidget(EDisplayFormatFooter, 2, 0);
    formatLayout->addWidget(BtnDisplayFormatFooter, 2, 1);

    auto *settings = new QFormLayout(GroupSettings);
    settings->addRow(LIndex, EIndex);
    settings->addRow(QString(), CBVisible);
    settings->addRow(LDisplayLabel, EDisplayLabel);
    settings->addRow(widthLabel, EDisplayWidth);
    settings->addRow(GroupAlignment);
    settings->addRow(GroupFormat);

    auto *body = new QHBoxLayout;
    body->addWidget(GroupList, 3);
    body->addWidget(GroupSettings, 2);
    auto *column = new QVBoxLayout(area);
    column->addLayout(header);
    column->addLayout(body, 1);

    // Actions.
    ActionwGore = newAction(this, QStringLiteral("W &górę"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    ActionwDol = newAction(this, QStringLiteral("W &dół"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    ActionDisplayFormat = newAction(this, QStringLiteral("Format pola"));
    ActionPrior = newAction(this, QStringLiteral("&Poprzednia"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    ActionNext = newAction(this, QStringLiteral("&Następna"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    ActionFind = new TXEditFind(this);
    ActionFind->setText(QStringLiteral("&Znajdź pole... "));
    ActionFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    ActionFindNext = new TXEditFindNext(this);
    ActionFindNext->setText(QStringLiteral("Znajdź następny ..."));
    ActionFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(ActionFind);
    addAction(ActionFindNext);
    ActionFocusGL = newAction(this, QStringLiteral("Przejdź do listy"), QKeySequence(Qt::ALT | Qt::Key_P));
    ActionInfo = newAction(this, QStringLiteral("Informacje o polu..."));
    ActionCheckAll = newAction(this, QStringLiteral("Zaznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    ActionUnCheckAll =
        newAction(this, QStringLiteral("Odznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    ActionToggleAll = newAction(this, QStringLiteral("Zmień zaznaczenie wszystkich"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    connect(ActionwGore, &QAction::triggered, this, [this] { MoveRow(true); });
    connect(ActionwDol, &QAction::triggered, this, [this] { MoveRow(false); });
    connect(BtnUp, &QToolButton::clicked, ActionwGore, &QAction::trigger);
    connect(BtnDown, &QToolButton::clicked, ActionwDol, &QAction::trigger);
    connect(ActionDisplayFormat, &QAction::triggered, this, [this] { EditFormat(QStringLiteral("DisplayFormat")); });
    connect(BtnDisplayFormat, &QToolButton::clicked, ActionDisplayFormat, &QAction::trigger);
    // Posting first matters when the position was edited: the row may move in the list, and the
    // step then starts from its new place.
    connect(ActionPrior, &QAction::triggered, this, [this] {
        PostRow();
        m_rows->Prior();
    });
    connect(ActionNext, &QAction::triggered, this, [this] {
        PostRow();
        m_rows->Next();
    });
    connect(ActionFocusGL, &QAction::triggered, this, [this] { GL->setFocus(); });
    connect(ActionInfo, &QAction::triggered, this, [this] { ShowInfo(); });
    connect(BtnInfo, &QToolButton::clicked, ActionInfo, &QAction::trigger);
    connect(ActionCheckAll, &QAction::triggered, this, [this] { SetAllVisible(1); });
    connect(ActionUnCheckAll, &QAction::triggered, this, [this] { SetAllVisible(0); });
    connect(ActionToggleAll, &QAction::triggered, this, [this] { SetAllVisible(2); });

    PopupMenu = new QMenu(this);
    PopupMenu->addActions({ActionwGore, ActionwDol});
    PopupMenu->addSeparator();
    PopupMenu->addAction(ActionDisplayFormat);
    PopupMenu->addSeparator();
    PopupMenu->addActions({ActionFind, ActionFindNext, ActionPrior, ActionNext});
    PopupMenu->addSeparator();
    PopupMenu->addActions({ActionCheckAll, ActionUnCheckAll, ActionToggleAll});
    PopupMenu->addSeparator();
    PopupMenu->addAction(ActionInfo);
    GL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GL, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu->popup(GL->viewport()->mapToGlobal(p)); });

    // The grid's keys and check marks.
    GL->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        // Keys with Ctrl or Alt are left to the window's shortcuts; without this, Ctrl+Left would
        // move the row as well.
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return;
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
            MoveRow(e->key() == Qt::Key_Left);
            handled = true;
        } else if (e->key() == Qt::Key_Space && CanCheck()) {
            ToggleVisible(true);
            handled = true;
        }
    };
    // The mark is painted from the field and not stored in the grid, which is why ToggleVisible
    // and SetAllVisible ask for a repaint. A value other than 1 shows as unchecked.
    GL->OnNeedGraphicNoData = [this](TGridList *, int kind, TAlignBmp &, QPixmap &graphic) {
        if (kind == ikCheck)
            graphic = CheckBoxBitmap(Field(QStringLiteral("Visible"))->AsInteger() == 1 ? cbsChecked : cbsUnchecked);
    };
    GL->OnIndicatorClick = [this](TGridList *, int kind) {
        if (kind == ikCheck && CanCheck())
            ToggleVisible(false);
    };

    // The settings write their fields; leaving a control posts the row.
    connect(EIndex, &QSpinBox::valueChanged, this, [this](int v) { EditField(QStringLiteral("Index"), v); });
    connect(EDisplayWidth, &QSpinBox::valueChanged, this,
            [this](int v) { EditField(QStringLiteral("DisplayWidth"), v); });
    connect(CBVisible, &QCheckBox::toggled, this, [this](bool on) { EditField(QStringLiteral("Visible"), on ? 1 : 0); });
    connect(EDisplayLabel, &QLineEdit::textEdited, this,
            [this](const QString &t) { EditText(QStringLiteral("DisplayLabel"), t); });
    connect(EDisplayFormat, &QLineEdit::textEdited, this,
            [this](const QString &t) { EditText(QStringLiteral("DisplayFormat"), t); });
    for (QSpinBox *spin : {EIndex, EDisplayWidth})
        connect(spin, &QSpinBox::editingFinished, this, [this] { PostRow(); });
    for (QLineEdit *edit : {EDisplayLabel, EDisplayFormat, EDisplayFormatFooter})
        connect(edit, &QLineEdit::editingFinished, this, [this] { PostRow(); });
    // Qt emits toggled before clicked, so the field already holds the new mark when the row is
    // posted.
    connect(CBVisible, &QCheckBox::clicked, this, [this] { PostRow(); });

    m_ds->OnDataChange = [this](TDataSource *, TField *) { RowChanged(); };
    m_ds->SetDataSet(m_rows.get());
}

void TEFieldRowsDlg::AppendRow(const QString &name, const QString &label, int width, int index, const QString &format,
                               bool visible, int alignment, int fieldType, int size, int fieldKind)
{
    // The row is left in insert state, so further columns can be filled before it is posted.
    // "Name" is the key by which PostRow, MoveRow and RenumberPositions find a row again, so it
    // has to be unique; with a duplicate, Locate could stop at the other row.
    m_rows->Append();
    Field(QStringLiteral("Name"))->SetAsString(name);
    Field(QStringLiteral("FieldName"))->SetAsString(name);
    Field(QStringLiteral("DisplayLabel"))->SetAsString(label);
    Field(QStringLiteral("DisplayWidth"))->SetAsInteger(width);
    Field(QStringLiteral("Index"))->SetAsInteger(index);
    Field(QStringLiteral("DisplayFormat"))->SetAsString(format);
    Field(QStringLiteral("Visible"))->SetAsInteger(visible ? 1 : 0);
    Field(QStringLiteral("Alignment"))->SetAsInteger(alignment);
    Field(QStringLiteral("FieldType"))->SetAsInteger(fieldType);
    Field(QStringLiteral("Size"))->SetAsInteger(size);
    Field(QStringLiteral("FieldKind"))->SetAsInteger(fieldKind);
}

TField *TEFieldRowsDlg::Field(const QString &name) const { return m_rows->FieldByName(name); }

bool TEFieldRowsDlg::HasRows() const { return m_rows->Active() && m_rows->RecordCount() > 0; }

void TEFieldRowsDlg::EditField(const QString &name, int value)
{
    // An equal value ends here, so a row isn't put into edit state without a change.
    if (m_reading || !HasRows() || Field(name)->AsInteger() == value)
        return;
    // The write can trigger OnDataChange; with the flag on, readControls leaves the controls alone
    // while the user is still changing one of them.
    m_reading = true;
    DataSetEnsureEdit(m_rows.get());
    Field(name)->SetAsInteger(value);
    m_reading = false;
}

void TEFieldRowsDlg::EditText(const QString &name, const QString &value)
{
    if (m_reading || !HasRows())
        return;
    m_reading = true;
    DataSetEnsureEdit(m_rows.get());
    Field(name)->SetAsString(value);
    m_reading = false;
}

// Does nothing unless the row is being edited or inserted, so the other methods can call it first
// without a check. The name is read before posting because a new "Index" re-sorts the rows and may
// take the cursor off this one.
void TEFieldRowsDlg::PostRow()
{
    if (m_reading || !m_rows->Active())
        return;
    const TDataSetState s = m_rows->State();
    if (s != dsEdit && s != dsInsert)
        return;
    // The row keeps the focus of the grid when its position changed.
    const QString name = Field(QStringLiteral("Name"))->AsString();
    DataSetPostEdit(m_rows.get());
    m_rows->Locate(QStringLiteral("Name"), Variant(name));
}

void TEFieldRowsDlg::RowChanged()
{
    readControls();
    updateActions();
}

void TEFieldRowsDlg::readControls()
{
    if (m_reading)
        return;
    m_reading = true;
    const bool any = HasRows();
    GroupSettings->setEnabled(any);
    if (any) {
        EIndex->setValue(Field(QStringLiteral("Index"))->AsInteger());
        CBVisible->setChecked(Field(QStringLiteral("Visible"))->AsInteger() == 1);
        // setText would move the cursor to the end and drop the undo history, so an edit that
        // already shows the text is left alone.
        const auto setText = [](QLineEdit *edit, const QString &text) {
            if (edit->text() != text)
                edit->setText(text);
        };
        setText(EDisplayLabel, Field(QStringLiteral("DisplayLabel"))->AsString());
        EDisplayWidth->setValue(Field(QStringLiteral("DisplayWidth"))->AsInteger());
        setText(EDisplayFormat, Field(QStringLiteral("DisplayFormat"))->AsString());
        const int alignment = Field(QStringLiteral("Alignment"))->AsInteger();
        (alignment == 1 ? BtnRight : alignment == 2 ? BtnCenter : BtnLeft)->setChecked(true);
    }
    m_reading = false;
}

void TEFieldRowsDlg::updateActions()
{
    const bool any = HasRows();
    ActionwGore->setEnabled(any && CanMove() && m_rows->RecNo() > 1);
    ActionwDol->setEnabled(any && CanMove() && m_rows->RecNo() < m_rows->RecordCount());
    BtnUp->setEnabled(ActionwGore->isEnabled());
    BtnDown->setEnabled(ActionwDol->isEnabled());
    for (QAction *a : {ActionCheckAll, ActionUnCheckAll, ActionToggleAll})
        a->setEnabled(any && CanCheck());
    ActionInfo->setEnabled(any);
}

// Swaps "Index" with the neighbour in the list; the dataset's order by that field then moves the
// row. Example: A has 3, B has 4 and B goes up. A gets 4, then B gets 3. Rows left out by the
// filter keep their positions, so listed neighbours at 2 and 5 just exchange these numbers.
void TEFieldRowsDlg::MoveRow(bool up)
{
    if (!CanMove() || !HasRows())
        return;
    PostRow();
    const int recNo = m_rows->RecNo();
    if ((up && recNo <= 1) || (!up && recNo >= m_rows->RecordCount()))
        return;
    const QString name = Field(QStringLiteral("Name"))->AsString();
    const int p = Field(QStringLiteral("Index"))->AsInteger();
    // The cursor visits both rows, and for a moment they share one position. The controls are held
    // off during these in-between states, and RowChanged at the end brings them up to date.
    m_rows->DisableControls();
    if (up)
        m_rows->Prior();
    else
        m_rows->Next();
    // q is the neighbour's position. With both rows at 4, moving up leaves the neighbour at 4 and
    // gives this row 3. With both at 0 it becomes -1, which still sorts first; RenumberPositions
    // brings the numbers back to 0 and up.
    const int q = Field(QStringLiteral("Index"))->AsInteger();
    // Equal positions (typed by hand) still swap the rows' order.
    const int mine = p == q ? (up ? q - 1 : q + 1) : q;
    m_rows->Edit();
    Field(QStringLiteral("Index"))->SetAsInteger(p);
    m_rows->Post();
    // Posting the new position may have carried the cursor along with the neighbour, so the moved
    // row is looked up by name.
    m_rows->Locate(QStringLiteral("Name"), Variant(name));
    m_rows->Edit();
    Field(QStringLiteral("Index"))->SetAsInteger(mine);
    m_rows->Post();
    m_rows->Locate(QStringLiteral("Name"), Variant(name));
    m_rows->EnableControls();
    RowChanged();
}

// Changing the mark doesn't touch "Index", so the row stays in place and Next goes to the row
// below it; repeated presses of Space thus run down the list.
void TEFieldRowsDlg::ToggleVisible(bool moveNext)
{
    if (!CanCheck() || !HasRows())
        return;
    PostRow();
    m_rows->Edit();
    TField *visible = Field(QStringLiteral("Visible"));
    visible->SetAsInteger(visible->AsInteger() == 1 ? 0 : 1);
    m_rows->Post();
    if (moveNext)
        m_rows->Next();
    GL->viewport()->update();
}

// Works on the listed rows; those left out by the filter keep their mark. Mode 2 turns 1, 0, 1
// into 0, 1, 0. The order doesn't depend on "Visible", so posting inside the loop doesn't disturb
// the walk.
void TEFieldRowsDlg::SetAllVisible(int mode)
{
    if (!CanCheck() || !HasRows())
        return;
    PostRow();
    const TBookmark mark = m_rows->GetBookmark();
    m_rows->DisableControls();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        TField *visible = Field(QStringLiteral("Visible"));
        const int value = mode == 2 ? (visible->AsInteger() == 1 ? 0 : 1) : mode;
        if (visible->AsInteger() != value) {
            m_rows->Edit();
            visible->SetAsInteger(value);
            m_rows->Post();
        }
    }
    m_rows->GotoBookmark(mark);
    m_rows->EnableControls();
    GL->viewport()->update();
}

void TEFieldRowsDlg::SetAlignment(int alignment)
{
    if (!HasRows())
        return;
    PostRow();
    m_rows->Edit();
    Field(QStringLiteral("Alignment"))->SetAsInteger(alignment);
    m_rows->Post();
}

void TEFieldRowsDlg::ApplyRowFilter()
{
    // Positions run over every row, the hidden ones too.
    m_rows->SetFiltered(false);
    // Counted while the filter is off: ten rows with three hidden give 0 to 9. With no rows the
    // range is 0 to 0 instead of ending at -1.
    EIndex->setRange(0, std::max(0, m_rows->RecordCount() - 1));
    m_rows->SetFilter(RowFilter());
    m_rows->SetFiltered(true);
    m_rows->First();
    RowChanged();
}

// The edit is posted while its row is still listed; after this, NamesInOrder and RenumberPositions
// see every row.
void TEFieldRowsDlg::RemoveRowFilter()
{
    PostRow();
    m_rows->SetFiltered(false);
}

// Relies on the dataset's own order and moves the cursor to the end without putting it back. With
// the filter on, it returns just the listed names.
QStringList TEFieldRowsDlg::NamesInOrder() const
{
    QStringList names;
    m_rows->DisableControls();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        names << Field(QStringLiteral("Name"))->AsString();
    m_rows->EnableControls();
    return names;
}

// The names are collected first, because writing "Index" during a walk would re-sort the rows
// under the cursor. Positions 0, 2, 2, 7 become 0, 1, 2, 3, and here the first and third rows
// aren't written. The cursor ends on the last name found.
void TEFieldRowsDlg::RenumberPositions()
{
    const QStringList names = NamesInOrder();
    m_rows->DisableControls();
    for (int i = 0; i < names.size(); ++i) {
        if (!m_rows->Locate(QStringLiteral("Name"), Variant(names[i])))
            continue;
        if (Field(QStringLiteral("Index"))->AsInteger() != i) {
            m_rows->Edit();
            Field(QStringLiteral("Index"))->SetAsInteger(i);
            m_rows->Post();
        }
    }
    m_rows->EnableControls();
}

void TEFieldRowsDlg::ShowInfo()
{
    if (!HasRows())
        return;
    // Posted first so that the record window opens on stored values. The calls below rely on
    // ShowRecordWindow leaving a window in m_recordWindow; being a QPointer, it turns null if that
    // window is destroyed elsewhere.
    PostRow();
    ShowRecordWindow(m_ds.get(), this, m_recordWindow);
    m_recordWindow->show();
    m_recordWindow->raise();
}
