#pragma once
// BindDocumentDataSets: how a document data module wires a documents
// controller to its datasets. The header dataset reads opng and the positions
// dataset oppo, both on the given connection; the positions shell follows the
// controller as its master. Called once, on freshly made objects: it runs
// their two-phase creation (AfterConstruction).

class TINgPoCOM;
class TJSQLClientDataSet;
class TSQLConnection;
class TShlPo;

// None of the objects is owned: the caller keeps all of them and frees the
// shells before the datasets they are bound to.
void BindDocumentDataSets(TSQLConnection *connection, TJSQLClientDataSet &header, TJSQLClientDataSet &positions,
                          TINgPoCOM &controller, TShlPo &positionsShell);
