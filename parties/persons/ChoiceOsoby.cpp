/*
 * Keeps the drawers of a person choice in one vector and finds them by level number.
 */
#include "parties/persons/ChoiceOsoby.h"

#include "parties/persons/PersonRecord.h"

TOsobaPoziomItem &TChoiceOsoby::AddLevel(int Level)
{
    // Growing the vector may move its items, so a reference from an earlier call is no longer
    // valid after this.
    m_items.emplace_back(Level);
    return m_items.back();
}

void TChoiceOsoby::AddStandardLevels()
{
    for (int level = 1; level <= 4; ++level)
        AddLevel(level);
}

TOsobaPoziomItem *TChoiceOsoby::FindLevel(int Level)
{
    for (TOsobaPoziomItem &item : m_items)
        if (item.Level == Level)
            return &item;
    return nullptr;
}

int TChoiceOsoby::IndexOfLevel(int Level) const
{
    // With level 2 at indexes 1 and 3 this gives 3, while FindLevel gives the item at 1.
    for (int i = Count() - 1; i >= 0; --i)
        if (Item(i).Level == Level)
            return i;
    return -1;
}

void TChoiceOsoby::SetPseudoAllowed(bool Flag)
{
    for (TOsobaPoziomItem &item : m_items)
        item.PseudoAllowed = Flag;
}

int PseudoOsobaIndex(const QString &Key)
{
    const QStringList &tokens = PseudoOsobaTokens();
    for (int i = static_cast<int>(tokens.size()) - 1; i >= 0; --i)
        if (Key == tokens.at(i))
            return i;
    return -1;
}
