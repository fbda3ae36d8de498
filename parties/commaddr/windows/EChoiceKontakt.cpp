/*
 * Lets the user pick one contact example from a dataset the caller supplies. The constructor
 * builds a bold header over a grid without titles and ties the grid to a data source of its own.
 * Choose attaches the dataset to that source only while the dialog runs, and answers whether the
 * choice was confirmed.
 */
#include "parties/commaddr/windows/EChoiceKontakt.h"

#include "parties/commaddr/windows/AddrKindIcons.h"

#include "grids/JDBGrid.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QLabel>
#include <QVBoxLayout>

TEChoiceKontakt::TEChoiceKontakt(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EChoiceKontakt"));
    SetCaption(ChooserCaption);
    QWidget *area = ContentArea();
    auto *layout = new QVBoxLayout(area);
    Header = new QLabel(area);
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    // Created without a parent, so the destructor has to delete it.
    m_source = new TDataSource();
    List = new TGridList(area);
    List->SetOption(dgTitles, false);
    List->SetOption(dgIndicator, false);
    List->SetOption(dgRowSelect, true);
    List->SetDataSource(m_source);
    // The kind's image beside each example.
    List->OnNeedGraphic = [](TGridList *grid, int column, TAlignBmp &, QPixmap &picture) {
        TDataSet *ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        const TField *kind = ds ? ds->FindField(QStringLiteral("ID_Media")) : nullptr;
        // A kind without an icon gives the name "16", for which AddressKindPixmap returns a null
        // picture.
        if (column == 0 && kind)
            picture = AddressKindPixmap(AddressKindIconBase(kind->AsInteger()) + QStringLiteral("16"));
    };
    layout->addWidget(Header);
    layout->addWidget(List, 1);
    // A double click confirms the dialog as OK does.
    connect(List, &QAbstractItemView::doubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(420, 400);
}

TEChoiceKontakt::~TEChoiceKontakt()
{
    // The grid is a child widget and outlives this body, so it must let go of the source before
    // the source is deleted.
    List->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
}

bool TEChoiceKontakt::Choose(TDataSet *Examples, const QString &HeaderText)
{
    if (!Examples || !Examples->Active() || Examples->IsEmpty())
        return false;
    Header->setText(HeaderText);
    // All fields are hidden first so that the example text becomes the grid's only column, the one
    // that carries the picture. The dataset keeps these settings afterwards.
    for (int i = 0; i < Examples->FieldCount(); ++i)
        Examples->Fields()[i]->SetVisible(false);
    if (TField *text = Examples->FindField(QStringLiteral("Descryption_Example"))) {
        text->SetVisible(true);
        text->SetDisplayLabel(QStringLiteral("Kontakt"));
    }
    m_source->SetDataSet(Examples);
    const bool chosen = Execute();
    // Detached on either answer, so the dialog keeps no link to the caller's dataset.
    m_source->SetDataSet(nullptr);
    return chosen;
}
