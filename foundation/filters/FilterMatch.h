#pragma once
// TFilterMatch: the client match of filter items, compiled once against a
// dataset's fields and then asked row after row. It keeps exactly the rows
// the items' condition keeps on the server:
//
// - every item is true, false or unknown as its SQL condition is (a Null
//   value makes a comparison unknown; NOT of unknown stays unknown); a
//   group of nested items joins them with its NestedOrAnd and its Neg, and
//   a row passes only when the whole is true;
// - values compare as the server compares the column with the literal the
//   condition writes (db/ServerValues.h): texts by the collation (with case
//   when the item asks for it: the one meant difference), integers and
//   DECIMAL exactly, FLOAT and DOUBLE as doubles (a FLOAT as the float it
//   holds), dates by day with the zero date below all, a text against a
//   number as the number at its start;
// - LIKE, ";" lists and flag items over a non-text column read the server's
//   text or number of the value ("1.50", "2024-04-30").
//
// What makes no condition on the server narrows nothing here: inactive
// items, kfSQL and kfParam items, items without values (ffIN without
// chosen values, ffAND without pieces), ffLogicSQL items and groups with a
// statement of their own, and ffIN items wrapped in a sub-select (their
// condition is SQL the client cannot run).
//
// The compiled match holds the dataset's fields: it is valid while the
// items' settings and the dataset's fields stay as they are.

#include <memory>

class TDataSet;
class TFilterCollection;
class TFilterItem;

class TFilterMatch {
public:
    // The active items of the collection, joined with AND. Raises
    // EDatabaseError for a field the dataset lacks and EConvertError for a
    // bound that is no number where a number is written.
    TFilterMatch(const TFilterCollection &filters, const TDataSet &dataSet);
    // One item alone (active or not).
    TFilterMatch(const TFilterItem &item, const TDataSet &dataSet);
    ~TFilterMatch();
    TFilterMatch(const TFilterMatch &) = delete;
    TFilterMatch &operator=(const TFilterMatch &) = delete;

    // Whether the dataset's current record passes.
    bool Matches() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
