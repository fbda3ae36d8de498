#pragma once
// The members of the simple-dictionary family that give other modules an
// operation of their own: payment methods (the kind of a method), units (the
// name of a unit), correction reasons (the names, and adding the missing
// ones), forwarding (the delivery text of a document) and the statuses kept
// in primary dictionaries (whether a status may be edited). Each answers its
// interface through GetExtraInterface; the rest is the family's.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <QStringList>

class IDBPlacesPlatnosc {
public:
    virtual ~IDBPlacesPlatnosc() = default;
    // The rodzaj of the payment method; 1 when it is not in the dictionary.
    virtual int GetPaymentKind(int Idn) = 0;
};

class IDBPlacesJednostki {
public:
    virtual ~IDBPlacesJednostki() = default;
    // The Nazwa of the unit; empty when the dictionary has no rows or no such unit.
    virtual void GetUnitName(int Idn, QString &Text) = 0;
};

class IDBPlacesPowodyKor {
public:
    virtual ~IDBPlacesPowodyKor() = default;
    // The list gets the name of every reason in the dictionary's order.
    virtual void FillReasonNames(QStringList &List) = 0;
    // Adds the texts that are no reason's name yet (each once; the server's
    // collation compares them), stores them and reads the dictionary again.
    virtual void AddReasons(const QStringList &Texts) = 0;
};

class IDBPlacesSpedycje {
public:
    virtual ~IDBPlacesSpedycje() = default;
    // "Dostawa: <kind>", for a kind other than 0 and 3 followed by
    // " (transport:<type>)" and "\rOpłata: <payment>"; empty for no idn, an
    // unknown one or a forwarding of kind 0.
    virtual void GetDeliveryText(const Variant &Idn, QString &Text) = 0;
};

class IDBPlacesStatus {
public:
    virtual ~IDBPlacesStatus() = default;
    // False when the status's ParamExtra holds "NoEdit"; true otherwise,
    // also for a status that is not in the dictionary.
    virtual bool CanEditStatus(int Idn) = 0;
};

class TDBPlacesPlatnosc : public TDBPlacesSlowniki, public IDBPlacesPlatnosc {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5300;
    TDBPlacesPlatnosc(TPersistentDataSetBrowseShell *Shell, const QString &Caption);
    int GetPaymentKind(int Idn) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesPlatnosc *>(this); }
};

class TDBPlacesJednostki : public TDBPlacesSlowniki, public IDBPlacesJednostki {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5900;
    TDBPlacesJednostki(TPersistentDataSetBrowseShell *Shell, const QString &Caption);
    void GetUnitName(int Idn, QString &Text) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesJednostki *>(this); }
};

class TDBPlacesPowodyKor : public TDBPlacesSlowniki, public IDBPlacesPowodyKor {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5920;
    TDBPlacesPowodyKor(TPersistentDataSetBrowseShell *Shell, const QString &Caption);
    void FillReasonNames(QStringList &List) override;
    void AddReasons(const QStringList &Texts) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesPowodyKor *>(this); }
};

// New and Edit work on the forwarding edit shell (TShlESpedycje), which
// reads the one row edited; the browse list is read again after a save.
class TDBPlacesSpedycje : public TDBPlacesSlowniki, public IDBPlacesSpedycje {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5930;
    TDBPlacesSpedycje(TPersistentDataSetBrowseShell *Shell, TPersistentDataSetBrowseShell *EditShell,
                      const QString &Caption);
    TPersistentDataSetShell *GetEditShell() override;
    // EditRecord of the edit shell for the key and mode; true unless that
    // action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    void GetDeliveryText(const Variant &Idn, QString &Text) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesSpedycje *>(this); }

private:
    TPersistentDataSetBrowseShell *m_editShell;   // not owned
};

// The statuses of operations (500), orders (501) and production orders
// (5595): values of primary dictionaries, browsed and chosen here; their
// values are edited in the primary dictionaries' window.
class TDBPlacesStatus : public TDBPlacesSlowniki, public IDBPlacesStatus {
    Q_OBJECT
public:
    static constexpr int StatusOperId = 500, StatusZMId = 501, StatusZlecProdId = 5595;
    static inline const QString NoEditMark = QStringLiteral("NoEdit");
    TDBPlacesStatus(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption);
    bool CanEditStatus(int Idn) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesStatus *>(this); }
};
