#pragma once
// The persons' confidential data: the PESEL, the identity documents, the
// confidential notes and the residence address (PersonConfidentialColumns of
// osoby). The program's database
// account reads and writes every other column of osoby, these only through
// the server: the view osoby_poufne has a person's row only for a user with
// the right "HR_SECURE_DATA_ACCESS" (its columns read Null for anyone else),
// and osoby_poufne_zapisz writes one column for such a user where it still
// holds the value read. So a statement names them through a join of the
// view, and a whole person row lists the other columns one by one (a
// "SELECT *" of osoby is refused to the program's account).

#include <QString>
#include <QStringList>

class IConnectSupport;
class TDeltaRecord;
class TSQLConnection;

// The identity and confidential columns of osoby, in the view's order.
inline const QStringList PersonPrivateColumns = {
    QStringLiteral("NrPesel"),        QStringLiteral("uwagi_poufne"),   QStringLiteral("NrSeriaDowoduOsobistego"),
    QStringLiteral("PrzezKogoWydanyDowodOsob"), QStringLiteral("DataDowoduOsob"), QStringLiteral("NrPaszportu"),
    QStringLiteral("RodzajDok2"),     QStringLiteral("NrDok2")};
// The residence address (the AZAM_ group), after them in the view.
inline const QStringList PersonHomeColumns = {
    QStringLiteral("AZAM_Adres"),     QStringLiteral("AZAM_KodPocztowy"), QStringLiteral("AZAM_Miejscowosc"),
    QStringLiteral("AZAM_Poczta"),    QStringLiteral("AZAM_Kraj"),      QStringLiteral("AZAM_Wojewodztwo"),
    QStringLiteral("AZAM_Powiat"),    QStringLiteral("AZAM_GminaDzielnica"), QStringLiteral("AZAM_Ulica"),
    QStringLiteral("AZAM_NrDomu"),    QStringLiteral("AZAM_nrMieszkania")};
// Every column of the view but the person's key, name and deletion mark.
inline const QStringList PersonConfidentialColumns = PersonPrivateColumns + PersonHomeColumns;
// Columns of osoby the person's own statements leave out, being the
// server's: the digest of the older logon's password (the program's account
// does not reach it) and the e-mail list the contacts' triggers keep (read
// by the register, never written by the program).
inline const QStringList PersonServerColumns = {QStringLiteral("datas"), QStringLiteral("maile")};

// "A.`col`, ..." of every other column of osoby (neither confidential nor
// the server's), as the connection's database has them (read from its
// catalogue); "A.*" without a connection.
QString PersonPublicColumns(IConnectSupport *Work, const QString &Alias);
// "A.NrPesel, A.uwagi_poufne, ..., A.AZAM_nrMieszkania" of the view
// osoby_poufne under the alias.
QString PersonPrivateSelect(const QString &Alias);
// " LEFT JOIN osoby_poufne A ON A.idn = P.idn": the view joined by the
// person's row key (P the alias of osoby).
QString PersonPrivateJoin(const QString &PersonAlias, const QString &Alias);

// Writes the confidential columns a saved person record changed (every one
// with a value of a new record) through osoby_poufne_zapisz on the
// connection, in the caller's transaction; the record's GUID names the
// person. Raises the server's refusal (no right, the value changed
// meanwhile), which fails the save.
void SavePersonPrivateData(TSQLConnection &Conn, const TDeltaRecord &Delta);
