#pragma once
// The balance confirmations printed from the entries register: the date
// asked ("Podaj datę"), the counterparties of the year up to it chosen
// ("Wybór pozycji"), then for each the letter's sections, previewed (A and
// B) or printed (A, B and, with the setting "Drukuj Saldo Szczegółowe -
// Odcinek C", C). Detailed lists each account of the counterparty.

#include <QString>

#include <functional>

class QWidget;
class TSQLConnection;

// Kind 1 prints, any other previews.
void PrintBalanceConfirmations(TSQLConnection *Connection, bool Detailed, int Kind, QWidget *Owner);

// Where the pages go instead of the printer or the preview (tests).
inline std::function<void(const QString &Html, bool Preview)> ConfirmationsOutput;
