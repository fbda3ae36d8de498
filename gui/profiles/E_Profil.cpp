/*
 * Shows the profile of one stored component and passes button presses on to the profile store or
 * the component. The constructor builds the widgets, and RefreshProfileInfo then reads the
 * component and settles which texts and buttons apply. The kind it keeps in m_kind decides,
 * through templateKind(), whether a handler works with templates or with ordinary profiles. The
 * end of the file offers this dialog and the template manager as an IProfileDialogs service, so
 * code that knows only the interface can open them.
 */
#include "profiles/E_Profil.h"

#include "profiles/E_Profile.h"

#include "stored/JProfile.h"
#include "stored/ProfileInterfaces.h"
#include "ui/Button.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The store and the component are not owned and have to outlive the dialog. Either may be null:
// the handlers made by run then skip their work.
TEProfil::TEProfil(IProfile *store, IProfileStored *component, QWidget *owner)
    : TDialogForm(owner), m_store(store), m_component(component)
{
    setObjectName(QStringLiteral("EProfil"));
    SetCaption(QStringLiteral("Profile"));
    setWindowFlag(Qt::Tool);
    auto *title = new QLabel(QStringLiteral("Profil użytkownika..."), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Each call makes a new label; its text "Brak" stays when there is no component to read.
    auto value = [this] { return new QLabel(QStringLiteral("Brak"), this); };
    ENazwa = value();
    EWlasciciel = value();
    EUdzial = value();
    ETyp = value();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nazwa profilu:"), ENazwa);
    fields->addRow(QStringLiteral("Właściciel:"), EWlasciciel);
    fields->addRow(QStringLiteral("Nazwa udziału:"), EUdzial);
    fields->addRow(QStringLiteral("Typ:"), ETyp);

    auto button = [this](const QString &text) { return new QPushButton(text, this); };
    BtnNazwa = button(QStringLiteral("Zmień &nazwę"));
    BtnZapiszJako = button(QStringLiteral("Zapisz j&ako..."));
    BtnWybierz = button(QStringLiteral("&Wybierz inny"));
    BtnZapisz = button(QStringLiteral("Zapi&sz"));
    BtnBrowse = button(QStringLiteral("&Przeglądaj"));
    BtnRestore = button(QStringLiteral("Przywróć ustawienia fabryczne"));
    auto *actions = new QGridLayout;
    actions->addWidget(BtnNazwa, 0, 0);
    actions->addWidget(BtnZapisz, 0, 1);
    actions->addWidget(BtnZapiszJako, 1, 0);
    actions->addWidget(BtnWybierz, 1, 1);
    actions->addWidget(BtnBrowse, 2, 0);
    actions->addWidget(BtnRestore, 2, 1);

    auto *ok = new TButton(QStringLiteral("Zamknij"), mrOk, this);
    ok->setDefault(true);
    ButtonOK = ok;
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ok);
    auto *column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addLayout(fields);
    column->addLayout(actions);
    column->addStretch();
    column->addLayout(bar);

    // Wraps the work of a button: it is skipped unless both store and component are there, and the
    // labels are read again in either case, as the work can change the profile. The work is copied
    // into the returned handler because it is called long after the constructor has ended.
    auto run = [this](auto &&work) {
        return [this, work] {
            if (m_store && m_component)
                work();
            RefreshProfileInfo();
        };
    };
    // The kind is tested at the click, not while connecting: m_kind is still 0 here.
    connect(BtnNazwa, &QPushButton::clicked, this, run([this] {
                if (!templateKind())
                    m_store->RenameWithPrompt(m_component);
            }));
    connect(BtnZapisz, &QPushButton::clicked, this, run([this] { m_store->SaveProfile(m_component); }));
    connect(BtnZapiszJako, &QPushButton::clicked, this, run([this] {
                if (templateKind())
                    m_store->SaveAsTemplatePrompt(m_component);
                else
                    m_store->SaveAsWithPrompt(m_component);
            }));
    connect(BtnWybierz, &QPushButton::clicked, this, run([this] {
                if (templateKind())
                    m_store->ManageTemplates(m_component);
                else
                    m_store->ChooseProfile(m_component);
            }));
    connect(BtnBrowse, &QPushButton::clicked, this, run([this] {
                if (templateKind())
                    m_store->BrowseTemplates(m_component);
            }));
    connect(BtnRestore, &QPushButton::clicked, this, [this] {
        // Without a refresh of the labels.
        if (m_component && Profiles())
            m_component->RestoreInitialProps();
    });
    // Comes last because it writes to the labels and buttons made above and sets m_kind.
    RefreshProfileInfo();
}

void TEProfil::RefreshProfileInfo()
{
    // Without a component the labels and m_kind keep their values.
    if (!m_component)
        return;
    ENazwa->setText(m_component->GetStored_Name());
    EWlasciciel->setText(m_store ? m_store->GetUserIdn() : QString());
    EUdzial->setText(m_component->GetStored_IdStored());
    // Read before the button lines below, since templateKind() looks at m_kind. Kind 200 hides the
    // rename button and gives the other two their template texts; kind 5 shows it and gives the
    // ordinary texts.
    m_kind = m_component->GetStored_Type();
    ETyp->setText(QString::number(m_kind));
    BtnNazwa->setVisible(!templateKind());
    BtnZapiszJako->setText(templateKind() ? QStringLiteral("Zachowaj j&ako wzorzec...") : QStringLiteral("Zapisz j&ako..."));
    BtnWybierz->setText(templateKind() ? QStringLiteral("&Pobierz ze wzorca") : QStringLiteral("&Wybierz inny"));
}

int ExecuteProfileDialog(IProfile *store, IProfileStored *component)
{
    // The dialog lives on the stack, so for it the store and component need to last only until
    // this call returns.
    TEProfil dlg(store, component);
    return dlg.ShowModal();
}

namespace {
class TProfileDialogs final : public IProfileDialogs {
public:
    int ShowProfileDialog(IProfile *Store, IProfileStored *Component) override
    {
        return ExecuteProfileDialog(Store, Component);
    }
    // ChosenIdn is handed on by reference, so the key picked in the template manager reaches the
    // caller.
    bool TemplateManager(TDProfile *Store, bool Choosing, const QString &UserIdn, int Kind, const QString &IdStored,
                         QString &ChosenIdn) override
    {
        return ExecuteTemplateManager(Store, Choosing, UserIdn, Kind, IdStored, ChosenIdn);
    }
};
}   // namespace

void InstallProfileDialogs() { Services::Install<IProfileDialogs>(std::make_shared<TProfileDialogs>()); }
