#pragma once
// TRCallPresentRep: the presenter whose data the print scenario defines
// entirely (what NewPresentRep(PresentRepCall) gives, and where the
// automatic presenter sends a scenario whose presenter is "CALL"): the
// first section's statements CALL1..CALL10 run for the current row of the
// browse list into "frxCALLCDS1".."frxCALLCDS10", "%s" and "[GUID]" the
// row's GUID (empty when the list has no GUID column) and "[Scenario]" the
// scenario's key, all sent as bound values; the report also sees the
// browse list itself as "frxCALLSHELL". A dataset no statement of the
// section fills is empty (each request reads its data anew).
// The official receipts of e-declarations: "UPO" those of the e-documents
// the declarations' wizard marked (the session's t_e_doc_ng),
// "UPO_Z_WERSJI_DOK" the receipt stored as the version whose number is the
// printed object; "frxCALLCDS1" one row per receipt (e_doc_upo_print), and
// nothing prints without one.

#include "printing/presenter/AreaPresentRep.h"

namespace CallScenario {
inline const QString Upo = QStringLiteral("UPO");
inline const QString UpoZWersjiDok = QStringLiteral("UPO_Z_WERSJI_DOK");
}   // namespace CallScenario

class TRCallPresentRep : public TRAreaPresentRep {
public:
    TRCallPresentRep();
    static inline const QString NoReceiptsMessage =
        QStringLiteral("Brak potwierdzeń UPO dla zaznaczonych dokumentów.");

protected:
    bool ActivateData() override;
    QString CallStatementKey() const override { return m_recordGUID; }
    std::vector<std::pair<QString, QString>> CallStatementMarkers() const override
    {
        return {{QStringLiteral("[Scenario]"), Scenario}};
    }

private:
    QString m_recordGUID;
};
