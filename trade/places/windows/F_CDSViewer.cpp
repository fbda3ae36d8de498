/*
 * Shows a data packet as rows in a modal grid window. ShowDataPacket loads the packet into the
 * viewer's own dataset, which reaches the grid through the data source, and opens the window only
 * when the dataset became active. It returns true after the window is closed, and false when
 * nothing was shown.
 */
#include "trade/places/windows/F_CDSViewer.h"

#include "datasets/JClientDataSet.h"
#include "db/DataSource.h"
#include "grids/JDBGrid.h"

#include "core/Exceptions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFCDSViever::TFCDSViever(QWidget *Parent)
    : QDialog(Parent), m_cds(new TJClientDataSet()), m_source(new TDataSource()), m_grid(new TGridList(this)),
      m_close(new QPushButton(u"Zamknij"_s, this))
{
    setObjectName(u"FCDSViever"_s);
    setWindowTitle(u"Podgląd danych..."_s);
    setModal(true);
    resize(640, 420);
    m_cds->setObjectName(u"aCDS"_s);
    m_source->setObjectName(u"dsCDS"_s);
    m_source->SetDataSet(m_cds);
    m_grid->setObjectName(u"GridList1"_s);
    m_grid->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                       dgAlwaysShowSelection);
    m_grid->SetSortWhenTitleClick(false);
    m_grid->SetShowGraphics(true);
    m_grid->SetDataSource(m_source);
    m_close->setObjectName(u"btnZamknij"_s);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
}

// The grid is a child widget and is destroyed after this body, while the source and the dataset
// have no parent and are deleted here. Detaching the grid first keeps it from holding a pointer to
// a deleted source.
TFCDSViever::~TFCDSViever()
{
    m_grid->SetDataSource(nullptr);
    delete m_source;
    delete m_cds;
}

bool TCDSViewerPackets::ShowDataPacket(const QString &Packet)
{
    TFCDSViever viewer(QApplication::activeWindow());
    try {
        viewer.ACDS()->SetXMLData(Packet);
    } catch (const Exception &) {
        return false;
    }
    // A load can end without an exception and still leave no open dataset; that also counts as not
    // shown.
    if (!viewer.ACDS()->Active())
        return false;
    viewer.ACDS()->First();
    viewer.exec();
    return true;
}
