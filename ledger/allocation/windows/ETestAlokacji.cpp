/*
 * Builds the window that shows a computed allocation before it is stored. The constructor copies
 * the balance rows and posting lines out of the preview into cell functions, a TPreviewModel calls
 * these whenever a view wants text, and grid ties each model's life to its view. The window itself
 * saves nothing: it ends in accept or reject, and the caller acts on that.
 */
#include "ledger/allocation/windows/ETestAlokacji.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Polish format with two decimals, so 25 reads "25,00". The conversion to double serves display
// alone; sums are kept in Currency.
QString moneyText(Currency c) { return QLocale(QLocale::Polish).toString(c.ToDouble(), 'f', 2); }

// A read-only table of N rows over a cell function.
class TPreviewModel : public QAbstractTableModel {
public:
    // Cell is called later, for as long as the model lives, so it has to own its data; the callers
    // below capture their rows by value. Rows has to match that data, as data does no range check
    // beyond a valid index.
    TPreviewModel(QStringList Captions, int Rows, std::function<QString(int, int)> Cell, QObject *parent)
        : QAbstractTableModel(parent), m_captions(std::move(Captions)), m_rows(Rows), m_cell(std::move(Cell))
    {
    }
    // A valid parent means a cell, and cells of a table have no children, hence 0 rows and 0
    // columns below them.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Other roles get an empty value, so fonts, colours and alignment stay with the view's
        // defaults.
        if (role == Qt::DisplayRole)
            return m_cell(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_captions[section]) : QVariant();
    }

private:
    QStringList m_captions;
    int m_rows;
    std::function<QString(int, int)> m_cell;
};

QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // QTableView does not take ownership in setModel, so the model is made a child of the view and
    // is deleted with it.
    model->setParent(view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

// Makes a model of 17 columns: 8 segments, 5 categories and 4 turnovers. It is returned without a
// parent, and grid gives it one.
QAbstractItemModel *setModel(const TBalanceSet &set)
{
    QStringList captions;
    for (int n = 1; n <= 8; ++n)
        captions << u"S%1"_s.arg(n);
    for (int n = 0; n < 5; ++n)
        captions << u"Kat. %1"_s.arg(n);
    captions << u"Obroty WN m-ca"_s << u"Obroty MA m-ca"_s << u"Obroty WN nar."_s << u"Obroty MA nar."_s;
    // A copy for the lambda to keep, since the set belongs to the preview and may be gone while
    // the window still draws.
    const std::vector<TBalanceRow> rows = set.Rows;
    return new TPreviewModel(captions, int(rows.size()), [rows](int r, int c) -> QString {
        const TBalanceRow &row = rows[r];
        // Segments are counted from 1 in S and categories from 0 in Kat: column 0 reads S[1],
        // column 7 S[8], column 8 Kat[0], column 12 Kat[4], and column 13 the first turnover. A
        // change in the captions has to be matched by these limits.
        if (c < 8)
            return row.S[c + 1];
        if (c < 13)
            return row.Kat[c - 8];
        const Currency v[4] = {row.ObrWnMc, row.ObrMaMc, row.ObrWnRok, row.ObrMaRok};
        return moneyText(v[c - 13]);
    }, nullptr);
}

}   // namespace

// Drops a leading "*|" and turns the remaining bars into dashes, so "*|490" gives "490". A text
// without that prefix keeps its start and just has its bars replaced.
QString AllocationAccountText(const QString &Stored)
{
    QString s = Stored;
    if (s.startsWith(u"*|"_s))
        s = s.mid(2);
    return s.replace(u'|', u'-');
}

TETestAlokacji::TETestAlokacji(const TAllocationPreview &Preview, QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ETestAlokacji"));
    SetCaption(CaptionText);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(u"Wzorzec %1 - %2, dokument %3 z dnia %4"_s.arg(Preview.Template.Symbol, Preview.Template.Opis,
                                                                             Preview.Number,
                                                                             Preview.Date.toString(u"yyyy-MM-dd"_s)),
                             this);
    title->setWordWrap(true);
    layout->addWidget(title);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    GridA = grid(Pages, "GridA", setModel(Preview.A));
    GridB = grid(Pages, "GridB", setModel(Preview.B));
    GridC = grid(Pages, "GridC", setModel(Preview.C));
    // Copied so that the cell function owns its lines; the same copy feeds the sums and the state
    // of the OK button.
    const std::vector<TAllocationLine> lines = Preview.Result.Lines;
    GridWynik = grid(Pages, "GridWynik",
                     new TPreviewModel({u"Lp"_s, u"Konto"_s, u"Strona"_s, u"Kwota"_s, u"Kat. 0"_s, u"Kat. 1"_s, u"Kat. 2"_s,
                                        u"Kat. 3"_s, u"Kat. 4"_s},
                                       int(lines.size()),
                                       [lines](int r, int c) -> QString {
                                           const TAllocationLine &l = lines[r];
                                           switch (c) {
                                           case 0: return QString::number(l.Lp);
                                           case 1: return AllocationAccountText(l.Konto);
                                           case 2: return l.StronaWN ? u"WN"_s : u"MA"_s;
                                           case 3: return moneyText(l.Kwota);
                                           // Columns 4 to 8 read Kat[0] to Kat[4]; a line without
                                           // a category shows a dash instead of the number of
                                           // CategoryNone.
                                           default: return l.Kat[c - 4] == CategoryNone ? u"-"_s : QString::number(l.Kat[c - 4]);
                                           }
                                       },
                                       nullptr));
    Pages->addTab(GridA, QStringLiteral("  &1 cdsA"));
    Pages->addTab(GridB, QStringLiteral("&2 cdsB"));
    Pages->addTab(GridC, QStringLiteral("&3 cdsC"));
    Pages->addTab(GridWynik, QStringLiteral("&4 Wynik"));
    // The window opens on the result, the page that shows what will be stored, although its tab is
    // the last.
    Pages->setCurrentWidget(GridWynik);
    layout->addWidget(Pages, 1);
    Currency wn, ma;
    // Both branches name a Currency variable, so the conditional picks the sum to add to: a WN
    // line of 25 raises wn and leaves ma alone.
    for (const TAllocationLine &l : lines)
        (l.StronaWN ? wn : ma) += l.Kwota;
    LSums = new QLabel(u"Zapisów: %1    WN: %2    MA: %3"_s.arg(lines.size()).arg(moneyText(wn), moneyText(ma)), this);
    LSums->setObjectName(QStringLiteral("LSums"));
    layout->addWidget(LSums);
    // The list holds the first message or nothing, so at most one warning line is added however
    // many messages the run gave.
    for (const QString &m : Preview.Result.Messages.isEmpty() ? QStringList() : QStringList{Preview.Result.Messages.first()}) {
        auto *warning = new QLabel(m, this);
        warning->setStyleSheet(QStringLiteral("color: #a00000;"));
        layout->addWidget(warning);
    }
    auto *buttons = new QDialogButtonBox(this);
    BOk = buttons->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    BCancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    // With no lines there is nothing to store, so the preview can then just be cancelled.
    BOk->setEnabled(!lines.empty());
    layout->addWidget(buttons);
    // The buttons carry roles rather than standard codes, and these two connections turn them into
    // the dialog's result, which exec returns to the caller.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(820, 480);
}
