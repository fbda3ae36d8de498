#pragma once
// TChoiceOsoby: a choice of persons in up to four numbered levels
// ("drawers"). Callers fill one, run the person-choice dialog on it
// (ChoosePersons of the person place) and read the drawers back. A drawer
// holds GUIDs of persons and groups, or the pseudo-person tokens
// (PseudoOsobaTokens) where the drawer allows them.

#include <QString>
#include <QStringList>

#include <vector>

// One drawer.
class TOsobaPoziomItem {
public:
    explicit TOsobaPoziomItem(int LevelNumber = 0) : Level(LevelNumber) {}
    // GUIDs of the chosen persons and groups, or pseudo-person tokens.
    QStringList Persons;
    QString Caption;
    // The drawer is shown and written back.
    bool Enabled = true;
    // The drawer offers the pseudo-persons.
    bool PseudoAllowed = false;
    // The caller's level number (1..4 for the standard levels).
    int Level = 0;
};

class TChoiceOsoby {
public:
    // The dialog's title suffix; may be empty.
    QString Title;

    // An enabled drawer of that level without pseudo-persons or persons.
    TOsobaPoziomItem &AddLevel(int Level);
    // Levels 1, 2, 3 and 4 in this order.
    void AddStandardLevels();
    [[nodiscard]] int Count() const { return static_cast<int>(m_items.size()); }
    TOsobaPoziomItem &Item(int Index) { return m_items.at(static_cast<size_t>(Index)); }
    [[nodiscard]] const TOsobaPoziomItem &Item(int Index) const { return m_items.at(static_cast<size_t>(Index)); }
    // The first item of the level; nullptr when none.
    TOsobaPoziomItem *FindLevel(int Level);
    // The index of the last item of the level (searched from the end); -1 when none.
    [[nodiscard]] int IndexOfLevel(int Level) const;
    // Sets the pseudo-persons flag of every item.
    void SetPseudoAllowed(bool Flag);

    // The dialog shows and writes back the first MaxShownLevels items only.
    static constexpr int MaxShownLevels = 4;

private:
    std::vector<TOsobaPoziomItem> m_items;
};

// The index (0..2) of a pseudo-person token, checked from the third down to
// the first; -1 for any other key.
int PseudoOsobaIndex(const QString &Key);
// The kind of a chooser row of a pseudo-person.
inline constexpr int PseudoOsobaKind = -1;
