#pragma once
// TRRWPW: the internal issue and receipt printout (RW and PW) on its own
// template "R_RWPW.fr3": the document's header (a deleted document reads
// no header), its positions with their unit's name and VAT symbol, and the
// values the template asks by name (the document kind, the own company,
// the place and date of issue, remarks, the value and the value in words).
// The trade presenter prints it for the scenario RWPWScenario; the print
// after issue asks for it when the setting "Zewnetrzny wydruk RW_PW" of
// Wydruki is 1.

#include "printing/presenter/PresentCore.h"
#include "report/Report.h"

#include <functional>
#include <memory>

class IConnectSupport;

class TRRWPW {
public:
    // The own company's value for a name ("V_NazwaFirmy", "V_AdresFirmy",
    // "V_NIPFirmy", "V_KontaBankowe", "V_Miasto"); empty when unknown.
    using TOwnerValue = std::function<QString(const QString &Name)>;

    TRRWPW(IConnectSupport &Work, TOwnerValue Owner);

    // Reads the document and fills the values; the header is empty for a
    // deleted or missing document.
    void Open(const QString &DocumentGUID);
    // The template loaded (an empty report when it is missing) and laid out.
    void Prepare(const QString &TemplatePath = DefaultTemplate);

    // The value in words: of |nettowal| for a document in a currency (not
    // 0) at a rate other than 1 of kind 50, else of |brutto|, with " zł.".
    [[nodiscard]] static QString AmountText(int Kind, int Currency, double Rate, double Netto, double Brutto);

    TMemoryReportData *Header() const { return m_header.get(); }
    TMemoryReportData *Positions() const { return m_positions.get(); }
    TPresentCore &Values() { return m_values; }
    TReport &Report() { return m_report; }

    static inline const QString DefaultTemplate = QStringLiteral(":/reports/R_RWPW.fr3");

private:
    IConnectSupport &m_work;
    TOwnerValue m_owner;
    std::unique_ptr<TMemoryReportData> m_header, m_positions;
    TPresentCore m_values;
    TReport m_report;
};

// The scenario key of the printout in the trade presenter.
inline const QString RWPWScenario = QStringLiteral("STZTMGZM_RWPW");
