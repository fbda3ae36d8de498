/*
 * Sets up the contact dataset with its shell and three lookup lists, giving each list its SQL text
 * but leaving it unread. The accessors pass their list through openedList, which opens it on
 * demand and hands back the same dataset every time. The shell holds two of these lists directly,
 * so a read through an accessor fills the very datasets it refers to.
 */
#include "parties/commaddr/D_PimAdr.h"

#include "parties/commaddr/ContactFields_p.h"
#include "parties/commaddr/D_Kontakty.h"
#include "parties/commaddr/PartiesLogging_p.h"
#include "parties/commaddr/ShellsPim.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"

namespace {
TJSQLClientDataSet *openedList(TJSQLClientDataSet *ds)
{
    // An open list is returned as it stands, without a second read.
    if (ds->Active() || !ds->SQLConnection())
        return ds;
    try {
        ds->Open();
    } catch (const std::exception &e) {
        qCWarning(lcParties) << ds->Name() << e.what();
    }
    // Returned whether or not the opening worked, so a caller has to check Active() before relying
    // on rows.
    return ds;
}
}   // namespace

TDPimAdr::TDPimAdr(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DPimAdr"));
    Screen().Errors().SetErrorContext(QString(), this);
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(ContactsSplashStep);

    cdsMediaTypes = makeContactsDataSet(this, QStringLiteral("cdsMediaTypes"));
    cdsMediaTypes->SetCommandText(QStringLiteral("SELECT * FROM v_pim_media_types"));
    cdsMediaExamples = makeContactsDataSet(this, QStringLiteral("cdsMediaExamples"));
    cdsMediaExamples->SetCommandText(QStringLiteral("SELECT * FROM v_pim_media_examples ORDER BY ID_Example"));

    cdsEKontakty = makeContactsDataSet(this, QStringLiteral("cdsEKontakty"));
    defineContactFields(cdsEKontakty);
    ShellEPim = new TShellEPim(this);
    ShellEPim->Setup(cdsEKontakty, cdsEKontakty->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                     QStringLiteral("KON"), QStringLiteral("GUID"));
    // The members are assigned rather than the accessors' results, as calling MediaTypes() here
    // would read the list during start-up.
    ShellEPim->MediaTypes = cdsMediaTypes;
    ShellEPim->MediaExamples = cdsMediaExamples;

    cdsCountryCodes = makeContactsDataSet(this, QStringLiteral("cdsCountryCodes"));
    cdsCountryCodes->SetCommandText(
        PimEToolCall(QStringLiteral("SELECT_COUNTRY_CODES"), QStringLiteral("1"), QString()));
}

TJSQLClientDataSet *TDPimAdr::MediaTypes() { return openedList(cdsMediaTypes); }

TJSQLClientDataSet *TDPimAdr::MediaExamples() { return openedList(cdsMediaExamples); }

TJSQLClientDataSet *TDPimAdr::CountryCodes() { return openedList(cdsCountryCodes); }

TDPimAdr *DPimAdr() { return ModuleReference<TDPimAdr>(QStringLiteral("DPimAdr")); }
