/*
 * Moves one row of kasy_fis between the database and a TKasaFis struct by composing the SQL text
 * directly. The struct's idn decides the path of a save: 0 inserts and receives the new key,
 * another value updates that row. A register loaded first therefore goes back to its own row.
 */
#include "settlements/fiscal/KasyFis.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

// The values are read by position, so the column list and the indexes below must change together.
// Kasa is left untouched when the answer is false.
bool TKasyFis::Load(TSQLConnection *Connection, int Idn, TKasaFis &Kasa)
{
    const auto r = Connection->ExecuteQuery(
        u"SELECT idn, nazwa, nr_com, nr_tem, typ_interfejsu, klasa_cenowa, opis, lan_info, max_dl_nazwy_tow "
        u"FROM kasy_fis WHERE idn = %1"_s.arg(Idn));
    if (!r || r->RowCount() == 0)
        return false;
    Kasa.idn = r->Value(0, 0).ToInt();
    Kasa.nazwa = VarToStr(r->Value(0, 1));
    Kasa.nr_com = r->Value(0, 2).ToInt();
    Kasa.nr_tem = r->Value(0, 3).ToInt();
    Kasa.typ_interfejsu = r->Value(0, 4).ToInt();
    Kasa.klasa_cenowa = r->Value(0, 5).ToInt();
    Kasa.opis = VarToStr(r->Value(0, 6));
    Kasa.lan_info = VarToStr(r->Value(0, 7));
    Kasa.max_dl_nazwy_tow = r->Value(0, 8).ToInt();
    return true;
}

void TKasyFis::Save(TSQLConnection *Connection, TKasaFis &Kasa)
{
    // A name of blanks alone counts as missing, and the throw comes before any statement is sent.
    if (Kasa.nazwa.trimmed().isEmpty())
        throw std::runtime_error(NameMissingText.toStdString());
    // One pass of arg over every value, so no typed text is read as a marker.
    const QString values = u"nazwa = %1, nr_com = %2, nr_tem = %3, typ_interfejsu = %4, klasa_cenowa = %5, opis = %6, "
                           u"lan_info = %7, max_dl_nazwy_tow = %8"_s
                               .arg(Connection->QuotedString(Kasa.nazwa.trimmed().left(50)), QString::number(Kasa.nr_com),
                                    QString::number(Kasa.nr_tem), QString::number(Kasa.typ_interfejsu),
                                    QString::number(Kasa.klasa_cenowa), Connection->QuotedString(Kasa.opis.left(250)),
                                    Connection->QuotedString(Kasa.lan_info.left(150)),
                                    QString::number(Kasa.max_dl_nazwy_tow));
    if (Kasa.idn == 0) {
        Connection->ExecuteDirect(u"INSERT INTO kasy_fis SET "_s + values);
        // LAST_INSERT_ID belongs to the connection, so it has to be read on the one that inserted,
        // before another insert there replaces it.
        const auto r = Connection->ExecuteQuery(u"SELECT LAST_INSERT_ID()"_s);
        Kasa.idn = r && r->RowCount() > 0 ? r->Value(0, 0).ToInt() : 0;
    } else {
        // Here arg fills only the WHERE literal, which is joined on afterwards; a "%1" typed into
        // a name or description stays plain text.
        Connection->ExecuteDirect(u"UPDATE kasy_fis SET "_s + values + u" WHERE idn = %1"_s.arg(Kasa.idn));
    }
}

void TKasyFis::Delete(TSQLConnection *Connection, int Idn)
{
    Connection->ExecuteDirect(u"DELETE FROM kasy_fis WHERE idn = %1"_s.arg(Idn));
}
