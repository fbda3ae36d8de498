/*
 * Hands telephone numbers, e-mail addresses and web pages to the desktop as tel:, mailto: and http
 * or https addresses, and keeps the call history. ExecutePhoneCommand chooses the list, and
 * ExecuteAddressEntry reads the entry, sends it to DialNumber or OpenContactAddress and records
 * it. DialNumber builds the address with TelAddressOf and passes it to the Telephony() service,
 * whose desktop implementation opens it. StartTelephony loads the station's codes, which
 * TelAddressOf needs, and the history; both are kept under HKEY_CURRENT_USER.
 */
#include "parties/commaddr/Telephony.h"

#include "parties/commaddr/PartiesLogging_p.h"
#include "parties/commaddr/PimAddrFmt.h"
#include "parties/commaddr/TelFmt.h"

#include "text/TextRoutines.h"
#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

Q_LOGGING_CATEGORY(lcParties, "tarnik.parties")

const QString TelephonySettingsKey = QStringLiteral("Software\\Tarnik\\Telephony");
const QString CallHistoryKey = QStringLiteral("Software\\Tarnik\\PhoneListQuickNotes\\PhoneList\\History");

namespace {
const QString CountryCodeValue = QStringLiteral("CountryCode");
const QString AreaCodeValue = QStringLiteral("AreaCode");
const QString HistoryValue = QStringLiteral("HistoryPhoneList");
// This pair stands in for a missing registry value and, in ReadTapiLocation, for settings that are
// not digits; TelFmt.cpp starts with the same codes.
const QString StationCountry = QStringLiteral("48");
const QString StationArea = QStringLiteral("58");
const QString NewCallCaption = QStringLiteral("Nowa rozmowa telefoniczna");

// Set before the registry is read: ReadCallHistory fetches the list through CallHistory, and the
// two would otherwise call each other without end.
bool historyRead = false;

bool isDigitsOnly(const QString &s) { return !s.isEmpty() && DigitsOnly(s).size() == s.size(); }

void warn(const QString &text)
{
    qCInfo(lcParties).noquote() << text;
    ScreenMessageBox(text, QString(), mbkWarning);
}

// Why the text gives no number to dial.
QString notDialledText(const QString &number)
{
    TPimAddrFmt f;
    QString stored;
    f.FormatByCode(pfcStored, number, stored);
    if (!f.HasDigits())
        return QStringLiteral("Numer „%1” nie zawiera cyfr do wybrania.").arg(number);
    return f.Warning() + QStringLiteral(" Nie ma jednego numeru do wybrania.");
}

bool askXdgMimeForDialler()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return false;
    // Blocks the calling thread for up to three seconds, and up to one more after a kill. Exit
    // code 0 with no output means that no program is registered for tel:, so it counts as no
    // dialler.
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/tel")});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

}   // namespace

bool OpenContactAddress(int Kind, const QString &Value)
{
    QString address;
    // DesktopAddressOf knows only e-mail and web pages, so any other kind ends in this warning;
    // telephone numbers go through DialNumber.
    if (!DesktopAddressOf(Kind, Value, address)) {
        warn(QStringLiteral("Adres „%1” nie zostanie otwarty: otwierane są tylko adresy stron (http, https), "
                            "poczty (mailto) i numery telefonów (tel).")
                 .arg(Value));
        return false;
    }
    if (!Screen().Desktop().ShellOpen(address, QString(), QString())) {
        warn(QStringLiteral("Nie udało się otworzyć adresu „%1”.").arg(address));
        return false;
    }
    return true;
}

bool TDesktopTelephony::GetLocationInfo(QString &CountryCode, QString &AreaCode)
{
    const QString country = RegistryWin()->ReadString(HKEY_CURRENT_USER, TelephonySettingsKey, CountryCodeValue,
                                                      StationCountry, false).trimmed();
    const QString area =
        RegistryWin()->ReadString(HKEY_CURRENT_USER, TelephonySettingsKey, AreaCodeValue, StationArea, false).trimmed();
    // Both codes or neither: the outputs stay untouched unless both are digits, and a value that
    // is blank after trimming fails too.
    if (!isDigitsOnly(country) || !isDigitsOnly(area)) {
        qCWarning(lcParties) << "the station's telephone codes are not digits:" << country << area;
        return false;
    }
    CountryCode = country;
    AreaCode = area;
    return true;
}

long TDesktopTelephony::RequestMakeCall(const QString &TelAddress, const QString &CalledParty)
{
    QString address = TelAddress;
    if (address.isEmpty()) {
        QString number;
        // Cancelling or leaving the number blank returns tcOk, so DialNumber does not beep.
        if (!Screen().ValueDialogs().InputQuery(CalledParty, QStringLiteral("Numer telefonu:"), number) ||
            number.trimmed().isEmpty())
            return tcOk;
        address = TelAddressOf(number);
        if (address.isEmpty()) {
            warn(notDialledText(number));
            return tcInvalidAddress;
        }
    }
    const bool dialler = HasDialler ? HasDialler() : askXdgMimeForDialler();
    if (!dialler || !Screen().Desktop().ShellOpen(address, QString(), QString())) {
        // The message cuts off the four characters of "tel:", so an address passed in must start
        // with them.
        warn(QStringLiteral("Na tym stanowisku nie zainstalowano programu do wybierania numerów telefonu, "
                            "więc numeru %1 nie można wybrać.")
                 .arg(address.mid(4)));
        return tcNoDialler;
    }
    qCInfo(lcParties).noquote() << "call handed to the desktop:" << address << CalledParty;
    return tcOk;
}

ITelephony *Telephony()
{
    return Services::Get<ITelephony>([] { return std::make_shared<TDesktopTelephony>(); });
}

void ReadTapiLocation()
{
    QString country, area;
    // On failure both codes go back to the built-in pair, not to the ones set before.
    if (Telephony()->GetLocationInfo(country, area))
        SetDefaultPhoneCodes(country, area);
    else
        SetDefaultPhoneCodes(StationCountry, StationArea);
}

void StartTelephony()
{
    ReadTapiLocation();
    ReadCallHistory();
}

QString TelAddressOf(const QString &Number)
{
    // The number is read as it is stored (country, area, extension apart),
    // with the station's codes for a number that carries none.
    TPimAddrFmt f;
    f.HomeCountry = DefaultCountryCode();
    f.HomeArea = DefaultAreaCode();
    QString stored;
    f.FormatByCode(pfcStored, Number, stored);
    if (!f.IsNumber())
        return {};
    // Country 48, area 58, number 1234567 and an extension with the digits 12 give
    // tel:+48581234567;ext=12. An extension without digits is left out.
    QString address = QStringLiteral("tel:+") + f.Country + f.Area + f.Number;
    const QString extension = DigitsOnly(f.Extension);
    if (!extension.isEmpty())
        address += QStringLiteral(";ext=") + extension;
    return address;
}

bool DesktopAddressOf(int Kind, const QString &Value, QString &Address)
{
    const QString v = Value.trimmed();
    if (v.isEmpty())
        return false;
    if (Kind == akEmail) {
        const QString mail = v.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) ? v.mid(7) : v;
        const qsizetype at = mail.indexOf(u'@');
        if (at <= 0 || at == mail.size() - 1 || mail.indexOf(u'@', at + 1) >= 0)
            return false;
        // Nothing of the value may become a header or a second address of the mail.
        Address = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(mail, "@+"));
        return true;
    }
    if (Kind == akWebPage) {
        const QUrl url(v.contains(QStringLiteral("://")) ? v : QStringLiteral("http://") + v, QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
            return false;
        Address = QString::fromLatin1(url.toEncoded());
        return true;
    }
    return false;
}

long DialNumber(const QString &Number, const QString &Caption)
{
    // The international form is what a dialler of the station's rules takes;
    // the desktop takes the same number as a tel: address.
    qCDebug(lcParties).noquote() << "dialling" << FormatNumberForDialling(Number);
    QString address;
    // A blank number leaves the address empty, which makes RequestMakeCall ask for one. A number
    // that cannot be dialled must return here, because its empty address would open that question
    // too.
    if (!Number.trimmed().isEmpty()) {
        address = TelAddressOf(Number);
        if (address.isEmpty()) {
            warn(notDialledText(Number));
            QApplication::beep();
            return tcInvalidAddress;
        }
    }
    const long result = Telephony()->RequestMakeCall(address, Caption);
    if (result != tcOk)
        QApplication::beep();
    return result;
}

// A number typed this way is dialled but not added to the call history.
long StartNewCall()
{
    Screen().Busy().ProcessMessages();
    return DialNumber(QString(), NewCallCaption);
}

TTelList &CallHistory()
{
    static TTelList history;
    if (!historyRead) {
        historyRead = true;
        ReadCallHistory();
    }
    return history;
}

void ReadCallHistory()
{
    historyRead = true;
    TTelList &history = CallHistory();
    history.clear();
    QString text = RegistryWin()->ReadString(HKEY_CURRENT_USER, CallHistoryKey, HistoryValue, QString(), false);
    // CRLF and lone CR both become LF before the split. The oldest entries stand first, so they
    // are the ones dropped when the list is too long.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        history.append(line);
    while (history.size() > CallHistorySize)
        history.removeFirst();
}

void WriteCallHistory()
{
    RegistryWin()->WriteString(HKEY_CURRENT_USER, CallHistoryKey, HistoryValue,
                               CallHistory().join(QStringLiteral("\r\n")));
}

void ExecuteAddressEntry(int Index, const QString &Owner, const TTelList &List)
{
    if (Index < 0 || Index >= List.size())
        return;
    TAddrInfo info;
    BuildAddrInfo(List, Index, Owner, info);
    switch (info.Kind) {
    case akTelephone: DialNumber(info.Target, info.Caption); break;
    // A mobile entry has an empty Target, and dialling that would ask for a number instead.
    case akMobile: DialNumber(info.Value, info.Caption); break;
    case akEmail:
    case akWebPage: OpenContactAddress(info.Kind, info.Value); break;
    default: break;   // a fax number is not dialled
    }
    // The entry is recorded whatever came of the call, and for a fax as well; a repeated one keeps
    // its old place. Room is made before the append, so the list stays within CallHistorySize.
    TTelList &history = CallHistory();
    if (history.contains(info.Entry))
        return;
    while (history.size() >= CallHistorySize)
        history.removeFirst();
    history.append(info.Entry);
    WriteCallHistory();
}

void ExecutePhoneCommand(int Tag, const QString &Owner, const TTelList &List)
{
    // HistoryListTag + 2 runs the third history line; those lines carry their own owner, so none
    // is passed. A tag outside both ranges is taken as the index itself, and ExecuteAddressEntry
    // ignores one beyond the list.
    if (Tag >= HistoryListTag && Tag < HistoryListTag + CallHistorySize) {
        // A copy: executing an entry may change the history.
        const TTelList history = CallHistory();
        ExecuteAddressEntry(Tag - HistoryListTag, QString(), history);
    } else if (Tag >= PhoneListTag && Tag < PhoneListTag + CallHistorySize) {
        ExecuteAddressEntry(Tag - PhoneListTag, Owner, List);
    } else {
        ExecuteAddressEntry(Tag, Owner, List);
    }
}
