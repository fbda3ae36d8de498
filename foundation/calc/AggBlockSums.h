#pragma once
// TAggBlockSums: the sums, products, least and greatest values of aggregate
// row expressions over every visible record of a dataset, read from the
// record store a block of rows at a time instead of walking the cursor and
// evaluating each row through Variants.
//
// It takes the expressions made of numbers only: fields that read integers
// or floats inline from their columns (integer, large integer, float and
// amount fields), number literals, + - * /, unary minus, and the one-argument
// SUM, AVG, MAX and MIN calls that stand for their argument. It keeps the
// parser's rules of kinds (an integer meeting a float computes in floats, an
// integer division gives a float, an amount is read as a float) and the
// items' rules of summing (a Null field makes the row's value Null, integers
// add as integers, floats add and multiply in row order, a product keeps its
// zero factors apart). Where a row would leave those
// rules (an integer overflow, a division by zero), Run answers false and the
// caller computes the ordinary way.

#include "calc/JParser.h"
#include "db/RecordStore.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TField;

class TAggBlockSums {
public:
    // How an item folds its row values.
    enum class TFold : uint8_t { Sum, Product, Min, Max };
    // One running result as the items keep it: the rows seen, the values
    // added (a Null row counted as 0 when the item takes numbers only) and of
    // those the floats; a sum is a float once a float was added. A product
    // is the float product of the factors other than 0 in real, with the
    // zero factors counted apart; a least or greatest value is in integer
    // or real (by the item's kind) with the number of values equal to it.
    struct TSum {
        int rows = 0;
        int values = 0;
        int floats = 0;
        int64_t integer = 0;
        double real = 0;
        int zeros = 0;
        int extremeRows = 0;
    };
    struct TResult {
        TSum all;
        TSum checked;
    };

    // Adds an item's compiled program; false (nothing added) when the
    // program has a part the blocks do not do or names a field that is not
    // read as a number from its column. nullAsZero: a Null row value counts
    // as 0.
    bool AddItem(const TJParser &parser, const TJParser::TProgram &program, const TDataSet &dataSet,
                 bool nullAsZero, TFold fold = TFold::Sum);
    int ItemCount() const { return int(m_items.size()); }
    // Sums every item over the visible records; with checkColumn (an Int32
    // store column, -1 for none) also over the rows whose cell is not 0.
    // False when a row leaves the typed rules: the results are then not
    // complete.
    bool Run(const TDataSet &dataSet, int checkColumn);
    const TResult &Result(int item) const { return m_items[size_t(item)].result; }

    static constexpr int BlockRows = 256;

private:
    enum TCode : uint8_t { opInput, opConstant, opAdd, opSub, opMul, opDiv, opNeg };
    struct TOp {
        TCode code;
        bool isFloat;    // the kind of the value it leaves
        int index = -1;  // opInput: the input; opConstant: the constant
    };
    struct TInput {
        int column;
        TColumnKind kind;
        bool isFloat;
        bool mayBeNull = false;
        std::vector<int64_t> integers;   // the block's values
        std::vector<double> reals;
        const double *blockReals = nullptr;   // the block's float values: reals or the column's own cells
    };
    struct TConstant {
        std::vector<int64_t> integers;   // the value in every row of a block
        std::vector<double> reals;
    };
    struct TItem {
        std::vector<TOp> ops;
        std::vector<int> inputs;   // inputs the program reads
        bool nullAsZero = false;
        TFold fold = TFold::Sum;
        bool isFloat = false;
        bool mayBeNull = false;
        bool small = false;   // the values of a 32-bit integer column
        // A sum of a float column times a number: the input and the number,
        // and whether this run multiplies as it adds (no Null and no check
        // column) instead of evaluating the program.
        int scaledInput = -1;
        double scale = 1;
        bool fused = false;
        int depth = 0;
        // Per stack level: the values it holds in a block, and a float copy
        // of integers for mixed operations.
        std::vector<std::vector<int64_t>> integers;
        std::vector<std::vector<double>> reals, widened;
        const int64_t *resultIntegers = nullptr;
        const double *resultReals = nullptr;
        TResult result;
    };
    int inputFor(const TField *field);
    // The block's value of every item; false on an overflow or a division by zero.
    bool evaluate(TItem &item, int n);
    bool addBlock(const int32_t *rows, int n, const TRecordStore &store, int checkColumn);
    // The block's values of an item with no Null folded into its result over all rows.
    static bool foldBlock(TItem &item, int n);
    // One row's value (r in the block; Null when isNull) folded into sum.
    static bool foldRow(const TItem &item, TSum &sum, int r, bool isNull);

    std::vector<TInput> m_inputs;
    std::vector<TConstant> m_constants;
    std::vector<TItem> m_items;
};
