#pragma once
// TGeoRegisterImport: loads the public files of the national register of
// territorial division and the post's list of postal codes, in the CSV form
// they are published in (";" between values, a header line naming the
// columns, UTF-8 or Windows-1250), into the address register tables:
//
//   units (TERC)       WOJ;POW;GMI;RODZ;NAZWA;NAZWA_DOD;STAN_NA
//   localities (SIMC)  WOJ;POW;GMI;RODZ_GMI;RM;MZ;NAZWA;SYM;SYMPOD;STAN_NA
//   streets (ULIC)     WOJ;POW;GMI;RODZ_GMI;SYM;SYM_UL;CECHA;NAZWA_1;NAZWA_2;STAN_NA
//   postal codes (PNA) PNA;MIEJSCOWOŚĆ;ULICA;NUMERY;GMINA;POWIAT;WOJEWÓDZTWO
//
// The kind of a file is read from its header. A file is checked whole before
// anything is written: a malformed line raises EGeoImportError naming the
// file and the line's number, and nothing of that file is loaded. A checked
// file goes in in one transaction; rows are keyed by the register's own
// identifiers, so importing the same file again changes nothing. Postal
// codes are tied to the localities and streets already loaded, so the files
// go in the order above.
//
// A changed file makes the register equal to it: the localities, streets
// and postal codes of the voivodeships the file covers that it no longer
// holds are removed (a locality's streets with it), except a locality or
// street an address still uses (as its locality, post office or street),
// which is kept and marked withdrawn (Wycofana = 1): the address keeps
// composing and no search offers it. Rows typed by users and voivodeships
// the file does not cover are left alone, so a file of one voivodeship does
// not empty the others. Units (TERC) are only added and changed.

#include "core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TSQLConnection;

TARNIK_EXCEPTION(EGeoImportError, Exception)

enum TGeoFileKind : int { gfUnknown = 0, gfTerc = 1, gfSimc = 2, gfUlic = 3, gfPna = 4 };

struct TGeoImportResult {
    TGeoFileKind Kind = gfUnknown;
    int Lines = 0;       // data lines read
    int Inserted = 0;    // rows new to the register
    int Changed = 0;     // rows whose values changed
    int Removed = 0;     // rows gone from the file and removed
    int Withdrawn = 0;   // rows gone from the file, kept for addresses and marked
    int Unchanged() const { return Lines - Inserted - Changed; }
};

class TGeoRegisterImport {
public:
    // The connection is not owned; it must outlive the importer.
    explicit TGeoRegisterImport(TSQLConnection &connection);

    // Imports one file; raises EGeoImportError (unreadable file, unknown
    // header, malformed line) and the connection's errors.
    TGeoImportResult ImportFile(const QString &path);
    // Imports a file's contents; name is what messages call it.
    TGeoImportResult ImportData(const QByteArray &data, const QString &name);

    // The kind named by a header line; gfUnknown when it names none.
    static TGeoFileKind KindOfHeader(const QString &header);
    // The file's text: UTF-8 (a leading mark dropped) when it is valid
    // UTF-8, else Windows-1250.
    static QString DecodeText(const QByteArray &data);

    // Called after each batch of rows written with the lines done so far;
    // false cancels the import (the file's transaction rolls back, EAbort).
    std::function<bool(int linesDone, int lines)> OnProgress;
    // Rows in one INSERT statement.
    int BatchRows = 500;

private:
    // Removes, or marks withdrawn, the rows of the file's voivodeships that
    // the file no longer holds; counts them into the result.
    void removeWhatIsGone(TGeoImportResult &result, const QStringList &keys, QStringList scope);
    // Ties postal codes to the localities and streets of their names.
    void tiePostalCodes();

    TSQLConnection &m_conn;
};
