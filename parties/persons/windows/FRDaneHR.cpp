/*
 * Shows and edits the personal data of one record: an address frame, a box with names and sex, and
 * a box with further identification. The constructor builds and names everything without data;
 * Bind then supplies the shell whose dataset feeds both this frame's controls and the address
 * frame. Changes to the address go through layOut, which decides whether that frame gets the
 * dataset at all. An event filter on two edits limits the keys of one number and starts follow-up
 * work when the focus leaves.
 */
#include "parties/persons/windows/FRDaneHR.h"

#include "parties/persons/windows/FRAdres.h"
#include "parties/persons/windows/PersonControls_p.h"

#include "parties/persons/ShellEHR.h"

#include "bases/EData.h"
#include "controls/JDBControls.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TFRDaneHR::TFRDaneHR(QWidget *parent) : TFrame(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FRDaneHR"));
    FRAdres = new TFRAdres(this);
    FRAdres->setObjectName(QStringLiteral("FRDaneHR_FRAdres"));
    PanelOsoba = new QGroupBox(QStringLiteral(" Osoba ... "), this);
    PanelOsoba->setObjectName(QStringLiteral("PanelOsoba"));
    PanelDodatkowe = new QGroupBox(QStringLiteral(" Dodatkowa identyfikacja ... "), this);
    PanelDodatkowe->setObjectName(QStringLiteral("PanelDodatkowe"));
    const auto edit = [this](QWidget *owner, const char *name, const char *field) {
        return NewDBEdit(owner, m_source.get(), QString::fromLatin1(field), QString::fromLatin1(name));
    };
    ENazwisko = edit(PanelOsoba, "ENazwisko", "Nazwisko");
    EImie1 = edit(PanelOsoba, "EImie1", "Imie1");
    EImie2 = edit(PanelOsoba, "EImie2", "Imie2");
    GroupPlec = new TPersonSexGroup(PanelOsoba);
    GroupPlec->setObjectName(QStringLiteral("GroupPlec"));
    GroupPlec->SetDataSource(m_source.get());
    GroupPlec->SetDataField(QStringLiteral("plec"));
    ENazwiskoPanienskie = edit(PanelDodatkowe, "ENazwiskoPanienskie", "NazwiskoPanienskie");
    EImieOjca = edit(PanelDodatkowe, "EImieOjca", "ImieOjca");
    EImieMatki = edit(PanelDodatkowe, "EImieMatki", "ImieMatki");
    EStopien = edit(PanelDodatkowe, "EStopien", "stopien_naukowy");
    EPesel = edit(PanelDodatkowe, "EPesel", "NrPesel");
    // A PESEL number has 11 digits.
    EPesel->setMaxLength(11);
    ENip = edit(PanelDodatkowe, "ENip", "NrNIP");
    // Both edits report to eventFilter: ENip for its keys and for leaving the field, EImie1 only
    // for leaving it.
    ENip->installEventFilter(this);
    EImie1->installEventFilter(this);

    m_personGrid = new QGridLayout(PanelOsoba);
    const auto label = [](QWidget *owner, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, owner);
        l->setBuddy(buddy);
        return l;
    };
    m_personGrid->addWidget(label(PanelOsoba, QStringLiteral("&Nazwisko:"), ENazwisko), 0, 0);
    m_personGrid->addWidget(ENazwisko, 0, 1);
    // The group covers rows 0 and 1 of columns 2 and 3. Row 2 of those columns stays free, and
    // MovePeselToPersonBox uses it.
    m_personGrid->addWidget(GroupPlec, 0, 2, 2, 2);
    m_personGrid->addWidget(label(PanelOsoba, QStringLiteral("&Imię:"), EImie1), 1, 0);
    m_personGrid->addWidget(EImie1, 1, 1);
    m_personGrid->addWidget(label(PanelOsoba, QStringLiteral("&Drugie Imię:"), EImie2), 2, 0);
    m_personGrid->addWidget(EImie2, 2, 1);
    m_personGrid->setColumnStretch(1, 1);

    auto *more = new QFormLayout(PanelDodatkowe);
    more->addRow(label(PanelDodatkowe, QStringLiteral("Nazwisko &panieńskie:"), ENazwiskoPanienskie),
                 ENazwiskoPanienskie);
    more->addRow(label(PanelDodatkowe, QStringLiteral("Imię &ojca:"), EImieOjca), EImieOjca);
    more->addRow(label(PanelDodatkowe, QStringLiteral("Imię &matki:"), EImieMatki), EImieMatki);
    more->addRow(label(PanelDodatkowe, QStringLiteral("&Tytuł naukowy:"), EStopien), EStopien);
    LPesel = label(PanelDodatkowe, QStringLiteral("Nr PESEL:"), EPesel);
    more->addRow(LPesel, EPesel);
    more->addRow(label(PanelDodatkowe, QStringLiteral("Nr NI&P:"), ENip), ENip);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(FRAdres);
    column->addWidget(PanelOsoba);
    column->addWidget(PanelDodatkowe);

    // Surnames in capitals when the firm keeps them so.
    IRegKelt *store = RegKelt();
    // Only a stored value of 1 turns capitals on; without a settings store or with the default 0
    // the surnames keep the case typed.
    const bool upper = store && store->ReadInteger(UpperCaseSetting, 0, UpperCasePath) == 1;
    ENazwisko->SetUpperCase(upper);
    ENazwiskoPanienskie->SetUpperCase(upper);
    // textEdited fires for the user's typing but not for setText, so values loaded from the record
    // do not pass through the capitalising. The PESEL and NIP edits are left out.
    for (TDBEdit *e : {ENazwisko, EImie1, EImie2, ENazwiskoPanienskie, EImieOjca, EImieMatki, EStopien})
        connect(e, &QLineEdit::textEdited, e, [e] { CapitalizeMaskEditStart(e); });

    // No dataset is given yet, and the flags left at false keep the commune, post office,
    // voivodeship and district controls hidden.
    TAdresCtrlProps props;
    props.MiastoField = QStringLiteral("AZAM_Miejscowosc");
    props.KodPocztowyField = QStringLiteral("AZAM_KodPocztowy");
    props.UlicaField = QStringLiteral("AZAM_ulica");
    props.NrDomuField = QStringLiteral("AZAM_NrDomu");
    props.NrMieszkaniaField = QStringLiteral("AZAM_NrMieszkania");
    props.AdresField = QStringLiteral("AZAM_Adres");
    props.KrajField = QStringLiteral("AZAM_Kraj");
    props.ShowKraj = true;
    props.ShowNrDomu = true;
    FRAdres->SetProps(props);
}

TFRDaneHR::~TFRDaneHR() = default;

void TFRDaneHR::Bind(TShellEHR *Shell)
{
    m_shell = Shell;
    // A null shell detaches the controls. The address frame has its own data source, so layOut
    // must run as well to pass it the same dataset.
    m_source->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
    layOut();
}

void TFRDaneHR::layOut()
{
    // Works on a copy of the current record and changes only its dataset, so field names, flags
    // and caption survive every call.
    TAdresCtrlProps props = FRAdres->Props();
    // A hidden address gets a null dataset, which also keeps SetProps from reading the address
    // dictionaries for it.
    props.DataSet = m_addressVisible && m_shell ? m_shell->GetDataSet() : nullptr;
    FRAdres->SetProps(props);
    FRAdres->setVisible(m_addressVisible);
    adjustSize();
}

void TFRDaneHR::SetAddressVisible(bool On)
{
    m_addressVisible = On;
    layOut();
}

void TFRDaneHR::SetAddressProps(const TAdresCtrlProps &Props)
{
    // The dataset in the caller's record does not last: layOut replaces it with the shell's, or
    // with null while the address is hidden.
    FRAdres->SetProps(Props);
    layOut();
}

void TFRDaneHR::SetAdditionalVisible(bool On) { PanelDodatkowe->setVisible(On); }

void TFRDaneHR::SetShortForm()
{
    GroupPlec->setVisible(false);
    SetAdditionalVisible(false);
    SetAddressVisible(false);
}

void TFRDaneHR::MovePeselToPersonBox()
{
    // Adding the label and edit to this grid makes them children of PanelOsoba, so they stay
    // visible when PanelDodatkowe is hidden. Changing a widget's parent can hide it, hence the
    // show() calls.
    m_personGrid->addWidget(LPesel, 2, 2);
    m_personGrid->addWidget(EPesel, 2, 3);
    LPesel->show();
    EPesel->show();
    m_personGrid->removeWidget(GroupPlec);
    m_personGrid->addWidget(GroupPlec, 0, 2, 2, 2);
}

void TFRDaneHR::SexFromFirstName()
{
    TDataSet *ds = m_source->DataSet();
    // Without an open dataset that has a plec field there is nothing to set, and the method
    // returns before touching the record.
    TField *sex = ds && ds->Active() ? ds->FindField(QStringLiteral("plec")) : nullptr;
    if (!OptionFlag || !sex)
        return;
    // The typed name is written to the record before the row is posted below.
    EImie1->UpdateRecord();
    const QString name = EImie1->text().trimmed();
    if (name.isEmpty())
        return;
    // Edit is called only from browse state; a row already being added or edited keeps its state.
    if (ds->State() == dsBrowse)
        ds->Edit();
    // The last letter decides: "Anna" ends in a and gives 0, "Jan" gives 1.
    sex->SetAsInteger(name.endsWith(u'a') ? 0 : 1);
    ds->Post();
}

bool TFRDaneHR::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ENip && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // isDigit also accepts digits of other scripts, so the limit of 128 narrows the test to 0
        // to 9.
        const bool digit = text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
        // Keys such as the arrows carry no text and pass here. Paste is excluded because the
        // editing test below handles it.
        const bool navigation = text.isEmpty() && !key->matches(QKeySequence::Paste);
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::SelectAll);
        const bool allowed = digit || editing || navigation;
        if (!allowed) {
            ScreenWarning(WrongKeyText);
            // Returning true stops the key before the edit sees it, so a letter or a dash is never
            // inserted.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == EImie1 && OptionFlag)
            SexFromFirstName();
        else if (watched == ENip && OptionFlag && m_shell) {
            // CheckNip takes no argument, so the typed number is written to the record first. An
            // empty number is stored too but not checked.
            ENip->UpdateRecord();
            if (!ENip->text().isEmpty())
                m_shell->CheckNip();
        }
    }
    // Focus events are passed on after the extra work, so the edit still does its own handling of
    // losing focus.
    return TFrame::eventFilter(watched, event);
}
