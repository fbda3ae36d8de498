#pragma once
// The persons and groups linked to a CRM object in their roles (rows of
// crm_usr_links, levels 0..4), as the links frame and the choice of linked
// persons need them: the captions of each kind's levels, the links of one
// object read with the person's name, department and counterparty, kept in
// memory, made equal to a drawer of the person choice and written back with
// bound statements. The CRM module's own links shell and kinds table come
// with it; until then this is the one place that reads and writes links.

#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>
#include <memory>

class TChoiceOsoby;
class TClientDataSet;

// The CRM kinds: their names (0..15) and the captions of the five link
// levels of each ("Planuje", "Odpowiedzialny", ...); empty outside them.
QString CrmKindName(int Kind);
QString CrmLevelCaption(int Kind, int Level);
inline constexpr int CrmKindCount = 16;
inline constexpr int CrmLevelCount = 5;

class TCrmUsrLinks {
public:
    TCrmUsrLinks();
    ~TCrmUsrLinks();

    // The object's kind (the captions and planner defaults follow it).
    int LinkKind = 0;
    // The object whose links are read and added.
    QString CommisionGUID;
    // The level read (-1: all levels).
    int Level = -1;

    // idn, commisionGUID, osoba, poziom, stan, typ, KontrGUID, Alert,
    // AlertAt, Alert_Tryb, w_terminarzu "W terminarzu?", stawka_h "Stawka",
    // wydajnosc "Wydajność", rodzaj, NazwiskoImie "Osoba...", nazwa_dzialu
    // "Dział", KontrahSymbol "Symbol kontrah.", KontrahNazwa "Kontrahent";
    // owned.
    [[nodiscard]] TClientDataSet *DataSet() const { return m_links.get(); }
    // Reads the object's links of the level (all for -1); false without a connection.
    bool Open();
    [[nodiscard]] bool HasChanges() const;
    // Whether a new link of the kind and level is in the planner: kinds 9
    // and 10 always, kinds 3, 4 and 5 on level 2.
    [[nodiscard]] static bool InPlannerByDefault(int Kind, int Level);
    // Appends a link of the person (or group, or pseudo-person token) on the
    // level with the defaults of a new link and the person's counterparty,
    // hourly rate, name and kind; nothing when it is there already. True
    // when added.
    bool AddLink(const QString &Osoba, int LinkLevel);
    // The persons linked on the level, in the list's order.
    [[nodiscard]] QStringList PersonsOfLevel(int LinkLevel) const;
    // Fills the choice's items of levels 0..4 with the links of their levels
    // and their captions for the kind.
    void FillChoice(TChoiceOsoby &Choice) const;
    // Makes the links of the level equal to the persons: missing ones
    // added, others deleted.
    void SyncLevel(int LinkLevel, const QStringList &Persons);
    // An object without links gets the logged person as its level-0 link
    // (LoggedOsobaGUID); true when one was added.
    bool EnsureCreatorLink();
    // Writes the changes (bound INSERT, UPDATE, DELETE) in one transaction;
    // raises with the server's text. The rows written.
    int Apply();
    // Copies the links of the level to another object, skipping persons it
    // has on that level already; the links inserted.
    int CopyLinksTo(const QString &ObjectGUID, int LinkLevel) const;

private:
    std::unique_ptr<TClientDataSet> m_links;
    QStringList m_deleted;
};

// Whether the object is a template (its template_osoba is set); false for
// an unknown object.
bool CrmObjectIsTemplate(const QString &ObjectGUID);

// What the CRM module does around the links of its objects, which the links
// frame and ChooseLinkedPersons call. The CRM module installs its own at
// start-up (Services::Install<ICrmLinks>); until then the local one below stands in and says, in the
// persons' log, what it leaves out: every user may edit an object's links
// (there are no rights of CRM objects yet) and nothing is rolled up to the
// object's parents.
class ICrmLinks {
public:
    virtual ~ICrmLinks() = default;
    // The user's right to the object; false after saying "Nie masz
    // uprawnień do tego rekordu.".
    virtual bool CheckRight(const QString &ObjectGUID) = 0;
    // After an object's links were written: its own cost (kinds 5 and 8)
    // and its terms and progress rolled up to its parents.
    virtual void AfterLinksWritten(const QString &ObjectGUID, int LinkKind) = 0;
};
// The installed service; the local one while none is.
ICrmLinks *CrmLinks();
inline const QString CrmMissingNotice =
    QStringLiteral("Moduł CRM nie jest jeszcze w programie: %1 pominięto dla obiektu %2.");
