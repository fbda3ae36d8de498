#pragma once
// TSubOper_Rozrachunki: the settlements sub-object of a document shell. Its
// class routines answer the settlement questions about the current record
// of any dataset that has a settlement's fields (a document header, a row
// of the settlements browse): the settlement group and side, the amount to
// settle in the document's currency and in the base currency, what is still
// unsettled, the sign it counts with, and interest for late payment.
//
// A field the dataset lacks reads as 0 and is not written. Only
// CalcSettlementFields and FillTempWnMa write, and only the calculated
// fields they name (and rodzaj of a settlement operation whose sign turned);
// the amount in currency is computed without touching the record.

#include "trade/documents/ShellOperacjePersistant.h"

#include "core/Currency.h"
#include "core/DateTime.h"

class TField;

class TSubOper_Rozrachunki : public TSubOper_Operacje {
public:
    // The record's kind has a settlement side.
    bool IsApplicable(TDataSet *DataSet) override;

    static int SettlementGroupOf(TDataSet *DataSet);
    static int DebitSideOf(TDataSet *DataSet);
    static int EffectiveDebitOf(TDataSet *DataSet);
    static Currency AmountInCurrency(TDataSet *DataSet);
    static Currency RemainingAmount(TDataSet *DataSet);
    static Currency RemainingAmountWal(TDataSet *DataSet);
    static int SettlementSign(TDataSet *DataSet);
    static bool IsPositiveCorrection(TDataSet *DataSet);
    // For the cash, bank and settlement kinds: Amount := |CKwotaWal|, true
    // when Value differs from it; false for every other kind.
    static bool AmountDiffers(TDataSet *DataSet, Currency &Amount, Currency Value);
    static void CalcSettlementFields(TDataSet *DataSet);
    static void FillTempWnMa(TDataSet *DataSet);
    // The settlement side's name of the field's value (modulo 128).
    static void SettlementSideText(const TField *Field, QString &Text);

    // Statutory interest on Amount from the day after From to the day after
    // To (dates cut to whole days), by the statutory rate table of the
    // interest dictionary; 0 for no amount or From after To.
    static double CalcOdsetki(TDateTime From, TDateTime To, double Amount);
    // Commercial interest by the commercial table, the dates taken as they are.
    static double CalcOdsetkiKupieckie(TDateTime From, TDateTime To, double Amount);
};
