/*
 * Moves quantities between a list of persons and the positions of one goods item, in both
 * directions. LoadQuantities fills the list from the positions, and ApplyPersonQuantities writes
 * the edited list back. Both find a position with locate(), which walks the dataset and leaves its
 * cursor on the match, so the reads and writes after it depend on that cursor. Quantities are
 * compared after rounding to four places.
 */
#include "trade/editors/ZmpoToOsoba.h"

#include "core/Variant.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double quantityOf(TDataSet *ds)
{
    // Rounding lets the callers compare with != and > 0: 0.1 + 0.2 becomes equal to 0.3, and
    // 0.00004 counts as 0.
    return std::round(ds->FieldByName(u"ilosc"_s)->AsFloat() * 10000) / 10000;
}

// The position of the goods with the person (empty: without a person).
bool locate(TDataSet *Positions, const QString &Goods, const QString &Person)
{
    // Moves the cursor of Positions: on true it stands on the first match, on false it is past the
    // last row. With two positions for the same goods and person, the later one is not reached.
    for (Positions->First(); !Positions->Eof(); Positions->Next())
        if (Positions->FieldByName(u"idntowr"_s)->AsString() == Goods &&
            Positions->FieldByName(u"osobaGUID"_s)->AsString() == Person)
            return true;
    return false;
}

}   // namespace

void TZmpoToOsoba::LoadQuantities(TDataSet *Persons, TDataSet *Positions) const
{
    if (!Persons || !Positions || !Positions->Active())
        return;
    // Overwrites the quantity and tick of each person in the list, so a person without a position
    // ends with 0 and "0". Positions is searched as it is currently filtered, and its cursor is
    // not put back.
    for (Persons->First(); !Persons->Eof(); Persons->Next()) {
        const QString person = Persons->FieldByName(u"GUID"_s)->AsString();
        double q = 0;
        // An empty GUID would match the positions that have no person and show their quantity as
        // this person's, so it is left at 0.
        if (!person.isEmpty() && locate(Positions, GoodsGUID, person))
            q = quantityOf(Positions);
        Persons->Edit();
        Persons->FieldByName(u"ilosc"_s)->SetAsFloat(q);
        Persons->FieldByName(u"Checked"_s)->SetAsString(q > 0 ? u"1"_s : u"0"_s);
        Persons->Post();
    }
    Persons->First();
}

// Works in two passes: the first gives the persons their positions, the second clears what is left
// without a quantity. Example: A is ticked with 3, B is unticked with 0 and owns a position of 2,
// and one position of 5 has no person. A takes over the free one, which becomes 3; B's position
// becomes 0 and the second pass removes B from it. A position freed in the second pass is not
// offered to anyone in the same run.
void TZmpoToOsoba::ApplyPersonQuantities(TDataSet *Persons, TDataSet *Positions) const
{
    if (!Persons || !Positions || !Positions->Active())
        return;
    const QString filter = Positions->Filter();
    const bool filtered = Positions->Filtered();
    // An empty dataset has no row to mark, so the bookmark stays blank and BookmarkValid decides
    // about it at the end.
    const TBookmark mark = Positions->IsEmpty() ? TBookmark() : Positions->GetBookmark();
    // Filter text and state come back before the bookmark, so the place is restored in the view
    // the caller had. The guard captures by reference and is declared after the three saved
    // values, so they still exist when it runs.
    const auto restore = qScopeGuard([&] {
        Positions->SetFiltered(false);
        Positions->SetFilter(filter);
        Positions->SetFiltered(filtered);
        if (Positions->BookmarkValid(mark))
            Positions->GotoBookmark(mark);
    });
    // Under a filter locate() would miss hidden positions, and a person who already has one would
    // get a second.
    Positions->SetFiltered(false);
    for (Persons->First(); !Persons->Eof(); Persons->Next()) {
        const QString person = Persons->FieldByName(u"GUID"_s)->AsString();
        const double q = quantityOf(Persons);
        // The tick matters only for adding a position; the two branches before that write the
        // quantity whether the person is ticked or not.
        const bool ticked = Persons->FieldByName(u"Checked"_s)->AsString() == u"1"_s;
        if (locate(Positions, GoodsGUID, person)) {
            // An unchanged quantity is not written, so the position is not posted for nothing.
            if (quantityOf(Positions) != q) {
                Positions->Edit();
                Positions->FieldByName(u"ilosc"_s)->SetAsFloat(q);
                Positions->Post();
            }
        } else if (locate(Positions, GoodsGUID, QString())) {
            Positions->Edit();
            Positions->FieldByName(u"idntowr"_s)->SetAsString(GoodsGUID);
            Positions->FieldByName(u"ilosc"_s)->SetAsFloat(q);
            Positions->FieldByName(u"osobaGUID"_s)->SetAsString(person);
            Positions->Post();
        } else if (ticked) {
            // The callback leaves the cursor on a row that already exists, which therefore needs
            // Edit; Append opens its new row for writing by itself.
            if (AppendPosition) {
                AppendPosition();
                Positions->Edit();
            } else {
                Positions->Append();
            }
            Positions->FieldByName(u"idntowr"_s)->SetAsString(GoodsGUID);
            Positions->FieldByName(u"ilosc"_s)->SetAsFloat(q);
            Positions->FieldByName(u"osobaGUID"_s)->SetAsString(person);
            Positions->Post();
        }
    }
    // Positions of the goods left without a quantity keep no person.
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        // Positions of other goods are left alone. A negative quantity is not above 0 either, so
        // -2 goes on to be reset to 0.
        if (Positions->FieldByName(u"idntowr"_s)->AsString() != GoodsGUID || quantityOf(Positions) > 0)
            continue;
        // Posts only where there is something to clear; a position already at 0 and without a
        // person is not touched.
        if (quantityOf(Positions) != 0 || !Positions->FieldByName(u"osobaGUID"_s)->AsString().isEmpty()) {
            Positions->Edit();
            Positions->FieldByName(u"ilosc"_s)->SetAsFloat(0);
            Positions->FieldByName(u"osobaGUID"_s)->SetAsString(QString());
            Positions->Post();
        }
    }
}
