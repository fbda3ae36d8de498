/*
 * Finishes creating the two shells, then gives each its base statement and binds it to its
 * dataset, and only after that ties positions to header.
 */
#include "trade/documents/DocumentDataSets.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/ShlPo.h"

#include "datasets/TervoSQLClientDataSet.h"

void BindDocumentDataSets(TSQLConnection *connection, TJSQLClientDataSet &header, TJSQLClientDataSet &positions,
                          TINgPoCOM &controller, TShlPo &positionsShell)
{
    header.SetSQLConnection(connection);
    positions.SetSQLConnection(connection);
    // AfterConstruction completes a shell's creation, so it comes before BaseSQL and Setup are
    // used on it.
    controller.AfterConstruction();
    positionsShell.AfterConstruction();
    controller.BaseSQL = QStringLiteral("select N.* from opng N");
    controller.Setup(&header, header.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("N"),
                     QStringLiteral("GUID"));
    positionsShell.BaseSQL = QStringLiteral("select P.* from oppo P");
    positionsShell.Setup(&positions, positions.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("P"),
                         QStringLiteral("GUID"));
    // Linked last, when both shells are already set up on their datasets.
    positionsShell.SetMaster(&controller);
    controller.SetDataSets(&header, &positions);
}
