/*
 * Keeps the trade settings in one process-wide object and refills it on request. A load copies the
 * current values, resets all fields, then reads the store key by key, falling back on the copy, a
 * fixed default or a value read just before. That makes the order of statements in the load part
 * of its result.
 */
#include "trade/documents/OPNGInfo.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcTradeSettings, "tarnik.trade")

namespace {
TDateTime firstClosingDate() { return EncodeDate(2000, 1, 1); }
}   // namespace

TOPNGInfo::TOPNGInfo() { setDefaults(); }

void TOPNGInfo::setDefaults()
{
    AkceptujNiedobor = false;
    IloscPrecision = 2;
    IloscRecepturyPrecision = 4;
    CenyPrecision = 2;
    CenyPrecisionWalutowe = 4;
    AmountPrecision = 4;
    // Copies the line above, so it must stay after it.
    CenyZamPrecision = CenyPrecision;
    ViewLastDni = 31;
    ZamDniRealizacji = 5;
    DataZabrOper = DataZabrOperSprzedaz = DataZabrOperZakupy = firstClosingDate();
    Rezerwacja = false;
    DrukarkaFiskalna = false;
    CenyBruttoWCenniku = false;
}

void TOPNGInfo::LoadDocumentSettings(IRegKelt *Store)
{
    // The defaults of a key are the fields' values at this moment: a first
    // load leaves them in place for the next one.
    const TOPNGInfo previous = *this;
    // Must follow the copy above. The reset is what remains when Store is null, even after an
    // earlier full load.
    setDefaults();
    if (!Store)
        return;
    const QString &p = SettingsPath;
    // This flag and the next fall back on false, not on the copy, so an absent key switches them
    // off.
    DrukarkaFiskalna = Store->ReadBool(u"DrukarkaFiskalna"_s, false, p);
    CenyBruttoWCenniku = Store->ReadBool(u"Ceny brutto w cenniku"_s, false, p);
    AkceptujNiedobor = Store->ReadBool(u"Akceptuj niedobor"_s, previous.AkceptujNiedobor, p);
    ViewLastDni = Store->ReadInteger(u"ViewLastDni"_s, previous.ViewLastDni, p);
    CenyPrecision = Store->ReadInteger(u"CenyPrecision"_s, previous.CenyPrecision, p);
    // Falls back on the CenyPrecision just read: with 3 stored there and no key of its own, this
    // becomes 3.
    CenyZamPrecision = Store->ReadInteger(u"CenyZamPrecision"_s, CenyPrecision, p);
    CenyPrecisionWalutowe = Store->ReadInteger(u"CenyPrecisionWalutowe"_s, previous.CenyPrecisionWalutowe, p);
    IloscPrecision = Store->ReadInteger(u"IloscPrecision"_s, previous.IloscPrecision, p);
    IloscRecepturyPrecision = Store->ReadInteger(u"IloscRecepturyPrecision"_s, previous.IloscRecepturyPrecision, p);
    ZamDniRealizacji = Store->ReadInteger(u"ZamDniRealizacji"_s, previous.ZamDniRealizacji, p);
    try {
        DataZabrOper = Store->ReadDate(u"DataZabrOper"_s, previous.DataZabrOper, p);
        DataZabrOperSprzedaz = Store->ReadDate(u"DataZabrOperSprzedaz"_s, previous.DataZabrOperSprzedaz, p);
        DataZabrOperZakupy = Store->ReadDate(u"DataZabrOperZakupy"_s, previous.DataZabrOperZakupy, p);
    } catch (const std::exception &e) {
        // A closing date that does not read leaves it and the later ones at
        // their defaults; the other settings still load.
        qCWarning(lcTradeSettings) << "closing dates not read:" << e.what();
    }
    Rezerwacja = Store->ReadBool(u"Rezerwacja"_s, previous.Rezerwacja, p);
}

double TOPNGInfo::ReadAmount(TDataSet *DataSet, const QString &FieldName) const
{
    TField *f = DataSet->FieldByName(FieldName);
    // Every load resets AmountPrecision to 4, so the fixed-point branch runs unless the field is
    // raised afterwards.
    return AmountPrecision > 4 ? f->AsFloat() : f->AsCurrency().ToDouble();
}

void TOPNGInfo::Load() { LoadDocumentSettings(RegKelt()); }

TOPNGInfo &OPNGInfo()
{
    static TOPNGInfo info;
    return info;
}
