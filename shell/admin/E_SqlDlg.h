#pragma once
// TESQLDlg: the "SQL" diagnostic window. Outside developer mode it runs only
// the fixed diagnostic call of the session's variables (BtnClient); in
// developer mode the statement typed into MSql runs on F9 or BtnOdswiez.
// Developer mode needs both the right key "SQL_dowolne_zapytania" above 0
// and the station-wide setting "SQL_dowolne_zapytania" (section
// "Administrator") switched on; both are off unless someone sets them. A
// statement's error is shown in the status bar; the grid keeps what it had.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QAction;
class QPlainTextEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

inline const QString DiagnosticCallSQL = QStringLiteral("CALL _Developer_Check_Malpy('Test 1', '', '', '', '');");
inline const QString FreeSqlRightKey = QStringLiteral("SQL_dowolne_zapytania");
inline const QString FreeSqlSetting = QStringLiteral("SQL_dowolne_zapytania");
inline const QString FreeSqlSettingPath = QStringLiteral("Administrator");

class TESQLDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TESQLDlg(bool DeveloperMode, QWidget *owner = nullptr);
    ~TESQLDlg() override;

    bool DeveloperMode() const { return m_developer; }
    // Runs the memo's statement (developer mode only) / the diagnostic call.
    void ActionOdswiezExecute();
    void BtnClientClick();
    // The rows shown; nullptr before the first statement ran.
    TClientDataSet *cds() const { return m_cds.get(); }
    QString LastError() const { return m_lastError; }

    QPlainTextEdit *MSql;
    TButton *BtnOdswiez;
    TButton *BtnClient;
    TGridList *gl;
    QAction *ActionOdswiez;

private:
    void open(const QString &Sql);

    bool m_developer;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TClientDataSet> m_cds;
    QString m_lastError;
};

// Whether the logged user may type his own statements: the right key and
// the setting, both on.
bool FreeSqlAllowed();
// Shows the dialog modally; true when it was closed with OK.
bool ShowSqlDialog(bool DeveloperMode);
// "Variables test": a login and a password, checked by the server's
// authorisation, then the dialog (developer mode by FreeSqlAllowed).
bool ExecuteVariablesTest();
