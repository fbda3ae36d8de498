#pragma once
// TDBPlacesZamienniki: the substitutes place. Other windows reach the
// substitutes of one goods item through it: their list ("Zamienniki
// towaru"), the choice of a substitute with the stock of a warehouse, and
// their editor TEZamienniki. It answers the goods' node id 1100 (the node
// of the goods register, whose place is another object) and works on the
// goods data module's substitutes shells: the browse shell (with stock)
// and the edit shell, both not owned.
//
// The goods key is the place's own; setting it hands it to both shells,
// which look the goods' name up again when the key changes.

#include "bases/DBPlaces.h"

#include "core/Variant.h"

#include <QString>

class TShlEZamienniki;
class TShlZamienniki;

class TDBPlacesZamienniki : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1100;
    // The list's caption (GUI_Browse).
    static inline const QString BrowseCaption = QStringLiteral("Zamienniki towaru");
    // The choice's caption without one given: the goods' name in quotes.
    static inline const QString ChooseCaption = QStringLiteral("Wybierz zamiennik towaru...\"%1\"");
    // The warehouse GUI_Choice shows the stock of.
    static constexpr int ChoiceWarehouse = 1;
    // What a window that opens the substitutes says while no place is
    // registered (no goods data module in the run).
    static inline const QString UnavailableMessage =
        QStringLiteral("Zamienniki towarów nie są dostępne w tym uruchomieniu programu.");

    TDBPlacesZamienniki(TShlZamienniki *Substitutes, TShlEZamienniki *Editing);

    // --- The place's own operations
    Variant GetGoodsKey() const { return Variant(m_goodsKey); }
    // Stores the key and hands it to the edit and browse shells (which look
    // the goods' name up again when it changed).
    void SetGoodsKey(const Variant &Key);
    // The browse shell's goods name; setting it names both shells' goods.
    QString GetGoodsName() const;
    void SetGoodsName(const QString &Name);
    int GetWarehouse() const;
    void SetWarehouse(int Warehouse);
    // Closes the browse shell, sets the goods and the warehouse and reads
    // the substitutes again.
    void PrepareFor(const Variant &GoodsKey, int Warehouse);
    // The substitutes of the goods with the warehouse's stock, the row of
    // Substitute (a goods GUID) current; on OK Substitute takes the chosen
    // row's goods GUID and the answer is true. An empty caption is
    // ChooseCaption with the goods' name.
    bool GUI_ChooseSubstitute(const Variant &GoodsKey, Variant &Substitute, const QString &Caption, int Warehouse);

    // --- The place's answers
    bool GUI_Browse() override;
    // GUI_ChooseSubstitute for the place's goods in warehouse 1.
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    // TEZamienniki on the edit shell in the editors' mode; true.
    bool GUI_ExecuteEditor() override;
    TPersistentDataSetShell *GetEditShell() override;
    // Reads the place's goods' pairs into the edit shell and goes to the
    // pair of the key (the browse shell's current one when empty); false
    // when the shell could not be read.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;

private:
    TShlZamienniki *m_browse;   // not owned (the goods data module's)
    TShlEZamienniki *m_edit;    // not owned
    QString m_goodsKey;
};

// The place of the run (nullptr while it is not registered).
TDBPlacesZamienniki *PlaceZamienniki();
// Makes the place over the goods data module's shells (nothing without the
// module) and installs it for PlaceZamienniki(); the release removes it.
void RegisterPlaceZamienniki();
void ReleasePlaceZamienniki();
