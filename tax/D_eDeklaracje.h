#pragma once
// TDeDeklaracje: the data module of electronic declarations. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DeDeklaracje".
//
// It holds the declaration entities (the donors and recipients a CIT-D
// attachment names): ShellEDeklPodmioty lists them for the entities' place
// (44044) and EditShellEDeklPodmioty is the one-record shell their editor
// works on; and the summary returns' definitions (VAT-27 and VAT-UE) with
// their list and edit shells. Without the program's connection it has no
// shells.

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

// The definitions of a summary return (VAT-27: zelto_dekl_vat27_def, place
// 44016; VAT-UE: zelto_dekl_vatue_def, 44021), each naming from its date
// the VAT registers that feed the return's parts; listed newest first with
// the registers' names.
class TShellDefDekl : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    TShellDefDekl(const QString &Table, const QStringList &RegisterColumns, int Place, TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // Sets the shell over its dataset on the connection: the list with the
    // registers' names (Generated false) or the one-record edit shell.
    void SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, bool Generated);
    const QStringList &RegisterColumns() const { return m_registers; }

private:
    QString m_table;
    QStringList m_registers;
    int m_place;
    bool m_list = false;
};

class TDeDeklaracje : public TDataModule {
public:
    explicit TDeDeklaracje(TComponent *Owner = nullptr);

    TJSQLClientDataSet *cdsEDeklPodmioty = nullptr, *cdsEEDeklPodmioty = nullptr;
    TShellEDeklPodmioty *ShellEDeklPodmioty = nullptr, *EditShellEDeklPodmioty = nullptr;
    TJSQLClientDataSet *cdsDefVAT27 = nullptr, *cdsEDefVAT27 = nullptr, *cdsDefVAT_UE = nullptr, *cdsEDefVAT_UE = nullptr;
    TShellDefDekl *ShellDefVAT27 = nullptr, *ShellEDefVAT27 = nullptr, *ShellDefVAT_UE = nullptr, *ShellEDefVAT_UE = nullptr;

    static inline const QStringList Vat27Registers = {QStringLiteral("RV_id_T1"), QStringLiteral("RV_id_T2"),
                                                      QStringLiteral("RV_id_U1"), QStringLiteral("RV_id_U2")};
    static inline const QStringList VatUeRegisters = {
        QStringLiteral("RV_id_WDT_1"), QStringLiteral("RV_id_WDT_2"), QStringLiteral("RV_id_WDT_T"),
        QStringLiteral("RV_id_WNT_1"), QStringLiteral("RV_id_WNT_2"), QStringLiteral("RV_id_WNT_T"),
        QStringLiteral("RV_id_USL_UE_1"), QStringLiteral("RV_id_USL_UE_2"), QStringLiteral("RV_id_USL_UE_3")};
    // The VAT registers a definition may name (idn, name), by name.
    QList<QPair<QString, QString>> VatRegisters() const;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDeDeklaracje *DeDeklaracje();
