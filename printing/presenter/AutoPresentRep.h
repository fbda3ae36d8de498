#pragma once
// TRAutoPresentRep: the presenter of a window that does not know which
// presenter serves the printed object (what NewPresentRep(PresentRepAuto)
// gives). It prints nothing itself: it finds out what the object is, for
// trade documents and orders chooses the scenario of the document's kind
// when none was asked for, and hands the unchanged request to the presenter
// that serves the object or the scenario.
//
// PresentForGUID: the object is looked up in opng, zmng, TowrNg and
// crm_commisions, in that order ("OPNG", "ZMNG", "TOWR", "CRM"; empty when
// in none). For a document or an order its kind and sub-kind are read
// (the request's "WymusRodzaj=<n>" replaces the kind, not the sub-kind) and,
// without a scenario key, the kind's scenario is chosen among its
// alternatives. A known scenario's presenter name (rep_scenariusze.
// Prezenter) then decides: "CRM" the CRM presenter, "TOWR" the goods
// presenter, anything else the trade presenter; the statement-driven
// presenter ("CALL") is never chosen here.
// PresentForShell: only the scenario's presenter name decides, "CALL" going
// to the statement-driven presenter.
// Both answer what the serving presenter answered (false without a
// scenario key for PresentForGUID, and false for the CRM presenter, which
// is not in this version, with a message to the user).

#include "printing/presenter/R_PresentRepPersist.h"

#include <functional>
#include <memory>

class TRAutoPresentRep : public TRPresentRepPersist {
public:
    bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode, const Variant &OptionA,
                        const Variant &OptionB, const QString &Params) override;
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;

    // "OPNG", "ZMNG", "TOWR", "CRM" or empty: the first table holding the GUID.
    static QString ReadObjectKindName(const QString &GUID);
    // The presenter name stored with the scenario (empty when none).
    static QString ReadScenarioPresenter(const QString &ScenarioKey);
    // The document's or order's kind and sub-kind into Rodzaj and
    // PodRodzaj; "WymusRodzaj" of the request replaces the kind.
    void ReadKindOfDocument(const QString &GUID, const QString &KindName);

    // The word that chose the serving presenter in the last request.
    QString ServingKind;

    // Makes the serving presenter of a kind (PresentRepDocuments,
    // PresentRepGoods, PresentRepCRM, PresentRepCall); replaceable by tests.
    static std::function<std::unique_ptr<IPresentRep>(const QString &Kind)> &ServingPresenters();

private:
    std::unique_ptr<IPresentRep> serving(const QString &Kind);
};
