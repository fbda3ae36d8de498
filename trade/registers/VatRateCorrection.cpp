/*
 * Runs one server procedure call per document and collects a line of text for each outcome. The
 * batch function wraps the single-document one in a try block, so a refusal becomes an error line
 * and the run goes on with the next document. The lines also go to the progress window when there
 * is one.
 */
#include "trade/registers/VatRateCorrection.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ProgressWizard.h"

#include <QCoreApplication>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcVatRateCorrection, "tarnik.trade.registers")

}   // namespace

namespace VatRateCorrection {

QString CreateFor(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KeyCreate);
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    const std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"CALL zelto_Brennik_dodatkowe_1(:k, :g, '', '', '', '', '')"_s, &p);
    // A closed or empty result, or one without this column, gives an empty string instead of an
    // error.
    TField *msg = row && row->Active() && !row->IsEmpty() ? row->FindField(u"msg"_s) : nullptr;
    return msg ? msg->AsString() : QString();
}

QStringList CreateForDocuments(const QList<TDocument> &Documents)
{
    QStringList lines;
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, ProgressTitle, ProgressFirst);
    for (const TDocument &d : Documents) {
        if (progress)
            progress->SetProgressText(DocumentText.arg(d.Number));
        try {
            // Both values go into one arg call, so a "%2" inside a document number is not taken
            // for a placeholder.
            const QString line = DocumentLine.arg(d.Number, CreateFor(d.GUID));
            lines << line;
            if (progress)
                progress->AddStep(line);
        } catch (const std::exception &e) {
            qCWarning(lcVatRateCorrection) << "VAT-rate correction of" << d.GUID << "refused:" << e.what();
            const QString line = DocumentText.arg(d.Number) + u' ' + QString::fromUtf8(e.what());
            // The "! " mark goes only into the returned list; the window gets the plain line
            // through AddError.
            lines << u"! "_s + line;
            if (progress)
                progress->AddError(line);
        }
        // Lets the window repaint between the server calls, which block this thread.
        QCoreApplication::processEvents();
    }
    lines << Finished;
    if (progress) {
        progress->AddStep(Finished);
        progress->Finish();
    }
    return lines;
}

}   // namespace VatRateCorrection
