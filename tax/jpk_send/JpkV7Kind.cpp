#include "tax/jpk_send/JpkV7Kind.h"

TEDeclKind JpkV7DeclKind()
{
    TEDeclKind kind = Vat7DeclKind(true);
    kind.Caption = QStringLiteral("e-Dklaracje VAT-7");
    return kind;
}
