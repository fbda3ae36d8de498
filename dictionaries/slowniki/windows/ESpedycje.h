#pragma once
// TESpedycje: the editor of a delivery method ("Sposoby dostawy"): the kind
// of forwarding, the transport type and who pays (each from its primary
// dictionary), the forwarder (one of the counterparties that forward), a
// description and the receiving person with their number, on the edit shell
// the delivery methods' place gives it.
//
// The forwarders and the choice of a counterparty belong to the
// counterparties' area, which fills the two hooks below when its places are
// registered; without them the forwarder list is empty and "..." is off.

#include "bases/EData.h"

#include <functional>

class QPushButton;
class TDBEdit;
class TDBKeyCombo;
class TField;

class TESpedycje : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Sposoby dostawy");
    static inline const QString ChooseForwarderCaption = QStringLiteral("Wybierz spedytora");

    // The forwarders: their GUIDs and texts "symbol;Nazwa".
    static std::function<QList<QPair<QString, QString>>()> &ForwardersSource();
    // The counterparties' choice for a field under a caption: on OK the
    // chosen GUID is written there, Text gets "symbol;Nazwa" and it answers true.
    static std::function<bool(TField *, const QString &, QString &Text)> &ForwarderChoice();

    explicit TESpedycje(QWidget *owner = nullptr);

    TDBKeyCombo *ERodzajSpedycji, *ETypTrans, *EPlatnoscSpedycji, *ESpedytor;
    TDBEdit *dbeOpis, *EPrzyjmujacy, *EPrzyjmujacyNr;
    QPushButton *btnPobierzKontr;

private:
    void chooseForwarder();
};
