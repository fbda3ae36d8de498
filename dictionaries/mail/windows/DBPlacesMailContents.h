#pragma once
// TDBPlacesMailContents: the place of the mail templates (25250): one
// subject and body per context (a value of the primary dictionary
// MAIL_CONTENTS), with the variables the context offers (mail_contents_var:
// "[name]" texts separated by ";"). The main window's node opens the
// templates in the dictionary window ("Szablony wiadomości e-mail"); New
// and Edit open the template editor TEMailContents over the edit shell,
// which reads the one template edited. Other modules let the user choose a
// template of a context for a message (ChooseMailTemplate).
//
// The place makes its two shells over the program's connection when it is
// registered (the mail module holds no data of its own yet).

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <functional>

class TClientDataSetBrowseShell;
class TDataSet;
class TJSQLClientDataSet;

class IDBPlacesMailContents {
public:
    virtual ~IDBPlacesMailContents() = default;
    // The choice "Wybierz szablon maila" among the templates of the context.
    // On OK the template's GUID is returned and, with the setting
    // "Slownik_tresci_email" (section "Mail") on, its subject and body go
    // to the application's mail manager, which is set to show the message
    // before sending; the context's variables found as fields of Record are
    // replaced by their values. A cancel returns false, an empty GUID and
    // leaves the manager as it was.
    virtual bool ChooseMailTemplate(const QString &Content, TDataSet *Record, QString &GUID) = 0;
};

class TDBPlacesMailContents : public TDBPlacesSlowniki, public IDBPlacesMailContents {
    Q_OBJECT
public:
    static constexpr int PlaceId = 25250;
    static inline const QString BrowseCaption = QStringLiteral("Szablony wiadomości e-mail");
    static inline const QString ChooseCaption = QStringLiteral("Wybierz szablon maila");
    static inline const QString ContextsSQL = QStringLiteral(
        "SELECT displayvalue FROM  `slowniki_pierwotne` WHERE Slownik_GUID=\"MAIL_CONTENTS\" ORDER BY displayvalue");

    // Without a connection the place has no shells.
    TDBPlacesMailContents();
    ~TDBPlacesMailContents() override;

    TClientDataSetBrowseShell *EditShell() const { return m_editShell.get(); }

    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    // EditRecord of the edit shell (the current key for an empty one); true
    // unless the action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool ChooseMailTemplate(const QString &Content, TDataSet *Record, QString &GUID) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesMailContents *>(this); }

    // Handed to the editor as its choice of a context (tests answer it).
    std::function<bool(QString &Context)> ChooseContext;

    // The variables of the context, "[name]" each ("" for none).
    static QStringList ContextVariables(const QString &Content);
    // Every "[name]" of the variables whose name is a field of Record
    // replaced by the field's text.
    static QString FillVariables(const QString &Text, const QStringList &Variables, TDataSet *Record);

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TClientDataSetBrowseShell> m_shell, m_editShell;
};

// The place of the run (nullptr when it is not registered).
TDBPlacesMailContents *PlaceMailContents();
// Adds the place to the dictionary places' registration (row 46).
void AddMailContentsPlaceRegistration();
