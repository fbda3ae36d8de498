#pragma once
// A small sample of the register's files in their published form, written
// by hand, and its import.

#include "parties/geo/GeoRegisterImport.h"

#include "core/Cp1250.h"
#include "db/SqlConnection.h"

namespace {

// A small sample in the published form, written by hand.
const char *const kTerc = "WOJ;POW;GMI;RODZ;NAZWA;NAZWA_DOD;STAN_NA\r\n"
                          "22;;;;POMORSKIE;województwo;2024-01-01\r\n"
                          "22;04;;;gdański;powiat;2024-01-01\r\n"
                          "22;04;03;2;Kolbudy;gmina wiejska;2024-01-01\r\n"
                          "22;61;;;Gdańsk;miasto na prawach powiatu;2024-01-01\r\n"
                          "22;61;01;1;Gdańsk;gmina miejska;2024-01-01\r\n";
const char *const kSimc = "WOJ;POW;GMI;RODZ_GMI;RM;MZ;NAZWA;SYM;SYMPOD;STAN_NA\r\n"
                          "22;61;01;1;96;1;Gdańsk;0933016;0933016;2024-01-01\r\n"
                          "22;61;01;1;99;1;Oliwa;0933017;0933016;2024-01-01\r\n"
                          "22;04;03;2;01;1;Kolbudy;0166010;0166010;2024-01-01\r\n"
                          "22;04;03;2;01;1;Bąkowo;0166020;0166020;2024-01-01\r\n"
                          "22;04;03;2;01;1;Gdańska Wola;0166030;0166030;2024-01-01\r\n";
const char *const kUlic = "WOJ;POW;GMI;RODZ_GMI;SYM;SYM_UL;CECHA;NAZWA_1;NAZWA_2;STAN_NA\r\n"
                          "22;61;01;1;0933016;04471;ul.;Długa;;2024-01-01\r\n"
                          "22;61;01;1;0933016;04472;ul.;Długi Targ;;2024-01-01\r\n"
                          "22;61;01;1;0933016;12345;al.;Hallera;Józefa;2024-01-01\r\n"
                          "22;04;03;2;0166010;00001;ul.;Długa;;2024-01-01\r\n";
const char *const kPna = "PNA;MIEJSCOWOŚĆ;ULICA;NUMERY;GMINA;POWIAT;WOJEWÓDZTWO\r\n"
                         "80-827;Gdańsk;Długa;1-40;Gdańsk;Gdańsk;pomorskie\r\n"
                         "80-401;Gdańsk;Józefa Hallera;;Gdańsk;Gdańsk;pomorskie\r\n"
                         "80-180;Kolbudy;;;Kolbudy;gdański;pomorskie\r\n"
                         "80-180;Kolbudy;Długa;\"1-9, 11\";Kolbudy;gdański;pomorskie\r\n";

// The sample's four files in order: the localities as an older file in
// Windows-1250, the streets with a UTF-8 mark.
inline void ImportGeoSample(TSQLConnection &conn)
{
    TGeoRegisterImport import(conn);
    import.ImportData(QByteArray(kTerc), QStringLiteral("TERC.csv"));
    import.ImportData(Cp1250Encode(QString::fromUtf8(kSimc)), QStringLiteral("SIMC.csv"));
    import.ImportData(QByteArray("\xEF\xBB\xBF") + kUlic, QStringLiteral("ULIC.csv"));
    import.ImportData(QByteArray(kPna), QStringLiteral("PNA.csv"));
}

}   // namespace
