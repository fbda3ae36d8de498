#pragma once
// The collective edit and realisation of order lines: the server's working
// tables of this session (t_GUI_WE_zmpo_EDIT, what the dialog shows and
// changes), the edited columns written into the lines, and the ticked lines
// made into one saved document. Every call goes through the edit copy's
// connection, whose session holds the tables; each raises the database
// layer's error with the server's Polish text.

#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;

class TOrderCollectiveRealisation {
public:
    static inline const QString ModeEdycja = QStringLiteral("Edycja");
    static inline const QString ModeRealizacja = QStringLiteral("Realizacja");
    // The right of the collective realisation and of the collective edit.
    static inline const QString RealiseRight = QStringLiteral("ZM_REALIZUJ_ZM_ZBIORCZO");
    static inline const QString EditRight = QStringLiteral("ZM_EDYCJA_ZM_ZBIORCZO");
    // The Tag of a ticked row.
    static constexpr int TagTicked = 1;
    static constexpr int Wrong = 1;

    // The working tables filled for the order in the mode ("Edycja": every
    // line of the offered orders, else the lines left to realise, the
    // order's own ticked).
    static void Prepare(const QString &Mode, const QString &OrderGuid);
    // The rows as the server made them (the caller owns them).
    static std::unique_ptr<TClientDataSet> OpenRows();
    // The rows' written-back columns (Tag, the dates, the serial numbers'
    // list, the shift number, the info texts, the comment) stored in the
    // working table by GUID.
    static void WriteBack(TDataSet *Rows);
    // The edited columns written into the order lines by the server.
    static void UpdateLines(const QString &OrderGuid);
    // The document kind the wizard chose on the carrier's copy (-1: none).
    static int CarrierKind(const QString &CarrierGuid);
    // The ticked rows made into one saved document of the kind in the
    // price-copy mode; its GUID (empty when the server gave none).
    static QString RealiseTicked(int Kind, int PriceMode);
    // The carrier's copy and its record dropped (errors are logged).
    static void ClearCarrier(const QString &CarrierGuid);
    // The saved document opened on its edit copy and saved again, which
    // makes its settlements anew; false (with the server's refusal in
    // Refusal) when it was not saved.
    static bool SettleDocument(const QString &DocumentGuid, QString *Refusal = nullptr);
};
