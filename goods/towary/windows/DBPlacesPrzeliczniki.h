#pragma once
// TDBPlacesPrzeliczniki: the unit-converters place (node 123456). Other
// windows reach the converters of one goods item into one output unit
// through it: the current converter's factor and their editor
// TEPrzeliczniki. Its shell is the goods data module's converters shell
// (not owned), which holds the goods key and the output unit.

#include "bases/DBPlaces.h"

#include <QString>

class TShlPrzeliczniki;

class TDBPlacesPrzeliczniki : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 123456;
    // What a window that opens the converters says while no place is
    // registered (no goods data module in the run).
    static inline const QString UnavailableMessage =
        QStringLiteral("Przeliczniki jednostek nie są dostępne w tym uruchomieniu programu.");

    explicit TDBPlacesPrzeliczniki(TShlPrzeliczniki *Converters);

    // --- The place's own operations
    // The shell's current converter's factor in ten-thousandths (licz_L /
    // licz_M × ilosc_L / ilosc_M); 0 without a shell or without rows.
    qint64 GetFactor() const;
    QString GetGoodsKey() const;
    int GetOutputUnit() const;
    // Each sets the shell's value when it differs and then closes the shell,
    // whose rows were another goods' or unit's.
    void SetGoodsKey(const QString &Key);
    void SetOutputUnit(int Unit);

    // --- The place's answers
    // TEPrzeliczniki ("Przeliczniki") on the shell, its rows read again, in
    // the editors' mode with no key; true.
    bool GUI_ExecuteEditor() override;
    TPersistentDataSetShell *GetEditShell() override;
    // Prepares nothing: GUI_Edit goes on to the editor.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;

private:
    TShlPrzeliczniki *m_converters;   // not owned (the goods data module's)
};

// The place of the run (nullptr while it is not registered).
TDBPlacesPrzeliczniki *PlacePrzeliczniki();
// Makes the place over the goods data module's converters shell (nothing
// without the module) and installs it for PlacePrzeliczniki().
void RegisterPlacePrzeliczniki();
void ReleasePlacePrzeliczniki();
