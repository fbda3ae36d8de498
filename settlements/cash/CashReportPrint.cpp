/*
 * Lists the registered cash reports or bank statements and prints one of them through the
 * settlements' presenter. Print checks its input, takes a new presenter from the factory in Make
 * and packs desk, number and description into one "name=value" request text, which OneLine keeps
 * free of stray separators.
 */
#include "settlements/cash/CashReportPrint.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

std::unique_ptr<TClientDataSet> CashReportPrint::OpenReports(bool Bank)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftInteger, u"b"_s).SetValue(Variant(Bank ? 1 : 0));
    std::unique_ptr<TClientDataSet> rows =
        work->OpenQueryOwned(u"CALL fr_zelto_rapkas('RAPORTY', :b, 0, '', '')"_s, &p);
    // A null result goes back as it is, so callers must test the pointer.
    if (!rows)
        return rows;
    static const QList<std::pair<QString, QString>> labels = {{u"nrkasy"_s, u"Nr kasy"_s},
                                                               {u"NazwaKasy"_s, u"Kasa / bank"_s},
                                                               {u"nrraportu"_s, u"Nr raportu"_s},
                                                               {u"datawystaw"_s, u"Data"_s},
                                                               {u"Pozycji"_s, u"Pozycji"_s}};
    for (const auto &[field, label] : labels)
        if (TField *f = rows->FindField(field))
            f->SetDisplayLabel(label);
    // Leaves the cursor on the last row, so a chooser opens there rather than at the top.
    rows->Last();
    return rows;
}

QString CashReportPrint::OneLine(const QString &Description)
{
    QString d = Description;
    // The "\r\n" pair goes first, or one line break would give two blanks: "a;b\r\nc" becomes "a,b
    // c".
    d.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ').replace(u';', u',');
    return d;
}

std::function<std::unique_ptr<IPresentRep>()> &CashReportPrint::Make()
{
    // One factory for the program's run, returned by reference: assigning to it changes what later
    // calls of Print use.
    static std::function<std::unique_ptr<IPresentRep>()> make = [] { return NewPresentRep(PresentRepRozrach); };
    return make;
}

bool CashReportPrint::Print(int Desk, const QString &Report, const QString &Description, bool Currency,
                            TPresentMode Mode, bool Bank, const QDate &Date)
{
    if (Desk <= 0 || Report.isEmpty()) {
        ScreenMessage(NoRowText);
        return false;
    }
    // An emptied factory counts like one that gives no presenter.
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    // Both texts go in with one arg call, so a "%3" inside the report number is not replaced by
    // the description. Desk 3, report "7" and "a;b" give "nrkasy=3;nrraportu=7;opis=a,b".
    return presenter->PresentForGUID(
        Currency ? u"STPRN_ROZRACH_RAPKASOWY"_s : u"STPRN_ROZRACH_RAPKASOWY_STANDARD"_s, Report, Mode, Variant(),
        Variant(),
        u"nrkasy=%1;nrraportu=%2;opis=%3"_s.arg(Desk).arg(OneLine(Report), OneLine(Description)) +
            (Bank ? u";bank=1;data=%1"_s.arg(Date.toString(u"yyyy-MM-dd"_s)) : QString()));
}
