/*
 * Picks the registered mail service, else a local fallback whose Send only returns a refusal text.
 */
#include "grids/SendMailService.h"

ISendMailService *SendMailService()
{
    static TLocalSendMail local;
    // Looked up on every call, so later registration takes effect.
    ISendMailService *installed = Services::Get<ISendMailService>();
    return installed ? installed : &local;
}

QString TLocalSendMail::Send()
{
    return QStringLiteral("Wysyłanie poczty z programu nie jest jeszcze dostępne: wiadomość \"%1\" nie została wysłana.")
        .arg(m_params.Subject);
}
