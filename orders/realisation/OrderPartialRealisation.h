#pragma once
// The partial realisation of an order: the server's working rows of the
// order's lines for a new document (view oppo_m of this session), the
// user's choice and quantities written back, and the chosen rows moved
// into the new document's edit copy. Every call goes through the edit
// copy's connection, whose session owns the rows; each raises the
// database layer's error with the server's Polish text.

#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;

class TOrderPartialRealisation {
public:
    // The Tag of a working row: chosen for the document, or left out.
    static constexpr int TagChosen = 0;
    static constexpr int TagLeftOut = 1;

    // The working rows of the order's lines for the document DocumentGuid
    // (@IdnOper becomes it): each line with something left, chosen at what
    // is left.
    static void Prepare(const QString &OrderGuid, const QString &DocumentGuid);
    // The document's working rows with their lines' figures (GUID, Tag,
    // TerminRealizacji, nr_zmiany, nrseryjny_lista, data_dod_1, data_dod_2,
    // TowrSymb, TowrNazwa, zamowiono, Zrealizowano, Ilosc, Jedn, WartNet,
    // info .. info4), in the order's line order; the caller owns them.
    static std::unique_ptr<TClientDataSet> OpenRows(const QString &DocumentGuid);
    // Every row's Tag and Ilosc written back to the server, the quantity as
    // a number with a dot and six decimals; the rows keep their position.
    static void WriteBack(TDataSet *Rows, const QString &DocumentGuid);
    // The document's working rows dropped.
    static void Clear(const QString &DocumentGuid);
    // The chosen rows moved into the document's edit copy, which realises
    // the order: the lines not chosen leave the copy, the chosen ones take
    // their quantities (judged again by the server).
    static void MoveIntoCopy(const QString &OrderGuid, const QString &DocumentGuid);

    // The quantity as the server takes it: "%.6f" with a dot.
    static QString QuantityText(double Quantity);
    // What a row's check finds wrong before anything is written (empty: all
    // well): a chosen row at a quantity not above 0 or above what is left.
    static QString CheckRows(TDataSet *Rows);
};
