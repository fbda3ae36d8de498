#pragma once
// TDeDeklaracje: the data module of electronic declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DeDeklaracje".
//
// It holds the declaration entities (the donors and recipients a CIT-D
// attachment names): ShellEDeklPodmioty lists them for the entities' place
// (44044) and EditShellEDeklPodmioty is the one-record shell their editor
// works on. Without the program's connection it has no shells.

#include "ui/DataModule.h"

#include "shells/ClientDataSetBrowseShell.h"

class TJSQLClientDataSet;
class TSQLConnection;

// The declaration entities (zelto_dekl_cit_podmioty); a new entity gets a
// GUID and is neither donor nor recipient until a declaration says so.
class TShellEDeklPodmioty : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral("SELECT P.* FROM zelto_dekl_cit_podmioty P ");
    static constexpr int PlaceSysId = 44044;

    explicit TShellEDeklPodmioty(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override { sql = DefaultSQLText; }
    // Sets the shell over its dataset on the connection (a new record's key
    // generated when Generated).
    void SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, bool Generated);

protected:
    void DataSetNewRecord(TDataSet *dataSet) override;
};

class TDeDeklaracje : public TDataModule {
public:
    explicit TDeDeklaracje(TComponent *Owner = nullptr);

    TJSQLClientDataSet *cdsEDeklPodmioty = nullptr, *cdsEEDeklPodmioty = nullptr;
    TShellEDeklPodmioty *ShellEDeklPodmioty = nullptr, *EditShellEDeklPodmioty = nullptr;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDeDeklaracje *DeDeklaracje();
