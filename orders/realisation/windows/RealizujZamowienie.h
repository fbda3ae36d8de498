#pragma once
// The realisation of one order into its trade document, as the orders
// register's "Realizuj zamówienie" runs it: the price-copy choice, the new
// document's edit copy filled from the order, the new-document wizard and
// the document's editor, where the user saves the document (its save marks
// the order's lines realised).

#include <QList>
#include <QString>

class TDataSet;

// True when the document was saved.
bool RealizujZamowienie(const QString &OrderGuid);

// The realisation through a warehouse transfer from the reviewed pack list
// (its rows as TFDBCRealizujMM left them; not owned): the issue date asked,
// the transfer MM to the dispatch warehouse saved (in its editor when the
// setting "Pokaz edycje przy ZM na MM" is on), then the issue note WZ from
// that warehouse realising the packed lines in its editor. CarryNotes puts
// the review's notes into both documents' remarks. True when the issue
// note was saved.
bool RealizujPrzezMM(const QString &OrderGuid, TDataSet *PackList, bool CarryNotes);

// The partial realisation ("Realizacja częściowa zamówiena"): the order's
// lines chosen with their quantities in the partial dialog, then the price
// choice, the issue date, the new document's edit copy filled from the
// order, the wizard, the chosen lines and quantities moved into the copy by
// the server and the document's editor. A job order (73) ends after the
// dialog. True when the document was saved.
bool RealizujCzesciowo(const QString &OrderGuid);

// The collective realisation ("Realizacja zbiorcza  zamówień"): under
// "ZM_REALIZUJ_ZM_ZBIORCZO", the lines of the current order and of the
// counterparty's other open orders ticked in the collective dialog; a
// carrier's edit copy started from the order for the price choice and the
// wizard's kind (the carrier is always dropped at the end); the server
// makes and saves the document of the ticked lines, its editor opens, and
// when the user saves it again it is settled anew. A job order (73) ends
// after the dialog. True when the document was saved in its editor.
bool RealizujZbiorczo(const QString &OrderGuid);
// The collective edit of the lines ("Edycja zbiorcza pozycji zamówień"),
// under "ZM_EDYCJA_ZM_ZBIORCZO". True when the lines were written.
bool EdytujZbiorczo(const QString &OrderGuid);

struct TStandingOrder;
// The batch realisation of the chosen standing orders on the server
// ("Faza realizacji zamówień"): each order by one call, its place shown in
// the progress window, then the problems the server noted in a text window
// "Realizacja zamówień - problemy" and the count of documents made. The
// number of orders realised.
int RealizujPermanentne(const QList<TStandingOrder> &Orders);
// The problems of earlier realisations not read yet, shown when there are
// any (a batch with no orders to choose still reports them).
void PokazProblemyRealizacji();
