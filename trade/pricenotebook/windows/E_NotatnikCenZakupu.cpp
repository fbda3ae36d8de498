/*
 * Builds the modal window that lists the positions of one purchase document and lets the user
 * check rows, type a new price and write prices out. The data lives in m_notebook; m_source joins
 * its list to the grid, which only displays and edits that list. Commands from buttons, menu and
 * shortcuts are QAction objects whose work passes through run(), so an exception ends as a message
 * on the screen. ShowPurchasePriceNotebook makes the window, loads the document and then enters
 * the modal loop; the destructor unhooks the grid before the data goes away.
 */
#include "trade/pricenotebook/windows/E_NotatnikCenZakupu.h"

#include "goods/prices/windows/E_MultiCeny.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The list's columns, left to right, with their captions and widths in characters.
const struct {
    // The order of rows here is the order on screen, because setupColumns numbers the fields while
    // walking the table. Field names are plain ASCII and read as Latin-1; captions hold Polish
    // letters and must be read as UTF-8.
    const char *Field, *Label;
    int Width;
} NotebookColumns[] = {
    {"TowrSymb", "Symbol towaru", 24}, {"Cena", "Cena na dok.", 12},
    {"CenaCennika", "W cenniku", 12},  {"CenaEdit", "Ustal cenę", 12},
    {"cenanet", "Ustal cenę", 12},     {"Wspolczynnik", "Współczynnik", 10},
    {"Marza", "Wsp.Marży", 10},        {"Rabat", "Rabat na dok.", 10},
    {"Ilosc", "Ilość na dok.", 10},    {"Kurs", "Kurs", 8},
};

bool isPriceColumn(const QString &name)
{
    // Letter case is ignored because the name tested comes from the field object, whose spelling
    // may differ in case from the table above.
    return name.compare(u"Cena"_s, Qt::CaseInsensitive) == 0 ||
        name.compare(u"CenaCennika"_s, Qt::CaseInsensitive) == 0 ||
        name.compare(u"CenaEdit"_s, Qt::CaseInsensitive) == 0 || name.compare(u"cenanet"_s, Qt::CaseInsensitive) == 0;
}

QPixmap checkPixmap(bool checked, const QWidget *widget)
{
    const int size = TGridList::GraphicSize;
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared first; the style paints only the box,
    // and the row's background shows around it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, size, size);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return pixmap;
}
}   // namespace

TENotatnikCenZakupu::TENotatnikCenZakupu(QWidget *owner) : QDialog(owner)
{
    setObjectName(u"ENotatnikCenZakupu"_s);
    setWindowTitle(Caption);
    // The source has no owner, so the destructor has to delete it.
    m_source = new TDataSource(nullptr);
    m_source->SetDataSet(m_notebook.List());

    // Makes an action owned by the window and wraps its work in run(), so no command needs its own
    // error handling. addAction on the window is what lets a shortcut work while the focus is in
    // any of its child widgets.
    const auto action = [this](const QString &text, const QKeySequence &key, std::function<void()> work) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, [this, work = std::move(work)] { run(work); });
        return a;
    };
    // Changing the currency and exporting the list are not offered here:
    // the two actions are disabled rather than doing nothing.
    ActionChngeWalute = action(u"Zmien walutę"_s, QKeySequence(Qt::CTRL | Qt::Key_F4), [] {});
    ActionChngeWalute->setEnabled(false);
    ActionExport = action(u"Eksportuj dane z tabelki..."_s, QKeySequence(), [] {});
    ActionExport->setEnabled(false);
    ActionRefresh = action(u"Odśwież"_s, QKeySequence(Qt::Key_F5), [this] { m_notebook.Refresh(); });
    ActionShowCennik = action(u"Pokaż cennik tej karty"_s, QKeySequence(), [this] { showCennik(); });
    ActionWriteCenyZakupu =
        action(u"Wpisz zmiany do cennika zakupu"_s, QKeySequence(), [this] { m_notebook.WriteToPurchasePriceList(); });
    ActionTag = action(u"Zaznacz"_s, QKeySequence(Qt::CTRL | Qt::Key_T), [this] { m_notebook.Tag(true); });
    ActionUnTag = action(u"Odznacz"_s, QKeySequence(Qt::CTRL | Qt::Key_U), [this] { m_notebook.Tag(false); });
    ActionWriteCenyOferty = action(u"Wpisz zmiany do oferty"_s, QKeySequence(), [this] { m_notebook.WriteToOffer(); });

    auto *column = new QVBoxLayout(this);
    BoxGeneral = new QGroupBox(u"Dane ogólne"_s, this);
    auto *buttons = new QHBoxLayout(BoxGeneral);
    for (QAction *a : {ActionRefresh, ActionShowCennik, ActionWriteCenyZakupu, ActionWriteCenyOferty}) {
        auto *b = new QToolButton(BoxGeneral);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addWidget(BoxGeneral);

    BoxPositions = new QGroupBox(u"Pozycje dokumentu"_s, this);
    auto *list = new QVBoxLayout(BoxPositions);
    Grid = new TGridList(BoxPositions);
    Grid->setObjectName(u"GridCenyZakupu"_s);
    Grid->SetOptions(Grid->Options() | dgEditing | dgIndicator);
    Grid->SetIndicators(IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
    Grid->SetSortWhenTitleClick(true);
    Grid->SetDataSource(m_source);
    Grid->setMinimumHeight(Grid->fontMetrics().height() * 8);
    Grid->OnNeedGraphicNoData = [this](TGridList *, int kind, TAlignBmp &, QPixmap &graphic) {
        // Only the text "0" means unchecked; any other content, an empty one included, is drawn as
        // checked. The click handler below uses the same test, so picture and click agree.
        if (kind == ikCheck)
            graphic = checkPixmap(m_notebook.List()->FieldByName(u"Checked"_s)->AsString() != u"0"_s, Grid);
    };
    Grid->OnIndicatorClick = [this](TGridList *, int kind) {
        // On an empty list there is no current row to edit, so the click is dropped.
        if (kind != ikCheck || m_notebook.List()->IsEmpty())
            return;
        TClientDataSet *ds = m_notebook.List();
        TField *checked = ds->FieldByName(u"Checked"_s);
        // The state is read before Edit and the opposite is written: "0" becomes "1", and anything
        // else becomes "0". Post ends the edit, so the mark is in the row before the next command
        // reads it.
        const bool on = checked->AsString() != u"0"_s;
        ds->Edit();
        checked->SetAsString(on ? u"0"_s : u"1"_s);
        ds->Post();
    };
    Grid->OnGetCellParams = [](TGridList *, TField *field, QColor &, QFont &font) {
        if (field && isPriceColumn(field->FieldName()))
            font.setBold(true);
    };
    Grid->OnGetCellTextColor = [](TGridList *, TField *field, QColor &text) {
        if (field && isPriceColumn(field->FieldName()))
            text = QColor(Qt::darkBlue);
    };
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {ActionTag, ActionUnTag, ActionExport, ActionRefresh, ActionChngeWalute})
        Grid->addAction(a);
    list->addWidget(Grid);
    column->addWidget(BoxPositions, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    column->addWidget(StatusBar);
    setupColumns();
    // Wide enough for the columns, within the screen it opens on.
    const QSize wanted(fontMetrics().averageCharWidth() * 150, fontMetrics().height() * 30);
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 9 / 10));
}

TENotatnikCenZakupu::~TENotatnikCenZakupu()
{
    // The grid is a child widget, deleted only in the base class destructor, after m_source and
    // m_notebook are gone. Detaching it here keeps it from reaching either of them in between.
    Grid->SetDataSource(nullptr);
    delete m_source;
}

void TENotatnikCenZakupu::setupColumns()
{
    TDataSet *ds = m_notebook.List();
    // Everything is hidden first, so a field of the list that NotebookColumns does not name stays
    // out of the grid.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const auto &c : NotebookColumns) {
        TField *f = ds->FieldByName(QString::fromLatin1(c.Field));
        // The starting set price stays hidden; the price typed is "cenanet".
        f->SetVisible(qstrcmp(c.Field, "CenaEdit") != 0);
        f->SetDisplayLabel(QString::fromUtf8(c.Label));
        f->SetDisplayWidth(c.Width);
        // The hidden "CenaEdit" takes a number too: it gets 3 and "cenanet" gets 4, so the visible
        // order still follows the table.
        f->SetIndex(index++);
        // Only the set price is typed; the other columns are read.
        if (qstrcmp(c.Field, "cenanet") != 0)
            Grid->ColumnAccess().Set(f->FieldName(), false, true);
        // Columns that are not numeric, such as the goods symbol, take no number format and skip
        // this block.
        if (auto *n = dynamic_cast<TNumericField *>(f)) {
            if (isPriceColumn(f->FieldName()))
                n->SetDisplayFormat(u"###,###,##0.00;###,###,##0.00;brak"_s);
            else if (qstrcmp(c.Field, "Wspolczynnik") == 0)
                n->SetDisplayFormat(u"0.00##"_s);
            else if (qstrcmp(c.Field, "Marza") == 0 || qstrcmp(c.Field, "Rabat") == 0)
                n->SetDisplayFormat(u"0.0000 %"_s);
        }
    }
    // The set price typed by the user is the price the margin is counted from.
    ds->FieldByName(u"cenanet"_s)->OnChange = [](TField *f) {
        TField *start = f->DataSet()->FieldByName(u"CenaEdit"_s);
        if (start->AsFloat() != f->AsFloat())
            start->SetAsFloat(f->AsFloat());
    };
}

void TENotatnikCenZakupu::Load(const QString &DocumentGuid)
{
    // run() swallows a failure after showing it, so the count below is set either way, from
    // whatever the list then holds.
    run([&] { m_notebook.Load(DocumentGuid); });
    StatusBar->showMessage(u"Pozycji: %1"_s.arg(m_notebook.List()->RecordCount()));
}

void TENotatnikCenZakupu::showCennik()
{
    if (m_notebook.List()->IsEmpty())
        return;
    ShowMultiCeny(m_notebook.List()->FieldByName(u"IdnTowr"_s)->AsString());
}

// The one place where errors of the notebook reach the user. Exceptions must not leave a slot
// called by Qt's event loop, so they are caught here; only types derived from std::exception are
// handled.
void TENotatnikCenZakupu::run(const std::function<void()> &Work)
{
    try {
        Work();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

int ShowPurchasePriceNotebook(const QString &DocumentGuid)
{
    // The window is a local object, so it is destroyed on return whatever the modal result. If
    // loading fails, the message comes first and the window still opens.
    TENotatnikCenZakupu window(QApplication::activeWindow());
    window.Load(DocumentGuid);
    return window.exec();
}
