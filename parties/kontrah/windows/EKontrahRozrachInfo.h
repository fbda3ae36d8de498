#pragma once
// TEKontrahRozrachInfo: the settlement information of one counterparty:
// its name, symbol, address and remarks; the receivables and limits of its
// payer with the remaining limits, the days past due and the limit
// warnings; the count and value of its overdue documents and the list of
// its unsettled documents (shown only when there are some), coloured by
// the days past the payment date against the overdue threshold
// ("Wydruk_Zaleglosci_Ilosc_Dni_Przeterminowania" of "Zaleglosci").
// The limits and documents come from IKontrahSettlementInfo.

#include "dialogs/E_OkCancelDlg.h"

#include <QColor>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEKontrahRozrachInfo : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString MoneyFormat = QStringLiteral("###,###,##0.00");
    static inline const QColor LightRed = QColor(254, 180, 180);

    explicit TEKontrahRozrachInfo(QWidget *owner = nullptr);
    ~TEKontrahRozrachInfo() override;

    void LoadForCounterparty(const QString &KontrGUID);
    // The font colour of a document row with Dni days past its payment date.
    static QColor RowColour(int Dni, int Threshold);

    QLabel *LabelNazwa, *LabelSymbol, *LabelAdres;
    QPlainTextEdit *MemoUwagi;
    QLabel *LabelNalFaktoring, *LabelNalKredyt, *LabelLimitFaktoring, *LabelLimitKredyt, *LabelPozFaktoring,
        *LabelPozKredyt, *LabelDni, *LabelCount, *LabelOverdue;
    QLabel *Warning[3];
    QGroupBox *BoxDocuments;
    TGridList *GridDocuments;
    int Threshold = 0;
    [[nodiscard]] TClientDataSet *Documents() const { return m_documents.get(); }

private:
    std::unique_ptr<TClientDataSet> m_documents;
    TDataSource *m_source;
};

// The dialog for the counterparty with the caption; true when closed with OK.
// The flag has no effect.
bool ShowSettlementInfo(const QString &KontrGUID, const QString &Caption, bool Flag = false);
