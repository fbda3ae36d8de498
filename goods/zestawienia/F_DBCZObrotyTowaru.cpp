/*
 * Builds the turnover's browse window and keeps its controls in line with the module and its
 * shell. The constructor adds the view combo, the related operations' grid and the period action,
 * and Activated then brings the combo, the footer and the related panel up to date. Footer links
 * are taken from the shell again after a view choice, a new period, an activation or a shell
 * change. With a null Module the window can still be built, but its own handlers return early.
 */
#include "goods/zestawienia/F_DBCZObrotyTowaru.h"

#include "goods/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"

#include "grids/FR_DP.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "ui/Panel.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

TFDBCZObrotyTowaru::TFDBCZObrotyTowaru(TDZestawienia *module, QWidget *owner) : TFDBChild(owner), Module(module)
{
    setObjectName(QStringLiteral("FDBCZObrotyTowaru"));
    SetCaption(QStringLiteral("Zestawienia Obrotu Towaru"));
    setToolTip(QStringLiteral("Kartoteka zawierająca obroty towarów. "));

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(QStringLiteral("PanelView"));
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("&Widok:"), bar);
    CBView = new QComboBox(bar);
    CBView->setObjectName(QStringLiteral("CBView"));
    CBView->addItems({QStringLiteral("Obroty"), QStringLiteral("Obroty magazynu"),
                      QStringLiteral("Sprzedaż poniżej min. ceny zakupu"), QStringLiteral("Dostawy niewyzerowane (fifo)")});
    label->setBuddy(CBView);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addStretch();
    // The activated signal comes from a user's choice, so setting the index in Activated does not
    // lead back here.
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        if (!Module)
            return;
        Module->SetViewModeIndex(index);
        // Another view may bring other columns and sums.
        GL->SetAggLinkFields(Module->ShellZObroty->AggLinks());
    });

    FRDP1 = CreateFRDP(PanelTop, alBottom);
    FRDP1->setObjectName(QStringLiteral("FRDP1"));
    FGLPowiazane = new TFGridList(FRDP1);
    FGLPowiazane->setObjectName(QStringLiteral("FGLPowiazane"));
    FGLPowiazane->setWindowTitle(QStringLiteral("Pozycje operacji powiązanych"));
    FRDP1->AddGridList(FGLPowiazane, QStringLiteral("Pozycje operacji powiązanych"));
    if (Module)
        FGLPowiazane->DS->SetDataSet(Module->qrPowiazane);

    ActionOkres = new QAction(QStringLiteral("Okres dat wpływu..."), this);
    connect(ActionOkres, &QAction::triggered, this, &TFDBCZObrotyTowaru::ChoosePeriod);
    MenuDane->addAction(ActionOkres);
    PopupMenuGrid->addAction(ActionOkres);
}

void TFDBCZObrotyTowaru::ChoosePeriod()
{
    TScreenApplication *screen = ScreenApplication();
    if (!screen || !Module)
        return;
    TShellZObrotyTowaru *shell = Module->ShellZObroty;
    // A shell date of 0 counts as unset: the question then starts 31 days back, the next one at
    // today.
    TDateTime from = shell->DateFrom > 0 ? shell->DateFrom : DateOf(Now()) - 31;
    TDateTime to = shell->DateTo > 0 ? shell->DateTo : DateOf(Now());
    // Answers go into local copies, so cancelling the second question leaves the shell's old
    // period whole.
    if (!screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Data wpływu od"), from) ||
        !screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Data wpływu do"), to))
        return;
    shell->DateFrom = DateOf(from);
    shell->DateTo = DateOf(to);
    shell->ReopenAndRelocate();
    GL->SetAggLinkFields(shell->AggLinks());
}

void TFDBCZObrotyTowaru::Activated()
{
    TFDBChild::Activated();
    if (!Module)
        return;
    TShellZObrotyTowaru *shell = Module->ShellZObroty;
    {
        const QSignalBlocker quiet(CBView);
        const auto &modes = TShellZObrotyTowaru::TurnoverViewModes;
        // The shell keeps a mode value, not a combo position, hence the search; an unlisted value
        // shows the first entry.
        const auto it = std::find(modes.begin(), modes.end(), shell->ViewMode);
        CBView->setCurrentIndex(it == modes.end() ? 0 : int(it - modes.begin()));
    }
    CBView->setEnabled(!ChoosingDelivery);
    Module->OpenIfClosed();
    GL->SetAggLinkFields(shell->AggLinks());
    // Children of an unshown window also report themselves invisible, so the panel counts as
    // hidden only while the window itself is visible. Set before ReloadRelated, which depends on
    // it.
    Module->RelatedHidden = !FRDP1->isVisible() && isVisible();
    Module->ReloadRelated();
}

void TFDBCZObrotyTowaru::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell()))
        GL->SetAggLinkFields(shell->AggLinks());
}
