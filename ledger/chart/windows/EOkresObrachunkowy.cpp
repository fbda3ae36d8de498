/*
 * Shows the fiscal years in a modal window and makes the accepted one active. The window keeps its
 * own copy of the list and gives another copy to a read-only table model, so a grid row number is
 * also the index into the list, and the choice is read back as the Idn of the current row. The
 * year command reloads the years first, opens the window on the active one and hands the accepted
 * Idn to the fiscal-year service. An Idn of 0 means that no row is current, and the window's own
 * handlers do not accept on it.
 */
#include "ledger/chart/windows/EOkresObrachunkowy.h"

#include "ledger/chart/M_FK.h"

#include "services/ScreenApplication.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The years as the choice grid shows them.
class TYearsModel : public QAbstractTableModel {
public:
    explicit TYearsModel(const QList<TFiscalYear> &Years, QObject *parent) : QAbstractTableModel(parent), m_years(Years) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a cell, and a cell has no children, hence 0 here
        // and in columnCount().
        return parent.isValid() ? 0 : int(m_years.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Every other role gets an empty value, so fonts, colours and alignment stay the view's
        // defaults.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const TFiscalYear &y = m_years[index.row()];
        switch (index.column()) {
        case 0: return y.Nazwa;
        case 1: return TFiscalYears::ZakresText(y);
        default:
            // Column 2 is computed, not stored: the open range comes from the open months and the
            // two dates of the year, then is turned into text.
            return TFiscalYears::ZakresModText(TFiscalYears::ComputeOpenRange(y.MiesiaceOtwarte, y.DataZamkniecia, y.DataBZ));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const captions[] = {"Nazwa okresu", "Zakres BO - BZ", "Zakres modyfikacji DZ - BZ"};
        // The array has no bounds check; its length must equal the 3 that columnCount() returns.
        return QString::fromUtf8(captions[section]);
    }

private:
    QList<TFiscalYear> m_years;
};

}   // namespace

TEOkresObrachunkowy::TEOkresObrachunkowy(const QList<TFiscalYear> &Years, int ActiveIdn, QWidget *owner)
    : TDialogForm(owner), m_years(Years)
{
    setObjectName(QStringLiteral("EOkresObrachunkowy"));
    SetCaption(CaptionText);
    auto *layout = new QVBoxLayout(this);
    LTitle = new QLabel(PageTitle, this);
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    layout->addWidget(LTitle);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("GridLata"));
    // The view does not take ownership of a model, so the grid is made its parent and deletes it.
    Grid->setModel(new TYearsModel(m_years, Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto *buttons = new QDialogButtonBox(this);
    BChoose = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
    BCancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    BChoose->setDefault(true);
    layout->addWidget(buttons);
    // The button and the double click share one condition: without a current row the window stays
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ChosenYear() != 0)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Grid, &QTableView::doubleClicked, this, [this] {
        if (ChosenYear() != 0)
            accept();
    });
    // Row 0 is the fallback when no year has ActiveIdn. With Idn values 3, 5, 7 and ActiveIdn 5
    // the row is 1; with ActiveIdn 9 it stays 0.
    int row = 0;
    for (int i = 0; i < m_years.size(); ++i)
        if (m_years[i].Idn == ActiveIdn)
            row = i;
    if (!m_years.isEmpty())
        Grid->selectRow(row);
    BChoose->setEnabled(!m_years.isEmpty());
    // As wide as the three columns' texts at the font in use, within the screen.
    Grid->resizeColumnsToContents();
    const QMargins m = layout->contentsMargins();
    // The header length is the sum of the column widths, so it is right only after the columns
    // were fitted. The frame, a vertical scroll bar and the layout margins are added so that the
    // texts need no sideways scrolling.
    const int wanted = Grid->horizontalHeader()->length() + 2 * Grid->frameWidth() +
        Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m.left() + m.right() + 8;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 600);
    // At least 420 wide, but 40 short of the screen at most. With wanted 380 on the 1024 by 600
    // fallback the width is min(420, 984) = 420 and the height min(300, 520) = 300.
    resize(std::min(std::max(wanted, 420), screen.width() - 40), std::min(300, screen.height() - 80));
}

int TEOkresObrachunkowy::ChosenYear() const
{
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() && current.row() < m_years.size() ? m_years[current.row()].Idn : 0;
}

bool TFiscalYearChoice::ChooseActiveYear(QWidget *Parent)
{
    // Without the fiscal-year service the command reports that nothing was chosen.
    if (!m_fk)
        return false;
    // Years made meanwhile at another station are offered too.
    m_fk->ReloadYears();
    if (m_fk->Years().isEmpty()) {
        ScreenWarning(QStringLiteral("Nie ma żadnego okresu obrachunkowego do wyboru."));
        return false;
    }
    TEOkresObrachunkowy wizard(m_fk->Years(), m_fk->GetActiveYear(), Parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    m_fk->ActivateYear(wizard.ChosenYear());
    return true;
}
