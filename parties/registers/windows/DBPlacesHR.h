#pragma once
// TDBPlacesHR: the place of the register of persons and groups (1010).
// Other areas reach persons through it: person data by GUID, postal and
// contact addresses for printouts and envelopes, the e-mail addresses of
// persons, the representative person of a counterparty, the lists of
// employees and the person-choice dialog "Wybierz osoby...". It also owns
// the logged person's values and publishes them to the server session.
//
// The register is the persons window TFDBCHR (merged for the node, modal
// from GUI_Browse and GUI_Choice). New runs the new-person wizard and opens
// the person editor on the person it gives; Edit opens a group in the
// groups editor (the groups place, 1030) and a person in the person editor.
//
// Every value reaches SQL bound or through the connection's escaping.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <memory>

class TChoiceOsoby;
class TClientDataSet;
class TDataSet;
class TShellEHR;
class TShellHR;

// What GetPersonInfo answers about a person or group.
struct TPersonInfo {
    QString GUID, Name, Dzial, KontrSymbol, KontrNazwa, KontrGUID;
    double StawkaH = 0;
    int Rodzaj = 0;
};

class TDBPlacesHR : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1010;
    static inline const QString Caption = QStringLiteral("Ewidencja osób i grup (HR)");
    static inline const QString GroupEditWarning =
        QStringLiteral("Nie można edytować danych grup.\rJeśli chcesz to uczynić możesz to zrobić w aplikacji "
                       "\"Centrum KeltNet\".");
    // The setting (section "ST", default off) that lists the employees from
    // Pracownicy instead of the group "OSOBY_ST".
    static inline const QString EmployeesFromPracownikSetting = QStringLiteral("ST_ListaOsob_z_PracownikowPlac");

    // The shells of the persons data module (not owned; they outlive the place).
    TDBPlacesHR(TShellHR *Shell, TShellEHR *EditShell);
    ~TDBPlacesHR() override;

    TShellHR *ShellHR() const { return m_shell; }

    // --- Overridden operations.
    // Loads the logged person and broadcasts "OSOBARECCHANGED_CRM".
    void RightsChanged() override;
    // "OSOBARECCHANGED" reloads the logged person, "OSOBARECCHANGED_CRM"
    // publishes it to the server session (PublishSession).
    void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                             bool &Handled) override;
    // An edit (mode 2) of a group goes to the groups place.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // A group: the warning GroupEditWarning; a person: the person editor
    // (true when saved, or when the wizard has just made the person).
    bool GUI_ExecuteEditor() override;
    // "Surname given names"; empty for an empty or unknown key.
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;
    TPersistentDataSetShell *GetEditShell() override;
    // Mode 3 (new) runs the new-person wizard in its counterparty mode for
    // the view's counterparty (false when it is cancelled or fails) and opens
    // the edit shell on the person it gives; other modes open the edit shell
    // on the key (the current one for an empty key). The answer is read
    // after the edit shell's action: false when it was aborted.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;

    // --- IDBPlacesHR.
    QString GetKontrahFilter() const;
    void SetKontrahFilter(const QString &KontrGUID);
    void GetLoggedPerson(QString &GUID, QString &Group, QString &Dzial, QString &Name) const;
    // The counterparties that have persons: the browse shell's list, built
    // anew (TShellHR::KontrahList); nullptr without a shell or when it
    // could not be read. Not owned by the caller.
    TClientDataSet *GetKontrahWithPersons();
    // False when there is no such row.
    bool GetPersonInfo(const QString &GUID, TPersonInfo &Info);
    QString GetPersonKontrGUID(const QString &GUID);
    // "Wybierz osoby..." on the choice; true on OK (the drawers written back).
    bool ChoosePersons(TChoiceOsoby &Choice);
    // The representative of the counterparty (GetRepresentative without its key).
    bool EnsureRepresentative(const QString &KontrGUID);
    // The counterparty's first active person, or a new representative
    // person made by the server; true when one was made (the persons browse
    // is read again then). An unknown counterparty gives an empty key.
    bool GetRepresentative(const QString &KontrGUID, QString &PersonGUID);
    // Chooses a counterparty ("Szukaj kontrahenta") and ensures its
    // representative; the counterparty's key in Key; false on a cancel.
    bool GUI_ChooseKontrahRepresentative(QString &Key);
    // The person's counterparty in the reduced counterparty card, for the
    // persons window; NoKontrahMessage for a person without one. True when
    // saved.
    bool GUI_EditPersonKontrah(const QString &GUID);
    static inline const QString NoKontrahMessage = QStringLiteral("Osoba nie jest przypisana do żadnego kontrahenta.");
    // A new person for the counterparty (the new-person wizard, then the
    // person editor); true when saved.
    bool GUI_NewPersonFor(const QString &KontrGUID);
    // The key of the person the last edit stood on (the one a new-person
    // run made); empty before any.
    [[nodiscard]] QString EditedKey() const;
    // The employees' list (statement of GetEmployeeListSQL); the caller owns it.
    std::unique_ptr<TClientDataSet> OpenEmployeeList();
    QString GetEmployeeListSQL() const;
    // The person's first active address of the medium (telephone-like
    // media formatted by the server); empty when none.
    QString GetContactAddress(const QString &GUID, int Medium);
    // The person's postal address of the kind (PostalAddressOfRow) from the
    // dataset's row of the GUID, or read from osoby; empty when neither is
    // given or the person is not found.
    QString GetPostalAddress(const QString &GUID, const QString &Kind, bool KeepPolishLetters, const QString &Format,
                             TDataSet *DataSet = nullptr);
    // FormatFreeAddress with the flat marker of the setting "Numer_domu_po_lamaniu".
    QString FormatAddress(const QString &Street, const QString &House, const QString &Flat, const QString &PostCode,
                          const QString &Town, const QString &PostOffice, bool LineBreak, bool Split);
    // The person's e-mail addresses (the current person for an empty key);
    // with the dialog nullptr on a cancel.
    std::unique_ptr<TClientDataSet> GetMailAddressDataSet(bool OnlyFirst, const QString &GUID, bool WithDialog);
    // One address list for every person whose GUID is in the key field of
    // the dataset, read in one statement, each name followed by the extra
    // field's text in parentheses; with the dialog nullptr on a cancel.
    std::unique_ptr<TClientDataSet> GetMailAddressesOf(TDataSet *Persons, const QString &KeyField,
                                                       const QString &ExtraField, bool WithDialog);
    // The person's addresses (checked ones only) added to Addresses; false
    // when none was chosen.
    bool ChooseMailAddresses(QString &Addresses, bool OnlyFirst, bool WithDialog, const QString &GUID);
    bool SetIsRes(const QString &GUID, int Value);

    // Copies the logged person into the session's values and sets the
    // server session up: the station's texts as session variables (each
    // escaped; a failure skips that one), then SetGlobals(), which takes the
    // person, group and login from the server's own session table.
    void PublishSession();

private:
    void loadLoggedPerson();
    TShellHR *m_shell;
    TShellEHR *m_editShell;
    QString m_loggedGUID, m_loggedGroup, m_loggedName, m_loggedDzial;
    QString m_newPersonFor;
    bool m_createdByWizard = false;
};

// The place of the run (nullptr until registered with the places of the
// parties' registers, RegisterPartiesRegisterPlaces).
TDBPlacesHR *PlaceHR();
