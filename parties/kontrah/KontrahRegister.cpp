/*
 * Changes, merges and searches counterparties through server procedures, and builds the settings
 * text and secret for remote ordering. The bulk setters differ only in table, action and row
 * choice. They all go through kontrahSetOverTable, which puts the chosen keys into a session
 * table, calls the procedure and drops the table. Since keys travel in that table and the merge
 * verdict in a session variable, the statements of one operation must run on the same connection.
 */
#include "parties/kontrah/KontrahRegister.h"

#include "parties/kontrah/KontrahCard.h"
#include "parties/kontrah/KontrahPresenter.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Names the parameters p0, p1 and so on in list order; the statements use plain question marks, so
// the list must follow the order of the markers.
TParams kontrahTextParams(const QStringList &values)
{
    TParams params;
    for (int i = 0; i < values.size(); ++i)
        params.CreateParam(ftString, QStringLiteral("p%1").arg(i)).SetValue(values[i]);
    return params;
}

// The first cell of a call with bound texts; empty without a row.
QString kontrahCallValue(const QString &sql, const QStringList &values)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    const TParams params = kontrahTextParams(values);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &params, &r);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// One change of zelto_kontrah_tools over the keys of the session table,
// which is dropped again whatever happens.
int kontrahSetOverTable(TPersistentDataSetBrowseShell *shell, const QString &table, bool checkedOnly, bool currentWhenNone,
                 const QString &action, const QString &first, const QString &second)
{
    // Without a shell or a connection nothing is touched and 0 is returned, the same answer as for
    // no counterparties set.
    if (!shell || !ConnectSupport())
        return 0;
    // The guard stands before the table is made, so the drop also runs when creation fails or the
    // call throws.
    const auto drop = qScopeGuard([shell, table] { DropCheckedTempTable(shell, table); });
    {
        // Without a check column every row of the view is taken.
        QScopedValueRollback<QString> every(shell->CheckFieldName);
        // An empty check field name makes the shell look as if it had no check column. The
        // rollback restores the name at the end of the block, before the procedure is called.
        if (!checkedOnly)
            shell->CheckFieldName.clear();
        if (!CreateCheckedTempTable(shell, table, currentWhenNone, false))
            return 0;
    }
    // The procedure is not told the table's name, so the action and the table passed in must
    // belong together. An answer without a row, or one that is not a number, becomes 0.
    return kontrahCallValue(QStringLiteral("CALL zelto_kontrah_tools(?, ?, ?, '', '', '', '')"), {action, first, second})
        .toInt();
}

}   // namespace

bool KontrahHasLevel(int level)
{
    // Without a logged user no level is held, not even 0.
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(KontrahRightsKey) >= level);
}

int KontrahBulkSetField(TPersistentDataSetBrowseShell *shell, const QString &column, const QString &value,
                        bool checkedOnly)
{
    // The column is checked before any table is made or statement sent; letter case does not
    // matter, so "KATCOL0" passes.
    if (!KontrahBulkColumns.contains(column, Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Tej kolumny nie można zmieniać zbiorczo."));
    return kontrahSetOverTable(shell, KontrahBulkTable, checkedOnly, false, QStringLiteral("USTAW.pole"), column, value);
}

int KontrahSetAcquirer(TPersistentDataSetBrowseShell *shell, const QString &acquirerGUID)
{
    // This action has a session table of its own, unlike the other changes, which share
    // KontrahBulkTable.
    return kontrahSetOverTable(shell, KontrahAcquirerTable, true, true, QStringLiteral("USTAW.akwizytor"), acquirerGUID,
                        QString());
}

int KontrahSetNextContact(TPersistentDataSetBrowseShell *shell, const QDate &date)
{
    // An invalid date turns into an empty text, and that is what the server then receives.
    return kontrahSetOverTable(shell, KontrahBulkTable, true, true, QStringLiteral("USTAW.nast_kontakt"),
                        date.toString(QStringLiteral("yyyy-MM-dd")), QString());
}

int KontrahSetResponsible(TPersistentDataSetBrowseShell *shell, const QString &login)
{
    // The third argument after the table is false here, while the acquirer and the contact date
    // pass true for currentWhenNone.
    return kontrahSetOverTable(shell, KontrahBulkTable, true, false, QStringLiteral("USTAW.odpowiada"), login, QString());
}

TClientDataSet *OpenMergeCandidates(const QString &sourceGUID, const QString &sourceNip)
{
    IConnectSupport *work = ConnectSupport();
    // A null result means there was no connection; a source without candidates gives an open,
    // empty dataset instead.
    if (!work)
        return nullptr;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("nip")).SetValue(sourceNip);
    params.CreateParam(ftString, QStringLiteral("guid")).SetValue(sourceGUID);
    return work->OpenQuery(QStringLiteral("SELECT * FROM kontrah WHERE deleted = 0 and nip = :nip and GUID <> :guid "
                                          "ORDER BY symbol"),
                           &params);
}

bool KontrahMerge(const QString &sourceGUID, const QString &targetGUID, QString &message)
{
    // Cleared first so that no older text is taken for a verdict. Without a connection the result
    // is false with the message still empty, so callers must look at the result and not only at
    // the message.
    message.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    work->ExecSQL(QStringLiteral("CALL zelto_kontrah_tools('INIT','','','','','','')"));
    const TParams params = kontrahTextParams({sourceGUID, targetGUID});
    work->ExecuteWithParams(QStringLiteral("CALL zelto_kontrah_tools('SCAL.guid', ?, ?, '', '', '', '')"), &params);
    // The verdict is left in the session variable @result, so it has to be read right after the
    // merge, before another call can set it. NULL reads as empty, which counts as success.
    work->GetString(QStringLiteral("select ifnull(@result,'') as MSG"), QStringLiteral("MSG"), message);
    return message.isEmpty();
}

void FillKontrahSimilar(TClientDataSet *target, const QString &text)
{
    IConnectSupport *work = ConnectSupport();
    if (!target || !work)
        return;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("text")).SetValue(text);
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        QStringLiteral("CALL PIM_Tools('SEARCH_KONTRAH_LIKE', :text, '', '', '', '', '', '')"), &params);
    // The target's data is replaced as a whole by the found rows; without a connection it keeps
    // what it had.
    target->SetData(rows->Data());
}

QByteArray RemoteOrderingIniText(const TRemoteOrderingIni &ini)
{
    // The order matters, as each key belongs to the section heading above it. A name of "A", CR,
    // LF, "B" is written as "A", two blanks and "B", since each break character is replaced by
    // itself.
    const QStringList lines = {
        QStringLiteral("[Config]"),
        QStringLiteral("ShowBottomZam=1"),
        QStringLiteral("[Program]"),
        QStringLiteral("TW_DBFILE=towary.xml"),
        QStringLiteral("TD_DBFILE=treedict.xml"),
        QStringLiteral("Dest_Email="),
        QStringLiteral("SMTP=") + ini.Smtp,
        QStringLiteral("ZM_DBFILE=zamowienie.xml"),
        QStringLiteral("[Kontrah]"),
        QStringLiteral("Narzut=30"),
        QStringLiteral("kontrGUID=") + ini.GUID,
        QStringLiteral("kontrPasswd=") + ini.Secret,
        // A line break inside the name would start a line of its own.
        QStringLiteral("kontrNazwa=") + QString(ini.Nazwa).replace(u'\r', u' ').replace(u'\n', u' '),
        QStringLiteral("[Network]"),
        QStringLiteral("DB=") + ini.Database,
        QStringLiteral("IP=") + ini.Address,
        QStringLiteral("Active=1"),
    };
    QByteArray text;
    for (const QString &line : lines)
        text += Cp1250Encode(line) + "\r\n";
    return text;
}

QString NewRemoteOrderingSecret()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // The sixteen bytes are filled as four 32-bit numbers from the system's generator, so the byte
    // count must stay a multiple of four. Two hexadecimal digits per byte give the 32 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

bool StoreRemoteOrderingSecret(const QString &GUID, const QString &secret)
{
    IConnectSupport *work = ConnectSupport();
    // An empty GUID or secret is refused before any statement is sent.
    if (!work || GUID.isEmpty() || secret.isEmpty())
        return false;
    // The digest comes first and the GUID second, as in the statement. The plain secret cannot be
    // read back from the table, so the caller must put it into the settings file while it still
    // holds it.
    const TParams params = kontrahTextParams({KontrahPasswordDigest(secret), GUID});
    return work->ExecuteWithParams(QStringLiteral("UPDATE kontrah SET passwd = ? WHERE GUID = ?"), &params) > 0;
}

