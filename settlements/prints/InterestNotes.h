#pragma once
// The interest and debit notes of the settlements window, counted by the
// server (zelto_pr_noty): the rows chosen in the list go to the server as
// keys, the user gives the note's date, chooses among the payers that have
// interest to note ("Wybór pozycji") and, for a print on paper, whether
// the documents are marked as noted. The marks are set only after a note
// was printed, on the documents the printed notes list.

#include "services/AppServices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IPresentRep;
class TClientDataSetBrowseShell;
class TDataSet;
class TSQLConnection;

struct TInterestNotePrint {
    int Number;        // the window's report number
    QString Caption;   // the menu's caption
    bool Debit;        // a debit note, else an interest note
    bool Grouped;      // one note for all chosen payers
    bool UncheckFirst; // every check mark of the list is cleared first
    bool ElseAll;      // without checked rows every row, else the current one
};

namespace InterestNotes {

const std::vector<TInterestNotePrint> &All();
const TInterestNotePrint *Find(int Number);

inline const QString DateCaption = QStringLiteral("Podaj datę");
inline const QString EmptyText = QStringLiteral("Brak pozycji spełniających warunek");
inline const QString MarkQuestion =
    QStringLiteral("Czy zaznaczać w dokumentach, że wystawiono notę odsetkową?");
inline const QString ChoiceCaption = QStringLiteral("Wybór pozycji");

// The scenario of the note.
QString ScenarioOf(const TInterestNotePrint &Print);

// The payers the server finds something to note for among the stored keys
// as at Date: the rows of 'GetNoty_Checkownia' (debit: 'GetNotyObc_...').
struct TPayer {
    QString GUID, Symbol, Name, City;
    int Documents = 0;
    double Interest = 0;
};
std::vector<TPayer> Payers(TSQLConnection *Connection, bool Debit, const QDate &Date);
// The payer's line in the choice.
QString EntryText(const TPayer &Payer);
// The keys of the documents the notes of the payers list as at Date (the
// stored keys' documents of those payers with interest to note).
QStringList NotedDocuments(TSQLConnection *Connection, bool Debit, const QDate &Date, const QStringList &PayerGUIDs);
// Marks the documents as noted; the count marked.
int MarkNoted(TSQLConnection *Connection, const QStringList &DocumentGUIDs);

// The whole print from the list: the selection stored as keys, the date,
// the payers' choice, the mark question (paper only), one request per
// chosen payer (one for all when grouped), the marks after a made print.
// False when nothing was printed.
bool Run(const TInterestNotePrint &Print, TDataSet *Rows, const QString &CheckField, TPresentMode Mode,
         TClientDataSetBrowseShell *Shell);
std::function<std::unique_ptr<IPresentRep>()> &Make();

}   // namespace InterestNotes
