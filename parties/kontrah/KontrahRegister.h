#pragma once
// The counterparty register's work on the server, without a screen: the
// bulk changes of the checked counterparties (or of the whole view), the
// merge of two counterparties, the similar search, and the settings file of
// the remote-ordering add-on with its per-counterparty secret.
//
// Every change runs as one statement of zelto_kontrah_tools on the server
// over a session table of the chosen keys, which checks the right, writes
// the activity log alongside and answers the number of counterparties set;
// values and keys reach the server only as bound parameters.

#include "parties/kontrah/KontrahCard.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class TClientDataSet;
class TPersistentDataSetBrowseShell;

// The columns a bulk change may write (category columns and the
// classification node), and the right the server checks for every change.
inline const QStringList KontrahBulkColumns = {
    QStringLiteral("katcol0"), QStringLiteral("katcol1"), QStringLiteral("katcol2"),
    QStringLiteral("katcol3"), QStringLiteral("katcol4"), QStringLiteral("treenode")};
// Levels of "kontrah|poziom": changes of many counterparties, and the merge
// (which deletes the replaced counterparty).
inline constexpr int KontrahBulkLevel = 4;
inline constexpr int KontrahMergeLevel = KontrahDeleteLevel;
// The session tables of the keys the changes read.
inline const QString KontrahBulkTable = QStringLiteral("tmp_k");
inline const QString KontrahAcquirerTable = QStringLiteral("tmp_Akwizytor");

// Whether the logged user holds the level of "kontrah|poziom" (the
// administrator always does).
bool KontrahHasLevel(int level);

// Writes the value into the column (one of KontrahBulkColumns) of the
// checked rows of the register's shell, or of every row of its view when
// checkedOnly is false. The number of counterparties set. Raises the
// server's message (no right, a column outside the list, a value that is
// not a whole number for a category column).
int KontrahBulkSetField(TPersistentDataSetBrowseShell *shell, const QString &column, const QString &value,
                        bool checkedOnly);
// The acquirer, the next-contact date and the responsible person (a
// program user's login) of the checked rows, or of the current row when none
// is checked; the number set.
int KontrahSetAcquirer(TPersistentDataSetBrowseShell *shell, const QString &acquirerGUID);
int KontrahSetNextContact(TPersistentDataSetBrowseShell *shell, const QDate &date);
int KontrahSetResponsible(TPersistentDataSetBrowseShell *shell, const QString &login);

// The statement and parameters of the counterparties a source may be
// merged into: the live ones with the same NIP, the source left out, by
// symbol. The caller owns the opened dataset.
TClientDataSet *OpenMergeCandidates(const QString &sourceGUID, const QString &sourceNip);
// Replaces the source by the target on the server (INIT, then SCAL.guid);
// the procedure's verdict in message (empty after a merge). True when the
// merge was done. Raises a failing call's error (nothing is changed then).
bool KontrahMerge(const QString &sourceGUID, const QString &targetGUID, QString &message);

// The similar search's rows for the typed text (KontrGUID, Kontrahent,
// AdrSearch) into the dataset, the text bound as a parameter.
void FillKontrahSimilar(TClientDataSet *target, const QString &text);

// The remote-ordering add-on's settings file.
struct TRemoteOrderingIni {
    QString GUID, Nazwa, Secret;
    QString Database = QStringLiteral("rinzal");
    QString Address;
    QString Smtp;
};
inline const QString RemoteOrderingIniName = QStringLiteral("ZeltoZamowienie.ini");
// The seventeen lines, in Windows-1250, each ended by CR LF.
QByteArray RemoteOrderingIniText(const TRemoteOrderingIni &ini);
// A fresh random secret of 32 hexadecimal characters.
QString NewRemoteOrderingSecret();
// Keeps only the secret's salted digest as the counterparty's password
// (the form the counterparty card stores); false when no row changed.
bool StoreRemoteOrderingSecret(const QString &GUID, const QString &secret);
