/*
 * Supplies a form with the counterparty's agreement sheet. The loader tests whether a definition
 * file stands among the report templates and otherwise hands the form the XML text built in here.
 * Both ways fill the same form object, so the caller does not learn which one was taken. Within
 * the text, fields are declared first and editors are placed in sections afterwards, and the two
 * are tied only by field name.
 */
#include "parties/kontrah/KontrahAgreementForm.h"

#include "services/ReportFiles.h"
#include "xmlform/XMLForm.h"

#include <QFileInfo>

// The text begins directly after the raw string opens, because an XML declaration must be the very
// first thing in a document. The twelve ITEM entries run from FieldIndex 0 to 11, and each has one
// EDITOR: five in section 1, four in section 2, three in section 3. Adding or renaming a field
// therefore means changing both places. LookUpSource of Platnosc must stay equal to
// KontrahAgreementPaymentLookup, the name the card answers.
QString KontrahAgreementFormDefinition()
{
    // Editors stand one under another (Top -1); memos get a few lines.
    return QStringLiteral(R"(<?xml version="1.0"?>
<FORMULARZ>
  <SETTINGS Title="Karta uzgodnień warunków handlowych" Grupa="KONTRAHENT" FormId="KUWH"/>
  <FIELDS>
    <ITEM FieldName="Nr_KUWH" FieldIndex="0" DisplayLabel="Numer karty" DisplayWidth="20" Size="40"/>
    <ITEM FieldName="DataWystaw" FieldIndex="1" DisplayLabel="Data wystawienia" DisplayWidth="10" DataType="ftDate" EditDataType="edtDatePicker"/>
    <ITEM FieldName="DataWaznosci" FieldIndex="2" DisplayLabel="Ważna do" DisplayWidth="10" DataType="ftDate" EditDataType="edtDatePicker"/>
    <ITEM FieldName="Reprezentuje" FieldIndex="3" DisplayLabel="Reprezentuje firmę" DisplayWidth="30" Size="100"/>
    <ITEM FieldName="OsobaZam" FieldIndex="4" DisplayLabel="Osoba odpowiedzialna za zamówienia" DisplayWidth="30" Size="100"/>
    <ITEM FieldName="Kredyt_Kupiecki" FieldIndex="5" DisplayLabel="Kredyt kupiecki" DisplayWidth="15" Size="30"/>
    <ITEM FieldName="Platnosc" FieldIndex="6" DisplayLabel="Sposób płatności" DisplayWidth="30" Size="50" EditDataType="edtLookUp" LookUpField="nazwa" LookUpSource="cdsPlatnosc" LookUpDisplay="nazwa"/>
    <ITEM FieldName="Zabezpieczenia" FieldIndex="7" DisplayLabel="Zabezpieczenia" DisplayWidth="30" Size="250"/>
    <ITEM FieldName="Warunki_Cenowe" FieldIndex="8" DisplayLabel="Warunki cenowe" DisplayWidth="40" DataType="ftMemo" EditDataType="edtMemo"/>
    <ITEM FieldName="Warunki_transportu" FieldIndex="9" DisplayLabel="Warunki transportu" DisplayWidth="40" DataType="ftMemo" EditDataType="edtMemo"/>
    <ITEM FieldName="Uwagi" FieldIndex="10" DisplayLabel="Uwagi" DisplayWidth="40" DataType="ftMemo" EditDataType="edtMemo"/>
    <ITEM FieldName="Uzgodnienia_Dod" FieldIndex="11" DisplayLabel="Uzgodnienia dodatkowe" DisplayWidth="40" DataType="ftMemo" EditDataType="edtMemo"/>
  </FIELDS>
  <SECTIONS>
    <SECTION Title="Karta uzgodnień" Number="1">
      <EDITFIELDS>
        <EDITOR FieldName="Nr_KUWH" Left="8" Top="-1" Width="200"/>
        <EDITOR FieldName="DataWystaw" EditDataType="edtDatePicker" Left="8" Top="-1" Width="120"/>
        <EDITOR FieldName="DataWaznosci" EditDataType="edtDatePicker" Left="8" Top="-1" Width="120"/>
        <EDITOR FieldName="Reprezentuje" Left="8" Top="-1" Width="300"/>
        <EDITOR FieldName="OsobaZam" Left="8" Top="-1" Width="300"/>
      </EDITFIELDS>
    </SECTION>
    <SECTION Title="Warunki handlowe" Number="2">
      <EDITFIELDS>
        <EDITOR FieldName="Kredyt_Kupiecki" Left="8" Top="-1" Width="150"/>
        <EDITOR FieldName="Platnosc" EditDataType="edtLookUp" Left="8" Top="-1" Width="300"/>
        <EDITOR FieldName="Zabezpieczenia" Left="8" Top="-1" Width="300"/>
        <EDITOR FieldName="Warunki_Cenowe" EditDataType="edtMemo" Left="8" Top="-1" Width="400" Height="60"/>
      </EDITFIELDS>
    </SECTION>
    <SECTION Title="Transport i uwagi" Number="3">
      <EDITFIELDS>
        <EDITOR FieldName="Warunki_transportu" EditDataType="edtMemo" Left="8" Top="-1" Width="400" Height="80"/>
        <EDITOR FieldName="Uwagi" EditDataType="edtMemo" Left="8" Top="-1" Width="400" Height="60"/>
        <EDITOR FieldName="Uzgodnienia_Dod" EditDataType="edtMemo" Left="8" Top="-1" Width="400" Height="60"/>
      </EDITFIELDS>
    </SECTION>
  </SECTIONS>
  <DATA/>
</FORMULARZ>)");
}

void LoadKontrahAgreementForm(TXMLForm *Form)
{
    // Without a form nothing is looked up or loaded.
    if (!Form)
        return;
    // The resolved path serves only the existence test; the form itself is given the bare file
    // name.
    const QString path = ResolveReportFile(KontrahAgreementFormFile, false, true);
    // An empty path, or a folder of that name, leads to the built-in text. Only existence is
    // tested, so a malformed file is still handed to the form.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        Form->LoadDefinitionFile(KontrahAgreementFormFile, false);
    else
        Form->LoadDefinitionText(KontrahAgreementFormDefinition(), false);
}
