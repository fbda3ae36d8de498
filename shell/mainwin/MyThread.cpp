/*
 * Sends one request to the company-data service on a thread of its own, so that the caller need
 * not wait for the network; StartStatusRequest prepares the address and run posts it.
 */
#include "mainwin/MyThread.h"

#include "companydata/CompanyDataService.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcWorker, "tarnik.shell.worker")
}   // namespace

const QString TMyThread::FixedTaxNumber = QStringLiteral("1234567890");

TMyThread::TMyThread(QString Address, QObject *parent) : QThread(parent), m_address(std::move(Address)) {}

TMyThread *TMyThread::StartStatusRequest(QObject *parent)
{
    const QString address = TCompanyDataService::Address(TCompanyDataMode::NipStatus, FixedTaxNumber);
    if (address.isEmpty())
        return nullptr;
    auto *thread = new TMyThread(address, parent);
    // The object deletes itself after finishing, so a caller must not use the returned pointer
    // beyond that.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

void TMyThread::run()
{
    // The answer is not read; a failure is only logged.
    const TCompanyDataService::TAnswer answer = TCompanyDataService::Post(m_address, TCompanyDataHeaders::Page);
    if (!answer.Error.isEmpty())
        qCInfo(lcWorker) << "the status request failed:" << answer.Error;
}
