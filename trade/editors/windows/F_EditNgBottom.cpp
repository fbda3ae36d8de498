/*
 * Shows the summary texts of a data set's current row as a column of labels. The data set is
 * attached through m_source, whose change event runs Refresh, so the labels follow the row without
 * help from the caller. Refresh takes every text from the fields LabelInfo1 onwards.
 */
#include "trade/editors/windows/F_EditNgBottom.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFEditNgBottom::TFEditNgBottom(QWidget *parent) : QWidget(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FEditNgBottom"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new QGroupBox(u"Podsumowanie"_s);
    box->setObjectName(u"GBPodsumowanie"_s);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::ToolTipBase);
    box->setForegroundRole(QPalette::ToolTipText);
    auto *lines = new QVBoxLayout(box);
    lines->setAlignment(Qt::AlignTop);
    for (size_t i = 0; i < LabelInfo.size(); ++i) {
        LabelInfo[i] = new QLabel;
        LabelInfo[i]->setObjectName(u"LabelInfo%1"_s.arg(i + 1));
        LabelInfo[i]->setWordWrap(true);
        LabelInfo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LabelInfo[i]->setForegroundRole(QPalette::ToolTipText);
        lines->addWidget(LabelInfo[i]);
    }
    // On a low screen at a large font the lines scroll rather than being cut.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"ScrollPodsumowanie"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(box);
    outer->addWidget(scroll);
    m_source->OnDataChange = [this](TDataSource *, TField *) { Refresh(); };
}

// The data set is not owned here. It is detached while the labels still exist, as a data change
// would run Refresh on them.
TFEditNgBottom::~TFEditNgBottom() { m_source->SetDataSet(nullptr); }

void TFEditNgBottom::SetDataSet(TDataSet *DSNg)
{
    m_source->SetDataSet(DSNg);
    // Called directly, so the labels are also right when nullptr is set and no row is left to
    // report.
    Refresh();
}

void TFEditNgBottom::Refresh()
{
    TDataSet *ds = m_source->DataSet();
    const bool row = ds && ds->Active() && !ds->IsEmpty();
    for (size_t i = 0; i < LabelInfo.size(); ++i) {
        // Index 0 reads field LabelInfo1, and so on. A missing row, a missing field and an empty
        // text all end as an empty string, which hides the label so that no gap remains.
        TField *f = row ? ds->FindField(u"LabelInfo%1"_s.arg(i + 1)) : nullptr;
        const QString text = f ? f->AsString() : QString();
        LabelInfo[i]->setText(text);
        LabelInfo[i]->setVisible(!text.isEmpty());
    }
}
