#pragma once
// TEAreaGUIDLoc: "Lokalizacja", one location of a counterparty (an area
// node of type LOC) with its postal address, or the counterparty's own
// address alone (object table "kontrah": the location fields are hidden).
//
// An object with several address links first offers "Wybór adresu"
// (shortest address first); a cancelled choice ends the dialog. A new
// object, or one without a link, gets a new empty link for the address
// frame, and that link is removed again unless the dialog ends with OK, so
// a cancel leaves nothing behind. On OK the location row is written (a new
// one without a name is named symbol + " - " + the address), then the
// address.

#include "dialogs/E_OkCancelDlg.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDataSet;
class TFRgeo_kelt;

class TEAreaGUIDLoc : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Lokalizacja");
    static inline const QString ChoiceCaption = QStringLiteral("Wybór adresu");
    static inline const QString NewSymbol = QStringLiteral("Biuro");

    explicit TEAreaGUIDLoc(QWidget *owner = nullptr);
    ~TEAreaGUIDLoc() override;

    // Prepares the dialog; false when the address choice was cancelled (the
    // dialog must not show).
    bool Init(const QString &KontrGUID, const QString &LocGUID, const QString &ObjTable, bool IsNew);
    // Writes the location (for a location) and the address.
    bool Apply();
    // Removes the link made for the dialog when the dialog was not accepted.
    void DropUnusedLink();

    QString KontrGUID, LocGUID, ObjTable, LinkGUID;
    bool IsNew = false;
    bool IsKontrah = false;
    // The link made for this dialog (removed unless the dialog is accepted).
    bool LinkCreated = false;

    // The choice among several address links; the program's dataset window
    // unless replaced (tests).
    std::function<bool(const QString &Caption, TDataSet *Links)> ChooseAddress;

    QWidget *PanelLocation;
    QComboBox *CBSymbol, *CBRewir;
    QLineEdit *ENazwa, *EInfo, *EParams[5];
    QLabel *LRewir;
    TFRgeo_kelt *FRAdres;

protected:
    bool ApplyResult() override;
    bool CancelResult() override;
    void AfterShowModal() override;

private:
    void openLists();
    bool m_applied = false;
};

// The dialog for the object; true when it was confirmed and saved.
bool ExecuteAreaGUIDLoc(const QString &KontrGUID, const QString &LocGUID, const QString &ObjTable, bool IsNew);
