#pragma once
// The rights of the active identity: integer levels 0..5 on text keys
// ("places") loaded from the server, with an administrator shortcut. Two
// identities are kept: the logged user's, and in authorisation mode another
// user's whose rights apply for a while. Keys are matched without regard to
// letter case; for a key the person's own level wins over group levels, and
// among groups the highest level wins.

#include "core/Variant.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class TDataSet;
class TClientDataSet;

// The rights levels.
enum TRightLevel : int {
    rlNone = 0,      // "Nieaktywana"
    rlView = 1,      // "Tylko oglądanie"
    rlEnter = 2,     // "Wprowadzanie"
    rlEditOwn = 3,   // "Edycja poz.własnych"
    rlEdit = 4,      // "Edycja"
    rlDelete = 5     // "Usuwanie"
};
// The rights modes.
enum TRightsMode : int { rmNormal = 0, rmAdministrator = 1, rmAuthorisation = 2 };

// The default level that lets keys without a row pass: such a key answers
// the level its dictionary row gives as default (uprawnienia_dict.
// poziom_domyslny), 0 where none is given.
inline constexpr int DefaultLevelFromDictionary = rlDelete;

// One row of a rights table.
struct TRightRow {
    QString Miejsce;   // the right key
    QString grupa;     // login of the group (or person) the level comes from
    QString useridn;   // login of the person
    int Poziom = 0;
    QString Core_Id;
    int isuser = 0;   // 1 for the person's own level
};

class TUprawnieniaList : public QObject {
    Q_OBJECT
public:
    TUprawnieniaList();
    ~TUprawnieniaList() override;

    // The level answered for keys the active table does not hold; 0 at
    // creation. DefaultLevelFromDictionary (5) answers the dictionary's
    // default of the key instead.
    [[nodiscard]] int GetDefaultLevel() const { return m_defaultLevel; }
    void SetDefaultLevel(int Level) { m_defaultLevel = Level; }

    // CheckLevel of the key Format(Pattern, Args), no message.
    int GetLevelFmt(const QString &Pattern, const std::vector<Variant> &Args);
    // The table's level without the administrator shortcut; the no-right
    // message when it is 0 and Show.
    int GetLevelChecked(const QString &Key, bool Show);
    // The level of a key: 5 for an administrator identity, else the table's;
    // the no-right message when it is 0 and Show.
    int CheckLevelAdm(const QString &Key, bool Show) { return CheckLevel(Key, Show); }
    [[nodiscard]] bool HasKey(const QString &Key) const;
    // True for an administrator identity, else whether the level is Level.
    bool IsLevel(const QString &Key, int Level, bool Show);
    // For every record: RegisterRightKey(Format(KeyPattern, n),
    // Format(DescriptionPattern, n), Kind) with n the integer of the field;
    // the dataset's position is restored afterwards.
    void RegisterRightKeys(TDataSet *DataSet, const QString &FieldName, int Kind, const QString &KeyPattern,
                           const QString &DescriptionPattern);
    int CheckCoreLevelAdm(const QString &CoreId, bool Show) { return CheckCoreLevel(CoreId, Show); }
    bool IsCoreLevel(const QString &CoreId, int Level, bool Show);
    bool HasCoreRight(const QString &CoreId) { return CheckCoreLevel(CoreId, false) > 0; }
    // Sets the default level to 0 (and leaves it there), then the table's level > 0.
    bool HasCoreRightNoDefault(const QString &CoreId);
    // Reloads the active table, then BroadcastRightsChanged.
    void Reload();
    // Gives the dataset the rights-table fields (isuser hidden) and the
    // active identity's rights, for display.
    void FillRightsTable(TClientDataSet *DataSet);
    bool HasRight(const QString &Key) { return CheckLevel(Key, false) > 0; }
    [[nodiscard]] int GetMode() const { return m_mode; }
    // When the mode changes: stores it and SetIdentity.
    void SetMode(int Mode, const QString &Login, bool Administrator, const QString &PersonGUID);
    // SetIdentity with the logged identity.
    virtual void ReIdentify();
    // "UPDATEUPRAWNIENIA" to every actor of the message bus.
    void BroadcastRightsChanged();
    // The active identity's administrator flag.
    [[nodiscard]] bool IsAdministrator() const;

    // The active identity's rights, in the order they were loaded.
    [[nodiscard]] const std::vector<TRightRow> &ActiveRights() const;
    [[nodiscard]] QString ActivePersonGUID() const { return m_activePersonGUID; }

protected:
    // Loads the rights of the person into the table; nothing without a work object.
    void LoadRights(std::vector<TRightRow> &Table, const QString &PersonGUID);
    // The active table's level of the key, or the default level.
    [[nodiscard]] int TableLevel(const QString &Key) const;
    int CheckLevel(const QString &Key, bool Show);
    [[nodiscard]] int GetCoreLevel(const QString &CoreId) const;
    int CheckCoreLevel(const QString &CoreId, bool Show);
    // Sets the identity of the current mode (an empty GUID is looked up by
    // the login) and reloads.
    void SetIdentity(const QString &Login, const QString &PersonGUID, bool Administrator);

    // The logged identity.
    bool m_loggedAdministrator = false;
    QString m_loggedLogin;

private:
    int levelOf(const QHash<QString, int> &Index, const QHash<QString, int> &Defaults, const QString &Key) const;
    [[nodiscard]] const std::vector<TRightRow> &activeTable() const;
    void reindex();

    std::vector<TRightRow> m_loggedTable;
    std::vector<TRightRow> m_authTable;
    bool m_authAdministrator = false;
    QString m_authLogin;
    QString m_activePersonGUID;
    int m_mode = rmNormal;
    int m_defaultLevel = 0;
    // Folded key (and core id) → level of the active table; the dictionary's defaults.
    QHash<QString, int> m_keyIndex;
    QHash<QString, int> m_coreIndex;
    QHash<QString, int> m_keyDefaults;
    QHash<QString, int> m_coreDefaults;
};
