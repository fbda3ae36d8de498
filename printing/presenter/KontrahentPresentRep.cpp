/*
 * Prints the contacts list of the checked counterparties. TKontrahPresenter turns away other
 * scenarios with a message and otherwise runs a short-lived TRKontrahentPresentRep. Its
 * ActivateData stores the checked rows, reduces the sort text to an allowed column and calls the
 * procedure, which relies on that selection being stored first.
 */
#include "printing/presenter/KontrahentPresentRep.h"

#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

std::pair<QString, bool> TRKontrahentPresentRep::SortColumn(const QString &SortText)
{
    static const QStringList allowed = {u"symbol"_s, u"nazwa"_s, u"nazwamiasta"_s, u"zipcode"_s, u"nip"_s, u"idn"_s};
    const QString first = SortText.section(u',', 0, 0).trimmed();
    const QStringList words = first.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    // Only the first sort term counts, and its table prefix, backquotes and case are dropped:
    // "k.`Nazwa` DESC, symbol" gives nazwa, descending.
    QString column = words.isEmpty() ? QString() : words.front().section(u'.', -1).toLower();
    column.remove(u'`');
    const bool descending = words.size() > 1 && words[1].compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
    // The direction is dropped along with an unlisted column, so "kwota DESC" gives symbol,
    // ascending.
    if (!allowed.contains(column))
        return {u"symbol"_s, false};
    return {column, descending};
}

bool TRKontrahentPresentRep::ActivateData()
{
    if (Scenario != KontrahContactsScenario)
        return false;
    m_title = HasParam(u"Tytul"_s) ? Param(u"Tytul"_s) : u"Kontakty kontrahenta"_s;
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    if (!rows || !SetCheckedFromDataSet(rows)) {
        ScreenMessage(NothingCheckedMessage);
        return false;
    }
    // OptionB carries the register's sort text; TKontrahPresenter passes it on from Extra2.
    const auto [column, descending] = SortColumn(VarToStr(OptionB));
    OpenBoundCall(u"CALL fr_zelto_kontrah('KONTAKTY_LISTA', '', ?, ?, ?, '', '')"_s,
                  {Scenario, column, descending ? u"1"_s : u"0"_s},
                  {u"frxDBUniversalOne"_s, u"frxDBUniversalOneKontrah"_s});
    TMemoryReportData *list = ReportData(u"frxDBUniversalOne"_s);
    // An empty result gets the same message as an empty selection.
    if (!list || list->RowCount() == 0) {
        ScreenMessage(NothingCheckedMessage);
        return false;
    }
    return true;
}

void TRKontrahentPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    TRAreaPresentRep::RepGetValue(Name, Value);
    if (Name == u"V_Title")
        Value = m_title;
    else if (Name == u"V_DS")
        Value = u"1"_s;
}

bool TRKontrahentPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    // The base class goes first; the two names known here then get an empty text, and others are
    // reported as unanswered.
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    if (Name != u"V_Title" && Name != u"V_DS")
        return false;
    Value = QString();
    return true;
}

void TKontrahPresenter::PresentForShell(const QString &Scenario, TPersistentDataSetBrowseShell *Shell,
                                        const QString &Params, const Variant &Extra1, const Variant &Extra2, int Mode)
{
    if (Scenario != KontrahContactsScenario) {
        ScreenMessage(u"Wydruk \"%1\" kartoteki kontrahentów nie jest jeszcze dostępny w tej wersji programu."_s.arg(
            Scenario));
        return;
    }
    TRKontrahentPresentRep presenter;
    // The cast gives nullptr for a shell of another type; ActivateData tests BrowseShell for null
    // before using it.
    presenter.PresentForShell(Scenario, dynamic_cast<TClientDataSetBrowseShell *>(Shell), PrintKindToPresentMode(Mode),
                              Extra1, Extra2, Params);
}

void TKontrahPresenter::PresentForGUID(const QString &Scenario, const QString &, int)
{
    ScreenMessage(
        u"Wydruk \"%1\" kartoteki kontrahentów nie jest jeszcze dostępny w tej wersji programu."_s.arg(Scenario));
}
