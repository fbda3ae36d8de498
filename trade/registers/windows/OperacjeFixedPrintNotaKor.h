#pragma once
// The correction notes of the register's checked documents ("Noty
// korygujące..."): the checked documents grouped by their counterparty
// (those with a symbol), the counterparties chosen by the user, the wrong
// and the correct text asked once, then for each chosen counterparty its
// note's number asked and one note printed: the firm as the note's issuer,
// the counterparty as its receiver, the counterparty's checked documents
// with their dates, both texts and the firm's waste-register number ("BDO",
// "DaneFirmy").
//
// The checked documents are read through a temporary table of the
// register's checked rows; a table is read only under a name such a table
// can have (OperacjeReports::IsCheckedTableName), so no other text ever
// becomes part of a statement.

#include <QString>

#include <memory>

class TClientDataSet;
class TPersistentDataSetShell;

namespace TRNotaKor {
inline const QString Template = QStringLiteral("R_NotaKor.xml");
inline const QString CheckedTable = QStringLiteral("tmp_notakor");
inline const QString ChooseCaption = QStringLiteral("Wybierz kontrahentów, którym ma zostać przygotowany wydruk");
inline const QString WrongTextCaption = QStringLiteral("Treść do korekty");
inline const QString RightTextCaption = QStringLiteral("Treść prawidłowa");
inline const QString NumberCaption = QStringLiteral("Proszę podać numer noty korygującej");
inline const QString NoCounterparties = QStringLiteral(
    "Zaznaczone dokumenty nie mają kontrahentów z symbolem: nie ma dla kogo przygotować noty korygującej.");
inline const QString BadTableName = QStringLiteral("Niedozwolona nazwa tabeli zaznaczonych dokumentów: %1");

// The counterparties (with a symbol) of the not deleted documents listed
// in Table, in the order the documents were made: checked ("1"), symbol,
// nazwa, nrdokfin (each document's number, " z " and its issue date,
// joined by ", "), GUID (the counterparty's), GUIDop (its largest
// document GUID). Null, the user told, for a Table that is no checked
// table's name.
std::unique_ptr<TClientDataSet> Counterparties(const QString &Table);
// The notes for the checked documents of the register's shell, printed
// (kind 1) or previewed (2). False only when nothing is checked (told);
// a cancelled question ends the run quietly.
bool PrintCorrectionNotes(TPersistentDataSetShell *Shell, int Kind);
}   // namespace TRNotaKor
