/*
 * Runs an SQL statement and shows its rows in a grid, with the row count or the error in the
 * status bar. The mode fixed at construction decides which button is visible, and both buttons end
 * in open, which takes either the memo's text or the fixed diagnostic call. ExecuteVariablesTest
 * is the guarded way in: it asks for credentials, has them checked and lets FreeSqlAllowed choose
 * the mode.
 */
#include "admin/E_SqlDlg.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "grids/JDBGrid.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "ui/DataSetTableModel.h"
#include "user/IUser60.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

TESQLDlg::TESQLDlg(bool DeveloperMode, QWidget *owner)
    : TEOkCancelDlg(owner),
      m_developer(DeveloperMode),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("ESQLDlg"));
    SetCaption(QStringLiteral("SQL"));
    QWidget *area = ContentArea();
    MSql = new QPlainTextEdit(area);
    MSql->setObjectName(QStringLiteral("MSql"));
    // The diagnostic call is preset, so developer mode has a statement to run before anything is
    // typed.
    MSql->setPlainText(DiagnosticCallSQL);
    MSql->setMaximumHeight(MSql->fontMetrics().lineSpacing() * 6);
    ActionOdswiez = new QAction(QStringLiteral("Odśwież F9"), this);
    ActionOdswiez->setObjectName(QStringLiteral("ActionOdswiez"));
    ActionOdswiez->setShortcut(QKeySequence(Qt::Key_F9));
    connect(ActionOdswiez, &QAction::triggered, this, &TESQLDlg::ActionOdswiezExecute);
    BtnOdswiez = new TButton(QStringLiteral("Odśwież F9"), mrNone, area);
    BtnOdswiez->setObjectName(QStringLiteral("BtnOdswiez"));
    // The button triggers the action instead of calling the method, so F9 and a click take the
    // same path.
    connect(BtnOdswiez, &QPushButton::clicked, ActionOdswiez, &QAction::trigger);
    BtnClient = new TButton(QStringLiteral("Odśwież"), mrNone, area);
    BtnClient->setObjectName(QStringLiteral("BtnClient"));
    connect(BtnClient, &QPushButton::clicked, this, &TESQLDlg::BtnClientClick);
    gl = new TGridList(area);
    gl->setObjectName(QStringLiteral("gl"));
    gl->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    gl->SetSearchOnTyping(false);
    gl->SetDataSource(m_source.get());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnOdswiez);
    buttons->addWidget(BtnClient);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(area);
    column->addWidget(MSql);
    column->addLayout(buttons);
    column->addWidget(gl, 1);

    // Only developer mode shows the memo and runs what it holds.
    MSql->setVisible(m_developer);
    BtnOdswiez->setVisible(m_developer);
    // A shortcut works only for an action added to a widget, so outside developer mode F9 is
    // neither enabled nor attached.
    ActionOdswiez->setEnabled(m_developer);
    if (m_developer)
        addAction(ActionOdswiez);
    BtnClient->setVisible(!m_developer);
    SetDialogWidth(640);
    SetContentHeight(360);
}

// Members are destroyed in reverse order of declaration, m_cds before m_source; without this the
// source would for a moment point at a destroyed data set.
TESQLDlg::~TESQLDlg() { m_source->SetDataSet(nullptr); }

void TESQLDlg::open(const QString &Sql)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    try {
        // When this throws, neither the source nor m_cds has been touched, which is why the old
        // rows stay in the grid.
        auto rows = work->OpenQueryOwned(Sql);
        // The source must move to the new rows first: the assignment to m_cds below destroys the
        // old data set.
        m_source->SetDataSet(rows.get());
        m_cds = std::move(rows);
        m_lastError.clear();
        StatusBar->showMessage(QStringLiteral("Wierszy: %1").arg(m_cds ? m_cds->RecordCount() : 0));
    } catch (const Exception &e) {
        // The grid keeps its rows; the error shows where the rows' count would.
        m_lastError = e.Message();
        StatusBar->showMessage(m_lastError);
    }
}

void TESQLDlg::ActionOdswiezExecute()
{
    // The method is public, so the mode is tested here as well and not only by hiding the button.
    if (m_developer)
        open(MSql->toPlainText());
}

void TESQLDlg::BtnClientClick() { open(DiagnosticCallSQL); }

bool FreeSqlAllowed()
{
    // A missing user or store means no, and so does a setting that was never written, since false
    // is its default.
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    IRegKelt *store = RegKelt();
    return user && store && user->GetLevel(FreeSqlRightKey) > 0 &&
        store->ReadBool(FreeSqlSetting, false, FreeSqlSettingPath);
}

bool ShowSqlDialog(bool DeveloperMode)
{
    TESQLDlg dialog(DeveloperMode);
    return dialog.Execute();
}

bool ExecuteVariablesTest()
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    // AskCredentials is a function that may be unset; without it there is no way to ask, and the
    // test ends without a message.
    if (!user || !user->AskCredentials)
        return false;
    QString login, password;
    if (!user->AskCredentials(login, password, ApplicationSupport()->GetTitle()))
        return false;
    if (!user->CredentialsValid(login, password)) {
        ScreenError(QStringLiteral("Błędny login lub hasło."));
        return false;
    }
    return ShowSqlDialog(FreeSqlAllowed());
}
