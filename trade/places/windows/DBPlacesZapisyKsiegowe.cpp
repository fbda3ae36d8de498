#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"

#include "trade/places/TradePlaceServices.h"

#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

using namespace Qt::StringLiterals;

namespace {
void ledgerMissing(const QString &What)
{
    ScreenInfo(TradePlaceServices::MissingMessage(u"%1 (księga główna)"_s.arg(What)));
}
}   // namespace

bool TDBPlacesZapisyKsiegowe::hasRight(const QString &Key)
{
    const IUser *user = CurrentUser();
    if (user && user->GetLevel(Key) > 0)
        return true;
    ScreenWarning(u"Brak uprawnień do wykonania tej operacji.\r\nUprawnienie: \"%1\""_s.arg(Key));
    return false;
}

void TDBPlacesZapisyKsiegowe::ShowRegister() { ledgerMissing(u"Rejestr zapisów księgowych"_s); }

bool TDBPlacesZapisyKsiegowe::OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    Q_UNUSED(Key)
    Q_UNUSED(Mode)
    Q_UNUSED(Option)
    if (Context.ToInt() == 1 && !hasRight(u"ZapisyFK|korektazapisu"_s))
        return false;
    ledgerMissing(u"Dekret dokumentu"_s);
    return false;
}

bool TDBPlacesZapisyKsiegowe::GUI_PostManually(const QString &Key, int Rodzaj)
{
    Q_UNUSED(Key)
    const QString refusal = TradePlaceServices::ManualPostingRefusal(Rodzaj);
    if (!refusal.isEmpty()) {
        ScreenWarning(refusal);
        return false;
    }
    ledgerMissing(u"Dekretacja ręczna"_s);
    return false;
}

void TDBPlacesZapisyKsiegowe::UpdatePostedFlag(const QString &Key)
{
    // No entries are kept, so no document's posted flag can change.
    Q_UNUSED(Key)
}

void TDBPlacesZapisyKsiegowe::DeleteTemporaryEntries(const QString &Key)
{
    // Nothing is kept to delete.
    Q_UNUSED(Key)
}

void TDBPlacesZapisyKsiegowe::GUI_Post(bool Range)
{
    Q_UNUSED(Range)
    if (hasRight(u"ZapisyFK|ksiegowanie"_s))
        ledgerMissing(u"Księgowanie zapisów"_s);
}

void TDBPlacesZapisyKsiegowe::GUI_ClosePeriod()
{
    if (hasRight(u"ZapisyFK|zamkniecieokresu"_s))
        ledgerMissing(u"Zamknięcie okresu księgowego"_s);
}

void TDBPlacesZapisyKsiegowe::GUI_CloseYear(bool OpeningBalanceOnly)
{
    if (hasRight(u"ZapisyFK|zamkniecieroku"_s))
        ledgerMissing(OpeningBalanceOnly ? u"Kreowanie BO z okresu"_s : u"Zamknięcie okresu obrachunkowego"_s);
}

void TDBPlacesZapisyKsiegowe::GUI_CreateOpeningBalance()
{
    if (hasRight(u"ZapisyFK|zamkniecieroku"_s))
        ledgerMissing(u"Kreowanie bilansu otwarcia (BO)"_s);
}

void TDBPlacesZapisyKsiegowe::GUI_CreateNextYearChart()
{
    if (!hasRight(u"ZapisyFK|zamkniecieroku"_s))
        return;
    int year = 0, accounts = 0;
    try {
        TradePlaceServices::CreateNextYearChart(year, accounts);
    } catch (const std::exception &e) {
        ScreenError(u"Błąd podczas tworzenia planu kont.\r\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    ScreenInfo(u"Utworzono plan kont na rok %1 (kont: %2)."_s.arg(year).arg(accounts));
    ScreenWarning(NextYearRestart);
}

void TDBPlacesZapisyKsiegowe::GUI_PostCashBank() { ledgerMissing(u"Dekretacja wyciągów bankowych i raportów kasowych"_s); }

void TDBPlacesZapisyKsiegowe::RunAutomaticPosting() { ledgerMissing(u"Automatyczna dekretacja operacji"_s); }

void TDBPlacesZapisyKsiegowe::PostAutomatically(const QString &Key)
{
    Q_UNUSED(Key)
    ledgerMissing(u"Automatyczna dekretacja operacji"_s);
}

void TDBPlacesZapisyKsiegowe::GUI_EditTemplates() { ledgerMissing(u"Edycja wzorców dekretacji"_s); }

bool TDBPlacesZapisyKsiegowe::GetEntryTemplate(const QString &Key, QString &Template, QString &BaseId)
{
    // No entry exists to read a template from.
    Q_UNUSED(Key)
    Template.clear();
    BaseId.clear();
    return false;
}

bool TDBPlacesZapisyKsiegowe::AskRefresh(bool NoQuestion)
{
    // No entries register is open to refresh.
    Q_UNUSED(NoQuestion)
    return true;
}

void TDBPlacesZapisyKsiegowe::GUI_ShowEntries(int FilterKind, const Variant &Value, bool Modal)
{
    Q_UNUSED(FilterKind)
    Q_UNUSED(Value)
    Q_UNUSED(Modal)
    ShowRegister();
}

bool TDBPlacesBazyImportuFK::GUI_Browse()
{
    ScreenInfo(TradePlaceServices::MissingMessage(ImportBases));
    return false;
}

bool TDBPlacesBazyImportuFK::GUI_Choice(Variant &, const QString &)
{
    ScreenInfo(TradePlaceServices::MissingMessage(ImportBases));
    return false;
}

bool TDBPlacesBazyImportuFK::GUI_ChooseBase(QString &Address, const QString &Version)
{
    Q_UNUSED(Address)
    Q_UNUSED(Version)
    ScreenInfo(TradePlaceServices::MissingMessage(ImportBases));
    return false;
}

bool TDBPlacesBazyImportuFK::GetBaseAddress(const QString &Key, QString &Address)
{
    Address.clear();
    return Key.isEmpty();
}
