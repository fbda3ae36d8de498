/*
 * Carries out the card's requests to the company-data service and brings the answers into the
 * card. The three operations share one course: take the address from the service class, post the
 * request under the busy window, show a failure and stop, and only then look at the body. Two of
 * them read the body as JSON and set fields of the current row; the third passes it whole to a
 * server procedure and reloads the card. The object's only state is a borrowed pointer to the
 * card's shell, which must outlive it.
 */
#include "parties/kontrah/KontrahCompanyData.h"

#include "companydata/CompanyDataService.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "connection/VqSQLQuery.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <memory>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The busy window with the service's title while a request runs.
auto busyWhileRequesting()
{
    // The window closes when the returned guard is destroyed, so the caller must keep it in a
    // named variable for as long as the request runs.
    TScreenApplication &screen = Screen();
    screen.Busy().ShowBusyProgress(BusyAnimationNone, TKontrahCompanyData::ProgressTitle);
    return qScopeGuard([] { Screen().Busy().CloseBusy(); });
}

void showServiceError(const QString &Text) { ScreenError(Text); }

bool jsonObject(const QByteArray &Body, QJsonObject &Object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Body, &error);
    // A valid document that is an array is refused too, and Object is left unchanged on failure.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    Object = document.object();
    return true;
}

QString jsonText(const QJsonObject &Object, const char *Key)
{
    // Converting through QVariant turns numbers into text and a missing key into an empty string,
    // so callers can read optional keys without testing for them.
    return Object.value(QLatin1String(Key)).toVariant().toString();
}

}   // namespace

QString TKontrahCompanyData::field(const char *Name) const
{
    TField *f = m_card->FieldByName(QString::fromLatin1(Name));
    return f ? f->AsString() : QString();
}

void TKontrahCompanyData::setField(const char *Name, const QString &Value)
{
    TField *f = m_card->FieldByName(QString::fromLatin1(Name));
    // A column the card does not have is skipped silently.
    if (!f)
        return;
    // The service's texts are cut to the column rather than refused.
    f->SetAsString(f->Size() > 0 ? Value.left(f->Size()) : Value);
}

bool TKontrahCompanyData::FillCompanyData()
{
    const QString address =
        TCompanyDataService::Address(TCompanyDataMode::KontrahInfo, field("nip"));
    if (address.isEmpty()) {
        ScreenMessage(NoAddressMessage.arg(TCompanyDataService::KeyKontrahInfo));
        return false;
    }
    TCompanyDataService::TAnswer answer;
    {
        // The inner block closes the busy window before any message below is shown.
        const auto busy = busyWhileRequesting();
        answer = TCompanyDataService::Post(address, TCompanyDataHeaders::Card);
    }
    if (!answer.Ok()) {
        ScreenMessage(answer.Error);
        return false;
    }
    QString error;
    // A request that succeeded may still carry an error in its body, so this is tested before the
    // body is read as data.
    if (TCompanyDataService::IsErrorAnswer(answer.Body, error)) {
        showServiceError(error);
        return false;
    }
    QJsonObject data;
    if (!jsonObject(answer.Body, data)) {
        ScreenMessage(BadAnswerMessage);
        return false;
    }
    // Entities are decoded before the filters run, and both the name and the symbol are derived
    // from this one text.
    const QString name = TCompanyDataService::DecodeEntities(jsonText(data, "Nazwa"));
    const QString zip = jsonText(data, "Kod");
    // Editing begins only after every check has passed, so a failed or unreadable answer leaves
    // the row untouched.
    m_card->EnsureEdit();
    setField("Nazwa", TCompanyDataService::WithoutNameFilter(name));
    setField("Symbol", TCompanyDataService::WithoutSymbolFilter(name));
    setField("zipcode", zip);
    TParams params;
    params.CreateParam(ftString, QStringLiteral("zip")).SetValue(zip);
    int voivodeship = 0;
    // The card stores the voivodeship by its idn, so the postal code is translated on the server.
    // When the query gives no result, the field keeps its earlier value.
    if (ConnectSupport()->GetInteger(
            QStringLiteral("SELECT w.idn AS idn FROM geo_kelt_kody g JOIN wojewodztwa w ON w.nazwa = g.Wojewodztwo "
                           "WHERE g.ZipCode = :zip LIMIT 1"),
            QStringLiteral("idn"), voivodeship, &params))
        if (TField *f = m_card->FieldByName(QStringLiteral("wojewodztwo")))
            f->SetAsInteger(voivodeship);
    setField("NazwaMiasta", TCompanyDataService::DecodeEntities(jsonText(data, "Miasto")));
    setField("Ulica", TCompanyDataService::DecodeEntities(jsonText(data, "Ulica")));
    m_card->Post();
    return true;
}

bool TKontrahCompanyData::VatResult(bool Vies, const QByteArray &Body, const QString &Nip, QString &Message,
                                    int &Vat)
{
    QJsonObject a;
    if (!jsonObject(Body, a))
        return false;
    if (!Vies) {
        // The status may arrive as a number or as text, since the conversion accepts both: 2 and
        // "2" give 1, and anything else gives 0.
        Vat = a.value(QLatin1String("status")).toVariant().toInt() == 2 ? 1 : 0;
        Message = QStringLiteral("Nip: ") + Nip + Crlf + jsonText(a, "name") + Crlf + QStringLiteral("Status: ") +
                  jsonText(a, "status") + Crlf + jsonText(a, "result") + Crlf + QStringLiteral("Data: ") + jsonText(a, "date") +
                  Crlf + QStringLiteral("Źródło: ") + jsonText(a, "source");
        return true;
    }
    // Only a JSON true counts here; the text "true" would give 0.
    Vat = a.value(QLatin1String("valid")) == QJsonValue(true) ? 1 : 0;
    // The address can hold line breaks, either real ones or a backslash followed by n; both are
    // removed so that it stays on its one line of the message.
    Message = QStringLiteral(" Kod kraju: ") + jsonText(a, "countryCode") + Crlf + QStringLiteral(" Numer:     ") +
              jsonText(a, "vatNumber") + Crlf +
              (Vat ? QStringLiteral(" Spr:       Poprawny") : QStringLiteral(" Spr:       Niepoprawny")) + Crlf +
              QStringLiteral(" Nazwa:     ") + jsonText(a, "traderName") + Crlf + QStringLiteral(" Typ:       ") +
              jsonText(a, "traderCompanyType") + Crlf + QStringLiteral(" Adres:     ") +
              jsonText(a, "traderAddress").remove(QLatin1String("\\n")).remove(u'\n') + Crlf;
    return true;
}

QString TKontrahCompanyData::VerifyVatPayer()
{
    const QString nip = field("nip");
    // A single character is treated like an empty number.
    if (nip.size() <= 1) {
        ScreenMessage(NoNipMessage);
        return QString();
    }
    // The number itself decides which register is asked, and the same mode later decides how the
    // answer is read.
    const TCompanyDataMode mode = TCompanyDataService::VatMode(nip);
    const QString address = TCompanyDataService::Address(mode, nip);
    if (address.isEmpty()) {
        ScreenMessage(NoAddressMessage.arg(TCompanyDataService::SettingKey(mode)));
        return QString();
    }
    TCompanyDataService::TAnswer answer;
    {
        const auto busy = busyWhileRequesting();
        answer = TCompanyDataService::Post(address, TCompanyDataHeaders::Card);
    }
    if (!answer.Ok()) {
        // A failed request also returns an empty text, as do a missing number or address.
        ScreenMessage(answer.Error);
        return QString();
    }
    // This text stays in place when the service reports an error or the body is no JSON object,
    // and is then what the user sees and the caller gets.
    QString message = NoConnectionMessage;
    QString error;
    int vat = 0;
    if (TCompanyDataService::IsErrorAnswer(answer.Body, error)) {
        showServiceError(error);
    } else if (VatResult(mode == TCompanyDataMode::VIESData, answer.Body, nip, message, vat)) {
        // The row is put into editing and not posted here, unlike in FillCompanyData.
        m_card->EnsureEdit();
        if (TField *f = m_card->FieldByName(QStringLiteral("vat")))
            f->SetAsInteger(vat);
        // The log gets the message on one line, with each line break turned into "; ". Without a
        // log the check still goes on.
        if (IActivityLog *log = ActivityLog())
            log->LogAction(LogPlace, LogAction, field("GUID"), QString(message).replace(Crlf, QStringLiteral("; ")),
                           QStringLiteral("kontrah"));
    }
    ScreenMessage(message);
    return message;
}

bool TKontrahCompanyData::PutFullCompanyData()
{
    // The card is closed and reopened at the end, so pending changes must be saved or cancelled
    // before anything is requested.
    if (m_card->GetChangeCount() > 0 || m_card->IsEditing()) {
        ScreenWarning(UnsavedMessage);
        return false;
    }
    const QString address = TCompanyDataService::Address(TCompanyDataMode::KontrahInfoFullToDB, field("nip"));
    if (address.isEmpty()) {
        ScreenMessage(NoAddressMessage.arg(TCompanyDataService::KeyFullInfo));
        return false;
    }
    TCompanyDataService::TAnswer answer;
    {
        const auto busy = busyWhileRequesting();
        answer = TCompanyDataService::Post(address, TCompanyDataHeaders::Card, true);
    }
    if (!answer.Ok()) {
        ScreenMessage(answer.Error);
        return false;
    }
    const QString data = QString::fromUtf8(answer.Body);
    // With the limit at 38, an answer of 38 characters is refused and one of 39 goes on to the
    // server.
    if (data.size() <= FullDataMinimum) {
        ScreenMessage(NoDataMessage);
        return false;
    }
    // The key is read before the card closes, because it is needed afterwards to find the same row
    // again.
    const QString guid = field("GUID");
    TParams params;
    params.CreateParam(ftString, QStringLiteral("akcja")).SetValue(FullDataAction);
    params.CreateParam(ftString, QStringLiteral("p1")).SetValue(QString());
    params.CreateParam(ftString, QStringLiteral("p2")).SetValue(QString());
    params.CreateParam(ftString, QStringLiteral("guid")).SetValue(guid);
    params.CreateParam(ftString, QStringLiteral("p4")).SetValue(QString());
    // The whole answer travels as one bound memo value, without being parsed here.
    params.CreateParam(ftMemo, QStringLiteral("tekst")).SetValue(data);
    // A refusal of the server (rights, a counterparty gone) reaches the caller.
    QString status;
    {
        // The query lives only in this block, so it is released before the card is reopened. An
        // answer with no row or no status column leaves the status empty, and the reload still
        // follows.
        std::unique_ptr<TVqSQLQuery> call(
            ConnectSupport()->OpenSQLQuery(QStringLiteral("CALL kontrah_ruvex_tools(:akcja, :p1, :p2, :guid, :p4, :tekst)"), &params));
        if (call && !call->Eof())
            if (TField *f = call->FindField(QStringLiteral("status")))
                status = f->AsString();
    }
    // The card shows what the procedure wrote.
    m_card->Close();
    m_card->Open();
    // Reopening does not by itself return to the earlier row, so it is looked up by its key.
    m_card->LocateKey(Variant(guid));
    // The procedure's status is shown last, when the card already holds the new data.
    if (!status.isEmpty())
        ScreenMessage(status);
    return true;
}
