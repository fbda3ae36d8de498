#pragma once
// TDAppQuorm: the application data module that makes every data module of
// the program in its fixed order (CreationRows). Row 1 is the application
// module TDSorvan, whose start logs the user on; when the program is
// terminating after it (the logon was cancelled or failed) nothing further
// is made. Each later row is guarded by itself: a failed creation shows its
// message and the next row is made. While rows 1 to 47 are made, the screen
// service's error context names this module; rows 48 and 49 come after the
// splash's stage 3, without that context. Last, the report-parameters
// switch is read from the settings.
//
// The modules belong to the application's modules (ApplicationModules()),
// not to this module.

#include "appmodules/windows/D_App.h"

#include <QList>
#include <QObject>
#include <functional>

class IDBPlacesCRM2Upodobania;

// How a row is made and reported.
enum class TCreationWay {
    // Through TDApp::CreateModule: the message names the class.
    Module,
    // The creation call in a guard that reports the row's statement.
    Statement
};

struct TCreationRow {
    int Row;
    QString ClassName;
    QString Reference;
    TCreationWay Way;
    // The statement reported for a failed statement row.
    QString Statement() const;
};

// Rows 1 to 49 in their order.
const QList<TCreationRow> &CreationRows();

// The error context of the screen service while the modules are made.
inline const QString CreateModulesContext =
    QStringLiteral("Błąd kreowania aplikacji. Moduł inicjujący D_App (DApp).\r");
inline const QString SavedRepParamsKey = QStringLiteral("SavedRepParams_Enabled");

// The report-parameters switch: while it is on, the report-parameter
// dialogs keep the last parameters of a report. Read at the end of the
// application module's creation; true until then.
bool &SavedRepParamsEnabled();

class TDAppQuorm : public TDApp {
    Q_OBJECT
public:
    explicit TDAppQuorm(TComponent *Owner = nullptr);
    ~TDAppQuorm() override;

    // Starts the session of the module made by row 1 and calls Done once,
    // however it ended. The default runs TDSorvan::Start with the main
    // data module's logon; a start that failed marks the program as
    // terminating.
    std::function<void(QObject *Sorvan, std::function<void()> Done)> StartSession;
    // Whether the program is terminating; by default a failed session start
    // or the application's terminate mark.
    std::function<bool()> Terminating;
    // Reads a boolean setting; by default the settings store (RegKelt()).
    std::function<bool(const QString &Key, bool Default)> ReadSetting;
    // Work run after a row's creation inside its guard, by class name
    // ("TDSprzedaz": the sales controller takes the operations register).
    static QHash<QString, std::function<void()>> &AfterCreation();

    // Told when the session start ended ("logon"), for timing the start.
    std::function<void(const QString &Stage)> OnStage;

    bool SessionFailed() const { return m_sessionFailed; }

protected:
    void CreateModules() override;

private:
    void afterSession();
    void createRow(const TCreationRow &row);
    void createRows(int first, int last);
    void createCrmPreferences();
    void closeCreation();

    bool m_sessionFailed = false;
};

// The application module of the run; nullptr outside its life.
TDAppQuorm *DAppQuorm();
