/*
 * Builds the contacts module in one pass: an in-memory table of medium kinds first, then the
 * contact dataset and the shell set up on it. The text handler of opis joins the two, looking a
 * row's kind up in cdsMedia when the row has no description of its own. Datasets and shell are
 * created with the module as their owner.
 */
#include "parties/commaddr/D_Kontakty.h"

#include "parties/commaddr/ContactFields_p.h"
#include "parties/commaddr/PartiesLogging_p.h"
#include "parties/commaddr/ShellsPim.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

namespace {
// The kinds' descriptions; "Pager" is known but never offered.
const char *const MediaKindTexts[] = {"Telefon", "Faks", "Telefon komórkowy", "E-mail", "Strona WWW", "Pager"};
// Counts from the head of MediaKindTexts, so the order there matters: index 5, "Pager", falls
// outside and gets an empty description.
constexpr int OfferedMediaKinds = 5;
}   // namespace

QString PimMediaKindDescription(int kind)
{
    return kind >= 0 && kind < OfferedMediaKinds ? QString::fromUtf8(MediaKindTexts[kind]) : QString();
}

TDKontakty::TDKontakty(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DKontakty"));
    Screen().Errors().SetErrorContext(QString(), this);
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(ContactsSplashStep);

    cdsMedia = new TClientDataSet(this);
    cdsMedia->SetName(QStringLiteral("cdsMedia"));
    cdsMedia->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    cdsMedia->FieldDefs().Add(QStringLiteral("Description"), ftString, 50);
    cdsMedia->FieldDefs().Add(QStringLiteral("IDComm"), ftInteger);
    cdsMedia->FieldDefs().Add(QStringLiteral("IDGraphic"), ftInteger);
    // The table is made from the field definitions above, and FillMediaKinds needs it to exist
    // before it can append.
    cdsMedia->CreateDataSet();
    FillMediaKinds();

    cdsEKontakty = makeContactsDataSet(this, QStringLiteral("cdsEKontakty"));
    ShlEKontakty = new TShlEKontakty(this);
    ShlEKontakty->Setup(cdsEKontakty, cdsEKontakty->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                        QStringLiteral("KON"), QStringLiteral("GUID"));
    defineContactFields(cdsEKontakty);
    // An empty description shows the kind's.
    cdsEKontakty->FieldByName(QStringLiteral("opis"))->OnGetText = [this](TField *f, QString &text, bool) {
        text = f->AsString();
        const TField *kind = f->DataSet()->FieldByName(QStringLiteral("typ_medium"));
        // A null kind, or one without a row in cdsMedia, leaves the text empty. Locate moves the
        // cursor of cdsMedia, so Description is read from the row found: typ_medium 3 with an
        // empty opis shows "E-mail".
        if (text.isEmpty() && !kind->IsNull() && cdsMedia->Locate(QStringLiteral("ID"), Variant(kind->AsInteger())))
            text = cdsMedia->FieldByName(QStringLiteral("Description"))->AsString();
    };
}

void TDKontakty::FillMediaKinds()
{
    if (!cdsMedia->IsEmpty())
        return;
    try {
        for (int kind = 0; kind < OfferedMediaKinds; ++kind)
            cdsMedia->AppendRecord({Variant(kind), Variant(PimMediaKindDescription(kind)), Variant(kind), Variant(kind)});
    } catch (const std::exception &e) {
        // The error ends here, so the constructor still goes on to build the contacts.
        qCWarning(lcParties) << "cdsMedia:" << e.what();
    }
}

TDKontakty *DKontakty() { return ModuleReference<TDKontakty>(QStringLiteral("DKontakty")); }
