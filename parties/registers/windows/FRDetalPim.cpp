/*
 * Shows the contacts of one owner in a grid and runs the commands on its current row. Two data
 * sources drive it: m_master watches the dataset being followed and passes a changed key to
 * SetOwnerKey, while m_source feeds the grid and re-evaluates the actions as the row changes.
 * SetOwnerKey stores the key in the shell and closes or reopens the list. The edit commands read
 * the row, run a replaceable callback and then call SetOwnerKey with the same key to read the list
 * again.
 */
#include "parties/registers/windows/FRDetalPim.h"

#include "parties/commaddr/windows/ContactFrameMenu_p.h"

#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/kontrah/D_Kontrahent.h"

#include "parties/commaddr/PimActions.h"
#include "parties/commaddr/ShellsPim.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QVBoxLayout>

TFRDetalPim::TFRDetalPim(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRDetalPim"));
    DataSet = new TJSQLClientDataSet();
    DataSet->SetName(QStringLiteral("cdsDetalPim"));
    // Without a connection the dataset stays unconnected, and SetOwnerKey then only closes the
    // list.
    if (IConnectSupport *work = ConnectSupport())
        DataSet->SetSQLConnection(work->GetConnection());
    Shell = new TShellDetalPim();
    Shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                 QStringLiteral("Nazwa_NazwiskoImiona"));
    m_source = new TDataSource();
    m_source->SetDataSet(DataSet);
    m_master = new TDataSource();

    Grid = new TGridList(this);
    Grid->SetDataSource(m_source);
    Grid->SetEmptyText(EmptyText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);

    ActionEditContact =
        AddContactFrameAction(this, QStringLiteral("Edytuj kontakt"), QKeySequence(), &TFRDetalPim::EditContact);
    ActionEditPerson = AddContactFrameAction(this, QStringLiteral("Edytuj dane osoby (grupy)"), QKeySequence(),
                                             &TFRDetalPim::EditPerson);
    ActionEditPersons = AddContactFrameAction(this, QStringLiteral("Edytuj dane osób (grup) widocznych w widoku..."),
                                              QKeySequence(), &TFRDetalPim::EditPersons);
    ActionSend =
        AddContactFrameAction(this, QStringLiteral("Wyślij..."), QKeySequence(Qt::Key_F9), &TFRDetalPim::SendMail);
    ActionWww =
        AddContactFrameAction(this, QStringLiteral("Przejdź na tę stronę WWW"), QKeySequence(), &TFRDetalPim::OpenWww);
    ActionNumber = AddContactFrameAction(this, QStringLiteral("Wybierz numer telefonu...."), QKeySequence(),
                                         &TFRDetalPim::ChooseNumber);
    ContactEditor = UseContactFrameMenu(this, Grid, &TFRDetalPim::EditContact);
    // A person is edited in the person editor of the persons place, with
    // the place's view on the person's counterparty; without a person the
    // persons register opens on the counterparty.
    PersonsEditor = [](const QString &kontrah, const QString &osoba) {
        // With a person given but no persons place, control also falls to ShowKontrahPersons; the
        // message appears only when that returns false.
        TDBPlacesHR *persons = PlaceHR();
        if (persons && !osoba.isEmpty()) {
            persons->SetKontrahFilter(kontrah);
            persons->GUI_Edit(Variant(osoba), pemEdit, Variant(), 0);
        } else if (!ShowKontrahPersons(kontrah)) {
            ScreenMessage(PersonsMissingMessage);
        }
    };
    KontrahEditor = [](const QString &kontrah) {
        if (TDBPlacesKontrahent *place = PlaceKontrahent())
            place->GUI_Edit(Variant(kontrah), pemEdit, Variant(), 0);
    };
    m_source->OnDataChange = [this](TDataSource *, TField *) { updateActions(); };
    m_master->OnDataChange = [this](TDataSource *source, TField *) {
        TDataSet *master = source->DataSet();
        // A closed or empty master, or one without the key column, gives an empty key, which
        // closes the list.
        const TField *key = master && master->Active() ? master->FindField(m_keyField) : nullptr;
        const QString text = key && !master->IsEmpty() ? key->AsString() : QString();
        // Events on the same master row cause no new query: key A followed by A with the list open
        // does nothing, A followed by B reloads. A closed list is tried again even for an
        // unchanged key.
        if (text != OwnerKey() || !DataSet->Active())
            SetOwnerKey(text);
    };
    // Opening and closing the master reach the frame as a state change.
    m_master->OnStateChange = [this](TDataSource *source) {
        if (m_master->OnDataChange)
            m_master->OnDataChange(source, nullptr);
    };
    updateActions();
}

// Links are cut first, while the shell and dataset still exist, because a handler fired by
// unlinking would use both. The grid is a child widget destroyed after this body, so it must let
// go of m_source before that is deleted.
TFRDetalPim::~TFRDetalPim()
{
    m_master->SetDataSet(nullptr);
    m_source->SetDataSet(nullptr);
    Grid->SetDataSource(nullptr);
    delete Shell;
    delete m_source;
    delete m_master;
    delete DataSet;
}

QString TFRDetalPim::OwnerKind() const { return Shell->OwnerKind; }
// Only stores the kind; the list is not read again until the next SetOwnerKey.
void TFRDetalPim::SetOwnerKind(const QString &kind) { Shell->OwnerKind = kind; }
QString TFRDetalPim::OwnerKey() const { return Shell->OwnerKey; }

void TFRDetalPim::SetMaster(TDataSet *master, const QString &keyField)
{
    // Stored before linking, since the handler looks the column up by this name.
    m_keyField = keyField;
    m_master->SetDataSet(master);
    // Run by hand so the list matches the master at once, even if linking raised no event. A null
    // master gives an empty key and closes the list.
    if (m_master->OnDataChange)
        m_master->OnDataChange(m_master, nullptr);
}

// Reloads even when the key is unchanged, which the edit commands rely on.
void TFRDetalPim::SetOwnerKey(const QString &key)
{
    Shell->OwnerKey = key;
    // Without a connection the key is still kept, so editing the contact stays enabled over a
    // closed list.
    if (key.isEmpty() || !DataSet->SQLConnection()) {
        Shell->Close();
        updateActions();
        return;
    }
    Shell->Close();
    Shell->Refresh(false);
    updateActions();
}

QString TFRDetalPim::rowText(const char *field) const
{
    // A closed or empty list and a missing column all give an empty text, so callers need no
    // checks of their own.
    const TField *f = DataSet->Active() && !DataSet->IsEmpty() ? DataSet->FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString() : QString();
}

void TFRDetalPim::updateActions()
{
    const bool rows = DataSet->Active() && !DataSet->IsEmpty();
    // Depends on the owner and not on rows, because the first contact is added from an empty list.
    ActionEditContact->setEnabled(!OwnerKey().isEmpty());
    ActionEditPerson->setEnabled(rows);
    ActionEditPersons->setEnabled(!OwnerKey().isEmpty());
    ActionSend->setEnabled(!rowText("A_Email").trimmed().isEmpty());
    ActionWww->setEnabled(!rowText("A_www").trimmed().isEmpty());
    // Disabled for a row only when both columns hold PimNoNumber; a number in either one is
    // enough.
    ActionNumber->setEnabled(rows && !(rowText("A_Tel") == PimNoNumber && rowText("A_Gsm") == PimNoNumber));
}

void TFRDetalPim::EditContact()
{
    if (OwnerKey().isEmpty())
        return;
    const bool rows = DataSet->Active() && !DataSet->IsEmpty();
    // Owner and row together decide whose contacts are edited and in which mode; an empty key in
    // the result means there is nothing to open.
    const TPimEditTarget target =
        PimDetalEditTarget(OwnerKind(), OwnerKey(), rows, rowText("KontrGUID"), rowText("OsobaGUID"));
    if (target.Key.isEmpty())
        return;
    ContactEditor(target.Kind, target.Key, QString(), target.Mode);
    SetOwnerKey(OwnerKey());
}

QString TFRDetalPim::rowKontrah() const
{
    const QString row = rowText("KontrGUID");
    // A row naming no counterparty falls back to the owner only if the owner is one. With owner K1
    // the result is K1; with a person as owner it stays empty.
    return row.isEmpty() && OwnerKind() == PimOwnerKontrah ? OwnerKey() : row;
}

void TFRDetalPim::EditPerson()
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    const QString osoba = rowText("OsobaGUID");
    // A row without a person holds the company's own contacts, so the counterparty's card is
    // opened, provided its key is known.
    if (osoba.isEmpty()) {
        if (KontrahEditor && !rowKontrah().isEmpty())
            KontrahEditor(rowKontrah());
    } else if (PersonsEditor) {
        PersonsEditor(rowKontrah(), osoba);
    }
    SetOwnerKey(OwnerKey());
}

void TFRDetalPim::EditPersons()
{
    if (!PersonsEditor || OwnerKey().isEmpty())
        return;
    // The empty person key makes the default editor open the persons register instead of one
    // person's card.
    PersonsEditor(rowKontrah(), QString());
    SetOwnerKey(OwnerKey());
}

void TFRDetalPim::SendMail() { PimSendMail(rowText("A_Email")); }

void TFRDetalPim::OpenWww() { PimOpenWww(rowText("A_www")); }

void TFRDetalPim::ChooseNumber() { ScreenMessage(MovedMessage); }
