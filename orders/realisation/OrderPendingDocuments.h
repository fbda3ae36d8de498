#pragma once
// The pending financial documents of orders: the customers' orders the
// server offers for one (each with the key of its document), and for each
// chosen order the server's draft sale invoice of its open lines, then
// exported through the document's default printout as a PDF. Every call
// goes through the edit copy's connection, whose session holds the offer;
// each raises the database layer's error with the server's Polish text.

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;

class TOrderPendingDocuments {
public:
    // The run tag the presenter gets for these printouts.
    static constexpr int PresenterTag = 666;

    // The offered orders (IdnNg, IdnOper, checked, nrzamw,
    // terminrealizacji, kontrsymbol); the caller owns them.
    static std::unique_ptr<TClientDataSet> OpenOffer();
    // The pending document of the offered order made by the server.
    static void Create(const QString &OrderGuid);
    // The document's printout under its default scenario as a PDF, without
    // a dialog; false when there is no presenter or it refused.
    static bool Present(const QString &DocumentGuid);

    // For every row of the list whose "checked" is 1, in order: its
    // document made, then its printout; Step is told the row's number
    // before each. The list's position is kept. A server error stops the
    // walk and is raised.
    static int CreateChecked(TDataSet *Rows, const std::function<void(int Row)> &Step = {});
};
