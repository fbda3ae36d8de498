#pragma once
// TFDBCKontrahent: the counterparty register's browse window (the common
// register window of the dictionaries with the counterparty's own
// commands): "Informacje o kontrahencie" (Ctrl+I) opens the information
// dialog on top, following the register's current row; the window closes
// the dialog with itself. "Osoby kontrahenta", "Zadzwoń do kontrahenta..."
// and "Obroty towarowe kontrahenta" act on the current row through the
// counterparty data module; "Formularze XML kontrahenta..." lists the
// current counterparty's filled-in sheets (TEXMLFormDocuments). Under the
// register the detail frame lists the current counterparty's persons with
// their contacts (a splitter sizes it). "Rabaty kontrahenta..." opens the
// discounts editor of the current counterparty (installed by the goods area).
// "Rachunki bankowe kontrahenta" (Ctrl+Shift+B) opens the bank-accounts
// editor over the current counterparty's accounts. The searches by pattern,
// by document number and by similarity put the register on the counterparty
// found; the mailing commands send to, or save, the addresses ticked in the
// mailing list of the filtered counterparties.

#include "dictionaries/FDBCSlowniki.h"
#include "windows/EInfoKontrahDlg.h"

#include <QPointer>
#include <functional>

class TDKontrahent;
class TEInfoKontrahDlg;
class TKontrahCompanyData;
class TFRDetalPim;
class TSplitterInner;

class TFDBCKontrahent : public TFDBCSlowniki {
    Q_OBJECT
public:
    static constexpr int DetalPimHeight = 170;

    explicit TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner = nullptr);
    ~TFDBCKontrahent() override;

    // The dialog following the register (made on first use, brought to the front after).
    TEInfoKontrahDlg *ShowInfo();
    // The current row's key; empty without one.
    [[nodiscard]] QString CurrentKey() const;
    [[nodiscard]] TEInfoKontrahDlg *InfoDialog() const { return m_info; }

    QAction *ActionInfo, *ActionPersons, *ActionCall, *ActionGoodsTurnover, *ActionDiscounts, *ActionXMLForms,
        *ActionRachunki;
    // "Oferty cenowe kontrahenta...", "Zestaw informacji o kontrahencie...",
    // "Informacja o rozliczeniach kontrahenta...", and the company-data
    // service's "Pobierz dane kontrahenta" and "Weryfikacja płatnika vat"
    // on the current row (saved at once).
    QAction *ActionOferty, *ActionZestaw, *ActionRozrachInfo, *ActionDaneFirmy, *ActionPlatnikVat;
    // "Kontrahenci grupy...": the counterparties of the current row, when it
    // is a counterparty group.
    QAction *ActionGroupMembers;
    static inline const QString NotAGroupMessage = QStringLiteral("Wybrany kontrahent nie jest grupą kontrahentów.");
    QAction *ActionFindPattern, *ActionFindDocument, *ActionFindSimilar, *ActionMailing, *ActionMailingSave;
    // A company-data operation on the counterparty's edit card, which is
    // saved when the operation changed it; true when it did.
    bool RunCompanyData(TDKontrahent *Module, const QString &GUID,
                        const std::function<bool(TKontrahCompanyData &)> &Operation);
    // Puts the register on the counterparty; false when it is not listed.
    bool LocateKontrah(const QString &GUID);
    QWidget *PanelDetalPim;
    TSplitterInner *SplitterDetalPim;
    TFRDetalPim *FRDetalPim;

protected:
    // The detail frame follows the shell's dataset.
    void ShellChanged() override;

private:
    QPointer<TEInfoKontrahDlg> m_info;
};
