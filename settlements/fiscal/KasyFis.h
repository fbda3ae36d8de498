#pragma once
// The dictionary of fiscal cash registers (table kasy_fis): the list's
// statement, one register read and saved (a new one when its idn is 0)
// and deleted. Every value is sent quoted; the key is only in WHERE.

#include <QString>

class TSQLConnection;

struct TKasaFis {
    int idn = 0;
    QString nazwa;
    int nr_com = 0, nr_tem = 0, typ_interfejsu = 0, klasa_cenowa = 0;
    QString opis, lan_info;
    int max_dl_nazwy_tow = 0;
};

class TKasyFis {
public:
    static constexpr int PlaceId = 5710;
    static inline const QString ListSQL = QStringLiteral("select * from kasy_fis");
    static inline const QString NameMissingText = QStringLiteral("Podaj nazwę kasy.");

    // False when there is no such register.
    static bool Load(TSQLConnection *Connection, int Idn, TKasaFis &Kasa);
    // Inserts (idn 0, the new idn written back) or updates; raises on a refusal.
    static void Save(TSQLConnection *Connection, TKasaFis &Kasa);
    static void Delete(TSQLConnection *Connection, int Idn);
};
