/*
 * Collects the given rows in an in-memory dataset, one record for each CoreRow in the vector's
 * order, and returns that dataset's Data as the packet.
 */
#pragma once
// Builds the cores data packet the catalogue reads at start, for tests that
// set their own cores.

#include "db/ClientDataSet.h"

#include <vector>

struct CoreRow {
    QString Id, Caption, Hint, ImgId;
    int Disabled = 0, UnVisible = 0, Default = 0, Poziom = 0, Kind = 0;
};

inline Variant coresPacket(const std::vector<CoreRow> &cores)
{
    TClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("Core_Id"), ftString, 50);
    cds.FieldDefs().Add(QStringLiteral("Caption"), ftString, 200);
    cds.FieldDefs().Add(QStringLiteral("Hint"), ftString, 200);
    cds.FieldDefs().Add(QStringLiteral("Img_Id"), ftString, 50);
    for (const char *name : {"Disabled", "UnVisible", "Default_Upr_Poziom", "Poziom", "upr_rodzaj"})
        cds.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    cds.CreateDataSet();
    // The values carry no field names, so they must stay in the order of the definitions above:
    // Default goes to Default_Upr_Poziom and Kind to upr_rodzaj. With an empty vector the columns
    // are defined and no record is appended.
    for (const CoreRow &c : cores)
        cds.AppendRecord({Variant(c.Id), Variant(c.Caption), Variant(c.Hint), Variant(c.ImgId), Variant(c.Disabled),
                          Variant(c.UnVisible), Variant(c.Default), Variant(c.Poziom), Variant(c.Kind)});
    return cds.Data();
}
