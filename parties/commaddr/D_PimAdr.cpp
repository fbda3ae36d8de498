#include "commaddr/D_PimAdr.h"

#include "commaddr/ContactFields_p.h"
#include "commaddr/D_Kontakty.h"
#include "commaddr/PartiesLogging_p.h"
#include "commaddr/ShellsPim.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"

namespace {
void openList(TJSQLClientDataSet *ds, const QString &sql)
{
    if (!ds->SQLConnection())
        return;
    try {
        ds->SetCommandText(sql);
        ds->Open();
    } catch (const std::exception &e) {
        qCWarning(lcParties) << ds->Name() << e.what();
    }
}
}   // namespace

TDPimAdr::TDPimAdr(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DPimAdr"));
    if (TScreenApplication *screen = ScreenApplication())
        screen->Errors().SetErrorContext(QString(), this);
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(ContactsSplashStep);

    cdsMediaTypes = makeContactsDataSet(this, QStringLiteral("cdsMediaTypes"));
    openList(cdsMediaTypes, QStringLiteral("SELECT * FROM v_pim_media_types"));
    cdsMediaExamples = makeContactsDataSet(this, QStringLiteral("cdsMediaExamples"));
    openList(cdsMediaExamples, QStringLiteral("SELECT * FROM v_pim_media_examples ORDER BY ID_Example"));

    cdsEKontakty = makeContactsDataSet(this, QStringLiteral("cdsEKontakty"));
    defineContactFields(cdsEKontakty);
    ShellEPim = new TShellEPim(this);
    ShellEPim->Setup(cdsEKontakty, cdsEKontakty->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                     QStringLiteral("KON"), QStringLiteral("GUID"));
    ShellEPim->MediaTypes = cdsMediaTypes;
    ShellEPim->MediaExamples = cdsMediaExamples;

    cdsCountryCodes = makeContactsDataSet(this, QStringLiteral("cdsCountryCodes"));
    openList(cdsCountryCodes, PimEToolCall(QStringLiteral("SELECT_COUNTRY_CODES"), QStringLiteral("1"), QString()));
}

TDPimAdr *DPimAdr() { return ModuleReference<TDPimAdr>(QStringLiteral("DPimAdr")); }
