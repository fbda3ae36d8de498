#pragma once
// The agreement sheet of a counterparty ("Forms_KUWH.xml"): the card fills
// its sheets from this form definition. A firm may keep its own definition
// of that name among its report templates; without one the program's own
// definition below is used, so that the sheets work on a fresh station.

#include <QString>

class TXMLForm;

// The file name of the definition among the report templates.
inline const QString KontrahAgreementFormFile = QStringLiteral("Forms_KUWH.xml");

// The lookup the sheet's payment field names; the card answers it with the
// payment methods.
inline const QString KontrahAgreementPaymentLookup = QStringLiteral("cdsPlatnosc");

// The program's own definition (the fields the card fills by default, in
// three sections), as XML text of the forms format.
QString KontrahAgreementFormDefinition();

// Loads the firm's definition when the templates hold one, else the
// program's own; a firm file that is no form definition raises the form's
// error, so that it is not silently replaced.
void LoadKontrahAgreementForm(TXMLForm *Form);
