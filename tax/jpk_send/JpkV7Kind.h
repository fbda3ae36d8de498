#pragma once
// The JPK_V7 kind of the declaration wizard: the server's generation
// ('jpkv7.xml.create.<form version>'), and the JPK road's validation,
// sending and receipt through the JPK sender (JpkXmlSender.h).

#include "tax/declarations/EDeclarationRun.h"

TEDeclKind JpkV7DeclKind();
