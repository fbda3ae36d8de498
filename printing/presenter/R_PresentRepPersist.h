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

#include "core/Currency.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TClientDataSetBrowseShell;

// What callers hold of a presenter. The trade presenter and the other
// presenters of the areas derive from TRPresentRepPersist and answer this.
class IPresentRep {
public:
    virtual ~IPresentRep() = default;
    virtual bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                 const Variant &OptionA, const Variant &OptionB, const QString &Params) = 0;
    virtual bool PresentForValue(const QString &Scenario, const Variant &KeyValue, TPresentMode Mode,
                                 const Variant &OptionA, const Variant &OptionB, const QString &Params) = 0;
    virtual bool PresentForKey(const QString &Scenario, const QString &KeyText, TPresentMode Mode,
                               const Variant &OptionA, const Variant &OptionB, const QString &Params) = 0;
    virtual bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode,
                                const Variant &OptionA, const Variant &OptionB, const QString &Params) = 0;
    virtual bool PresentForShellVar(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                    const Variant &OptionA, const Variant &OptionB, const QString &Params) = 0;
    virtual void RepGetValue(const QString &Name, Variant &Value) = 0;
    virtual bool MailDocument(const QString &Scenario, const QString &ObjectGUID) = 0;
    virtual void DoCollectorEvent(TFRCollectorItem &Item, int Stage) = 0;
    virtual bool IsScenarioActive(const QString &ScenarioGUID) = 0;
    virtual void SetPresentedMode(TPresentMode Mode) = 0;
    virtual TPresentMode GetPresentedMode() const = 0;
    virtual void SetRequestTag(int Tag) = 0;
    virtual int GetRequestTag() const = 0;
    virtual bool CheckScenario() = 0;
    virtual QString GetLastScenario() const = 0;
    virtual QString GetReservedText() const = 0;
    virtual int GetPrintedCount() const = 0;
    virtual bool SetCheckedGUID(const QString &GUID) = 0;
    virtual bool SetCheckedFromDataSet(TDataSet *DataSet) = 0;
    virtual void CleanAfterAll() = 0;
    virtual bool GetAddToDoc() const = 0;
    virtual void SetAddToDoc(bool Value) = 0;
};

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
    virtual bool FinishPresent();
    virtual void ReadValuesFromIReg() {}
    virtual void Update_V_Values() {}
    virtual void BeforePrepareSection(TFRCollectorItem &) {}

    // --- Sections (one collector item each)
    virtual bool OpenSections(const QString &ScenarioGUID);
    virtual bool BuildCollector();
    virtual bool PrepareExportFileNames();
    virtual bool SectionParamGetValue(const QString &Name, Variant &Value);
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
    std::vector<QStringList> BuiltSectionParams;
    QString OutputPath;
    bool UseOwnMailClient = true;
    // Set by the program while a series of documents is printed.
    static bool &SerialPrint();

protected:
    struct TSectionRow;
    std::vector<TSectionRow> m_sections;

private:
    QString m_country;
    bool m_countryRead = false;
    bool chooseFromList(const QString &Sql, const std::vector<Variant> &Args, const QString &Caption,
                        QString &Scenario, bool TakeSingle, bool &Chosen);
};

// The seven functions every scenario report may call, answered by the
// presenter: Get_Slownie, Get_SlownieWal, ConcatStr, ConvertCharSet, Rnd2,
// RndN and Get_FileDir. Exposed for the words of amounts:
// Get_Slownie(-12.5) gives the words of 12,50 with "PLN".
QString ReportAmountInWords(double Amount, const QString &CurrencyText, const QString &Language);
