#pragma once
// TEHistCenZakupOferta ("Historia cen z zakupow i ofert"): the prices at
// which a goods item was bought and offered (web_offer_tools
// 'Get.Towr.History'), per supplier, with the supplier's contact people;
// on OK the caller gets the chosen row's supplier and net price. An offer
// no longer valid is struck out; a row whose price before discount equals
// its net price is bold. "Zmiana oferty" opens the offers of the current
// row's supplier for the goods (the goods area's offers window); when that
// closes with OK the history is read again.

#include "core/Currency.h"
#include "ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class TButton;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEHistCenZakupOferta : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString AllSuppliersText = QStringLiteral("  Wszyscy");

    TEHistCenZakupOferta(const QString &TowarGUID, const QString &KontrGUID, QWidget *owner = nullptr);
    ~TEHistCenZakupOferta() override;

    void LoadHistory();
    // The suppliers of the history once each, in its order, after "Wszyscy".
    void BuildSuppliers();
    // The history of the current supplier ("ALL": every row).
    void FilterHistory();
    // The contacts of the current history row's supplier.
    void LoadContacts();

    std::unique_ptr<TClientDataSet> cdsHistZakupOferta, cdskontrah, cdsKontakty;
    TGridList *GLKontrah, *GLHistoria, *GLKontakty;
    QLabel *LTowar, *LDostawca, *LAdres, *LCena, *LData;
    TButton *BtnOK, *BtnAnuluj;
    QPushButton *BtnZmianaOferty;
    void ChangeOffer();

private:
    void showInfo();
    QString m_towar, m_kontr;
    std::unique_ptr<TDataSource> m_kontrah, m_historia, m_kontakty;
    QString m_contactsFor;
};

// On OK Kontr and Cena take the chosen row's supplier and net price; true.
bool ExecuteHistCenZakupOferta(const QString &TowarGUID, QString &KontrGUID, Currency &Cena);
