/*
 * Shows a VAT table by rate in a read-only grid with a line of sums beneath it. Bind keeps the
 * table it is given and calls Refresh, which puts that table's data set behind the page's own data
 * source and rewrites the sums. The grid's model reads through this source, so swapping the data
 * set there is enough to change the rows.
 */
#include "trade/sales/windows/E_SprzedazNewVat.h"

#include "trade/sales/EditNgVat.h"

#include "db/DataSource.h"
#include "ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Polish format whatever the station's locale: two decimals after a comma, so 0.5 is shown as
// 0,50.
QString newVatMoney(double v) { return QLocale(QLocale::Polish).toString(v, 'f', 2); }
}   // namespace

TESprzedazNewVat::TESprzedazNewVat(QWidget *parent)
    : QWidget(parent), m_source(std::make_unique<TDataSource>()), m_model(new TDataSetTableModel(this))
{
    setObjectName(u"TabNewVat"_s);
    LBanner = new QLabel(BannerText, this);
    LBanner->setObjectName(u"LBannerNewVat"_s);
    LBanner->setWordWrap(true);
    QFont bold = LBanner->font();
    bold.setBold(true);
    LBanner->setFont(bold);
    m_model->SetDataSource(m_source.get());
    m_model->SetColumnFieldNames({u"Vat_ShortName"_s, u"netto"_s, u"vat"_s, u"brutto"_s});
    m_model->SetColumnTitles({u"Stawka"_s, u"Netto"_s, u"VAT"_s, u"Brutto"_s});
    m_model->SetEditable(false);
    GridVat = new QTableView(this);
    GridVat->setObjectName(u"GridNewVat"_s);
    GridVat->setModel(m_model);
    GridVat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridVat->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridVat->setSelectionMode(QAbstractItemView::SingleSelection);
    GridVat->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The four columns side by side, however wide the page.
    GridVat->horizontalHeader()->setStretchLastSection(false);
    GridVat->verticalHeader()->setDefaultSectionSize(GridVat->fontMetrics().height() + 6);
    LSumy = new QLabel(this);
    LSumy->setObjectName(u"LSumyNewVat"_s);
    auto *page = new QVBoxLayout(this);
    page->addWidget(LBanner);
    page->addWidget(GridVat, 1);
    page->addWidget(LSumy);
    Refresh();
}

// m_source is destroyed as soon as this body ends, but QWidget deletes its children later, in its
// own destructor. Deleting a child here also takes it off its parent's list, so it is not deleted
// twice.
TESprzedazNewVat::~TESprzedazNewVat()
{
    // The grid and its model go before the data source they read.
    delete GridVat;
    delete m_model;
}

void TESprzedazNewVat::Bind(TEditNgVat *Table)
{
    m_table = Table;
    Refresh();
}

void TESprzedazNewVat::Refresh()
{
    // With no table bound the grid is empty and the sums come from a default TSums; the
    // constructor relies on this, calling Refresh before Bind.
    m_source->SetDataSet(m_table ? m_table->Table() : nullptr);
    const TEditNgVat::TSums s = m_table ? m_table->Sums() : TEditNgVat::TSums();
    LSumy->setText(SumsText.arg(newVatMoney(s.Netto), newVatMoney(s.Vat), newVatMoney(s.Brutto)));
}
