#pragma once
// The steps of a sale made from the main window, shared by the
// whole-program drives (ScriptedProgram's script language).

#include <QString>
#include <QStringList>

// The operations register (Ctrl+4), its New and the wizard's pages (the
// invoice kind, no foreign currency, own positions, the main warehouse, the
// counterparty POMHURT), then the document window and its positions form.
inline QStringList NewSaleSteps()
{
    return {
        QStringLiteral("key Ctrl+4"),
        QStringLiteral("waitmenu Edycja/Nowa pozycja..."),
        QStringLiteral("key Ctrl+N"),
        QStringLiteral("wait Tworzenie dokumentów"),
        QStringLiteral("waitmsg Grupa operacji"),
        QStringLiteral("click Następny >"),
        QStringLiteral("waitmsg Wybór operacji"),
        QStringLiteral("waitrow ST FV"),
        QStringLiteral("rowtext ST FV"),
        QStringLiteral("click Następny >"),
        QStringLiteral("waitmsg Wybór waluty operacji"),
        QStringLiteral("click Następny >"),
        QStringLiteral("waitmsg Pozycje dokumentu"),
        QStringLiteral("click Następny >"),
        QStringLiteral("waitmsg Wybór magazynu rozchodowego"),
        QStringLiteral("rowtext Magazyn główny"),
        QStringLiteral("click Następny >"),
        QStringLiteral("waitmsg Wybór kontrahenta"),
        QStringLiteral("waitrow POMHURT"),
        QStringLiteral("rowtext POMHURT"),
        QStringLiteral("click Zakończ"),
        QStringLiteral("waitfront Dokument"),
        QStringLiteral("waitmsg Kontrahent: POMHURT"),
        QStringLiteral("click Pokaż pozycje"),
        QStringLiteral("waitfront Pozycje dokumentu"),
    };
}

// In the positions form: a new position (Insert, then the symbol's first
// letter opens the goods' search), the goods found by its symbol, its
// quantity and net price typed. The position comes at the price of the
// buyer's price class (ListPrice, when given, is looked for in its row before
// anything is typed), so no price below cost is told.
inline QStringList SalePositionSteps(const QString &Symbol, const QString &Quantity, const QString &Price,
                                     const QString &ListPrice = {})
{
    QStringList steps{
        QStringLiteral("key Insert"),
        QStringLiteral("type ") + Symbol.left(1),
        QStringLiteral("waitfront Wybór towaru"),
        QStringLiteral("field Symbol, nazwa lub kod kreskowy=") + Symbol,
        QStringLiteral("waitrow ") + Symbol,
        QStringLiteral("rowtext ") + Symbol,
        QStringLiteral("click OK"),
        QStringLiteral("waitfront Pozycje dokumentu"),
        QStringLiteral("waitrow ") + Symbol,
    };
    if (!ListPrice.isEmpty())
        steps << QStringLiteral("waitrow ") + ListPrice;
    return steps + QStringList{
                       QStringLiteral("cell Ilość=") + Quantity,
                       QStringLiteral("cell Cena netto=") + Price,
                   };
}

// The new sale's steps up to its document window, before its positions form.
inline QStringList NewSaleWindowSteps()
{
    QStringList steps = NewSaleSteps();
    steps.removeLast();
    steps.removeLast();
    return steps;
}

// Escape on a new document the wizard prepared, and "Nie" to keeping it: the
// document window closes with nothing stored.
inline QStringList LeaveNewDocumentSteps()
{
    return {
        QStringLiteral("key Escape"),
        QStringLiteral("waitmsg Dokonano modyfikacji danych!"),
        QStringLiteral("click Nie"),
        QStringLiteral("nowindow Dokument"),
    };
}
