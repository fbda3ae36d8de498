/*
 * Edits the rows of a correction: a list of positions on top and, below it, a three-row table with
 * the current row's values before, after and their difference. Text typed in the "Jest" row goes
 * through SetJestValue into the dataset, is valued again and posted by valueAndPost, and
 * ShowCurrentRow then redraws the table from the dataset. The table is therefore only a view:
 * m_filling marks the time it is being filled, so that its own change signals are not taken for
 * typing. TCorrectionRowRules decides which field stands behind a column, which columns may be
 * typed in and when a quantity exceeds its limit. Rows are only posted here; saving the correction
 * is left to the document's editor.
 */
#include "trade/positions/windows/E_SprzedazPozycjeCorr.h"
#include "trade/positions/windows/E_OppoZmpo.h"

#include "trade/positions/CorrectionRowRules.h"

#include "trade/corrections/ShellKorektaPo.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/VatRates.h"

#include "goods/towary/GoodsCodes.h"

#include "controls/DBKeyCombo.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shell/sorvan/AreaServices.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The grey of cells the user does not type in.
const QColor readOnlyColour(0xED, 0xEB, 0xE9);

// A missing row, a missing field and NULL all count as 0, so differences and the calculation mode
// can be worked out without separate checks.
double corrNumber(TDataSet *Row, const QString &Name)
{
    TField *f = Row ? Row->FindField(Name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Tests the field's type, not its content: a numeric field holding NULL passes, a null pointer
// does not.
bool isNumeric(TField *f) { return f && dynamic_cast<TNumericField *>(f) != nullptr; }

// The decimals a column shows: quantities the firm's quantity decimals,
// prices the price decimals, the rate four, values two.
int corrDecimals(int Column, const TCalcSettings &Settings)
{
    switch (Column) {
    case TCorrectionRowRules::colIlosc: return OPNGInfo().IloscPrecision;
    case TCorrectionRowRules::colCena:
    case TCorrectionRowRules::colCenaZRabatem:
    case TCorrectionRowRules::colCenaBrt: return Settings.CenyPrecision;
    case TCorrectionRowRules::colKurs: return 4;
    default: return 2;
    }
}

// Writes the Polish form, for example 12345.5 with two decimals as "12 345,50", where the group
// separator is a no-break space. SetJestValue has to accept this form back, because an edited cell
// starts from it.
QString corrNumberText(double Value, int Decimals)
{
    return QLocale(QLocale::Polish, QLocale::Poland).toString(Value, 'f', Decimals);
}

// NULL gives an empty cell here, unlike corrNumber, which makes it 0. The VAT column is tested
// before the numeric case because its field holds a rate id, which would otherwise be printed as a
// number instead of the rate's short name.
QString corrText(TField *f, int Column, const TCalcSettings &Settings)
{
    if (!f || f->IsNull())
        return {};
    if (Column == TCorrectionRowRules::colVat)
        return VatRateAt(VatBucketOfIdVat(f->AsInteger())).ShortName;
    if (isNumeric(f))
        return corrNumberText(f->AsFloat(), corrDecimals(Column, Settings));
    return f->AsString();
}

}   // namespace

// Builds the window and its connections only; the dataset is attached to DS in BindData and the
// first row is shown in AfterShowData. Rows and Controller are not owned and must outlive the
// window.
TESprzedazPozycjeCorr::TESprzedazPozycjeCorr(TShellKorektaPo *Rows, TINgPoCOM *Controller,
                                             const TCalcSettings &Settings, QWidget *owner)
    : TEData(owner), m_rows(Rows), m_ctrl(Controller), m_settings(Settings)
{
    setObjectName(u"ESprzedazPozycjeCorr"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    // The document's editor saves the correction with its positions.
    AutoApply = false;
    AutoAppend = false;

    GLKorekta = new TGridList(TabGeneral);
    GLKorekta->setObjectName(u"GLKorekta"_s);
    GLKorekta->SetDataSource(DS);
    GLKorekta->Model()->SetColumnFieldNames({u"towrsymb"_s, u"towrnazwa"_s, u"Ilosc_Bylo"_s, u"Ilosc"_s,
                                             u"wartbrt_Bylo"_s, u"wartbrt"_s});
    GLKorekta->Model()->SetColumnTitles({u"Symbol"_s, u"Nazwa"_s, u"Ilość było"_s, u"Ilość jest"_s,
                                         u"Brutto było"_s, u"Brutto jest"_s});
    GLKorekta->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GLKorekta->setMinimumHeight(GLKorekta->fontMetrics().height() * 6);

    // The three rows stand in the order in which ShowCurrentRow fills them: before, after,
    // difference. Changing the order here means changing it there and in the row constants.
    GLKorOryg = new QTableWidget(3, TCorrectionRowRules::ColumnCount, TabGeneral);
    GLKorOryg->setObjectName(u"GLKorOryg"_s);
    GLKorOryg->setVerticalHeaderLabels({u"Było"_s, u"Jest"_s, u"Zmiana"_s});
    QStringList titles;
    for (int c = 0; c < TCorrectionRowRules::ColumnCount; ++c)
        titles << TCorrectionRowRules::Title(c);
    GLKorOryg->setHorizontalHeaderLabels(titles);
    GLKorOryg->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GLKorOryg->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GLKorOryg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both objects are watched: the table for its key presses, the viewport for the cell editors
    // that appear as its children.
    GLKorOryg->installEventFilter(this);
    GLKorOryg->viewport()->installEventFilter(this);
    fitRowsHeight();
    // cellChanged also fires when the program sets a text, hence the m_filling test. The text is
    // copied first, and the redraw follows a refused value too, so the cell returns to what the
    // dataset holds.
    connect(GLKorOryg, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_filling || row != rowJest)
            return;
        const QString text = GLKorOryg->item(row, column)->text();
        Guarded([this, column, &text] { SetJestValue(column, text); });
        ShowCurrentRow();
    });

    LIloscOrg = new QLabel(TabGeneral);
    LIloscOrg->setObjectName(u"LIloscOrg"_s);
    LByloWszystkich = new QLabel(TabGeneral);
    LByloWszystkich->setObjectName(u"LByloWszystkich"_s);
    JvDBRodzajPrzeliczenia = new TDBKeyCombo(TabGeneral);
    JvDBRodzajPrzeliczenia->setObjectName(u"JvDBRodzajPrzeliczenia"_s);
    JvDBRodzajPrzeliczenia->SetDataSource(DS);
    JvDBRodzajPrzeliczenia->SetDataField(u"Rodzaj_Przeliczenia"_s);
    // The key of an entry is the mode's position in the list, and that number is what
    // Rodzaj_Przeliczenia stores. Reordering the texts would change the meaning of stored rows.
    QList<QPair<QString, QString>> modes;
    for (int i = 0; i < TEOppoZmpo::CalcModeTexts().size(); ++i)
        modes.append({QString::number(i), TEOppoZmpo::CalcModeTexts().at(i).trimmed()});
    JvDBRodzajPrzeliczenia->SetEntries(modes);
    // Another calculation mode changes which values the user types.
    connect(JvDBRodzajPrzeliczenia, &QComboBox::activated, this, [this] {
        Guarded([this] {
            TDataSet *ds = DS->DataSet();
            if (ds && ds->State() == dsEdit)
                ds->Post();
        });
        ShowCurrentRow();
    });

    ActionAddUwagi = new QAction(u"Dodaj uwagi i uwagi2"_s, this);
    ActionAddUwagi->setObjectName(u"ActionAddUwagi"_s);
    ActionAddUwagi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    ActionAddUwagi->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionAddUwagi);
    MenuEdycje->addAction(ActionAddUwagi);
    connect(ActionAddUwagi, &QAction::triggered, this, [this] { Guarded([this] { addRemarks(); }); });
    GLKorOryg->setContextMenuPolicy(Qt::ActionsContextMenu);
    GLKorOryg->addAction(ActionAddUwagi);

    auto *limits = new QHBoxLayout;
    limits->addWidget(new QLabel(u"Oryginalnie:"_s, TabGeneral));
    limits->addWidget(LIloscOrg);
    limits->addSpacing(20);
    limits->addWidget(new QLabel(u"Dotychczas skorygowano:"_s, TabGeneral));
    limits->addWidget(LByloWszystkich);
    limits->addStretch(1);
    auto *modeLabel = new QLabel(u"&Rodzaj przeliczenia:"_s, TabGeneral);
    modeLabel->setBuddy(JvDBRodzajPrzeliczenia);
    limits->addWidget(modeLabel);
    limits->addWidget(JvDBRodzajPrzeliczenia);
    auto *page = new QVBoxLayout(TabGeneral);
    page->addWidget(GLKorekta, 1);
    page->addLayout(limits);
    page->addWidget(GLKorOryg);
    PageControl->setTabText(0, EditorCaption);

    connect(GLKorekta->Model(), &TDataSetTableModel::CurrentRowChanged, this, [this] { ShowCurrentRow(); });
    // Posting or editing a row reports changed data; during a fill this is ignored, so the table
    // does not start filling itself again.
    connect(GLKorekta->Model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_filling)
            ShowCurrentRow();
    });
    // A row posted by any road is checked against the quantity limit first.
    if (TDataSet *rows = m_rows ? m_rows->GetDataSet() : nullptr) {
        const TDataSetNotifyEvent before = rows->BeforePost;
        // Taken once, when the window is built; a later change of OpenMode does not reach the
        // handler below.
        const bool fresh = m_rows->OpenMode == TShellKorektaPo::omNewCorrection;
        // The handler already installed runs first, then the limit check on the values it left. An
        // empty message means that the quantity is within the limit.
        rows->BeforePost = [before, fresh](TDataSet *ds) {
            if (before)
                before(ds);
            if (const QString text = TCorrectionRowRules::QuantityLimitMessage(ds, fresh); !text.isEmpty())
                ScreenMessage(text);
        };
        // Gives the dataset its former handler back. The lambda captures no pointer to the window,
        // because destroyed is emitted when its derived parts are already gone; the dataset itself
        // must still exist then.
        connect(this, &QObject::destroyed, [rows, before] { rows->BeforePost = before; });
    }
    resize(900, 480);
}

// The list lets go of the data source before the base class is torn down.
TESprzedazPozycjeCorr::~TESprzedazPozycjeCorr() { GLKorekta->SetDataSource(nullptr); }

// The vertical scroll bar is off, so all three rows must fit in the fixed height. Room for the
// horizontal bar is kept whether it shows or not. With a header of 24, three rows of 24, a frame
// of 1 and a bar of 16 the height is 24 + 72 + 2 + 16 + 2 = 116.
void TESprzedazPozycjeCorr::fitRowsHeight()
{
    GLKorOryg->resizeRowsToContents();
    GLKorOryg->setFixedHeight(GLKorOryg->horizontalHeader()->sizeHint().height() +
                              GLKorOryg->verticalHeader()->length() + 2 * GLKorOryg->frameWidth() +
                              GLKorOryg->horizontalScrollBar()->sizeHint().height() + 2);
}

// The fixed height depends on the font, so it is worked out again when the font changes.
void TESprzedazPozycjeCorr::changeEvent(QEvent *event)
{
    TEData::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsHeight();
}

// The base class binds first and the source is then replaced, so the order matters. Without rows
// the window has no dataset, which the other methods check for.
void TESprzedazPozycjeCorr::BindData()
{
    TEData::BindData();
    // The list edits the rows themselves, not a copy of the browse shell.
    DS->SetDataSet(m_rows ? m_rows->GetDataSet() : nullptr);
}

// The table is filled explicitly at the end, so it is right even when First did not move and no
// row change was signalled.
void TESprzedazPozycjeCorr::AfterShowData()
{
    TEData::AfterShowData();
    JvDBRodzajPrzeliczenia->SetReadOnly(m_ctrl && m_ctrl->SkipApply());
    TDataSet *ds = DS->DataSet();
    if (ds && ds->Active())
        ds->First();
    GLKorekta->setFocus();
    ShowCurrentRow();
}

// The answer depends on the current row: its calculation mode selects the columns, and a missing
// or NULL mode counts as 0. SetJestValue and AskAuxUnitQuantity ask again before writing, so they
// do not rely on the cell's flags.
bool TESprzedazPozycjeCorr::IsEditableColumn(int Column) const
{
    // A correction opened read-only is shown only.
    if (m_ctrl && m_ctrl->SkipApply())
        return false;
    TDataSet *ds = DS->DataSet();
    const int mode = int(corrNumber(ds, u"Rodzaj_Przeliczenia"_s));
    return TCorrectionRowRules::EditableColumns(mode).contains(Column);
}

// Redraws the whole table and both limit labels from the current row. Without a row the field
// pointers stay null, so the texts come out empty and no cell can be edited.
void TESprzedazPozycjeCorr::ShowCurrentRow()
{
    TDataSet *ds = DS->DataSet();
    m_filling = true;
    // The guard clears the flag even if a field access throws; a flag left set would make the
    // window ignore typing.
    auto done = qScopeGuard([this] { m_filling = false; });
    const bool any = ds && ds->Active() && !ds->IsEmpty();
    for (int c = 0; c < TCorrectionRowRules::ColumnCount; ++c) {
        TField *was = any ? ds->FindField(TCorrectionRowRules::WasField(c)) : nullptr;
        TField *is = any ? ds->FindField(TCorrectionRowRules::IsField(c)) : nullptr;
        const QString diffName = TCorrectionRowRules::DiffField(c);
        QString diff;
        // A difference needs both fields to be numeric and the column to name a difference field;
        // that name only serves as a switch, the value is computed here. Before 10 and after 7 at
        // two decimals gives "-3,00", and NULL on either side counts as 0.
        if (any && !diffName.isEmpty() && isNumeric(is) && isNumeric(was)) {
            const double d = corrNumber(ds, TCorrectionRowRules::IsField(c)) - corrNumber(ds, TCorrectionRowRules::WasField(c));
            diff = corrNumberText(d, corrDecimals(c, m_settings));
        }
        const QString texts[3] = {corrText(was, c, m_settings), corrText(is, c, m_settings), diff};
        const bool editable = any && IsEditableColumn(c);
        for (int r = 0; r < 3; ++r) {
            // Cells are created on the first fill and reused afterwards.
            auto *item = GLKorOryg->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                GLKorOryg->setItem(r, c, item);
            }
            item->setText(texts[r]);
            const bool cellEditable = r == rowJest && editable;
            item->setFlags(cellEditable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                        : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(cellEditable ? QBrush(Qt::white) : QBrush(readOnlyColour));
            if (isNumeric(r == rowBylo ? was : is) || r == rowZmiana)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    const auto amount = [](double v) { return TCorrectionRowRules::Amount(v); };
    fitRowsHeight();
    LIloscOrg->setText(any ? amount(corrNumber(ds, u"iloscorg"_s)) : QString());
    LByloWszystkich->setText(any ? amount(corrNumber(ds, u"bylowszystkich"_s)) : QString());
}

// Writes one typed value into the current row, then values and posts it. An unknown rate or a
// malformed number is told to the user and leaves the row as it was last posted.
void TESprzedazPozycjeCorr::SetJestValue(int Column, const QString &Text)
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || !IsEditableColumn(Column))
        return;
    TField *f = ds->FindField(TCorrectionRowRules::IsField(Column));
    if (!f)
        return;
    // A row already being edited is continued, so changes pending in it are posted together with
    // this value.
    if (ds->State() == dsBrowse)
        ds->Edit();
    // Covers the early returns below and exceptions from valuing or posting: the edit is dropped,
    // so no half-changed row stays open. It is dismissed only after the post has succeeded.
    auto cancel = qScopeGuard([ds] {
        if (ds->State() == dsEdit)
            ds->Cancel();
    });
    if (Column == TCorrectionRowRules::colVat) {
        // A rate typed by its name ("23%") or its id.
        int id = -1;
        for (const TVatRateEntry &e : BuiltInVatRates())
            if (e.ShortName.compare(Text.trimmed(), Qt::CaseInsensitive) == 0 ||
                e.Name.compare(Text.trimmed(), Qt::CaseInsensitive) == 0)
                id = e.Id;
        bool ok = false;
        if (id < 0)
            id = Text.trimmed().toInt(&ok);
        // toInt gives 0 for text that is no number, so 0 alone does not prove that an id was
        // typed.
        if (id < 0 || (!ok && id == 0 && Text.trimmed() != u"0"_s)) {
            ScreenWarning(u"Nieznana stawka VAT: %1"_s.arg(Text));
            return;
        }
        f->SetAsInteger(id);
    } else if (isNumeric(f)) {
        QString t = Text.trimmed();
        t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) {
            ScreenWarning(u"'%1' nie jest poprawną liczbą"_s.arg(Text));
            return;
        }
        f->SetAsFloat(v);
    } else {
        f->SetAsString(Text);
    }
    valueAndPost(ds);
    cancel.dismiss();
}

// Recalculates the row's dependent values before posting, so what is stored agrees with the typed
// value. The calculation is told whether the document's Waluta is non-zero; with no open document
// dataset it is told false. The row must be in edit state when this is called.
void TESprzedazPozycjeCorr::valueAndPost(TDataSet *Row)
{
    TDataSet *h = m_ctrl ? m_ctrl->GetNgDataSet() : nullptr;
    TField *waluta = h && h->Active() ? h->FindField(u"Waluta"_s) : nullptr;
    CalcPositionFields(TCalcPosFields::Of(Row), false, waluta && waluta->AsInteger() != 0, m_settings);
    Row->Post();
}

// Lets the quantity after correction be given through the goods' auxiliary unit. When the question
// yields nothing, an edit it may have begun is cancelled. The result tells eventFilter whether the
// table needs redrawing.
bool TESprzedazPozycjeCorr::AskAuxUnitQuantity()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || !IsEditableColumn(TCorrectionRowRules::colIlosc))
        return false;
    auto cancel = qScopeGuard([ds] {
        if (ds->State() == dsEdit)
            ds->Cancel();
    });
    if (!GoodsAskAuxUnitQuantity(ds, u"IdnTowr"_s, TCorrectionRowRules::IsField(TCorrectionRowRules::colIlosc)))
        return false;
    valueAndPost(ds);
    cancel.dismiss();
    return true;
}

bool TESprzedazPozycjeCorr::eventFilter(QObject *watched, QEvent *event)
{
    // The cell editors of "Jest" are watched as the list is.
    if (watched == GLKorOryg->viewport() && event->type() == QEvent::ChildAdded)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    if (event->type() == QEvent::KeyPress &&
        (watched == GLKorOryg || (watched != GLKorOryg->viewport() && watched->parent() == GLKorOryg->viewport()))) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out because arrow keys may carry it; any other extra modifier
        // makes this a different key.
        if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            GLKorOryg->currentRow() == rowJest && GLKorOryg->currentColumn() == TCorrectionRowRules::colIlosc) {
            bool changed = false;
            Guarded([this, &changed] { changed = AskAuxUnitQuantity(); });
            if (changed) {
                ShowCurrentRow();
                // An open cell editor shows the new quantity, so closing it
                // writes that one.
                if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && GLKorOryg->currentItem())
                    edit->setText(GLKorOryg->currentItem()->text());
            }
            // The key is consumed even when the quantity did not change, so neither the table nor
            // an open cell editor acts on it as well.
            return true;
        }
    }
    return TEData::eventFilter(watched, event);
}

// Removes the current row together with the correction's position that belongs to it. Nothing
// happens on a correction opened read-only.
void TESprzedazPozycjeCorr::ExecuteDelete()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || (m_ctrl && m_ctrl->SkipApply()))
        return;
    // Pending changes are posted first, so the test below judges the values that will really be
    // stored.
    if (ds->State() == dsEdit)
        ds->Post();
    // A row that is not zeroed goes only when the user is an administrator and also confirms the
    // question.
    if (!TCorrectionRowRules::IsZeroed(ds)) {
        const IUser *user = CurrentUser();
        if (!user || !user->IsAdministrator() || !ScreenQuestion(TCorrectionRowRules::NotZeroedQuestion, false))
            return;
    }
    // The row goes with the correction's position that corrects it; a row
    // without one is kept.
    TDataSet *cp = m_rows->CorrPositions;
    // The link is the row's GUID, held by the correction's position in GUIDKorPo. It is read
    // before either record is deleted.
    const QString key = ds->FieldByName(u"GUID"_s)->AsString();
    if (!cp || !cp->Active() || !cp->Locate(u"GUIDKorPo"_s, Variant(key)))
        return;
    cp->Delete();
    // Merging is on only while the row is deleted, and the guard puts back the former value rather
    // than plain false, even if the deletion throws.
    const bool merging = m_rows->Merging;
    m_rows->Merging = true;
    auto back = qScopeGuard([this, merging] { m_rows->Merging = merging; });
    ds->Delete();
    ShowCurrentRow();
}

// Asks for one or two remarks and posts them together, so the row is stored once.
void TESprzedazPozycjeCorr::addRemarks()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || (m_ctrl && m_ctrl->SkipApply()))
        return;
    const auto ask = [ds](const QString &caption, const QString &field) {
        TField *f = ds->FindField(field);
        if (!f)
            return;
        QString text = f->AsString();
        // The row enters edit state only after the dialog is accepted, so cancelling leaves it
        // untouched. Cancelling the second dialog still keeps the first remark.
        if (!Screen().ValueDialogs().ExecuteEditMemo(text, caption))
            return;
        if (ds->State() == dsBrowse)
            ds->Edit();
        f->SetAsString(text);
    };
    ask(u" Dodaj uwagę do pozycji"_s, u"uwagi"_s);
    IRegKelt *store = RegKelt();
    // The second remark is asked for only when the setting is on; without a settings store or a
    // stored value it counts as off.
    if (store && store->ReadBool(Uwagi2Setting, false))
        ask(u" Dodaj drugie uwagi do pozycji"_s, u"uwagi2"_s);
    if (ds->State() == dsEdit)
        ds->Post();
}

// The window lives until Execute returns; its destruction then gives the rows' dataset its former
// BeforePost back, so Rows must still exist at that moment. Without rows or their dataset nothing
// opens.
void ExecuteSprzedazPozycjeCorr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings)
{
    if (!Rows || !Rows->GetDataSet())
        return;
    auto editor = std::make_unique<TESprzedazPozycjeCorr>(Rows, Controller, Settings);
    editor->Execute(Variant(), 18, Rows);
}
