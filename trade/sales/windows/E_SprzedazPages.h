#pragma once
// The classic document window's page "Dane dokumentu": the header fields
// its save checks read (payment method, rate, job order, a correction's
// reason, description) and, for the purchase kinds that carry it, the VAT
// that may not be deducted for fuel (poz. 57) and vehicles (poz. 58) with
// its buttons. Every button puts the header into edit, writes and posts.

#include <QWidget>

class QFormLayout;
class QGroupBox;
class QPushButton;
class TDataSource;
class TDBEdit;
class TDBKeyCombo;
class TINgPoCOMSprzed;

class TESprzedazPages : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("&Dane dokumentu");
    static inline const QString RateZeroText = QStringLiteral("Kurs waluty nie może być zerowy.\rProsimy poprawić");

    // Source: the header's data source; Controller not owned.
    TESprzedazPages(TINgPoCOMSprzed *Controller, TDataSource *Source, QWidget *parent = nullptr);

    TDBKeyCombo *ESposobPlatn, *EZlecenie;
    TDBEdit *EKurs, *EKorektaTytulem, *EOpis;
    QGroupBox *GroupVatBezOdliczen;
    TDBEdit *EPoz57, *EPoz58;
    // poz. 57 and 58: by percentage (50 %, "Nalicz" for kinds with
    // positions; 75 % and 25 % only without them), 100 % (only without
    // positions) and "Nalicz strukturę".
    QPushButton *BtnPoz57_wylicz, *BtnPoz57_75_wylicz, *BtnPoz57_25_wylicz, *BtnPoz57_100_wylicz,
        *BtnPoz57_wylicz_strukt;
    QPushButton *BtnPoz58_wylicz, *BtnPoz58_75_wylicz, *BtnPoz58_25_wylicz, *BtnPoz58_100_wylicz,
        *BtnPoz58_wylicz_strukt;

    // The layout by the document's kind (called when the window shows).
    void ApplyKind();
    // Controls a corrected-positions lock disables.
    void SetRateEnabled(bool On);
    // The non-deductible VAT of field Field ("vat_bez_odliczenia_paliwo" or
    // "..._pojazd") by Percent (100 the header's whole VAT) or by structure.
    void WriteByPercent(const QString &Field, int Percent);
    void WriteByStructure(const QString &Field);

private:
    TINgPoCOMSprzed *m_ctrl;
    TDataSource *m_source;
    QFormLayout *m_form;
};
