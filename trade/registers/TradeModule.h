#pragma once
// TM_Zelto: the trade module object of the run. Made once by the trade
// module's start-up (TDGUI_Zelto), it brings the built-in kinds table in
// line with operdoc (SyncOperKinds, trade module's form: an empty operdoc
// gets a row for every valid kind), keeps the kinds and the operation types
// (operdoc_typy) for the kind choice, the edit copy's editors and the trade
// printouts, and answers the edit-copy message counters.
//
// The counters dataset reads this session's waiting server messages
// (_ng_e_msg_counters: CC every message, CC_OP those about documents, CC_ZM
// those about orders); GetCounter opens it when it is closed, and its
// callers close it after each poll, so every poll reads the server anew.
//
// The module is installed in the service registry as IM_Zelto
// (trade/documents/M_Zelto.h), so the trade presenter and the editors read
// it through M_Zelto().

#include "trade/documents/M_Zelto.h"

#include <memory>

class IConnectSupport;
class TJSQLClientDataSet;

class TM_Zelto : public IM_Zelto {
public:
    // Runs the synchronisation and opens the lists on the work object's
    // connection; a server error raises (the start-up reports it).
    explicit TM_Zelto(IConnectSupport *Work);
    ~TM_Zelto() override;

    // The rows the synchronisation added to operdoc.
    [[nodiscard]] int AddedKinds() const { return m_added; }

    Variant GetKindsData() override;
    Variant GetOperationTypesData() override;
    QString GetOperationTypeName(int Kind, int Type) override;
    QString GetOperationTypeDescription(int Kind, int Type) override;
    void CloseCounters() override;
    int GetCounter(const QString &Name) override;

    // The statements of the lists.
    static const QString KindsSQL;
    static const QString OperationTypesSQL;
    static const QString CountersSQL;

private:
    QString typeField(int Kind, int Type, const QString &Field);

    std::unique_ptr<TJSQLClientDataSet> m_kinds, m_types, m_counters;
    int m_added = 0;
};

// The product-fee switch: the setting "naliczanie_oplaty_produktowej"
// (yes/no, year 0, "OPNGINFOPATH") as the trade module's start-up read it;
// off until then and when the setting is missing.
bool ProductFeeSwitch();
// Reads the switch from the settings store (the start-up does).
void LoadProductFeeSwitch();
