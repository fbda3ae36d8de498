#include "grids/SendMailService.h"

namespace {

ISendMailService *g_service = nullptr;

} // namespace

ISendMailService *SendMailService()
{
    static TLocalSendMail local;
    return g_service ? g_service : &local;
}

void SetSendMailService(ISendMailService *service) { g_service = service; }

QString TLocalSendMail::Send()
{
    return QStringLiteral("Wysyłanie poczty z programu nie jest jeszcze dostępne: wiadomość \"%1\" nie została wysłana.")
        .arg(m_params.Subject);
}
