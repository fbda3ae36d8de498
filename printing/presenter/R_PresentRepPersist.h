#pragma once
// The report presenter: every printout built from a scenario runs through
// one. A caller asks it, through IPresentRep, to present a scenario for one
// object; the presenter chooses the scenario among its alternatives, builds
// one collector item per scenario section (template, printer, copies,
// orientation, footer, output file, parameters), lets the collector print,
// preview or export the reports, mails them when asked, and clears itself
// for the next request.
//
// Request parameters are one text of name=value pairs separated by ";".
// The base reads "WymusScenariusz", "OnlyPrepare", "NoFinish", "PrintMode",
// "OutputPath", "ExportFilename", "UseMapi" and "PrintWithNoDialogs".
//
// Scenario tables (db/schema/0600_report_scenarios.sql): rep_scenariusze,
// rep_obj_links (alternatives), rep_sekcje (sections), printer_alias and
// station_printers, and the session's temporary tables t_RepScenarioConf
// (serial print) and tmp_Prn_Chk_GUID (ticked rows). Which user may use a
// scenario or a link is decided by the server from the connection's logged
// person (_sys_session_person()), never from a person key the client sends.

#include "printing/collector/JFRCollector.h"

#include "services/PresentRep.h"

#include "core/Currency.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TClientDataSetBrowseShell;
class IBusyWindow;
class TMemoryReportData;
class TSQLResult;

class TRPresentRepPersist : public IPresentRep, public IRepCollectorPresenter {
public:
    TRPresentRepPersist();
    ~TRPresentRepPersist() override;
    TRPresentRepPersist(const TRPresentRepPersist &) = delete;
    TRPresentRepPersist &operator=(const TRPresentRepPersist &) = delete;

    // --- IPresentRep
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    bool PresentForValue(const QString &Scenario, const Variant &KeyValue, TPresentMode Mode, const Variant &OptionA,
                         const Variant &OptionB, const QString &Params) override;
    bool PresentForKey(const QString &Scenario, const QString &KeyText, TPresentMode Mode, const Variant &OptionA,
                       const Variant &OptionB, const QString &Params) override;
    bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode,
                        const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    bool PresentForShellVar(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                            const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool MailDocument(const QString &Scenario, const QString &ObjectGUID) override;
    void DoCollectorEvent(TFRCollectorItem &Item, int Stage) override;
    bool IsScenarioActive(const QString &ScenarioGUID) override;
    void SetPresentedMode(TPresentMode Mode) override { PresentedMode = Mode; }
    TPresentMode GetPresentedMode() const override { return PresentedMode; }
    void SetRequestTag(int Tag) override { RequestTag = Tag; }
    int GetRequestTag() const override { return RequestTag; }
    bool CheckScenario() override { return true; }
    QString GetLastScenario() const override { return LastScenario; }
    QString GetReservedText() const override { return QString(); }
    int GetPrintedCount() const override { return Collector.GetPrintedCount(); }
    bool SetCheckedGUID(const QString &GUID) override;
    bool SetCheckedFromDataSet(TDataSet *DataSet) override;
    void CleanAfterAll() override { ExternalKeyValue = Variant(); }
    bool GetAddToDoc() const override { return AddToDoc; }
    void SetAddToDoc(bool Value) override { AddToDoc = Value; }

    // --- IRepCollectorPresenter
    QString PrintContextGUID() const override { return GetObjectGUID(); }
    bool GetReportValue(const QString &Name, Variant &Value) override;

    // --- The request
    bool SetRequest(const QString &Scenario, TClientDataSetBrowseShell *Shell, const Variant &KeyValue,
                    const QString &KeyText, const QString &ObjectGUID, TPresentMode Mode, const Variant &OptionA,
                    const Variant &OptionB, const QString &Params);
    virtual bool Execute();
    virtual QString GetObjectGUID() const { return VarToStr(ObjectGUID); }
    bool IsCurrentScenario(const QString &Text) const;
    bool IsKindCheckRequired() const { return KindCheckRead && KindCheckRequired; }
    // The value of a request parameter (empty when absent).
    QString Param(const QString &Name) const;
    bool HasParam(const QString &Name) const;

    // --- Scenario choice
    virtual bool ReadCheckRodzaj();
    virtual bool UpdateRodzaj();
    virtual bool ChooseScenarioInGroup(const QString &Group, QString &Scenario);
    // Kind 0 and sub-kind -1 mean "not given": Rodzaj and 0 are taken.
    virtual bool ChooseScenarioByRodzaj(int Kind, int SubKind, QString &Scenario);
    virtual bool ChooseScenarioByTyp(const QString &Typ, int Kind, int SubKind, QString &Scenario);

    // --- The run
    virtual bool CanPresent() { return true; }
    virtual bool Present_();
    // The collector's run: with its ShowProgress, outside previews, the
    // pages are prepared under the progress window ("Postęp...", a title per
    // section), which cancels the request between pages and sections; the
    // window closes before the output. A cancelled request outputs nothing
    // and answers false.
    bool RunCollector();
    virtual bool FinishPresent();
    virtual void ReadValuesFromIReg() {}
    virtual void Update_V_Values() {}
    virtual void BeforePrepareSection(TFRCollectorItem &) {}

    // --- Sections (one collector item each)
    virtual bool OpenSections(const QString &ScenarioGUID);
    virtual bool BuildCollector();
    virtual bool PrepareExportFileNames();
    virtual bool SectionParamGetValue(const QString &Name, Variant &Value);
    // The user query of the scenario's section (ips_ng through
    // rep_sekcje.ips_guid): InitSQL, DataSQL and FinalSQL; cleared and false
    // when the section has none.
    virtual bool ReadSectionSQL(const QString &ScenarioGUID, int SectionNo);
    // The query's parameters (ips_params in lp order), each taken by its
    // rodzaj: 1 the first value of its get_sql (run as a section query), 4
    // "(jeszcze nie dziala)", 5 the browse shell's field named by get_sql,
    // any other asked of the user by ftyp (0 text, 1 integer, 2 number, 3
    // and 9 date). A cancelled question ("-1", "0000-00-00") stops the walk.
    // Each taken value is "IPS_<parametr>=<value>" in IPSValues and is bound
    // where "#<parametr>#" stands in DataSQL. True when any was taken.
    virtual bool ReadSectionParams(const QString &ScenarioGUID, int SectionNo);
    // Runs a stored section query: one SELECT (or WITH) statement, its
    // "#<parametr>#" of the asked parameters, [cds:"GUID"] (the browse
    // shell's current GUID) and ["GUID"] (the printed object's GUID) sent as
    // bound values, in a read-only transaction of its own, so that a text
    // any workstation can store never writes. Raises EDatabaseError with a
    // Polish message for any other statement or inside an open transaction.
    std::unique_ptr<TSQLResult> OpenSectionQuery(const QString &Sql);
    // Runs a section's data statement (CALL1..CALL4 of a scenario's first
    // section): one SELECT, WITH or CALL statement whose markers (each
    // as it stands, or in quotes) are sent as the bound values given, in a
    // read-only transaction of its own, so the stored procedures it calls
    // only read. Raises EDatabaseError with a Polish message for any other
    // statement or inside an open transaction.
    std::unique_ptr<TSQLResult> OpenSectionStatement(const QString &Sql,
                                                     const std::vector<std::pair<QString, QString>> &Markers);
    // A newer template of the name delivered in the program's "New" folder
    // replaces the current one when the user agrees; the current one is kept
    // as "old_<name>" beside it. True when the new copy is in place.
    virtual bool UpdateTemplateFromNew(const QString &FileName);
    // A path with "%PROG_PATH%" and "%TEMP_PATH%" replaced and doubled
    // separators folded (a leading "\\\\" or "//" of a network share kept).
    static QString ExpandPathMacros(const QString &Path);

    // --- Report functions of every scenario report (Get_Slownie and the others)
    virtual bool ScriptUserFunction(const QString &Name, const std::vector<Variant> &Args, Variant &Result);

    // --- Mail
    virtual bool PrepareMail();
    virtual bool SendMail();
    // The folder of the next mail's attachments (created when missing).
    static QString MailFolder();
    static void EmptyMailFolder();

    // The station's MAC address sections are limited by (replaceable by tests).
    static std::function<QString()> &StationMacAddress();
    // The output folder the user picks when a request asks for files without
    // one (replaceable by tests); empty: cancelled.
    static std::function<QString(const QString &Filter)> &PickOutputFolder();

    // --- State
    TFRCollector Collector;
    QString Scenario;
    Variant ObjectGUID;
    Variant OptionA, OptionB;
    TPresentMode PresentMode = pmPrint;
    TPresentMode RequestMode = pmPrint;
    TClientDataSetBrowseShell *BrowseShell = nullptr;
    QString KeyText;
    Variant KeyValue;
    QStringList Params;
    bool SectionsFound = false;
    QString PresentGroup;
    bool AllowPrintDialog = true;
    bool ScenarioFixed = false;
    bool KindCheckRead = false;
    bool KindCheckRequired = false;
    int Rodzaj = 0;
    int PodRodzaj = 0;
    TPresentMode PresentedMode = pmNone;
    QString LastScenario, LastGroup;
    int RequestTag = 0;
    QString ExtraText;
    bool AddToDoc = false;
    bool KeepCollector = false;
    // The base presenter runs its collector itself; a presenter that runs
    // it after the inherited Present_ switches this off.
    bool RunCollectorInPresent = true;
    bool ResetRequestModeAtFinish = true;
    Variant ExternalKeyValue;
    // The section being built or prepared: its parameters and the
    // parameters of every built section by its running number (1, 2, ...).
    QStringList SectionParams;
    // The last ReadSectionSQL's texts and ReadSectionParams' values.
    QString InitSQL, DataSQL, FinalSQL;
    QStringList IPSValues;
    std::vector<QStringList> BuiltSectionParams;
    QString OutputPath;
    bool UseOwnMailClient = true;
    // Set by the program while a series of documents is printed.
    static bool &SerialPrint();

protected:
    // A presenter that prints a scenario without sections through templates
    // of its own answers true: such a scenario is then not reported missing.
    virtual bool HasBuiltInOutput() const { return false; }
    struct TSectionRow;
    std::vector<TSectionRow> m_sections;
    // The datasets "UniversalOne_Name" and "UniversalTwo_Name" of each built
    // section by its running number, given to the section's report.
    struct TUniversalData {
        QString Name;
        std::shared_ptr<TMemoryReportData> Data;
    };
    std::vector<std::vector<TUniversalData>> m_universal;
    // The asked parameters by name, bound where "#name#" stands.
    std::vector<std::pair<QString, QString>> m_ipsValues;
    // The progress window while the collector prepares (not owned).
    IBusyWindow *m_progress = nullptr;
    // IPSValues of each built section by its running number.
    std::vector<QStringList> m_builtIps;

private:
    QString m_country;
    bool m_countryRead = false;
    bool chooseFromList(const QString &Sql, const std::vector<Variant> &Args, const QString &Caption,
                        QString &Scenario, bool TakeSingle, bool &Chosen);
    static std::unique_ptr<TSQLResult> readOnlyRows(const QString &Sql, const std::vector<Variant> &Args);
};

// The seven functions every scenario report may call, answered by the
// presenter: Get_Slownie, Get_SlownieWal, ConcatStr, ConvertCharSet, Rnd2,
// RndN and Get_FileDir. Exposed for the words of amounts:
// Get_Slownie(-12.5) gives the words of 12,50 with "PLN".
// The words are of the amount rounded once to the grosz (rounded to four
// decimals first, 10 140,34496 read "35/100" under "10 140,34").
QString ReportAmountInWords(double Amount, const QString &CurrencyText, const QString &Language);
// An amount as a document prints it: rounded once to the grosz, half away
// from zero on its decimal value, so its figure and its words are one.
double ReportMoneyAmount(double Amount);
