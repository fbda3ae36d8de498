#pragma once
// TESpedycje: the editor of a delivery method ("Sposoby dostawy"): the kind
// of forwarding, the transport type and who pays (each from its primary
// dictionary), the forwarder (one of the counterparties that forward), a
// description and the receiving person with their number, on the edit shell
// the delivery methods' place gives it.
//
// The forwarders and the choice of a counterparty belong to the
// counterparties' area, which installs IForwarders when its places are
// registered; without it the forwarder list is empty and "..." is off.

#include "bases/EData.h"
#include "services/ServiceRegistry.h"

#include <QList>
#include <QPair>
#include <QString>

class QPushButton;
class TDBEdit;
class TDBKeyCombo;
class TField;

// The counterparties that forward, as the delivery methods' editor offers them.
class IForwarders {
public:
    virtual ~IForwarders() = default;
    // The forwarders: their GUIDs and texts "symbol;Nazwa".
    virtual QList<QPair<QString, QString>> List() = 0;
    // The counterparties' choice for a field under a caption: on OK the
    // chosen GUID is written there, Text gets "symbol;Nazwa" and it answers true.
    virtual bool Choose(TField *Field, const QString &Caption, QString &Text) = 0;
};
inline IForwarders *Forwarders() { return Services::Get<IForwarders>(); }

class TESpedycje : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Sposoby dostawy");
    static inline const QString ChooseForwarderCaption = QStringLiteral("Wybierz spedytora");

    explicit TESpedycje(QWidget *owner = nullptr);

    TDBKeyCombo *ERodzajSpedycji, *ETypTrans, *EPlatnoscSpedycji, *ESpedytor;
    TDBEdit *dbeOpis, *EPrzyjmujacy, *EPrzyjmujacyNr;
    QPushButton *btnPobierzKontr;

private:
    void chooseForwarder();
};
