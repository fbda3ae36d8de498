/*
 * Looks a kind up in one constant hash and answers its symbol, group or stock direction. The three
 * methods share findKind, which signals an unknown kind with a null pointer, and each turns that
 * into its own "unknown" answer. DocumentKinds() chooses between the installed table and the local
 * one at every call, so a table installed later takes over from the next call on.
 */
#include "sorvan/DocumentKinds.h"

#include <QHash>

namespace {

struct TKnownKind {
    const char *Symbol;
    int Group;
    TStockDirection Direction;
};

const QHash<int, TKnownKind> &knownKinds()
{
    // Built on the first call, so static objects elsewhere can use it during start-up. The order
    // of entries has no effect; a number entered twice would keep the later entry. A hyphen in
    // place of the blank marks the reversed direction, as with 1 "ST FV" (issue) and 3 "ST-FV"
    // (receipt), except in group 4, where both are sdNone.
    static const QHash<int, TKnownKind> kinds{
        {0, {"ST ZS", 0, sdIssue}},    {1, {"ST FV", 0, sdIssue}},    {2, {"ST RU", 0, sdIssue}},
        {3, {"ST-FV", 0, sdReceipt}},  {4, {"ST-RU", 0, sdReceipt}},  {5, {"ZT FV", 1, sdReceipt}},
        {6, {"ZT RU", 1, sdReceipt}},  {7, {"ZT-FV", 1, sdIssue}},    {8, {"ZT-RU", 1, sdIssue}},
        {9, {"MG MM", 2, sdTransfer}}, {10, {"MG WZ", 2, sdIssue}},   {11, {"MG RW", 2, sdIssue}},
        {12, {"MG PZ", 2, sdReceipt}}, {13, {"MG PW", 2, sdReceipt}}, {14, {"MG-RW", 2, sdReceipt}},
        {15, {"MG-PW", 2, sdIssue}},   {16, {"MG-WZ", 2, sdReceipt}}, {17, {"MG-PZ", 2, sdIssue}},
        {23, {"ZP FV", 4, sdNone}},    {24, {"ZP RU", 4, sdNone}},    {25, {"ZP-FV", 4, sdNone}},
        {26, {"ZP-RU", 4, sdNone}},    {29, {"SI FV", 3, sdNone}},    {30, {"SI RU", 3, sdNone}},
        {27, {"ZM OO", 7, sdOrder}},   {28, {"ZM DD", 7, sdOrder}},   {39, {"MG IN", 2, sdIssue}},
        {50, {"ST FE", 0, sdIssue}},   {51, {"MG BO", 2, sdReceipt}}, {52, {"ZM EX", 7, sdOrder}},
        {62, {"ZT IM", 1, sdReceipt}}, {64, {"ZT DD", 1, sdNone}},    {70, {"MG ZW", 2, sdReceipt}},
        {73, {"ZM ZP", 7, sdOrder}},   {82, {"ZP UE", 4, sdNone}},    {104, {"ZP NN", 4, sdNone}},
        {74, {"ZM IM", 7, sdOrder}},   {80, {"ST UE", 0, sdIssue}},   {81, {"ZT UE", 1, sdReceipt}},
        {85, {"ST-UE", 0, sdReceipt}}, {86, {"ZT-UE", 1, sdIssue}},   {87, {"ZM OF", 7, sdOrder}},
        {90, {"ST-FE", 0, sdReceipt}}, {91, {"ZM WE", 7, sdOrder}},   {108, {"ZM ZA", 7, sdOrder}},
    };
    return kinds;
}

// The pointer leads into the constant hash and stays valid for the run.
const TKnownKind *findKind(int kind)
{
    const auto it = knownKinds().constFind(kind);
    return it == knownKinds().constEnd() ? nullptr : &*it;
}

}   // namespace

QString TLocalDocumentKinds::Symbol(int Kind) const
{
    const TKnownKind *k = findKind(Kind);
    return k ? QString::fromLatin1(k->Symbol) : UnknownKindSymbol;
}

int TLocalDocumentKinds::Group(int Kind) const
{
    const TKnownKind *k = findKind(Kind);
    return k ? k->Group : -1;
}

TStockDirection TLocalDocumentKinds::StockDirection(int Kind) const
{
    const TKnownKind *k = findKind(Kind);
    // sdUnknown is not sdNone: kind 23 is known and answers sdNone, kind 18 has no entry and
    // answers sdUnknown.
    return k ? k->Direction : sdUnknown;
}

IDocumentKinds *DocumentKinds()
{
    static TLocalDocumentKinds local;
    IDocumentKinds *installed = Services::Get<IDocumentKinds>();
    return installed ? installed : &local;
}
