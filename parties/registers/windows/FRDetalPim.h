#pragma once
// TFRDetalPim: the contacts of an owner one row per person (and one for the
// company's own contacts), with the telephone, fax, mobile, e-mail and web
// addresses joined per row. It follows a master dataset by its key field:
// a new key reloads it, an empty key or a closed master empties it.
// "Edytuj kontakt" (and a double click) opens the contact editor of the
// row's owner; "Wyślij..." (F9) writes to the row's e-mail address (a
// choice when there are several); "Przejdź na tę stronę WWW" opens its web
// address; only mailto and http(s) addresses reach the desktop.

#include "parties/commaddr/windows/EPimAdr.h"

#include <QString>
#include <QWidget>
#include <functional>


class QAction;
class TDataSet;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;
class TShellDetalPim;

class TFRDetalPim : public QWidget {
    Q_OBJECT
public:
    static inline const QString EmptyText = QStringLiteral("Kliknij dwukrotnie aby dodać numery telefonów, e-mail, etc.");
    static inline const QString PersonsMissingMessage =
        QStringLiteral("Ewidencja osób nie jest dostępna w tym uruchomieniu programu.");
    static inline const QString MovedMessage = QStringLiteral("Opcja została przeniesiona do kartoteki kontrahenta");

    explicit TFRDetalPim(QWidget *parent = nullptr);
    ~TFRDetalPim() override;

    // "K" (default) for a counterparty, "O" for a person.
    QString OwnerKind() const;
    void SetOwnerKind(const QString &kind);
    // The master and its key field (not owned); nullptr unlinks.
    void SetMaster(TDataSet *master, const QString &keyField);
    // Reloads for the key; an empty key closes the list.
    void SetOwnerKey(const QString &key);
    [[nodiscard]] QString OwnerKey() const;

    // The contact editor the edit action runs (kind, key, current key,
    // mode); ExecuteContactEditor unless replaced (tests).
    TContactEditorRun ContactEditor;

    // The persons register for the counterparty (kontrGUID), on the person
    // when one is given; Person... actions run it and refresh the frame.
    // The persons place's unless replaced (tests).
    std::function<void(const QString &KontrGUID, const QString &OsobaGUID)> PersonsEditor;
    // The counterparty's card, for a row without a person.
    std::function<void(const QString &KontrGUID)> KontrahEditor;

    void EditContact();
    // "Edytuj dane osoby (grupy)": the row's person in the persons register
    // filtered to its counterparty (the frame's own one when the row names
    // none); a row without a person opens the counterparty's card.
    void EditPerson();
    // "Edytuj dane osób (grup) widocznych w widoku...": the persons register
    // filtered to the counterparty.
    void EditPersons();
    void SendMail();
    void OpenWww();
    void ChooseNumber();

    TJSQLClientDataSet *DataSet;
    TShellDetalPim *Shell;
    TGridList *Grid;
    QAction *ActionEditContact, *ActionEditPerson, *ActionEditPersons, *ActionSend, *ActionWww, *ActionNumber;

private:
    void updateActions();
    QString rowKontrah() const;
    QString rowText(const char *field) const;

    TDataSource *m_source;
    TDataSource *m_master;
    QString m_keyField;
};
