// The company data keys: TDRegKelt::UpdateOwnerData.
#include "settings/D_RegKelt.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "sql/MySQLEscape.h"

namespace {

// Sources and results never share a key: inputs are read from "DaneFirmy" or from "Owner" without
// a prefix, while results carry "O_". A repeated run therefore finds its inputs unchanged, for
// example "Owner" / "NIP" beside "Owner" / "O_NIP".
const QString NewPath = QStringLiteral("DaneFirmy");   // the company data
const QString OldPath = QStringLiteral("Owner");       // older keys and the results
constexpr int OwnerLevel = 1;

// The kind decides where the text comes from and what happens when the new key leads to nothing:
// the dictionary kinds turn a stored number or GUID into a name, the others copy the stored value.
enum TOwnerItemKind : uint8_t {
    oiByCount,     // the new key when any row has it, else the old key
    oiNewText,     // the new key only
    oiNewDate,     // the new key only, a date
    oiCountry,     // dictionary Kraje
    oiTown,        // dictionary Miasta: the town and the post office town
    oiCounty,      // dictionary powiaty
    oiCommune,     // dictionary gminy
    oiProvince,    // the list of provinces
    oiBank,        // dictionary bankidef
    oiTaxOffice,   // dictionary US
};

// One company item and its two source keys. oldKey may be null only for oiNewText and oiNewDate,
// which never read it; the other kinds use it as their fallback. The row {oiByCount, "Ulica",
// "Address"} takes "DaneFirmy" / "Ulica" or else "Owner" / "Address", and writes "Owner" /
// "O_Ulica".
struct TOwnerItem {
    TOwnerItemKind kind;
    const char *newKey;
    const char *oldKey;
};

// In the order of processing; the result key is "O_" + the new key.
const TOwnerItem OwnerItems[] = {
    {oiByCount, "Pelna_nazwa", "Name"},
    {oiByCount, "Nazwa_skrocona", "Nazwa_skrocona"},
    {oiNewDate, "Data_rozp_dzialalnosci", nullptr},
    {oiByCount, "NIP", "NIP"},
    {oiByCount, "REGON", "Regon"},
    {oiNewText, "EKD", nullptr},
    {oiCountry, "Kraj", "Kraj"},
    {oiTown, "Miasto", "Miasto"},
    {oiCounty, "Powiat", "Powiat"},
    {oiCommune, "Gmina", "Gmina"},
    {oiProvince, "Wojewodztwo", "Wojewodztwo"},
    {oiBank, "Bank", "Bank"},
    {oiTaxOffice, "Urzad_skarbowy", "Urzad_skarbowy"},
    {oiTaxOffice, "Urzad_skarbowy_zlec_obc", "Urzad_skarbowy"},
    {oiByCount, "Ulica", "Address"},
    {oiByCount, "Nr_domu", "Nr_domu"},
    {oiByCount, "Nr_lokalu", "Nr_lokalu"},
    {oiByCount, "Kod_poczt", "Code"},
    {oiNewText, "Skr_poczt", nullptr},
    {oiByCount, "Telefon", "OurPhone"},
    {oiNewText, "Teleks", nullptr},
    {oiByCount, "Faks", "OurFax"},
    {oiNewText, "Numer_konta", nullptr},
    {oiNewText, "Organ_rejestrowy", nullptr},
    {oiNewText, "Nazwa_rejestru", nullptr},
    {oiNewText, "Numer_w_rejestrze", nullptr},
    {oiNewDate, "Data_rejestracji", nullptr},
};

const QString CountSQL = QStringLiteral("select count(*) as ile from IReg where idkey='%1' ");
// MySQL's ELT counts from 1 and gives NULL for a number outside the list, so 2 selects
// 'kujawsko-pomorskie' and 0 selects no name. The constant expression is evaluated for each row of
// IReg, which serves only as a source of rows.
const QString ProvinceSQL = QStringLiteral("select elt(%1, %2) as WojewStr from IReg");
// The position in this list is the stored province number, from 1 for 'dolnośląskie' to 16 for
// 'zachodniopomorskie'. Inserting or reordering a name would change the meaning of numbers already
// stored. The text goes into the statement as it is, so each name carries its own SQL quotes.
const QString ProvinceNames = QStringLiteral(
    "'dolnośląskie', 'kujawsko-pomorskie', 'lubelskie', 'lubuskie', 'łódzkie', 'małopolskie', 'mazowieckie', "
    "'opolskie', 'podkarpackie', 'podlaskie', 'pomorskie', 'śląskie', 'świętokrzyskie', 'warmińsko-mazurskie', "
    "'wielkopolskie', 'zachodniopomorskie' ");

QString latin(const char *text) { return QString::fromLatin1(text); }

// Escapes a value for use between the quotes of a statement: through the connection when it is
// open, otherwise with the general MySQL function.
QString escaped(IConnectSupport *cs, const QString &value)
{
    TSQLConnection *c = cs->GetConnection();
    return c && c->Connected() ? c->EscapeString(value) : EscapeMySQLString(value);
}

// A dictionary opened with its statement, freed with the holder.
struct TDictionary {
    // The holder may end up without a dataset, so each user tests data before relying on the
    // dictionary.
    TDictionary(IConnectSupport *cs, const QString &sql) : data(cs->OpenQueryOwned(sql)) {}
    // The text of column result in the row whose column key equals value
    // exactly; false when there is none.
    bool find(const QString &key, const Variant &value, const QString &result, QString &text) const
    {
        // On failure text is left untouched; callers rely on this when they preset an empty text
        // or try a second number. On success the row found stays current, so further columns of it
        // can be read.
        if (!data || !data->Locate(key, value))
            return false;
        text = data->FieldByName(result)->AsString();
        return true;
    }
    std::unique_ptr<TClientDataSet> data;
};

}   // namespace

// Works through the items one by one, each result being written before the next item starts. There
// is no common transaction, so an error part way leaves a mix of new and earlier results.
void TDRegKelt::UpdateOwnerData()
{
    IConnectSupport *cs = ConnectSupport();
    auto readText = [this](const QString &key, const QString &path) {
        return ReadString(key, QString(), path, OwnerLevel);
    };
    // A missing number counts as 0, which leads to the fallback unless the dictionary really has a
    // row numbered 0.
    auto readNumber = [this](const QString &key, const QString &path) { return ReadInteger(key, 0, path, OwnerLevel); };
    auto write = [this](const QString &key, const QString &text) {
        WriteString(QStringLiteral("O_") + key, text, OldPath, OwnerLevel);
    };
    // Gives an empty name when the query yields none, which the caller takes as the sign to try
    // the older number.
    auto province = [cs](int number) {
        QString name;
        if (!cs->GetString(ProvinceSQL.arg(number).arg(ProvinceNames), QStringLiteral("WojewStr"), name))
            name.clear();
        return name;
    };

    for (const TOwnerItem &item : OwnerItems) {
        const QString newKey = latin(item.newKey);
        const QString oldKey = item.oldKey ? latin(item.oldKey) : QString();
        switch (item.kind) {
        case oiByCount: {
            int count = 0;
            // Counting first avoids a needless read of the new key: a read that misses would
            // create an empty row for it. A failed count is treated as 0 and leads to the old key.
            if (!cs->GetInteger(CountSQL.arg(escaped(cs, newKey)), QStringLiteral("ile"), count))
                count = 0;
            write(newKey, count > 0 ? readText(newKey, NewPath) : readText(oldKey, OldPath));
            break;
        }
        case oiNewText: write(newKey, readText(newKey, NewPath)); break;
        case oiNewDate:
            // A missing date does not stay empty: the current moment is the default, which the
            // read stores under the new key and this line then stores as the result.
            WriteDate(QStringLiteral("O_") + newKey, ReadDate(newKey, Now(), NewPath, OwnerLevel), OldPath, OwnerLevel);
            break;
        case oiCountry: {
            const TDictionary kraje(cs, QStringLiteral("select * from Kraje"));
            // Without the dictionary the item is skipped and its "O_" key keeps the earlier value;
            // the loop goes on with the next item. The other dictionary kinds do the same.
            if (!kraje.data)
                break;
            QString name;
            // The country is looked up by text, unlike towns, counties and communes, which are
            // looked up by number. The older key holds the name itself, so it needs no lookup.
            if (!kraje.find(QStringLiteral("idn_kraju"), Variant(readText(newKey, NewPath)), QStringLiteral("NAZWA"),
                            name))
                name = readText(oldKey, OldPath);
            write(newKey, name);
            break;
        }
        case oiTown: {
            const TDictionary miasta(cs, QStringLiteral("select * from Miasta"));
            if (!miasta.data)
                break;
            const QString column = QStringLiteral("NazwaMiasta");
            QString town;
            if (!miasta.find(QStringLiteral("idn"), Variant(readNumber(newKey, NewPath)), column, town))
                town = readText(oldKey, OldPath);
            write(newKey, town);
            // The post office town has no older key.
            const QString postKey = QStringLiteral("Poczta");
            QString post;
            // The result of the search is not needed: when no town matches, post is still empty
            // and an empty text replaces the earlier result.
            miasta.find(QStringLiteral("idn"), Variant(readNumber(postKey, NewPath)), column, post);
            write(postKey, post);
            break;
        }
        case oiCounty:
        case oiCommune: {
            const bool county = item.kind == oiCounty;
            const TDictionary dictionary(
                cs, county ? QStringLiteral("select * from powiaty") : QStringLiteral("select * from gminy "));
            if (!dictionary.data)
                break;
            const QString column = county ? QStringLiteral("powiat") : QStringLiteral("Gmina");
            QString name;
            // Here the older key holds a number too, so both tries search the same dictionary by
            // idn. The older number is read only when the first search fails; if both fail, an
            // empty text is written.
            if (!dictionary.find(QStringLiteral("idn"), Variant(readNumber(newKey, NewPath)), column, name) &&
                !dictionary.find(QStringLiteral("idn"), Variant(readNumber(oldKey, OldPath)), column, name))
                name.clear();
            write(newKey, name);
            break;
        }
        case oiProvince: {
            QString name = province(readNumber(newKey, NewPath));
            if (name.isEmpty())
                name = province(readNumber(oldKey, OldPath));
            write(newKey, name);
            break;
        }
        case oiBank: {
            const TDictionary banks(cs, QStringLiteral("select * from bankidef"));
            if (!banks.data)
                break;
            QString name;
            if (banks.find(QStringLiteral("GUID"), Variant(readText(newKey, NewPath)), QStringLiteral("nazwa"), name))
                name += banks.data->FieldByName(QStringLiteral("oddzial"))->AsString();
            else
                name = readText(oldKey, OldPath);
            write(newKey, name);
            break;
        }
        case oiTaxOffice: {
            const TDictionary offices(cs, QStringLiteral("select * from US "));
            if (!offices.data)
                break;
            QString name;
            // Both tax office items come here. They have different new keys but the same older
            // key, so without a match both results take the same text.
            if (!offices.find(QStringLiteral("GUID"), Variant(readText(newKey, NewPath)), QStringLiteral("nazwa"),
                              name))
                name = readText(oldKey, OldPath);
            write(newKey, name);
            break;
        }
        }
    }
}
