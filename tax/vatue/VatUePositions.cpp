/*
 * Turns the codes of VAT-UE rows into the words the windows show and reads a declaration's form
 * code and rows from the server. The text functions answer an empty string for a code they don't
 * know, so a strange value leaves a blank cell instead of an error. FormCode tells which form a
 * GUID belongs to, and OpenPositions takes the matching choice as its correction flag.
 */
#include "tax/vatue/VatUePositions.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"

namespace VatUe {

QString GroupText(int grupa)
{
    switch (grupa) {
    case 1: return QStringLiteral("wewnątrzwspólnotowych dostawach towarów");
    case 2: return QStringLiteral("wewnątrzwspólnotowych nabyciach towarów");
    case 3: return QStringLiteral("wewnątrzwspólnotowym świadczeniu usług");
    default: return QString();
    }
}

QString CorrectionText(int koryg)
{
    switch (koryg) {
    case 0: return QStringLiteral("BYŁO");
    case 1: return QStringLiteral("JEST");
    default: return QString();
    }
}

QString TriangularText(int trojstronna) { return trojstronna == 2 ? QStringLiteral("tak") : QString(); }

QString FormCode(const QString &guid)
{
    QString code;
    // With no connection or an empty GUID the query is skipped, and the caller gets the same empty
    // code as for a declaration that isn't found.
    if (IConnectSupport *work = ConnectSupport(); work && !guid.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
        work->GetString(QStringLiteral("SELECT KodFormularza FROM zelto_dekl_vat_ue WHERE GUID = :g AND deleted = 0"),
                        QStringLiteral("KodFormularza"), code, &p);
    }
    return code;
}

std::unique_ptr<TClientDataSet> OpenPositions(const QString &guid, int year, int month, bool correction)
{
    IConnectSupport *work = ConnectSupport();
    TParams p;
    p.CreateParam(ftString, QStringLiteral("r")).SetValue(QString::number(year));
    p.CreateParam(ftString, QStringLiteral("m")).SetValue(QString::number(month));
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    // arg() puts in just the operation's name, one of two fixed texts; year, month and GUID go as
    // named parameters.
    return work->OpenQueryOwned(QStringLiteral("CALL e_dekl_vatUE_tools('%1', :r, :m, :g, @_eDeklContent, '0', '0', '')")
                                    .arg(correction ? QStringLiteral("vatUE.kor.poz.select")
                                                    : QStringLiteral("vatUE.poz.select")),
                                &p);
}

}   // namespace VatUe
