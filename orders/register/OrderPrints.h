#pragma once
// TOrderPrints: what the orders register's printouts and exports read and
// decide outside the presenter: the order's mail data, the text export
// (zelto_imp_exp_tools 'ZM_EXPORT_TXT') and its file name, the lines for the
// Pardex ordering system. Every read goes through the server's print
// routines, which answer only for an order the logged person may see and
// refuse any other with their reason (raised as EDatabaseError).

#include <QString>
#include <vector>

class IConnectSupport;

class TOrderPrints {
public:
    // The entries of the register's print, preview and mail menus.
    enum TEntry : int {
        reDokument = 0,
        reRaport = 1,
        reFaks = 3,
        rePaczki = 100,
        reProforma = 12,
        reWydrukZamowienia = 14,
        reSeryjne = 2222,
    };
    static constexpr int PackedStatus = 32;
    static constexpr int OfferKind = 87;

    static inline const QString OfferRefusedText = QStringLiteral(
        "Wydruk oferty jest możliwy jedynie z kartoteki CRM.\rOperacja wydruku została anulowana");
    static inline const QString NoOrderText = QStringLiteral("Nie wybrano zamówienia do wydruku.");
    static inline const QString NothingCheckedText = QStringLiteral("Żadna pozycja nie została zaznaczona");
    static inline const QString PardexTitle = QStringLiteral("Przygotowanie eksportu danych \"Pardex\"");
    static inline const QString TextFileFilter = QStringLiteral("Dokument tekstowy (*.txt)|*.txt");

    // The order's header as its printouts read it.
    struct THeader {
        bool Found = false;
        QString Number, CounterpartyGUID, CounterpartyName;
        int Kind = 0;
    };
    static THeader ReadHeader(IConnectSupport &Work, const QString &OrderGUID);

    // The name proposed for an order's text export: its number with "/",
    // "\", ":", ".", " ", '"' and "*" as "_", and ".txt"; an empty number
    // gives "ExportZamToTxt.txt".
    static QString TextExportFileName(const QString &Number);
    // The server's text of the order (empty when it returned no row).
    static QString ReadTextExport(IConnectSupport &Work, const QString &OrderGUID);

    struct TPardexLine {
        QString Symbol;
        double Quantity = 0;
    };
    static std::vector<TPardexLine> ReadPardexLines(IConnectSupport &Work, const QString &OrderGUID);
    // One line "<symbol>;<quantity>" per position. The ordering system
    // takes whole quantities only: a quantity with a fraction is never cut
    // (2.9 is not sent as 2); the text is then empty and Error names the
    // positions.
    static QString PardexText(const std::vector<TPardexLine> &Lines, QString *Error);
    // The file name part of an order's mailed document ("[nrzamw]" as the
    // presenter fills it).
    static QString MailOutputPath(const QString &MailFolder);
};
