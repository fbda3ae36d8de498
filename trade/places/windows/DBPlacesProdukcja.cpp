/*
 * Gives the production places a shared base that reports the register as missing while no shell is
 * there, and remembers which record an edit was asked for. The derived places supply only their
 * register's name, and the rates place also writes the goods row's flag straight to the database.
 */
#include "trade/places/windows/DBPlacesProdukcja.h"

#include "trade/places/TradePlaceServices.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

TDBPlacesProdukcja::TDBPlacesProdukcja(QString RegisterName) : m_registerName(std::move(RegisterName))
{
    SetSearchFieldName(u"Nazwa"_s);
    SetLookupFieldName(u"GUID"_s);
}

bool TDBPlacesProdukcja::GUI_Browse()
{
    if (!GetShell())
        ScreenInfo(TradePlaceServices::MissingMessage(m_registerName));
    return false;
}

bool TDBPlacesProdukcja::GUI_Choice(Variant &Key, const QString &Caption)
{
    Q_UNUSED(Key)
    Q_UNUSED(Caption)
    if (!GetShell())
        ScreenInfo(TradePlaceServices::MissingMessage(m_registerName));
    return false;
}

// The record edited is the one of the key asked for, not whatever row the
// register stands on.
bool TDBPlacesProdukcja::OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    Q_UNUSED(Mode)
    Q_UNUSED(Context)
    Q_UNUSED(Option)
    SetUseEditor(true);
    // A null or empty key falls back to the current row. The key is stored before the edit shell
    // is asked for, and it stays stored when there is none.
    m_editKey = Key.IsNull() || Key.IsEmpty() ? GetCurrentKey() : Key;
    if (!GetEditShell()) {
        ScreenInfo(TradePlaceServices::MissingMessage(m_registerName));
        return false;
    }
    return true;
}

TDBPlacesProdRobociznaMedia::TDBPlacesProdRobociznaMedia()
    : TDBPlacesProdukcja(u"Składniki robocizny, energii itp. (moduł produkcji)"_s)
{
}

void TDBPlacesProdRobociznaMedia::SetReservedFlag(const QString &Key, int Value)
{
    // Without a connection the flag is left as it is and the caller is not told.
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        return;
    TParams params;
    // The statement's question marks are filled by position, so the flag must be created before
    // the guid.
    params.CreateParam(ftInteger, u"flag"_s).SetValue(Value);
    params.CreateParam(ftString, u"guid"_s).SetValue(Key);
    cs->ExecuteWithParams(u"UPDATE TowrNg SET isRes = ? WHERE GUID = ?"_s, &params);
}

TDBPlacesPlanProd::TDBPlacesPlanProd() : TDBPlacesProdukcja(u"Planowanie produkcji (moduł produkcji)"_s) {}
