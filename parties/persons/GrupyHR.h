#pragma once
// Groups of persons: the key files of the group wizard, the connection's
// temporary lists the wizard fills on the server, the member list of a
// group kept in memory with a row state, and the edit of one group with
// its members applied in one go.
//
// A group is a row of osoby with rodzaj 0 and group_type 2; its members are
// rows of grupy_osob, which the program writes only through the server's
// rights-checking routines (grupy_osob_own, grupy_osob_set_list): a group
// of persons is also a rights group.

#include "core/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TClientDataSet;
class TDataSet;
class TParams;
class TSQLConnection;

// The group_type of a group of persons.
inline constexpr int GroupTypeGroup = 2;

// Row states of a member list.
inline const QString RecStateLoaded = QStringLiteral("0");
inline const QString RecStateAdded = QStringLiteral("1");
inline const QString RecStateRemoved = QStringLiteral("2");

// --- The wizard's key file: tab-separated text with a header row. A column
// "osobaGUID" makes it a list of persons; otherwise "kontrGUID" a list of
// counterparties; without either the first column holds counterparty keys.
struct TGroupWizardFile {
    enum TKind : int { gfKontrahenci = 0, gfOsoby = 1 };
    TKind Kind = gfKontrahenci;
    // The keys in the file's order, each once.
    QStringList Keys;
};
// Reads the bytes (Windows-1250, or UTF-8 after a byte-order mark). A data
// line whose key column is missing, or whose key is longer than a key or
// holds characters no key has (quotes, blanks inside, control characters),
// makes the whole file refused: false, Error naming the line, File empty.
// Empty lines are skipped.
bool ParseGroupWizardFile(const QByteArray &Bytes, TGroupWizardFile &File, QString &Error);
// The same for a file; a file that cannot be read is refused with its name.
bool ReadGroupWizardFile(const QString &Path, TGroupWizardFile &File, QString &Error);

// --- The group wizard's temporary lists on the server. They belong to the
// connection that filled them: every read first compares the work
// connection's session with the one that filled them and fills them again
// from the kept keys when it changed (a reconnect), and a read that fails
// because the lists are gone (a reconnect between the check and the read)
// refills and reads once more. Keys go in batches of BatchSize per call.
class TGroupTempLists {
public:
    enum TList : int { tlKontrahenci = 0, tlOsoby = 1, tlWybrane = 2 };
    static constexpr int BatchSize = 2000;

    // Empties the list on the server and puts the keys in it; raises with
    // the server's reason when a call fails.
    void Fill(TList List, const QStringList &Keys);
    [[nodiscard]] const QStringList &Keys(TList List) const { return m_keys[List]; }
    // Opens the statement (reading the lists) on the work connection; the
    // caller owns the dataset. Raises when it fails on a fresh fill too.
    std::unique_ptr<TClientDataSet> Open(const QString &SQL, const TParams *Params = nullptr);
    // How many times the lists were filled again after a new session.
    [[nodiscard]] int Refills() const { return m_refills; }

private:
    void fillOnServer(TList List);
    void refillAll();
    QStringList m_keys[3];
    bool m_filled[3] = {false, false, false};
    uint64_t m_connectionId = 0;
    int m_refills = 0;
};

// The statements the wizard reads its lists with.
extern const QString GroupPersonsOfKontrahSQL;   // crm_hr_GrupyHr_Get_Osoby_Kontrahenta
extern const QString GroupKontrahFromFileSQL;
extern const QString GroupPersonsFromFileSQL;
extern const QString GroupPersonInfoSQL;          // hr_GetOsobaInfo_For_Lookup(:k)

// --- Member lists.
// An empty member list (grupaGUID, osobaGUID, idnuser "NIK", NazwiskoImiona
// "Nazwisko imiona", ..., RecState); the caller owns it.
std::unique_ptr<TClientDataSet> CreateGroupMemberList();
// Appends the persons hr_GetOsobaInfo_For_Lookup returns for the key (an
// empty key: the persons of the wizard's chosen list, read through Lists)
// that are not yet in the list, with RecState "1" and the group's key;
// a person marked removed is taken back (its state set as loaded again).
// The number of rows added or taken back.
int AddGroupMembers(TDataSet *Members, const QString &Key, const QString &GroupGUID,
                    TGroupTempLists *Lists = nullptr);
// Marks the member removed (RecState "2"; an added row is dropped at
// once); with an empty key the current row. False when there is no such row.
bool MarkGroupMemberRemoved(TDataSet *Members, const QString &Key);

// --- One group being edited with its member list.
class TGroupEdit {
public:
    TGroupEdit();
    ~TGroupEdit();

    // Reads the group and its members (the group's own membership left
    // out); an empty key starts a new group. False when the key names no
    // group (rodzaj 0, group_type 2).
    bool Load(const QString &GUID);
    // The group row (GUID, nazwisko, idnuser, kontrGUID, dzial, group_type)
    // and the member list; owned by the edit.
    [[nodiscard]] TClientDataSet *Group() const { return m_group.get(); }
    [[nodiscard]] TClientDataSet *Members() const { return m_members.get(); }
    [[nodiscard]] QString GroupGUID() const;
    [[nodiscard]] bool IsNew() const { return m_new; }
    // The group's fields or its member list differ from what was read.
    [[nodiscard]] bool IsModified() const;

    // Saves the group and its members in one transaction of the work
    // connection: the row of osoby (an empty symbol takes the name), a new
    // group's own membership, then the added and the removed members in one
    // call each. A refusal (no name, the server's rights check) raises with
    // its text and nothing is saved; on success the edit is read again.
    void Apply();

    static const QString NoNameMessage;

private:
    std::unique_ptr<TClientDataSet> m_group, m_members;
    QString m_loadedName, m_loadedSymbol;
    bool m_new = true;
};

// Keys as a JSON array text, the form the list routines take.
QString KeysAsJson(const QStringList &Keys);
