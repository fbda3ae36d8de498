/*
 * Builds the statements page: a scrolling box of links above a frame that lists OLAP sets. In the
 * frame one data source feeds both the grid and the two labels, which are rewritten through
 * OnDataChange. The dataset and the double-click action come from outside and can be set after
 * construction. CreateLPStatementsPage makes the page and binds the dataset when there is one.
 */
#include "leftpanel/FLP_Zestawienia.h"

#include "controls/JGlyphLabel.h"
#include "controls/LeftHeaderPanel.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QAction>
#include <algorithm>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A button hint of 20 gives 24, so the header stays at 28; a hint of 30 gives 34. The caller adds
// the panel to the page and gives it a layout of its own.
TLeftHeaderPanel *header(QWidget *page, const QString &caption, int border)
{
    auto *panel = new TLeftHeaderPanel(page);
    panel->SetCaption(caption);
    panel->SetBorderWidth(border);
    panel->SetFullWidthHeader(true);
    // 28 pixels, or more when the close button needs it (a large font).
    panel->SetHeaderHeight(std::max(28, panel->ToggleButton()->sizeHint().height() + 4));
    QFont font = panel->HeaderFont();
    font.setBold(true);
    panel->SetHeaderFont(font);
    return panel;
}

}   // namespace

TFRZestawyOLAP::TFRZestawyOLAP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRZestawyOLAP"));
    DS = new TDataSource;
    DS->setParent(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto *lines = new QFormLayout;
    LNazwa = new QLabel(this);
    LRok = new QLabel(this);
    lines->addRow(QStringLiteral("Zestaw:"), LNazwa);
    lines->addRow(QStringLiteral("Dla roku:"), LRok);
    column->addLayout(lines);
    LNote = new QLabel(this);
    LNote->setObjectName(QStringLiteral("LNote"));
    LNote->setWordWrap(true);
    LNote->hide();
    column->addWidget(LNote);
    GLOlap = new TGridList(this);
    GLOlap->setObjectName(QStringLiteral("GLOlap"));
    GLOlap->SetDataSource(DS);
    column->addWidget(GLOlap, 1);
    // Action is looked at when the click comes, so it can be set or replaced later. As a QPointer
    // it turns null when the action is deleted.
    connect(GLOlap, &QAbstractItemView::doubleClicked, this, [this] {
        if (Action)
            Action->trigger();
    });
    DS->OnDataChange = [this](TDataSource *, TField *) {
        TDataSet *ds = DS->DataSet();
        // IsEmpty() is asked only of an open dataset. Without a row both labels are blanked, so
        // they do not keep the name and year of a former set.
        const bool rows = ds && ds->Active() && !ds->IsEmpty();
        // A dataset without this field leaves the label empty.
        const TField *nazwa = rows ? ds->FindField(QStringLiteral("Nazwa")) : nullptr;
        const TField *rok = rows ? ds->FindField(QStringLiteral("Rok")) : nullptr;
        LNazwa->setText(nazwa ? nazwa->AsString() : QString());
        LRok->setText(rok ? rok->AsString() : QString());
    };
}

void TFRZestawyOLAP::SetDataSet(TDataSet *dataSet)
{
    DS->SetDataSet(dataSet);
    // Unbinding ends here: there are no fields to relabel, and the note stays as it was.
    if (!dataSet)
        return;
    // The label is changed on the dataset's own field, not on the grid.
    if (TField *f = dataSet->FindField(QStringLiteral("Nazwa")))
        f->SetDisplayLabel(QStringLiteral("Zestaw:"));
    if (TField *f = dataSet->FindField(QStringLiteral("Rok")))
        f->SetDisplayLabel(QStringLiteral("Dla roku:"));
    LNote->hide();
}

TDataSet *TFRZestawyOLAP::DataSet() const { return DS->DataSet(); }

void TFRZestawyOLAP::SetNote(const QString &text)
{
    LNote->setText(text);
    // An empty text hides the note, so it takes no room above the list.
    LNote->setVisible(!text.isEmpty());
}

TFLP_Zestawienia::TFLP_Zestawienia(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FLP_Zestawienia"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    LHPZestawienia = header(this, QStringLiteral("Zestawienia"), 4);
    LHPZestawienia->setObjectName(QStringLiteral("LHPZestawienia"));
    // The colours are read from the palette once, when the page is built.
    LHPZestawienia->SetHeaderFontColor(palette().color(QPalette::HighlightedText));
    LHPZestawienia->SetHeaderColor(palette().color(QPalette::Highlight));
    auto *inner = new QVBoxLayout(LHPZestawienia);
    inner->setContentsMargins(0, 0, 0, 0);
    SBZestawienia = new QScrollArea(LHPZestawienia);
    SBZestawienia->setFrameShape(QFrame::NoFrame);
    SBZestawienia->setWidgetResizable(true);
    BoxZestawienia = new QWidget;
    SBZestawienia->setWidget(BoxZestawienia);
    inner->addWidget(SBZestawienia);
    LHPOLap = header(this, QStringLiteral("           Zestawienia OLAP-owe"), 2);
    LHPOLap->setObjectName(QStringLiteral("LHPOLap"));
    auto *olap = new QVBoxLayout(LHPOLap);
    olap->setContentsMargins(0, 0, 0, 0);
    FRZestawyOLAP = new TFRZestawyOLAP(LHPOLap);
    olap->addWidget(FRZestawyOLAP);
    // Equal stretch factors share the spare height evenly between the two sections.
    column->addWidget(LHPZestawienia, 1);
    column->addWidget(LHPOLap, 1);
}

QList<TGlyphLabel *> TFLP_Zestawienia::AddStatementActions(const QList<QAction *> &actions, const QList<int> &heights)
{
    return CreateGlyphLabels(BoxZestawienia, actions, heights);
}

TFLP_Zestawienia *CreateLPStatementsPage(TFChild *, QWidget *parent, TDataSet *olapSets)
{
    auto *page = new TFLP_Zestawienia(parent);
    page->SetCaption(QStringLiteral("Zestawienia"));
    // Without a dataset the frame stays unbound, and its note is free for the caller to set.
    if (olapSets)
        page->FRZestawyOLAP->SetDataSet(olapSets);
    return page;
}
