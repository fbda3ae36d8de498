/*
 * Leads the user through three pages, explanation, verification and parameters, before a year
 * closing or a lone opening balance. The constructor builds all pages at once and m_only switches
 * the texts and the create check box. NextButtonClick guards the step off the verification page
 * and keeps its outcome in m_verified, which FinishWizard returns, so finishing depends on that
 * check having passed. Description and Create then read the answers from the last page.
 */
#include "trade/places/windows/E_ZamknijRokWizard.h"

#include "services/ScreenApplication.h"
#include "user/IUser60.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Pages are numbered from 0 in the order of the AddPage calls: welcome 0, verification 1,
// parameters 2. A page added before the verification one must move this constant too, or the check
// would run on the wrong page; ActivatePage also counts from it.
constexpr int VerifyPage = 1;

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
}   // namespace

TEZamknijRokWizard::TEZamknijRokWizard(bool OnlyOpeningBalance, const QString &YearCaption, const QDate &From,
                                       const QDate &To, const QString &Description, QWidget *owner)
    : TEWizardPersist(owner), m_only(OnlyOpeningBalance)
{
    setObjectName(u"EZamknijRokWizard"_s);
    SetCaption(m_only ? u"Kreowanie bilansu na następny okres obrachunkowy"_s : u"Zamknięcie okresu obrachunkowego"_s);
    // The arg call applies to whichever text was chosen, so both need their %1. With the caption
    // "2024" the opening balance variant reads "Kreuj BO z okresu (2024)".
    const QString subtitle =
        (m_only ? u"Kreuj BO z okresu (%1)"_s : u"Zamknięcie okresu obrachunkowego (%1)"_s).arg(YearCaption);

    auto *welcome = new QWidget;
    auto *welcomeColumn = new QVBoxLayout(welcome);
    welcomeColumn->addWidget(new QLabel(subtitle, welcome));
    auto *text = new QLabel(u"Opcja ta dokonuje przeniesienia zapisów z wybranego\nprzedziału dat (standardowo rok), do "
                            "zbioru zapisów \nnastępnego okresu księgowego.\n\nSalda kont na koniec zamykanego okresu "
                            "zostają \nzapisane jako BILANS OTWARCIA dla zapisów nowego okresu.\n\nZaleca się "
                            "wstrzymanie pracy na zapisach księgowych przez pozostałych użytkowników systemu..."_s,
                            welcome);
    text->setWordWrap(true);
    welcomeColumn->addWidget(text);
    welcomeColumn->addStretch();
    AddPage(welcome, m_only ? u"Kreowanie bilansu otwarcia"_s : u"Zamknięcie roku"_s);

    auto *verify = new QWidget;
    auto *verifyColumn = new QVBoxLayout(verify);
    auto *verifyText = new QLabel(u"Podaj swój login i hasło. Czynność ta jest wymagana aby móc zweryfikować Twoje "
                                  "uprawnienia do wykonania zamknięcia."_s,
                                  verify);
    verifyText->setWordWrap(true);
    verifyColumn->addWidget(verifyText);
    auto *verifyForm = new QFormLayout;
    ELogin = edit(verify, u"ELogin"_s);
    ELogin->setMaxLength(31);
    EHaslo = edit(verify, u"EHaslo"_s);
    EHaslo->setMaxLength(31);
    EHaslo->setEchoMode(QLineEdit::Password);
    verifyForm->addRow(u"&Login użytkownika:"_s, ELogin);
    verifyForm->addRow(u"&Hasło:"_s, EHaslo);
    verifyColumn->addLayout(verifyForm);
    verifyColumn->addStretch();
    AddPage(verify, u"Weryfikacja użytkownika"_s);

    auto *setup = new QWidget;
    auto *setupColumn = new QVBoxLayout(setup);
    setupColumn->addWidget(new QLabel(subtitle, setup));
    auto *descriptionBox = new QGroupBox(u"Opis dla zapisów nowego BO"_s, setup);
    auto *descriptionForm = new QFormLayout(descriptionBox);
    EOpis = edit(descriptionBox, u"EOpis"_s);
    EOpis->setMaxLength(250);
    // The length limit is already set here, so a longer description is cut to 250 characters. A
    // blank one is replaced by the default text, as Description does again for what the user
    // leaves in the field.
    EOpis->setText(Description.trimmed().isEmpty() ? u"Bilans otwarcia"_s : Description);
    descriptionForm->addRow(u"O&pis: "_s, EOpis);
    setupColumn->addWidget(descriptionBox);
    auto *rangeBox = new QGroupBox(u"Zakres okresu księgowego"_s, setup);
    auto *rangeForm = new QFormLayout(rangeBox);
    EOd = edit(rangeBox, u"EOd"_s);
    EOd->setText(From.toString(u"yyyy-MM-dd"_s));
    EOd->setReadOnly(true);
    EDo = edit(rangeBox, u"EDo"_s);
    EDo->setText(To.toString(u"yyyy-MM-dd"_s));
    EDo->setReadOnly(true);
    rangeForm->addRow(u"Począwszy &Od dnia:"_s, EOd);
    rangeForm->addRow(u"... &Do dnia:"_s, EDo);
    setupColumn->addWidget(rangeBox);
    setupColumn->addWidget(new QLabel(
        u"Daty są ustawiane zgodnie z obowiązującym okresem obrachunkowym\nOkres aktywny: %1"_s.arg(YearCaption), setup));
    CBKreuj = new QCheckBox(u"Kreować BO ? Jeśli chcesz tylko obejrzeć zestaw BO odznacz to pole wyboru."_s, setup);
    CBKreuj->setObjectName(u"CBKreuj"_s);
    // The box starts unchecked, so a closing only shows the balance until the user ticks it. In
    // the opening balance variant it stays hidden and Create ignores its state.
    CBKreuj->setVisible(!m_only);
    setupColumn->addWidget(CBKreuj);
    setupColumn->addStretch();
    AddPage(setup, u"Ustawienie parametrów"_s);

    SetupPageButtons(true);
    // Three pages in a row: each names itself at its top, a route map
    // would only cut their names.
    SetRouteMapVisible(false);
    resize(640, 420);
}

QString TEZamknijRokWizard::Description() const
{
    const QString text = EOpis->text().trimmed();
    return text.isEmpty() ? u"Bilans otwarcia"_s : text;
}

bool TEZamknijRokWizard::Create() const { return m_only || CBKreuj->isChecked(); }

// Leaving the other pages needs no check. On the verification page the answer is worked out afresh
// at each pass, and an empty login or password is refused without asking anyone.
bool TEZamknijRokWizard::NextButtonClick(int index)
{
    if (index != VerifyPage)
        return true;
    const QString login = ELogin->text().trimmed();
    // The password is taken as typed, since spaces may belong to it; only the login is trimmed.
    const QString password = EHaslo->text();
    bool valid = false;
    if (!login.isEmpty() && !password.isEmpty()) {
        // An installed Verify replaces the whole check, including the comparison with the logged
        // user. Without it, a missing user or one of another class makes the cast give nullptr and
        // valid stays false.
        if (Verify) {
            valid = Verify(login, password);
        } else if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
            // The pair must be the logged user's own, not any valid one.
            valid = login.compare(user->GetLogin(), Qt::CaseInsensitive) == 0 &&
                user->CredentialsValid(login, password);
        }
    }
    // Stored on failure as well, so going back and typing a wrong pair withdraws an earlier
    // success.
    m_verified = valid;
    if (!valid)
        ScreenError(VerifyFailed);
    return valid;
}

void TEZamknijRokWizard::ActivatePage()
{
    // On the first visit the cursor goes to the login; when a login is already there, it goes
    // straight to the password.
    if (CurrentPage() == VerifyPage)
        (ELogin->text().isEmpty() ? ELogin : EHaslo)->setFocus();
    else if (CurrentPage() == VerifyPage + 1)
        EOpis->setFocus();
}
