#pragma once
// TEZakupSimple ("Zakup pozostały"): the short editor of a registry-office
// purchase document (kind 104, no positions) on the document controller:
// dates, numbers, the registry-book number, the counterparty and payer,
// the person, the payment, and the VAT table the user types ("Tabelka
// VAT"). The currency amounts follow the złoty amounts whenever the header
// is posted (TClassicHeaderSave::SyncCurrencyAmounts). The save posts the
// VAT table, counts it again, marks a new document's flow status 3 and
// then saves through the controller; a refused save keeps the window open.

#include "bases/EData.h"

#include <functional>

class QPushButton;
class TDBEdit;
class TDBKeyCombo;
class TFRVat;
class TINgPoCOMSprzed;
class TJDBDateEdit;
class TDataSet;

class TEZakupSimple : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Zakup pozostały");
    static inline const QString RegisterNumberTakenText =
        QStringLiteral("Nadanie nowego numeru jest możliwe tylko dla pustego pola");
    static inline const QString DefaultGroupQuestion = QStringLiteral("Czy przypisać domyślną grupę macierzystą ?");
    // The document's flow status a new document is saved with.
    static constexpr int NewDocumentFlowStatus = 3;

    explicit TEZakupSimple(TINgPoCOMSprzed *Controller, QWidget *owner = nullptr);
    ~TEZakupSimple() override;

    TJDBDateEdit *EDataWystaw, *EDataWplywu, *EDataSprzed, *EDataPlatnosci, *EDataPlatnosciOczekiwana;
    TDBEdit *ENrDokFin, *ENrWewn, *ELpKsPodawcza, *ECKwotaWal, *ENettoWal, *EOpis, *EDotyczy;
    QPushButton *BtnLpKsPodawcza;
    TDBKeyCombo *EKontrahent, *EPlatnik, *EOsoba, *ESposobPlatn, *EGrupa;
    // The JPK box: "Typ dokumentu:" and "Kody transakcji" (jpkflags).
    TDBKeyCombo *ETypDokJpk;
    TDBEdit *EJpkFlags;
    QPushButton *BtnKodyTransakcji;
    TFRVat *FrameVat;

    // "...": the registry book's next number, only into an empty field.
    void AssignRegisterNumber();
    bool ApplyUpdates() override;

protected:
    void AfterShowData() override;

private:
    TINgPoCOMSprzed *m_ctrl;
    TDataSet *m_header;
    bool m_shown = false;
    // The header's own handler before this window's, given back when it closes.
    std::function<void(TDataSet *)> m_restoreBeforePost;
};
