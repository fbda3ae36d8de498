#pragma once
// TEPrzeliczniki ("Przeliczniki"): the editor of a goods item's unit
// converters into one output unit, over the converters shell
// (TShlPrzeliczniki): their list (sorted by a click on a column title) and
// the current converter's numerator, denominator, description, input and
// output units (from the units dictionary), and remarks. Converters are
// added, changed and removed in the list; one whose numerator or
// denominator is not above 0 is refused with the shell's message and stays
// in the editor to be mended. Closing saves or drops the changes as every
// editor does.
//
// Without a shell given to Execute it takes the goods data module's
// converters shell and reads it.

#include "bases/EData.h"

class TDBEdit;
class TDBKeyCombo;
class TFGridList;

class TEPrzeliczniki : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Przeliczniki");

    explicit TEPrzeliczniki(QWidget *owner = nullptr);

    TFGridList *FGL = nullptr;
    TDBEdit *ELiczL = nullptr, *ELiczM = nullptr, *EOpis = nullptr, *EUwagi = nullptr;
    TDBKeyCombo *CBJednWej = nullptr, *CBJednWyj = nullptr;

protected:
    void PrepareData(const Variant &Key, int Mode) override;
    void BindData() override;
};
