#pragma once
// The bank statements' commands in their windows: the bank statements
// register (node 2510) imports a statement file of the chosen account
// ("Importuj przelewy z pliku..."), renumbers the current statement's
// positions and moves it to another own account; both cash and bank
// registers compute, list (the current document's matches) and remove
// the currency FIFO differences; the
// settlements window (node 4000) imports the text statement as the payers'
// payments ("Import wyciągów bankowych - spłaty należności", through the
// settlement services' ImportBankPayments) and writes the forms program's
// transfer form and VAT-7; the trade register (node 2000) writes the
// transfer forms of its checked documents. Registered over the windows'
// makers while the places are registered.

void RegisterSettlementsStatementsWindows();

// What the registration does and undoes: the makers of nodes 2000, 2500,
// 2510 and 4000 wrapped to add the commands, the payments' import installed.
void InstallStatementCommands();
void RemoveStatementCommands();
