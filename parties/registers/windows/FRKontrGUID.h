#pragma once
// TFRKontrGUID: the counterparty of a person (box " Identyfikacja
// kontrahenta "): the name of the person's counterparty and the button
// "Kontrahent..." whose menu assigns a counterparty from the counterparty
// place ("Przypisz kontrahenta...", asking whether the person's business
// contacts follow), removes it ("Usuń kontrahenta": name and key cleared)
// and, where the owner shows them, moves the business contacts to the
// current or to another counterparty. Moving the contacts is the server's
// PIM_Tools('PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA').

#include "ui/Frame.h"

#include <memory>

class QAction;
class QGroupBox;
class QToolButton;
class TDataSet;
class TDataSource;
class TDBTextEx;

class TFRKontrGUID : public TFrame {
    Q_OBJECT
public:
    static inline const QString MoveContactsQuestion =
        QStringLiteral("Czy ustawić kontakty na aktualnego kontrahenta?");

    explicit TFRKontrGUID(QWidget *parent = nullptr);
    ~TFRKontrGUID() override;

    // The person dataset (not owned) and the names of its key and name fields.
    void Bind(TDataSet *DataSet, const QString &KeyField, const QString &NameField);
    // The name field takes the counterparty place's display text of the key
    // (nothing without the place).
    void RefreshName();
    void ClearKontrah();
    // The counterparty place's choice on the key field, the question about
    // the contacts, then the name; true when a counterparty was chosen.
    bool AssignKontrah();
    // The person's business contacts to the counterparty (the row's when
    // empty); the server's message is raised.
    void MoveContacts(const QString &KontrGUID = QString());
    // The counterparty place's register; on OK the contacts go to its current row.
    void MoveContactsToOther();

    QGroupBox *Box;
    TDBTextEx *LName;
    QToolButton *BtnKontrah;
    QAction *ActionPrzypisz, *ActionUsun, *ActionKontaktyAktualny, *ActionKontaktyInny;

private:
    TDataSet *m_dataSet = nullptr;
    QString m_keyField, m_nameField;
    std::unique_ptr<TDataSource> m_source;
};
