/*
 * Passes the program's sends to the one mail manager, which exists only once Init has run, so Init
 * must come before any send.
 */
#include "mail/ApplicationMailSender.h"

#include "net/MailSenderServer.h"

TApplicationMailSenderPersist::TApplicationMailSenderPersist() { CreateMailSenderServer(); }

TApplicationMailSenderPersist::~TApplicationMailSenderPersist()
{
    // The manager goes first, while the sender object it sends through still exists.
    m_manager.reset();
    FreeMailSenderServer();
}

// Kept out of the constructor, where a virtual call would not yet reach a subclass's
// CreateManager.
void TApplicationMailSenderPersist::Init() { m_manager = CreateManager(); }

std::unique_ptr<TMAIL_GUI_ManagerPersist> TApplicationMailSenderPersist::CreateManager()
{
    return std::make_unique<TMAIL_GUI_ManagerPersist>();
}

bool TApplicationMailSenderPersist::SendSilent(QString &ErrorText)
{
    ErrorText.clear();
    return m_manager->SendSilent(ErrorText);
}

void TApplicationMailSenderPersist::SendSilentDirect(QString &ErrorText)
{
    ErrorText.clear();
    m_manager->SendSilentDirect(ErrorText);
}

IApplicationMailSender *ApplicationMailSender() { return Services::Get<IApplicationMailSender>(); }
