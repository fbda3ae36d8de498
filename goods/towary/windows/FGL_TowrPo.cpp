/*
 * Adapts the general grid list to two detail views that show a dataset handed over by the host
 * through SetDataSet. The stock view also marks shortages: while cells are painted, its callback
 * bolds the first shown column if IsShort finds Braki above 0.
 */
#include "goods/towary/windows/FGL_TowrPo.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace {

// The first shown column of the dataset.
TField *firstShown(TDataSet *ds)
{
    TField *first = nullptr;
    // Columns are compared by Index, not by their place in the list: visible ones with indexes 3,
    // 1 and 2 give the one with 1. With no visible column the result is null.
    for (TField *f : ds->Fields())
        if (f->Visible() && (!first || f->Index() < first->Index()))
            first = f;
    return first;
}

}   // namespace

TFGLTowrPo::TFGLTowrPo(QWidget *parent)
    : TFGridList(parent), PanelDolnyFGLTowrPo(new QWidget(this)), LIleWOpakowaniu(new QLabel),
      LOpakowanieZbiorcze(new QLabel), LInfoDlaZMDD(new QLabel)
{
    setObjectName(u"FGLTowrPo"_s);
    PanelDolnyFGLTowrPo->setObjectName(u"PanelDolnyFGLTowrPo"_s);
    auto *strip = new QHBoxLayout(PanelDolnyFGLTowrPo);
    strip->setContentsMargins(4, 2, 4, 2);
    LIleWOpakowaniu->setObjectName(u"ilewopakowaniu_zbiorczym_d"_s);
    LOpakowanieZbiorcze->setObjectName(u"opakowanie_zbiorcze_d"_s);
    LInfoDlaZMDD->setObjectName(u"Info_dla_ZMDD"_s);
    strip->addWidget(LIleWOpakowaniu);
    strip->addWidget(LOpakowanieZbiorcze);
    strip->addWidget(LInfoDlaZMDD, 1);
    // Hidden separately from the strip, so showing the strip alone does not bring this label up.
    LInfoDlaZMDD->hide();
    PanelDolnyFGLTowrPo->hide();
    if (layout())
        layout()->addWidget(PanelDolnyFGLTowrPo);
    GL->OnGetCellParams = [this](TGridList *, TField *field, QColor &, QFont &font) {
        TDataSet *ds = DS->DataSet();
        if (ds && field && field == firstShown(ds) && IsShort(ds))
            font.setBold(true);
    };
}

bool TFGLTowrPo::IsShort(TDataSet *DataSet)
{
    // No dataset, a closed or empty one, or a missing Braki column all count as not short. Braki 0
    // is not short, 0.5 is.
    TField *f = DataSet && DataSet->Active() && !DataSet->IsEmpty() ? DataSet->FindField(u"Braki"_s) : nullptr;
    return f && f->AsFloat() > 0;
}

void TFGLTowrPo::SetDataSet(TDataSet *DataSet)
{
    DS->SetDataSet(DataSet);
}

TFGLTowrCennik::TFGLTowrCennik(QWidget *parent) : TFGridList(parent)
{
    setObjectName(u"FGLTowrCennik"_s);
}

void TFGLTowrCennik::SetDataSet(TDataSet *DataSet)
{
    DS->SetDataSet(DataSet);
}
