/*
 * Sets up a browse list over the register statement and dresses its columns after each open. The
 * base shell does its own work first, then the titles are put on the fields and the key column is
 * hidden.
 */
#include "settlements/fiscal/ShellKasyFis.h"

#include "settlements/fiscal/KasyFis.h"

#include "db/DataSet.h"
#include "db/Field.h"

using namespace Qt::StringLiterals;

TShellKasyFis::TShellKasyFis(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellKasyFis"_s);
    KeyFieldName = u"idn"_s;
    BaseSQL = TKasyFis::ListSQL;
}

void TShellKasyFis::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    static const struct {
        const char *field, *label;
    } labels[] = {{"nazwa", "Nazwa kasy"},       {"nr_com", "Nr portu COM"},   {"nr_tem", "Nr terminala"},
                  {"typ_interfejsu", "Typ interfejsu"}, {"klasa_cenowa", "Klasa cenowa"}, {"opis", "Opis"},
                  {"lan_info", "Lan info"},      {"max_dl_nazwy_tow", "Max długość nazwy tow."}};
    // A column absent from the result is skipped, so the table may name more fields than the
    // dataset has. The titles hold Polish letters and are decoded as UTF-8.
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.field)))
            f->SetDisplayLabel(QString::fromUtf8(l.label));
    // Hidden only from view: the field stays in the dataset, where the shell's key refers to it.
    if (TField *f = dataSet->FindField(u"idn"_s))
        f->SetVisible(false);
}
