#pragma once
// The vocabularies of posting templates (their kinds, the amount kinds and
// account kinds of each template kind, sides, sign rules, periods, number
// rules), the defaults of a new line and its side rule, and the clone of a
// template, which the server makes (fk_clone_tools).

#include <QString>
#include <QStringList>

class TDataSet;
class TSQLConnection;

namespace PostingTemplates {

// 0 "operacje", 1 and 2 payroll, 3 "środki trwałe".
QStringList TemplateKinds();
// The amount kinds of a template kind, indexed by their stored number (the
// payroll lists start at 1, so their index 0 is empty).
QStringList AmountKinds(int TemplateKind);
// The text of a stored amount kind ("" outside the list).
QString AmountKindText(int TemplateKind, int Kind);
// The account kinds of a template kind, as (stored number, text).
QList<std::pair<int, QString>> AccountKinds(int TemplateKind);
QStringList NumberRules();
// "WN" for 1, "MA" for 0, "?" otherwise.
QString SideText(int StronaWN);
// "+" normal, "-" storno, "?" by the sign.
QString StornoText(int Storno);
QStringList PeriodTexts();
// The description hint of the line editor for a template kind.
QString DescriptionHint(int TemplateKind);

// A new line of a template of the kind: side WN, sign normal, LP one past
// the highest, the opposite line's LP one past its own, procent 100, amount
// kind 5 ("Netto - Razem") for documents and 0 for the others, the
// description flags. The template's key, symbol and year are the caller's.
void SetNewLineDefaults(TDataSet *Line, int TemplateKind, int LastLp);
// The amount kind of a payroll line changed: the "wyróżniki" kinds (18 of
// kind 1, 16 of kind 2) take no pay component, the others no distinguisher.
void AmountKindChanged(TDataSet *Line, int TemplateKind);
// The side changed: MA clears the opposite line's LP, WN without one sets
// it to LP + 1.
void SideChanged(TDataSet *Line);

// The lines' commands of the editor, over the lines dataset (its new
// record takes the line defaults):
// "Utwórz konto przeciwstawne": the current line posted, a copy of it on the
// other side without its account, pattern and keys, and the current line's
// lp_konto_przeciw set to the copy's LP; the copy is current at the end.
void AddOppositeLine(TDataSet *Lines);
// "Klonowanie pozycji dekretu": a copy of the current line numbered past the
// highest LP.
void CloneLine(TDataSet *Lines);
// "Ustaw LP przy aktualnym sortowaniu": LP 1, 2, ... in the lines' current
// order; refused (the text, nothing changed) while they are sorted by LP.
QString RenumberLines(TDataSet *Lines, const QString &SortField);
// "Symbol "X" już istnieje.\rProszę wybrac inną nazwę." when another
// template of the year holds the symbol, else empty.
QString SymbolRefusal(TSQLConnection *Connection, const QString &Symbol, const QString &Guid, int Year);

inline constexpr int MaxCloneSymbol = 20;
struct TCloneResult {
    bool Done = false;
    QString Message;   // the server's info and the symbol, or why not
    QString Key;       // the new template's GUID
};
// "Symbol jest za długi!" past 20 characters (nothing sent); else the
// server's clone of the template Key as Symbol.
TCloneResult CloneTemplate(TSQLConnection *Connection, const QString &Key, const QString &Symbol);

}   // namespace PostingTemplates
