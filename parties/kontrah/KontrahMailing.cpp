/*
 * Collects the addresses of the checked rows and either opens a mail message to them or saves them
 * to a text file. MailToCheckedList drives both ways. CheckedMailAddresses and WriteMailNotes walk
 * the same list through eachChecked, which moves the list's own cursor, so the checks must still
 * stand when the notes are written.
 */
#include "parties/kontrah/KontrahMailing.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

bool checked(TDataSet *list)
{
    const TField *f = list->FindField(u"checked"_s);
    return f && f->AsString().toDouble() > 0;
}

// Walks the list from its first row and puts it back where it stood.
template <class F> void eachChecked(TDataSet *list, F &&visit)
{
    const int position = list->RecNo();
    for (list->First(); !list->Eof(); list->Next())
        if (checked(list))
            visit();
    if (position > 0)
        list->SetRecNo(position);
}

}   // namespace

QString CheckedMailAddresses(TDataSet *List)
{
    QStringList addresses;
    if (!List || !List->Active())
        return {};
    eachChecked(List, [&] {
        const QString address = List->FieldByName(u"adres"_s)->AsString().trimmed();
        if (!address.isEmpty())
            addresses << address;
    });
    return addresses.join(u',');
}

QString MailToAddress(const QString &Subject, const QString &Body, const QString &Addresses)
{
    // "@" and "," stay readable so the address list keeps its separators, while a blank becomes
    // %20 and "&" becomes %26 and cannot end a part early.
    const auto part = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, "@,")); };
    // One arg call with all three texts fills the markers in a single pass; chained calls would
    // take a %20 in an encoded part for a marker.
    return u"mailto:?bcc=%1&Subject=%2&Body=%3"_s.arg(part(Addresses), part(Subject), part(Body));
}

bool OpenMailClient(const QString &Subject, const QString &Body, const QString &Addresses)
{
    return Screen().Desktop().ShellOpen(MailToAddress(Subject, Body, Addresses), QString(), QString());
}

bool WriteMailNotes(TDataSet *List)
{
    IConnectSupport *work = ConnectSupport();
    if (!List || !work)
        return false;
    bool ok = true;
    try {
        // The text is built once, so all rows of a mailing carry the same time.
        const QString note =
            u"Wysłano e-mail dnia: %1"_s.arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd 'o' HH:mm"_s));
        eachChecked(List, [&] {
            if (!ok)
                return;
            TParams p;
            p.CreateParam(ftString, u"n"_s).SetValue(note);
            p.CreateParam(ftString, u"g"_s).SetValue(List->FieldByName(u"GUID"_s)->AsString());
            // Without IFNULL, concat would give NULL for a counterparty with no remarks yet. The
            // markers are filled in order: note, then GUID.
            work->ExecuteWithParams(u"Update kontrah set uwagi = concat(IFNULL(uwagi, ''), ?) where GUID = ?"_s, &p);
        });
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "the mailing note was not written:" << e.what();
        ok = false;
    }
    return ok;
}

bool MailToCheckedList(const QString &Subject, const QString &Body, TDataSet *List, int Mode)
{
    if (!List || !List->Active()) {
        ScreenMessage(u"Brak listy adresów"_s);
        return false;
    }
    try {
        const QString addresses = CheckedMailAddresses(List);
        // Notes are written only after the desktop took the message; a failed note makes the
        // result false although the message is already open.
        if (Mode == mcmSend)
            return OpenMailClient(Subject, Body, addresses) && WriteMailNotes(List);
        if (Mode != mcmSave)
            return false;
        QString fileName = u"Nowy.txt"_s;
        if (!Screen().FileDialogs().SaveFileDialog(fileName, u"txt"_s, u"*.txt"_s))
            return false;
        // QSaveFile replaces the chosen file only at commit, so a failed write leaves an existing
        // file as it was and commit returns false.
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QString lines = addresses;
        // The comma is the separator CheckedMailAddresses joins with: "a,b" becomes two lines,
        // with no line break after the last.
        lines.replace(u',', u"\r\n"_s);
        file.write(lines.toUtf8());
        return file.commit();
    } catch (const std::exception &) {
        return false;
    }
}
