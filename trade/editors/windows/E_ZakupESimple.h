#pragma once
// TEZakupESimple ("Zakup pozostały"): the header editor on the edit copy of
// the two kinds without positions, 104 (an other purchase, the registry
// office's document) and 111 (a registry-office document of its own
// group). It is the edit copy's header editor with the positions left out
// and the registry office's fields added: the direction of a new document
// (asked before the window is shown), the registry-book number drawn from
// the server's counter, the registry office's receipt date, a contract's
// dates (kind 111), the user group and the responsible person, and the
// copy and paste of another document's header data. The VAT table is typed
// (the VAT table dialog opens at once over a new document).

#include "trade/editors/windows/E_OpngE.h"

class QComboBox;
class QDateEdit;
class TDataSetChoiceBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormaOtrzymaniaDokumentuLCB;

class TEZakupESimple : public TEOpngE {
    Q_OBJECT
public:
    static inline const QString DirectionPrompt = QStringLiteral("Rodzaj dokumentu: ");
    static inline const QString DefaultGroupQuestion = QStringLiteral("Czy przypisać domyślną grupę macierzystą ?");
    static const QStringList &Directions();

    explicit TEZakupESimple(const QString &Guid, QWidget *owner = nullptr);

    QLineEdit *ELpKsPodawcza;
    QPushButton *BtnLpKsPodawcza, *BtnGrupa, *BtnKopiujNaglowek, *BtnWklejNaglowek;
    QDateEdit *EDataWplywuKancelaria, *EUmowaOd, *EUmowaDo;
    QLabel *LGrupa, *LNrDokFin;
    TDataSetChoiceBox *CBOsoba;
    // How the document was received (the header's statusEmail).
    TFormaOtrzymaniaDokumentuLCB *FormaOtrzymania;

    // The direction of a new document was cancelled: the window closes as
    // soon as it is shown (the copy is dropped all the same).
    bool DirectionCancelled = false;

    // "..." beside "Lp. w książce podawczej: ": the next number of the
    // registry book, only into an empty field.
    void AssignRegistryNumber();
    // "Kopiuj dane nagłówka" / "Wklej dane nagłówka": the copied document's
    // header data into this copy (nothing when that document is gone).
    void CopyHeader();
    void PasteHeader();
    // The user group chosen ("Wybór grupy uprawnionych").
    void ChooseGroup();
    // The document copied by "Kopiuj dane nagłówka" (for the program run).
    static QString &CopiedHeaderGuid();

    int ShowModal() override;

protected:
    void applyKindLayout() override;
    void showHeader() override;
    void proposeDataVat(bool FromSaleDate) override;

private:
    void reloadPersons();
};
