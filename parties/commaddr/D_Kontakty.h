#pragma once
// TDKontakty: the data module of contact media. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKontakty".
//
//   cdsEKontakty  ShlEKontakty  the contacts of one owner (kontakty, with the owning
//                               counterparty's name as COSIK and MainField = opis + ": " +
//                               adres); an empty opis shows its kind's description, the
//                               newsletter flag shows "newsletter" on e-mail rows
//   cdsMedia                    the medium kinds (ID, Description, IDComm, IDGraphic)
// Without a database connection the contacts stay closed.

#include "ui/DataModule.h"

class TClientDataSet;
class TJSQLClientDataSet;
class TShlEKontakty;

// "Wczytywanie kartoteki kontaktów " on the splash window while a contacts module is made.
inline const QString ContactsSplashStep = QStringLiteral("Wczytywanie kartoteki kontaktów ");
// The description of a medium kind (0..4); empty for any other.
QString PimMediaKindDescription(int kind);

class TDKontakty : public TDataModule {
public:
    explicit TDKontakty(TComponent *Owner = nullptr);

    // Fills cdsMedia with the five kinds once; an error leaves the rows added so far.
    void FillMediaKinds();

    TJSQLClientDataSet *cdsEKontakty;
    TClientDataSet *cdsMedia;
    TShlEKontakty *ShlEKontakty;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKontakty *DKontakty();
