#pragma once
// TDBusinessResults: the official-forms service (IOfficialForms). A run
// reads the form's definition among those the user's groups see, loads its
// parameters (asked, read from the caller's statement, the owner, the
// settings or a statement), runs its preparatory SQL, makes one form per
// data row with every field's value, runs its closing SQL and then hands
// the DTA text on by the form's kind: the forms program (a DTA file), the
// own printout, a remote script (RemoteScript, set by the script runner) or
// nothing. Every value reaches a statement only through Dta::Substitute,
// never as statement text. One run at a time; the DTA text and the run's
// log stay until the next run.

#include "tax/forms/OfficialForms.h"

#include "ui/DataModule.h"

#include <functional>
#include <memory>
#include <optional>

class TClientDataSet;

// The definition of a form (a row of ips_ng).
struct TFormDefinition {
    QString Symbol, Name, Group, InitSql, DataSql, FinalSql, Path, Host, HostExt, User;
    int Kind = 0, Port = 22, PortExt = 22;
};

class TDBusinessResults : public TDataModule, public IOfficialForms {
public:
    explicit TDBusinessResults(TComponent *Owner = nullptr);

    bool ChooseAndRunForm(IFormValueProvider *Owner) override;
    bool RunFormOfGroup(const QString &Group, IFormValueProvider *Owner) override;
    bool RunForm(const QString &Symbol, IFormValueProvider *Owner) override;
    bool RunFormValidAt(const QString &Symbol, IFormValueProvider *Owner, TDateTime At) override;
    bool RunFormWithData(const QString &Symbol, const QString &Statement, IFormValueProvider *Owner,
                         const Variant &Value) override;
    bool RunFormWithDataValidAt(const QString &Symbol, const QString &Statement, TDateTime At, IFormValueProvider *Owner,
                                const Variant &Value) override;
    QString GetDTAText() const override { return m_dta.join(QStringLiteral("\r\n")); }
    bool PrintDTAText(const QString &Text) override;

    // The DTA text in the Windows code page, lines ending CR LF.
    QByteArray DTABytes() const;
    // The run's progress log, a line per step.
    const QStringList &Log() const { return m_log; }
    // The definition of the last run.
    const TFormDefinition &Definition() const { return m_form; }

    // Writes the DTA file for the forms program and runs it: the settings
    // of group "Eksport" give its folder and the file's name; with
    // "Generuj_Pliki_IPS_w_MojeDokumenty" the file goes to the documents
    // folder under the user's cleaned identifier. False when the program
    // cannot run. Folder and DocumentsFolder may be set by tests.
    bool RunFormsProgram(const QString &Folder, const QString &FileName);
    QString DocumentsFolder;
    // The setting "Generuj_Pliki_IPS_w_MojeDokumenty" when given (tests), else read.
    std::optional<bool> InDocumentsFolder;

    // The remote scripts' runner (kinds 2, 3, 4); without one they are told
    // to be unavailable.
    static std::function<bool(const TFormDefinition &, const QStringList &Dta)> &RemoteScript();

private:
    bool run(const QString &Symbol, IFormValueProvider *Owner);
    bool loadDefinition(const QString &Symbol);
    bool loadParameters();
    bool runScript(const QString &Sql, const QString &Step);
    bool prepareData();
    bool fillForm(int Number, TClientDataSet *Row);
    std::optional<QString> fieldValue(int Source, int Type, const QString &Param, TClientDataSet *Row, bool &Failed);
    std::optional<QString> firstValue(const QString &Sql, TClientDataSet *Row, bool *NoRow = nullptr);
    QString substitute(const QString &Sql, TClientDataSet *Row);
    std::optional<QString> ownerValue(const QString &Name, int Kind);
    std::optional<QString> settingValue(const QString &Key);
    void log(const QString &Line);
    void finish(bool Succeeded);
    QString lookupValidSymbol(const QString &Symbol, TDateTime At);

    TFormDefinition m_form;
    IFormValueProvider *m_owner = nullptr;
    QStringList m_dta, m_log;
    QMap<QString, QString> m_params;   // by the parameter's name in lower case
    QString m_statement;
    Variant m_value;
    int m_valueKind = 0;   // 0 none given, 1 empty, 2 one value, 3 an array
    bool m_running = false;
};

// The service while the module lives; nullptr otherwise.
TDBusinessResults *DBusinessResults();
