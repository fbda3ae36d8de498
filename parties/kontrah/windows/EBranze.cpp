/*
 * Binds two edits to one data row through DS, so no code here copies text between the widgets and
 * the row. ChooseBranch writes the branch into that row and posts it; ApplyUpdates later reads the
 * same row, checks it and goes on to the inherited save only when it passes.
 */
#include "parties/kontrah/windows/EBranze.h"

#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString fTreenode = QStringLiteral("treenode");
const QString fProcent = QStringLiteral("procent");

void tell(const QString &text) { ScreenWarning(text); }

}   // namespace

TEBranze::TEBranze(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EBranze"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    EditBranza = new TDBEdit(TabGeneral);
    EditBranza->SetDataSource(DS);
    EditBranza->SetDataField(fTreenode);
    EditBranza->setReadOnly(true);
    EditBranza->setMinimumWidth(EditBranza->fontMetrics().averageCharWidth() * 48);
    ButtonBranze = new QPushButton(QStringLiteral("&Branże"), TabGeneral);
    EditProcent = new TDBEdit(TabGeneral);
    EditProcent->SetDataSource(DS);
    EditProcent->SetDataField(fProcent);
    EditProcent->setMinimumWidth(EditProcent->fontMetrics().averageCharWidth() * 10);
    EditProcent->setMaximumWidth(EditProcent->fontMetrics().averageCharWidth() * 16);

    auto *form = new QFormLayout(TabGeneral);
    auto *branch = new QHBoxLayout;
    branch->addWidget(EditBranza, 1);
    branch->addWidget(ButtonBranze);
    auto *branchLabel = new QLabel(QStringLiteral("Branża:"), TabGeneral);
    form->addRow(branchLabel, branch);
    auto *shareLabel = new QLabel(QStringLiteral("&Procent:"), TabGeneral);
    shareLabel->setBuddy(EditProcent);
    form->addRow(shareLabel, EditProcent);
    connect(ButtonBranze, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseBranch(); }); });
    resize(560, 260);
}

bool TEBranze::ChooseBranch()
{
    TDataSet *row = DS->DataSet();
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *choice = DbGuiSupport();
    if (!row || !row->Active() || !work || !choice)
        return false;
    TJSQLClientDataSet branches;
    branches.SetSQLConnection(work->GetConnection());
    branches.SetCommandText(ChoiceSQL);
    branches.Open();
    branches.FieldByName(QStringLiteral("GUID"))->SetVisible(false);
    TField *symbol = branches.FieldByName(QStringLiteral("symbol"));
    symbol->SetDisplayLabel(QStringLiteral("Branża"));
    symbol->SetDisplayWidth(30);
    branches.FieldByName(QStringLiteral("opis"))->SetDisplayLabel(QStringLiteral("Opis"));
    const QString current = row->FieldByName(fTreenode)->AsString();
    // Starts the list on the row's present branch; a row without one leaves the cursor where Open
    // put it.
    if (!current.isEmpty())
        branches.Locate(QStringLiteral("symbol"), Variant(current), {});
    // OK on an empty list counts as no choice, since there is no current row to take the path
    // from.
    if (!choice->ChoiceFromDataSet(ChoiceCaption, &branches, ChoiceWidth, ChoiceHeight) || branches.IsEmpty())
        return false;
    // Edit is needed only from browse state; a row already being inserted or edited takes values
    // as it is.
    if (row->State() == dsBrowse)
        row->Edit();
    // The choice is the list's current row, so symbol has to be read while branches is still open
    // and in scope.
    row->FieldByName(fTreenode)->SetAsString(symbol->AsString());
    row->Post();
    return true;
}

void TEBranze::AfterShowData()
{
    TEData::AfterShowData();
    PageControl->setCurrentIndex(0);
    // The zero timer runs once control is back in the event loop, after the current show handling.
    // With the button as context, the call is dropped if the button is destroyed first.
    QTimer::singleShot(0, ButtonBranze, [this] { ButtonBranze->setFocus(); });
}

bool TEBranze::ApplyUpdates()
{
    // The edited row; the others were read as the server keeps them.
    if (TDataSet *row = DS->DataSet(); row && row->Active() && !row->IsEmpty()) {
        // The branch is tested first, so a row failing both checks reports only the branch. Blanks
        // alone count as no branch; shares of 0 and 100 pass, 100.5 does not.
        const QString refusal = row->FieldByName(fTreenode)->AsString().trimmed().isEmpty() ? NoBranchMessage
            : (row->FieldByName(fProcent)->AsFloat() < 0 || row->FieldByName(fProcent)->AsFloat() > 100)
            ? ShareRangeMessage
            : QString();
        if (!refusal.isEmpty()) {
            tell(refusal);
            AgreeClose = false;
            return false;
        }
    }
    return TEData::ApplyUpdates();
}
