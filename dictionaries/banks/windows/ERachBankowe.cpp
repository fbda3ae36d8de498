/*
 * Lets the user edit bank accounts in a list with a detail form and an optional panel of banks
 * that narrows the list. Two row links drive the window: one filters the accounts when the current
 * bank changes, the other refreshes the detail and recognises the bank from a newly entered
 * number. Edits stay in the shell's dataset until SaveAccounts, which checks the owners of changed
 * numbers, applies the changes, has the accounts verified and reads the lists again, in that
 * order. The user's level and the lock on an account decide what can be edited, and
 * currentRowChanged brings the controls in line with that.
 */
#include "dictionaries/banks/windows/ERachBankowe.h"

#include "dictionaries/banks/BankAccountVerification.h"
#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/banks/RachBankowe.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "controls/FieldDataLink.h"
#include "controls/JDBControls.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "sorvan/windows/F_DBCSorqLog.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString NumberField = QStringLiteral("NrRachunku");
const QString BankField = QStringLiteral("BankGUID");
// A row with 1 in this field has its owner checked on saving. It also selects the rows to verify
// when the shell is not limited to one counterparty.
const QString ChangedField = QStringLiteral("IsChange");
const QString BankDefsPlace = QStringLiteral("5210");
constexpr int BankDefsSysId = 5210;

// Calls back when the current record or a field of it changes (nullptr:
// the record).
class TRowLink : public TDataLink {
public:
    std::function<void(TField *)> OnChange;

protected:
    void RecordChanged(TField *field) override
    {
        if (OnChange)
            OnChange(field);
    }
};

// A drop-down of a lookup field's values: shows the looked-up text of the
// record's key and writes the chosen key into the key field.
class TLookupFieldCombo : public QComboBox {
public:
    // The link reports both a changed value and a dataset being opened or closed; the second
    // refills the list. QComboBox::activated comes from a user's choice and not from
    // setCurrentIndex, so showing a record does not write back to it.
    TLookupFieldCombo(const QString &LookupField, QWidget *parent) : QComboBox(parent), m_lookupField(LookupField)
    {
        m_link.OnDataChange = [this] { showValue(); };
        m_link.OnActiveChange = [this] { fill(); };
        connect(this, &QComboBox::activated, this, [this](int index) { choose(index); });
    }
    void SetDataSource(TDataSource *source)
    {
        m_link.SetDataSource(source);
        fill();
    }
    // Blocks writing through the link as well as the widget, so choose() has no way around it.
    void SetReadOnly(bool on)
    {
        m_link.SetReadOnly(on);
        setEnabled(!on);
    }

private:
    TField *lookup() const
    {
        TDataSet *ds = m_link.DataSet();
        return ds ? ds->FindField(m_lookupField) : nullptr;
    }
    void fill()
    {
        TField *field = lookup();
        if (!field)
            return;
        // The link is bound to the key field and not to the lookup field: the key is what changes
        // with the record and what a choice writes.
        m_link.SetFieldName(field->KeyFields());
        const QSignalBlocker block(this);
        clear();
        TDataSet *list = field->LookupDataSet();
        if (list && list->Active()) {
            TField *key = list->FindField(field->LookupKeyFields());
            TField *text = list->FindField(field->LookupResultField());
            // Values are read by row number, so filling the list needs no stepping through the
            // lookup dataset.
            if (key && text)
                for (int row = 0; row < list->RecordCount(); ++row)
                    addItem(list->FieldValueAt(text, row).ToString(), list->FieldValueAt(key, row).ToString());
        }
        showValue();
    }
    void showValue()
    {
        const QSignalBlocker block(this);
        TField *key = m_link.Field();
        // A null key, or one that is not in the list (findData gives -1), shows an empty box
        // instead of a wrong entry.
        setCurrentIndex(key && !key->IsNull() ? findData(key->AsString()) : -1);
    }
    void choose(int index)
    {
        TField *key = m_link.Field();
        // Edit() has to succeed before the field is written; when it refuses, the choice is
        // dropped.
        if (!key || index < 0 || !m_link.Edit())
            return;
        key->SetAsString(itemData(index).toString());
    }

    QString m_lookupField;
    TFieldDataLink m_link;
};

// Gives an empty string also for a missing dataset or field, so callers can use it before anything
// is bound but cannot tell that case from an empty value.
QString text(TDataSet *ds, const QString &field)
{
    TField *f = ds ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

// Writes a computed column that the dataset keeps read-only.
void setShown(TDataSet *ds, const QString &field, const QString &value)
{
    TField *f = ds->FindField(field);
    if (!f)
        return;
    const bool readOnly = f->ReadOnly();
    f->SetReadOnly(false);
    f->SetAsString(value);
    f->SetReadOnly(readOnly);
}

// A row being added is left in its insert state, so it still counts as new for CurrentRowEditable.
void editRow(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// Does nothing when no edit is pending, so callers need not check the state first.
void postRow(TDataSet *ds)
{
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
}

}   // namespace

TERachBankowe::TERachBankowe(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("ERachBankowe"));
    SetCaption(QStringLiteral("Edycja rachunków bankowych"));
    SetTitle(QStringLiteral("Edycja rachunków bankowych"));
    SetSysId(TRachBankowe::PlaceId);
    SetDisplayField(QStringLiteral("NazwaKonta"));
    AutoAppend = false;

    // The bank panel.
    PanelBanki = new QWidget(TabGeneral);
    PanelBanki->setObjectName(QStringLiteral("PanelBanki"));
    m_banksSource = new TDataSource(Components());
    GLBanki = new TGridList(PanelBanki);
    GLBanki->setObjectName(QStringLiteral("GLBanki"));
    GLBanki->SetOption(dgEditing, false);
    GLBanki->SetDataSource(m_banksSource);
    auto *bankLink = new TRowLink;
    bankLink->OnChange = [this](TField *field) {
        // A null field means that the current bank changed; changes of single fields do not affect
        // the filter.
        if (!field && m_banks && m_banks->Active())
            FilterByBank(text(m_banks.get(), QStringLiteral("GUID")));
    };
    bankLink->SetDataSource(m_banksSource);
    // The link is deleted by hand. The lambda captures just the pointer, because destroyed is
    // emitted when the members of this class are already gone.
    connect(this, &QObject::destroyed, [bankLink] { delete bankLink; });
    auto *bankColumn = new QVBoxLayout(PanelBanki);
    bankColumn->setContentsMargins(0, 0, 0, 0);
    bankColumn->addWidget(new QLabel(QStringLiteral(" Pokaż tylko..."), PanelBanki));
    bankColumn->addWidget(GLBanki, 1);
    PanelBanki->setVisible(false);

    // The accounts and the current account's detail.
    GLRachunki = new TGridList(TabGeneral);
    GLRachunki->setObjectName(QStringLiteral("GLRachunki"));
    GLRachunki->SetDataSource(DS);
    GLRachunki->SetOption(dgEditing, false);
    GLRachunki->SetSortWhenTitleClick(true);
    GridList = GLRachunki;
    // The missing verification date is tested first, so such an account is yellow whatever its
    // status says. With a date, a status starting with "OK" keeps the normal background and any
    // other turns it red. Inactive accounts are struck out on top of either colour.
    GLRachunki->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &font) {
        TDataSet *ds = DS->DataSet();
        TField *day = ds ? ds->FindField(QStringLiteral("data_weryfikacji")) : nullptr;
        if (!day)
            return;
        if (day->IsNull())
            background = QColor(Qt::yellow);
        else if (!text(ds, QStringLiteral("status_weryfikacji")).startsWith(QLatin1String("OK")))
            background = QColor(Qt::red);
        if (TField *inactive = ds->FindField(QStringLiteral("nieaktywny")); inactive && inactive->AsInteger() > 0)
            font.setStrikeOut(true);
    };

    const auto edit = [this](const QString &field, int chars) {
        return NewDBEdit(TabGeneral, DS, field, QStringLiteral("E") + field, chars);
    };
    ENazwaKonta = edit(QStringLiteral("NazwaKonta"), 30);
    ENrRachunku = edit(NumberField, 36);
    ESWIFT = edit(QStringLiteral("SWIFT"), 16);
    auto *kind = new TLookupFieldCombo(QStringLiteral("rodzajStr"), TabGeneral);
    kind->setObjectName(QStringLiteral("ERodzaj"));
    kind->SetDataSource(DS);
    ERodzaj = kind;
    auto *currency = new TLookupFieldCombo(QStringLiteral("walutaLK"), TabGeneral);
    currency->setObjectName(QStringLiteral("EWaluta"));
    currency->SetDataSource(DS);
    EWaluta = currency;
    CBNieaktywny = new TDBInstantCheckBox(QStringLiteral("Nieaktywny"), TabGeneral);
    CBNieaktywny->setObjectName(QStringLiteral("CBNieaktywny"));
    CBNieaktywny->SetDataSource(DS);
    CBNieaktywny->SetDataField(QStringLiteral("nieaktywny"));
    CBNieaktywny->SetValueChecked(QStringLiteral("1"));
    CBNieaktywny->SetValueUnchecked(QStringLiteral("0"));
    LBank = new QLabel(TabGeneral);
    LBank->setObjectName(QStringLiteral("LBank"));
    LBank->setFrameShape(QFrame::StyledPanel);
    LBank->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LDataWeryfikacji = new QLabel(TabGeneral);
    LDataWeryfikacji->setObjectName(QStringLiteral("LDataWeryfikacji"));
    LStatusWeryfikacji = new QLabel(TabGeneral);
    LStatusWeryfikacji->setObjectName(QStringLiteral("LStatusWeryfikacji"));
    LStatusWeryfikacji->setWordWrap(true);
    LStatusWeryfikacji->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ActionPokazBanki = new QAction(QStringLiteral("Pokaż banki"), this);
    ActionPokazBanki->setObjectName(QStringLiteral("ActionPokazBanki"));
    ActionPokazBanki->setCheckable(true);
    connect(ActionPokazBanki, &QAction::toggled, PanelBanki, &QWidget::setVisible);
    ActionWybierzBank = new QAction(QStringLiteral("Wybierz bank"), this);
    ActionWybierzBank->setObjectName(QStringLiteral("ActionWybierzBank"));
    connect(ActionWybierzBank, &QAction::triggered, this, [this] { Guarded([this] { ChooseBank(); }); });
    ActionPokazLog = new QAction(QStringLiteral("Pokaż log dla tego rachunku"), this);
    ActionPokazLog->setObjectName(QStringLiteral("ActionPokazLog"));
    connect(ActionPokazLog, &QAction::triggered, this, [this] {
        Guarded([this] { ShowActivityLog(TRachBankowe::PlaceId, text(accounts(), QStringLiteral("KontrGUID"))); });
    });
    for (QAction *action : {ActionPokazBanki, ActionWybierzBank, ActionPokazLog})
        MenuDane->addAction(action);
    ToolBarCustom->addAction(ActionPokazBanki);
    ToolBarCustom->addAction(ActionPokazLog);
    BWybierzBank = new TButton(TabGeneral);
    BWybierzBank->setObjectName(QStringLiteral("BWybierzBank"));
    BWybierzBank->setText(ActionWybierzBank->text());
    connect(BWybierzBank, &QPushButton::clicked, ActionWybierzBank, &QAction::trigger);

    auto *fields = new QFormLayout;
    AddFormRow(fields, QStringLiteral("&Nazwa rach.:"), ENazwaKonta);
    AddFormRow(fields, QStringLiteral("&Rachunek:"), ENrRachunku);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(LBank, 1);
    bankRow->addWidget(BWybierzBank);
    fields->addRow(QStringLiteral("Bank:"), bankRow);
    AddFormRow(fields, QStringLiteral("Ro&dzaj:"), ERodzaj);
    AddFormRow(fields, QStringLiteral("&SWIFT:"), ESWIFT);
    AddFormRow(fields, QStringLiteral("&Waluta:"), EWaluta);
    fields->addRow(QString(), CBNieaktywny);
    fields->addRow(QStringLiteral("Data weryfikacji:"), LDataWeryfikacji);
    fields->addRow(QStringLiteral("Status weryfikacji:"), LStatusWeryfikacji);

    auto *right = new QWidget(TabGeneral);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(GLRachunki, 1);
    column->addLayout(fields);
    auto *split = new QSplitter(Qt::Horizontal, TabGeneral);
    split->addWidget(PanelBanki);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto *page = new QVBoxLayout(TabGeneral);
    page->addWidget(split);

    auto *rowLink = new TRowLink;
    // A null field means another record, so the whole detail is refreshed. A new number may bring
    // a new bank with it and goes through NumberChanged. A new bank changes the bank label, so it
    // refreshes the detail too. Changes of other fields need nothing here.
    rowLink->OnChange = [this](TField *field) {
        if (!field)
            currentRowChanged();
        else if (field->FieldName().compare(NumberField, Qt::CaseInsensitive) == 0) {
            NumberChanged(field->AsString());
            UpdateActions();
        }
        else if (field->FieldName().compare(BankField, Qt::CaseInsensitive) == 0)
            currentRowChanged();
    };
    rowLink->SetDataSource(DS);
    connect(this, &QObject::destroyed, [rowLink] { delete rowLink; });

    // The default way to pick a bank, replaceable through the member. Key comes in as the bank to
    // start from and goes out as the chosen one; on false it is unchanged.
    OnChooseBank = [](QString &Key) {
        TDBPlacesSlowniki *place = PlaceSlowniki(BankDefsSysId);
        if (!place)
            return false;
        Variant key(Key);
        if (!place->GUI_Choice(key, QStringLiteral("Wybierz bank")))
            return false;
        Key = key.ToString();
        return true;
    };
    resize(860, 560);
}

TERachBankowe::~TERachBankowe() = default;

TDataSet *TERachBankowe::accounts() const { return DS->DataSet(); }

// Binds the shell's dataset, then loads the banks, then adds the new row in append mode. The banks
// come before ExecuteNew because linking their list can set the bank filter, which ExecuteNew
// copies into the new account.
void TERachBankowe::BindData()
{
    auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell());
    if (shell) {
        SetBrowseShellOverride(shell);
        shell->OpenIfClosed(false);
    }
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    DS->SetDataSet(ds);
    if (ds) {
        // A bank filter still on the dataset would hide rows, and the Locate below could miss the
        // account to edit.
        ds->SetFiltered(false);
        if (auto *client = dynamic_cast<TClientDataSet *>(ds))
            client->SetIndexFieldNames(BankField);
        if (Key().HasValue())
            ds->Locate(QStringLiteral("idn"), Key());
    }
    loadBanks();
    if (Mode() == ModeAppend)
        ExecuteNew();
    currentRowChanged();
    TEData::BindData();
}

void TERachBankowe::loadBanks()
{
    TDataSet *ds = accounts();
    const QString all = QStringLiteral(" <Wszystkie banki> (%1) ").arg(ds && ds->Active() ? ds->RecordCount() : 0);
    // The source lets go of the old bank list before m_banks is replaced, so it does not point to
    // a dataset that is being freed.
    m_banksSource->SetDataSet(nullptr);
    // The second SELECT adds one artificial row whose key is AllBanksGUID, which FilterByBank
    // takes as "no filter". The column names come from the first SELECT, and the ORDER BY sorts
    // the whole union. The number in that row's text is the count at the time of loading.
    m_banks = ConnectSupport()->OpenQueryOwned(
        QStringLiteral("SELECT GUID, nazwa AS Nazwa, miasto, oddzial, ulica, kod, idnbanku FROM bankidef UNION ALL "
                       "SELECT %1, %2, '   ', '   ', '_', '_', '_' ORDER BY Nazwa")
            .arg(ConnectionQuotedText(AllBanksGUID), ConnectionQuotedText(all)));
    // Hidden but still needed: the row link reads GUID from the current bank.
    for (const char *hidden : {"GUID", "ulica", "kod"})
        if (TField *f = m_banks->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    for (const auto &[name, label] : {std::pair{"Nazwa", "Bank"}, std::pair{"miasto", "Miasto"},
                                      std::pair{"oddzial", "Oddział"}, std::pair{"idnbanku", "NKB"}})
        if (TField *f = m_banks->FindField(QString::fromLatin1(name)))
            f->SetDisplayLabel(QString::fromUtf8(label));
    m_banksSource->SetDataSet(m_banks.get());
}

void TERachBankowe::FilterByBank(const QString &BankGUID)
{
    TDataSet *ds = accounts();
    if (!ds)
        return;
    // Clearing m_bankFilter together with the filter matters, since otherwise new accounts would
    // still be given the bank chosen before.
    if (BankGUID.isEmpty() || BankGUID == AllBanksGUID) {
        m_bankFilter.clear();
        ds->SetFiltered(false);
        return;
    }
    m_bankFilter = BankGUID;
    // Quotes in the key are doubled for the filter's syntax: a'b is written as 'a''b'.
    ds->SetFilter(QStringLiteral("(BankGUID = '%1')").arg(QString(BankGUID).replace(u'\'', QLatin1String("''"))));
    ds->SetFiltered(true);
}

// Decides for the current row whether its fields may be changed, from the row's state, its lock
// and the user's level. The detail controls, the bank button and ChooseBank all go by this answer.
bool TERachBankowe::CurrentRowEditable() const
{
    TDataSet *ds = accounts();
    if (!ds || !ds->Active())
        return false;
    // The account being added is editable also as the first row of an
    // empty list, before it is posted.
    const bool inserting = ds->State() == dsInsert;
    if (!inserting && ds->IsEmpty())
        return false;
    if (!inserting && TRachBankowe::IsLocked(ds->FieldByName(QStringLiteral("ExistInDoc"))->AsInteger(),
                                             text(ds, QStringLiteral("status_weryfikacji"))))
        return false;
    // LevelEdit may change any account that is not locked. LevelNew is limited to accounts that
    // have not reached the server: the one being added now, or one posted to the list but not yet
    // applied (usInserted). Once such an account is saved, a user with just LevelNew can no longer
    // change it.
    const int level = TRachBankowe::UserLevel();
    return level >= TRachBankowe::LevelEdit ||
           (level >= TRachBankowe::LevelNew && (inserting || ds->UpdateStatus() == usInserted));
}

// Has to be called after each change of row, bank or lock state, as the labels are plain widgets
// not bound to the dataset.
void TERachBankowe::currentRowChanged()
{
    TDataSet *ds = accounts();
    // Remembers the number on show, so that NumberChanged reacts to a different number and not to
    // the same one being reported again.
    m_shownNumber = text(ds, NumberField);
    const bool editable = CurrentRowEditable();
    for (TDBEdit *e : {ENazwaKonta, ENrRachunku, ESWIFT})
        e->setReadOnly(!editable);
    // The members are declared with a more general type; the cast holds because the constructor
    // puts a TLookupFieldCombo into both.
    static_cast<TLookupFieldCombo *>(ERodzaj)->SetReadOnly(!editable);
    static_cast<TLookupFieldCombo *>(EWaluta)->SetReadOnly(!editable);
    CBNieaktywny->SetReadOnly(!editable);
    const QString bank = text(ds, QStringLiteral("BankNazwa")).trimmed();
    const QString town = text(ds, QStringLiteral("BankMiasto")).trimmed();
    LBank->setText(town.isEmpty() ? bank : bank + QStringLiteral(", ") + town);
    TField *day = ds ? ds->FindField(QStringLiteral("data_weryfikacji")) : nullptr;
    // The same condition that paints the row yellow in the list.
    LDataWeryfikacji->setText(day && !day->IsNull() ? day->DisplayText() : QStringLiteral("(nie sprawdzony)"));
    LStatusWeryfikacji->setText(text(ds, QStringLiteral("status_weryfikacji")));
    UpdateActions();
}

void TERachBankowe::UpdateActions()
{
    TEData::UpdateActions();
    if (!ActionPokazLog)
        return;
    TDataSet *ds = accounts();
    const bool rows = ds && ds->Active() && !ds->IsEmpty();
    const int level = TRachBankowe::UserLevel();
    // Adding needs just an open list, which may be empty, while deleting needs a row.
    ActionvprNew->setEnabled(ds && ds->Active() && level >= TRachBankowe::LevelNew);
    ActionvptDelete->setEnabled(rows && level >= TRachBankowe::LevelDelete);
    // Numbers may be typed in groups, so blanks are left out of the count: 26 digits written with
    // spaces still count as 26. At that length the bank is recognised from the number by
    // NumberChanged, and picking it by hand is switched off.
    QString number = text(ds, NumberField);
    number.remove(u' ');
    ActionWybierzBank->setEnabled(rows && number.size() != 26 && CurrentRowEditable());
    BWybierzBank->setEnabled(ActionWybierzBank->isEnabled());
    ActionPokazLog->setEnabled(rows);
}

void TERachBankowe::ExecuteNew()
{
    TDataSet *ds = accounts();
    if (!ds || !ds->Active() || TRachBankowe::UserLevel() < TRachBankowe::LevelNew)
        return;
    ds->Append();
    // The new account takes the bank the list is filtered by. With another bank it would not match
    // the filter and would drop out of view.
    if (!m_bankFilter.isEmpty())
        ds->FieldByName(BankField)->SetAsString(m_bankFilter);
    ENazwaKonta->setFocus();
}

// The refusal is tested before the user's level, so the reason an account cannot be deleted is
// shown even to a user without the right; the missing right itself ends the call silently.
void TERachBankowe::ExecuteDelete()
{
    TDataSet *ds = accounts();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const QString refusal = TRachBankowe::DeleteRefusal(ds->FieldByName(QStringLiteral("ExistInDoc"))->AsInteger(),
                                                        text(ds, QStringLiteral("status_weryfikacji")));
    if (!refusal.isEmpty()) {
        ScreenWarning(refusal);
        return;
    }
    if (TRachBankowe::UserLevel() < TRachBankowe::LevelDelete)
        return;
    TEData::ExecuteDelete();
}

// Writes the bank's key and the two shown columns into the current row but does not post, which is
// left to the caller. Needs a bound dataset with a row.
void TERachBankowe::setBank(const QString &GUID)
{
    TDataSet *ds = accounts();
    Variant row;
    ConnectSupport()->GetRowValues(
        QStringLiteral("SELECT nazwa, oddzial, miasto FROM bankidef WHERE GUID = %1").arg(ConnectionQuotedText(GUID)),
        row);
    editRow(ds);
    // This write already makes the row link refresh the detail, at a moment when the bank's name
    // and town are still the old ones. That is why the callers run currentRowChanged again once
    // setBank is done.
    ds->FieldByName(BankField)->SetAsString(GUID);
    if (row.IsArray()) {
        // These columns are filled in by hand so that the list and the label show the new bank
        // without reading the accounts again.
        setShown(ds, QStringLiteral("BankNazwa"), row[0].ToString() + u' ' + row[1].ToString());
        setShown(ds, QStringLiteral("BankMiasto"), row[2].ToString().left(20));
    }
}

// Recognises the bank from a new number: checks the number, takes the settlement number out of it
// and looks that up among the banks. A known bank is set at once; for an unknown one the user
// picks a bank and the number is adapted to it.
void TERachBankowe::NumberChanged(const QString &Number)
{
    if (m_recognising || Number.isEmpty() || Number.compare(m_shownNumber, Qt::CaseInsensitive) == 0)
        return;
    // The writes below change the number and the bank, and each is reported back through the row
    // link; the flag stops such a report from starting a second recognition. It is reset on every
    // return.
    const QScopedValueRollback guard(m_recognising, true);
    // Set before the checks, so a wrong number is complained about once and not each time the same
    // text is reported. The number itself stays in the field.
    m_shownNumber = Number;
    TDataSet *ds = accounts();
    if (!TRachBankowe::IsValidAccountNumber(Number)) {
        ScreenMessageBox(TRachBankowe::TextBadChecksum, QString(), mbkError);
        return;
    }
    const QString nkb = TRachBankowe::SettlementNumber(Number);
    if (nkb.isEmpty()) {
        ScreenMessageBox(TRachBankowe::TextNot26, QString(), mbkError);
        return;
    }
    QString bank;
    ConnectSupport()->GetString(
        QStringLiteral("SELECT GUID FROM bankidef WHERE idnbanku = %1 LIMIT 1").arg(ConnectionQuotedText(nkb)),
        QStringLiteral("GUID"), bank);
    if (!bank.isEmpty()) {
        // When the number belongs to the bank already set, the row is neither changed nor posted.
        if (bank != text(ds, BankField)) {
            setBank(bank);
            postRow(ds);
        }
        currentRowChanged();
        return;
    }
    ScreenMessageBox(TRachBankowe::TextNoBank, QString(), mbkError);
    // The picker starts from the bank the account has now. Leaving it without a choice keeps both
    // the typed number and that bank.
    QString chosen = text(ds, BankField);
    if (!OnChooseBank || !OnChooseBank(chosen) || chosen.isEmpty())
        return;
    QString idnbanku;
    ConnectSupport()->GetString(
        QStringLiteral("SELECT idnbanku FROM bankidef WHERE GUID = %1").arg(ConnectionQuotedText(chosen)),
        QStringLiteral("idnbanku"), idnbanku);
    setBank(chosen);
    // The number is rebuilt with the settlement number of the chosen bank in hand, and the result
    // replaces what the user typed.
    const QString fixed = TRachBankowe::WithSettlementNumber(Number, nkb, idnbanku);
    ds->FieldByName(NumberField)->SetAsString(fixed);
    m_shownNumber = fixed;
    postRow(ds);
    currentRowChanged();
}

// True means that the bank really changed and the row was posted. Picking the bank already set
// counts as no change and leaves the row alone.
bool TERachBankowe::ChooseBank()
{
    TDataSet *ds = accounts();
    if (!ds || !ds->Active() || ds->IsEmpty() || !CurrentRowEditable() || !OnChooseBank)
        return false;
    QString chosen = text(ds, BankField);
    if (!OnChooseBank(chosen) || chosen.isEmpty() || chosen == text(ds, BankField))
        return false;
    setBank(chosen);
    postRow(ds);
    currentRowChanged();
    return true;
}

// Routes the editor's saving through SaveAccounts, which calls the base version by its qualified
// name and so does not come back here.
bool TERachBankowe::ApplyUpdates() { return SaveAccounts(); }

bool TERachBankowe::SaveAccounts()
{
    TDataSet *ds = accounts();
    m_verified = 0;
    if (!ds || !ds->Active())
        return TEData::ApplyUpdates();
    // Posted first, so that the scans below read the values just typed.
    postRow(ds);
    // Below the level of new accounts nothing reaches the server: the
    // changes stay in the list until the editor closes, nothing is checked
    // or verified.
    if (TRachBankowe::UserLevel() < TRachBankowe::LevelNew) {
        AgreeClose = true;
        return true;
    }

    // One owner per number.
    ds->First();
    while (!ds->Eof()) {
        if (ds->FieldByName(ChangedField)->AsInteger() == 1) {
            const QString number = text(ds, NumberField);
            bool moved = false;
            // A failed check stops the save before anything is applied and leaves the cursor on
            // the account in question, where the user can correct it.
            if (!TRachBankowe::CheckAccountOwner(ds, number, text(ds, QStringLiteral("KontrGUID")), moved)) {
                ScreenMessageBox(TRachBankowe::TextFixBeforeSave.arg(number), QString(), mbkError);
                AgreeClose = false;
                return false;
            }
            // With moved set the loop tests the row that is now current; a Next() here would skip
            // it.
            if (moved)
                continue;
        }
        ds->Next();
    }

    const auto *shell = dynamic_cast<const TShlRachBankowe *>(Shell());
    // For a single counterparty's list each save verifies all its listed accounts, changed or not;
    // otherwise just the changed ones.
    const bool everyRow = shell && shell->KontrahFilter();
    // The jobs are plain copies taken before the apply, while IsChange still tells which rows were
    // edited. They are verified after it, because a new account has no idn until the server gives
    // one.
    QList<TBankAccountVerifier::TJob> jobs;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (everyRow || ds->FieldByName(ChangedField)->AsInteger() == 1)
            jobs.append({ds->FieldByName(QStringLiteral("idn"))->AsInteger(), text(ds, QStringLiteral("KontrGUID")),
                         text(ds, NumberField)});
    // When the apply fails nothing is verified, since the accounts may not be on the server.
    if (!TEData::ApplyUpdates())
        return false;

    QList<TBankAccountVerifier::TJob> valid;
    for (TBankAccountVerifier::TJob &job : jobs) {
        // The account has been saved by now; a wrong checksum just keeps it out of the
        // verification, and the other accounts go on.
        if (!TRachBankowe::IsValidAccountNumber(job.Number)) {
            ScreenMessageBox(TRachBankowe::TextBadChecksumOf.arg(job.Number), QString(), mbkError);
            continue;
        }
        if (job.Idn == 0) {
            // A new account: its number was given by the server on apply.
            ConnectSupport()->GetInteger(QStringLiteral("SELECT MAX(idn) AS idn FROM rachbankowe WHERE KontrGUID = %1 "
                                                        "AND NrRachunku = %2")
                                             .arg(ConnectionQuotedText(job.KontrGUID), ConnectionQuotedText(job.Number)),
                                         QStringLiteral("idn"), job.Idn);
        }
        // An account whose idn could not be found is left out, as there is no row to attach a
        // result to.
        if (job.Idn > 0)
            valid.append(job);
    }
    if (!valid.isEmpty()) {
        TBankAccountVerifier verifier;
        verifier.Verify(valid);
        // Counts the accounts that got through: 5 sent with 2 failed gives 3.
        m_verified = verifier.Sent() - verifier.Failed();
    }
    // Read again after the verification and not before it, so the list shows the new idn values
    // and the current verification data.
    if (auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell()))
        browse->ReopenAndRelocate();
    // The dictionary's own browse list is refreshed as well, but just when it is open.
    if (TDBPlacesSlowniki *place = PlaceSlowniki(TRachBankowe::PlaceId))
        if (TPersistentDataSetBrowseShell *list = place->BrowseShell(); list && list->GetDataSet()->Active())
            list->ReopenAndRelocate();
    currentRowChanged();
    return true;
}

// The record still being edited is dropped first, so the base class cancels the changes with no
// edit pending.
void TERachBankowe::CancelUpdates()
{
    if (TDataSet *ds = accounts(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Cancel();
    TEData::CancelUpdates();
}
