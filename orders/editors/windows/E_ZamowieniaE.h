#pragma once
// TEZamowieniaE: the header editor of an order or offer on its server edit
// copy (TDZmngE). Every field is written into the copy's header and posted
// (the server counts the copy again); the positions are edited in the
// positions editor ("Pokaż pozycje", at once for a new order); the save
// applies the copy through the server after the editor's checks, then the
// server counts the order's realisation. The copy is dropped on the server
// whichever way the editor is left.

#include "services/PresentRep.h"
#include "ui/Form.h"

#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSetChoiceBox;
class TDZmngE;

class TEZamowieniaE : public TDialogForm {
    Q_OBJECT
public:
    // The copy of the order Guid already started (TShellZmngE::InitEdit);
    // NewOrder: the positions editor opens at once.
    TEZamowieniaE(TDZmngE *Module, const QString &Guid, bool NewOrder, bool ReadOnly, QWidget *owner = nullptr);
    ~TEZamowieniaE() override;

    QTabWidget *PageControl;
    QPlainTextEdit *MemoValid, *EUwagi, *EWarunkiDostawy;
    QLineEdit *ENrZamw, *ENrZamwKontr, *EZamawiajacy, *EKurs, *ERabat, *EInfo1, *EInfo2;
    QDateEdit *EDataWystaw, *EDataWplywu, *ETerminRealizacji;
    QLabel *LKontrahent, *LZamawiajacy, *LabelInfo[5];
    TDataSetChoiceBox *CBPlatnosc, *CBWaluta;
    QPushButton *BtnKontrahent, *BtnPozycje, *BtnMail, *BtnMagazyn, *BtnMagazynWys, *BtnZapiszZamknij,
        *BtnZapisz, *BtnAnuluj, *BtnDrukuj, *BtnPodglad;
    // "&Pokaż pozycje zamówienia" (F12 on every page).
    QAction *ActionShowPozycje;

    // What the editor asks of the user; a test puts its own answers here.
    std::function<bool(QString &KontrGuid)> ChooseKontrahentFor;
    // The positions editor over the copy (a test may put its own).
    std::function<void(bool NewOrder)> OpenPositions;
    // The mail text's file (the system's temporary folder by default) and
    // its sending: the file written, then handed to the mail layer.
    QString MailFile;
    std::function<bool(const QString &File, const QString &Subject, const QString &KontrGuid)> SendMail;

    // "Zapisz w bazie i  zamknij" (Close) and "Zapisz w bazie": the checks,
    // the apply, the realisation; false when refused or failed.
    bool SaveOrder(bool Close);
    // "Anuluj i zamknij".
    void CancelAndClose();
    // "&Pokaż pozycje zamówienia": the header sent, the positions editor,
    // then the copy read again.
    void ShowPositions();
    // The rate typed: 0 is refused (the rate becomes 1); otherwise the
    // positions' recalculation question.
    void SetKurs(double Kurs);
    // The counterparty chosen (or the one given): the server's check, then
    // the prices question.
    void KontrahentChanged(const QString &KontrGuid);
    // "Wyślij e-mail z zamówieniem": the order's text written anew into
    // MailFile (HTML with "Wersja HTML") and sent; false when not written.
    bool SendOrderMail();
    // "&Drukuj zamówienie", "Po&dgląd wydruku": the order as stored, through
    // the orders' presenter; a new order not saved yet is refused.
    bool PrintOrder(TPresentMode Mode);
    [[nodiscard]] QString HeaderText(const QString &Field) const;
    [[nodiscard]] bool Saved() const { return m_saved; }

    int ShowModal() override;

protected:
    bool CloseQuery() override;

private:
    void buildPages();
    void showHeader();
    void showValidation();
    void writeField(const QString &Field, const QString &Value);
    void writeDate(const QString &Field, QDateEdit *Edit);
    void clearCopy();
    TDataSet *header() const;
    int rodzaj() const;

    TDZmngE *m_module;
    QString m_guid;
    bool m_new, m_readOnly, m_showing = false, m_closeAgreed = false, m_cleared = false, m_saved = false,
                            m_inKurs = false, m_inPositions = false;
    // The order is new until it is saved: its issue date sets its due date.
    bool m_inserting;
};

inline const QString UnsavedOrderPrintText =
    QStringLiteral("Zamówienie nie jest jeszcze zapisane w bazie. Zapisz je przed wydrukiem.");
inline const QString ReadOnlyOrderText =
    QStringLiteral("Zamówienia otwartego tylko do odczytu nie można edytować; jego pozycje widać w rejestrze zamówień.");

// Starts the copy ("INSERT" of a new order of the kind when Guid is empty,
// "EDIT" otherwise), runs the editor over it and drops the copy. True when
// the order was saved.
bool ExecuteOrderEditor(const QString &Guid, int Kind, bool ReadOnly);
