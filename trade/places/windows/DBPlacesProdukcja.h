#pragma once
// The production places: TDBPlacesProdRobociznaMedia (5597, labour and
// media rates) and TDBPlacesPlanProd (5591, production plans). Both may
// delete. Their registers belong to the production area, not built yet:
// without a shell they browse and choose nothing and say so. An edit of
// the rates place edits the record of the key it is given.

#include "bases/DBPlaces.h"

class TDBPlacesProdukcja : public TDBPlaces {
    Q_OBJECT
public:
    explicit TDBPlacesProdukcja(QString RegisterName = QString());
    bool CanDelete() override { return true; }
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override { return false; }

    QString RegisterName() const { return m_registerName; }
    // The key the last edit was asked for (the given one, else the current).
    Variant EditKey() const { return m_editKey; }

private:
    QString m_registerName;
    Variant m_editKey;
};

class TDBPlacesProdRobociznaMedia : public TDBPlacesProdukcja {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 5597;
    TDBPlacesProdRobociznaMedia();
    // Sets the goods row's reservation flag (TowrNg.isRes).
    void SetReservedFlag(const QString &Key, int Value);
};

class TDBPlacesPlanProd : public TDBPlacesProdukcja {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 5591;
    TDBPlacesPlanProd();
};
