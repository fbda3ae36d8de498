/*
 * Lists the shortages of a stock check in a grid, shows the details of the current row below it
 * and asks whether to go on. The constructor builds the widgets and fills the grid once from the
 * checker's report; from then on each change of the current cell makes ShowRow read that report
 * again by row number. The checker must therefore outlive the dialog, and its report must keep its
 * order while the dialog is open. ShowStockShortageReport sets the button texts, runs the dialog
 * and turns its result into a bool.
 */
#include "goods/delta/windows/E_TowaryDelta.h"

#include "goods/delta/OperDelta_p.h"

#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "dialogs/EDBChoice.h"
#include "ui/Button.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString reportQuantity(double value)
{
    return FormatFloat(QStringLiteral("###,##0.00"), value);
}

// The new item has no owner until setItem hands it to the grid, which then deletes it.
QTableWidgetItem *reportCell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

} // namespace

TETowaryDelta::TETowaryDelta(TDOperDelta *Delta, QWidget *owner) : TDialogForm(owner), m_delta(Delta)
{
    setObjectName(QStringLiteral("ETowaryDelta"));
    SetCaption(QStringLiteral("Braki lub niezgodności ilościowe towarów"));
    SetPosition(poScreenCenter);
    auto *main = new QVBoxLayout(this);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(5);
    Grid->setHorizontalHeaderLabels({QStringLiteral("L.p."), QStringLiteral("Opis błędnej operacji"),
                                     QStringLiteral("Błędna ilość"), QStringLiteral("Przekrocz."), QString()});
    // The header items exist only once setHorizontalHeaderLabels has run; before that,
    // horizontalHeaderItem returns null.
    Grid->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setWordWrap(true);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(Grid, 1);

    Details = new QGroupBox(QStringLiteral("Szczegóły"), this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setToolTip(QStringLiteral("Kliknij, aby zobaczyć stany magazynowe towarów dokumentu"));
    Details->setCursor(Qt::PointingHandCursor);
    // A group box emits clicked only when it is checkable, so clicks are caught by the filter in
    // eventFilter instead.
    Details->installEventFilter(this);
    auto *d = new QGridLayout(Details);
    auto caption = [&](const QString &text, int row, int column) {
        auto *l = new QLabel(text, Details);
        d->addWidget(l, row, column);
        return l;
    };
    caption(QStringLiteral("Niedobór dla towaru:"), 0, 0);
    LTowar = caption(QString(), 0, 1);
    caption(QStringLiteral("Ilość:"), 0, 2);
    LIlosc = caption(QString(), 0, 3);
    LOld = caption(QString(), 1, 0);
    // The helper put the label in a single cell; adding it again moves it so that it spans all
    // four columns, leaving room for the long sentence ShowRow writes.
    d->addWidget(LOld, 1, 0, 1, 4);
    LNew = caption(QString(), 2, 0);
    d->addWidget(LNew, 2, 0, 1, 4);
    QFont bold = LTowar->font();
    bold.setBold(true);
    LTowar->setFont(bold);
    LIlosc->setFont(bold);

    auto *info = new QGroupBox(QStringLiteral("Stan niedoboru w magazynie po operacji:"), Details);
    auto *g = new QGridLayout(info);
    const QStringList heads{QStringLiteral("Status po wadliwej operacji..."), QStringLiteral("Ilość w mag."),
                            QStringLiteral("Dostępne"), QStringLiteral("Rezerwacja")};
    for (int i = 0; i < heads.size(); ++i) {
        auto *h = new QLabel(heads[i], info);
        h->setFont(bold);
        h->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        g->addWidget(h, 0, i);
    }
    g->addWidget(new QLabel(QString(), info), 1, 0);
    LCurrIlosc = new QLabel(info);
    LCurrDostepne = new QLabel(info);
    LCurrReserve = new QLabel(info);
    int column = 1;
    for (QLabel *l : {LCurrIlosc, LCurrDostepne, LCurrReserve}) {
        l->setAlignment(Qt::AlignRight);
        g->addWidget(l, 1, column++);
    }
    // Spare width is shared 5:2:2:2, so 110 extra pixels go 50 to the status column and 20 to each
    // quantity.
    g->setColumnStretch(0, 5);
    for (int i = 1; i < 4; ++i)
        g->setColumnStretch(i, 2);
    d->addWidget(info, 3, 0, 1, 4);
    d->setColumnStretch(1, 1);
    main->addWidget(Details);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnYes = new TButton(QStringLiteral("&Tak"), mrOk, this);
    BtnYes->setObjectName(QStringLiteral("BtnYes"));
    BtnYes->setDefault(true);
    BtnNo = new TButton(QStringLiteral("&Nie - sam(a) poprawię błędne pozycje"), mrCancel, this);
    BtnNo->setObjectName(QStringLiteral("BtnNo"));
    BtnNo->SetCancel(true);
    buttons->addWidget(BtnYes);
    buttons->addWidget(BtnNo);
    main->addLayout(buttons);

    const std::vector<TDOperDelta::TReportRow> &report = m_delta->Report();
    Grid->setRowCount(int(report.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < int(report.size()); ++i) {
        // Grid row i always holds report entry i, and ShowRow relies on that match; sorting the
        // grid would show the details of the wrong entry.
        const TDOperDelta::TReportRow &r = report[size_t(i)];
        Grid->setItem(i, 0, reportCell(QString::number(r.LP), right));
        QString text = r.AtomDescr;
        const QString goods = r.SymbolTowaru.isEmpty() ? r.ErrNazwaTowaru()
                                                       : r.ErrNazwaTowaru() + QStringLiteral(" (") + r.SymbolTowaru + u')';
        // The description "A" with goods "B" and symbol "C" gives "A" and, on a second line, "B
        // (C)". An empty symbol drops the brackets, an empty description drops the first line.
        text = text.isEmpty() ? goods : text + u'\n' + goods;
        Grid->setItem(i, 1, reportCell(text));
        Grid->setItem(i, 2, reportCell(reportQuantity(r.ErrIlosc()), right));
        Grid->setItem(i, 3, reportCell(reportQuantity(r.Przekroczono()), right));
        Grid->setItem(i, 4, reportCell(OperDeltaReactionText(r.ErrReaction)));
    }
    // Called after the cells are filled, because resizeRowsToContents measures their texts.
    fitGrid();
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowRow(row); });
    if (!report.empty())
        Grid->selectRow(0);
    // An empty report has no row to select and so sends no signal; this call then passes -1 and
    // clears the labels. With rows present it may repeat what the selection did, which only writes
    // the same texts again.
    ShowRow(report.empty() ? -1 : 0);
    resize(std::max(sizeHint().width(), 900), sizeHint().height());
}

TETowaryDelta::~TETowaryDelta() = default;

void TETowaryDelta::fitGrid()
{
    // The columns as wide as their headers need at the font in use (at
    // least the widths of the layout), the rows as high as their texts (at
    // least 50 pixels), three of them in view.
    const QFontMetrics fm(Grid->horizontalHeader()->font());
    const int widths[] = {50, 300, 72, 72};
    // A header text 80 pixels wide asks for 96 and beats the 72 of a quantity column; one of 40
    // asks for 56 and the column stays at 72.
    for (int c = 0; c < 4; ++c)
        Grid->setColumnWidth(c, std::max(widths[c], fm.horizontalAdvance(Grid->horizontalHeaderItem(c)->text()) + 16));
    Grid->verticalHeader()->setMinimumSectionSize(50);
    Grid->resizeRowsToContents();
    // At a line spacing of 15 pixels three lines and the margin make 53; at 12 they make 44, so
    // the floor of 50 applies.
    const int rowHeight = std::max(50, fontMetrics().lineSpacing() * 3 + 8);
    Grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    Grid->setMinimumHeight(Grid->horizontalHeader()->sizeHint().height() + 3 * rowHeight + 4);
    int width = 0;
    for (int c = 0; c < 4; ++c)
        width += Grid->columnWidth(c);
    // The fifth column has no entry in the widths above, since it stretches over what is left; the
    // minimum width keeps room for a reaction text there.
    Grid->setMinimumWidth(width + fm.horizontalAdvance(OperDeltaReactionText(1)) + 24);
}

void TETowaryDelta::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The sizes in fitGrid come from font metrics, so they have to be computed again for a new
    // font.
    if (event->type() == QEvent::FontChange)
        fitGrid();
}

void TETowaryDelta::SetAcceptMode(bool on)
{
    // Only the texts change: the buttons keep mrOk and mrCancel, so the caller reads the answer
    // the same way in both modes.
    BtnYes->setText(on ? QStringLiteral("Akceptuj") : QStringLiteral("&Tak"));
    BtnNo->setText(on ? QStringLiteral("Nie akceptuję niedoboru") : QStringLiteral("&Nie - sam(a) poprawię błędne pozycje"));
}

void TETowaryDelta::ShowRow(int Row)
{
    const std::vector<TDOperDelta::TReportRow> &report = m_delta->Report();
    // Qt reports row -1 when no cell is current. With three entries, 0 to 2 are shown, while -1 or
    // 3 empties every label so that no old details remain.
    if (Row < 0 || Row >= int(report.size())) {
        for (QLabel *l : {LTowar, LIlosc, LOld, LNew, LCurrIlosc, LCurrDostepne, LCurrReserve})
            l->clear();
        return;
    }
    const TDOperDelta::TReportRow &r = report[size_t(Row)];
    LTowar->setText(r.ErrNazwaTowaru());
    LIlosc->setText(reportQuantity(r.ErrIlosc()));
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a "%1" inside a goods name could be taken for a marker.
    LOld->setText(QStringLiteral("Było %1 towaru \"%2\"").arg(reportQuantity(r.IloscOld), r.NazwaTowaruOld));
    LNew->setText(QStringLiteral("Zmieniono %1 towaru \"%2\"").arg(reportQuantity(r.Ilosc), r.NazwaTowaru));
    LCurrIlosc->setText(reportQuantity(r.CurrIlosc));
    LCurrDostepne->setText(reportQuantity(r.CurrDostepne));
    LCurrReserve->setText(reportQuantity(r.CurrReserve));
}

void TETowaryDelta::ShowStockRows()
{
    // The data set is built anew for each click and freed on return, so the choice window must be
    // finished with it by then. The answer is ignored, as the rows are only for viewing.
    std::unique_ptr<TClientDataSet> rows = m_delta->StockRowsDataSet();
    ExecuteDBChoice(QStringLiteral("LL"), rows.get(), 0, 0);
}

bool TETowaryDelta::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid only for mouse events. Labels inside the
    // box ignore the mouse, so a click on one travels up to Details and arrives here too.
    // Returning true ends the handling of the event.
    if (watched == Details && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ShowStockRows();
        return true;
    }
    return TDialogForm::eventFilter(watched, event);
}

bool ShowStockShortageReport(TDOperDelta &delta)
{
    TETowaryDelta dialog(&delta, QApplication::activeWindow());
    dialog.SetAcceptMode(TDOperDelta::AcceptShortageSetting());
    // Any result other than mrOk, such as closing the window without an answer, counts as a
    // refusal.
    return dialog.ShowModal() == mrOk;
}
