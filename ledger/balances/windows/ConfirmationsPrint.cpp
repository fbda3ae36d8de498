/*
 * Asks for a date, loads the counterparties with their balances up to it, lets the user tick some
 * and produces their letters section by section. The finished pages go through one function that
 * hands them to the test hook, the printer or a preview. Cancelling a dialog, finding no
 * counterparties or a failed query ends the run.
 */
#include "ledger/balances/windows/ConfirmationsPrint.h"

#include "ledger/balances/BalanceConfirmations.h"
#include "ledger/chart/M_FK.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "sorvan/FiscalYear.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {
QString setting(const QString &Key, const QString &Default, const QString &Section)
{
    // Without a settings store the default is the answer, so the letters can still be made.
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

void output(const QString &page, bool preview, QWidget *owner)
{
    // The hook comes before any printer is created, so tests need neither a printer nor a dialog.
    if (ConfirmationsOutput) {
        ConfirmationsOutput(page, preview);
        return;
    }
    QTextDocument document;
    document.setHtml(page);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(u"Potwierdzenie salda"_s);
    // Printing goes straight to the default printer, with no print dialog.
    if (!preview) {
        document.print(&printer);
        return;
    }
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(u"Potwierdzenie salda"_s);
    // The preview may ask for painting more than once and passes the printer to paint on.
    // Capturing document by reference holds because exec returns only after the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &document, [&document](QPrinter *p) { document.print(p); });
    dialog.exec();
}
}   // namespace

void PrintBalanceConfirmations(TSQLConnection *Connection, bool Detailed, int Kind, QWidget *Owner)
{
    // Today at the first call, later the date last confirmed.
    static QDate lastDate = QDate::currentDate();
    TDateTime answer = QDateToDateTime(lastDate);
    // The connection is tested first, so without one the user is not asked at all.
    if (!Connection || !Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę"_s, answer))
        return;
    const QDate date = DateTimeToQDate(answer);
    lastDate = date;
    // The start of the active year wins when it is valid. Otherwise an answer of 2026-06-30 counts
    // from 2026-01-01.
    QDate from(date.year(), 1, 1);
    if (const auto *years = dynamic_cast<const TM_FK *>(Services::Get<IFiscalYear>()); years && years->ActiveYear().DataBO.isValid())
        from = years->ActiveYear().DataBO;
    const TBalanceConfirmations server(Connection);
    QList<TConfirmationParty> parties;
    try {
        parties = server.Parties(from, date, Detailed);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return;
    }
    if (parties.isEmpty()) {
        ScreenInfo(Detailed ? TBalanceConfirmations::EmptyDetailed : TBalanceConfirmations::EmptySummary);
        return;
    }
    // Labels keep the order of parties, because the loop below finds a ticked party by the label
    // at the same index.
    QStringList labels;
    for (const TConfirmationParty &p : parties)
        labels << u"%1 – %2 (%3)"_s.arg(p.Symbol, p.Name, TBalanceConfirmations::SaldoText(p.Balance));
    QString ticked;
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, labels.join(u'\n'), u"\n"_s, false, false, u"Wybór pozycji"_s,
                                                  u"\n"_s))
        return;
    // With nothing ticked the list is empty, so the loop prints nothing.
    const QStringList chosen = ticked.split(u'\n', Qt::SkipEmptyParts);
    TConfirmationFirm firm;
    firm.Name = setting(u"O_Pelna_nazwa"_s, QString(), u"Owner"_s);
    // Trimming removes the joining space when the street or the number is missing.
    firm.Street = (setting(u"O_Ulica"_s, QString(), u"Owner"_s) + u' ' + setting(u"O_Nr_domu"_s, QString(), u"Owner"_s)).trimmed();
    firm.ZipCode = setting(u"O_Kod_poczt"_s, QString(), u"Owner"_s);
    firm.City = setting(u"O_Miasto"_s, QString(), u"Owner"_s);
    TConfirmationTexts texts;
    // The built-in text is passed as the default, so a heading without a setting keeps it.
    texts.HeadingAC = setting(u"NaglowekPotwSaldAC"_s, texts.HeadingAC, u"Wydruki"_s);
    texts.HeadingB = setting(u"NaglowekPotwSaldB"_s, texts.HeadingB, u"Wydruki"_s);
    texts.SignatureAC = setting(u"NaglowekPotwSaldDataPodpisAC"_s, texts.SignatureAC, u"Wydruki"_s);
    texts.SignatureB = setting(u"NaglowekPotwSaldDataPodpisB"_s, texts.SignatureB, u"Wydruki"_s);
    if (IRegKelt *store = RegKelt())
        texts.SectionC = store->ReadBool(u"Drukuj Saldo Szczegółowe - Odcinek C"_s, false, u"Wydruki"_s);
    const bool preview = Kind != 1;
    for (int i = 0; i < parties.size(); ++i) {
        if (!chosen.contains(labels[i]))
            continue;
        QList<TConfirmationLine> lines;
        try {
            // Account lines are queried for ticked parties only, and not at all for the summary
            // letter.
            lines = Detailed ? server.Lines(parties[i].Guid, from, date) : QList<TConfirmationLine>();
        } catch (const Exception &e) {
            // Stops the remaining letters; those of earlier parties have already gone out.
            ScreenError(e.Message());
            return;
        }
        // Each section is a document of its own, so in preview the dialogs open one after another.
        for (const QChar section : TBalanceConfirmations::Sections(preview, texts.SectionC))
            output(TBalanceConfirmations::SectionHtml(section, parties[i], lines, firm, date, texts), preview, Owner);
    }
}
