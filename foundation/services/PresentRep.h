#pragma once
// IPresentRep: what callers hold of a report presenter. Every printout made
// from a print scenario (print, preview, PDF, e-mail of a document or of a
// register's rows) runs through a presenter of the printing area; areas
// below it reach one through NewPresentRep, never by including the printing
// area.
//
//   std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
//   if (!presenter) ShowMessage(PresentRepMissingMessage);
//   else presenter->PresentForGUID(u"STZTMGZM_FV"_s, documentGUID, pmPreview, {}, {}, {});
//
// Request parameters are one text of name=value pairs separated by ";"
// ("WymusScenariusz=1;PrintMode=PDF;OutputPath=..."). OptionA and OptionB are
// free values of the request; the text "NoDialog" in either suppresses the
// print dialog, in OptionB also the choice among alternative scenarios.

#include "services/AppServices.h"

#include <QString>
#include <functional>
#include <memory>

class TClientDataSetBrowseShell;
class TDataSet;
class TFRCollectorItem;

class IPresentRep {
public:
    virtual ~IPresentRep() = default;
    // Each present operation chooses the scenario among its alternatives,
    // prints, previews, exports or mails its sections, and answers whether
    // the job went through.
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
    // The object's default scenario: the one linked to its kind; empty when
    // none is, and from a presenter that links no scenarios to kinds.
    virtual QString DefaultScenario(const QString &ObjectGUID)
    {
        Q_UNUSED(ObjectGUID);
        return QString();
    }
};

// The kinds of presenters callers ask for: "" the base presenter (a scenario
// whose sections need only the presenter's own variables), "STZTMGZM" the
// trade documents' presenter (the document's header and positions).
inline const QString PresentRepDocuments = QStringLiteral("STZTMGZM");
// "DEFAULT" the printouts of no business area (the weighing sheet),
// "AUTO" the presenter that finds the serving one by the object and the
// scenario, "TOWR" the goods presenter, "CRM" the CRM presenter and "CALL"
// the presenter of statements defined by the sections.
inline const QString PresentRepDefault = QStringLiteral("DEFAULT");
inline const QString PresentRepAuto = QStringLiteral("AUTO");
inline const QString PresentRepGoods = QStringLiteral("TOWR");
inline const QString PresentRepCRM = QStringLiteral("CRM");
inline const QString PresentRepCall = QStringLiteral("CALL");
// "ROZRACH" the settlements' printouts (calls to pay, interest notes).
inline const QString PresentRepRozrach = QStringLiteral("ROZRACH");
// "FK" the bookkeeping printouts (the accounting vouchers).
inline const QString PresentRepFK = QStringLiteral("FK");
// "ZM" the orders' printouts (the order, pro forma, fax form, packages).
inline const QString PresentRepOrders = QStringLiteral("ZM");
// "REJVAT" the VAT register's printouts (the register window's shell).
inline const QString PresentRepVatRegister = QStringLiteral("REJVAT");

// Makes presenters; the printing area installs it
// (Services::Install<IPresentReps>).
class IPresentReps {
public:
    virtual ~IPresentReps() = default;
    // A new presenter of the kind; nullptr for a kind it does not know.
    virtual std::unique_ptr<IPresentRep> Make(const QString &Kind) = 0;
};
// A new presenter of the kind, owned by the caller; nullptr until the
// printing area installs its maker (and for a kind it does not know).
std::unique_ptr<IPresentRep> NewPresentRep(const QString &Kind = QString());

// The folder a presenter's mail takes its attachments from (made when
// missing): one per running program, so two programs of one station (or two
// users of one terminal server) never empty each other's attachments. A
// caller naming a mailed document's file ("OutputPath=") names it here.
QString PresentMailFolder();

inline const QString PresentRepMissingMessage =
    QStringLiteral("Wydruki scenariuszowe nie są jeszcze dostępne w tej wersji programu.");
