#pragma once
// The control files' dialogue (the statement of node 44019): the user picks
// a statement of the server's list, a month or a period and then, in a
// loop, either writes the XML the server returns to a file or opens a
// verification view over the temporary tables the server filled. Every
// question goes through the screen service; the views go through the
// window the windows library registers (JpkViewWindow). No SQL text is
// built from what the user types: dates, numbers and names go through the
// connection's escaping.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;

// One statement the server lists ("CALL fr_zelto_zest_jpk('LISTA', ...)").
struct TJpkKind {
    QString Mode;         // _mode, passed back as the first argument
    QString Opis;         // _opis
    QString NazwaPliku;   // _nazwa_pliku, the file name's first part
    bool OdDnia = false;  // _OdDnia not empty: the period's start is asked
    bool DoDnia = false;  // _DoDnia not empty: and its end
    QString ZmiennaKoncowa = QStringLiteral("_XML");
};

// A verification view: its caption, its window key (also the stored grid
// layout's), the rows (owned by the view) and the footer sums of the
// amount columns, worked out over the rows.
struct TJpkView {
    QString Caption;
    int WindowKey = 0;
    std::unique_ptr<TClientDataSet> Data;
    QStringList SumFields;
    QMap<QString, Currency> Sums;
};

class TJpkStatement {
public:
    // The texts of the dialogue.
    static const QString ChoiceCaption;   // "Wybór zestawienia:"
    static const QString MonthLine, PeriodLine, GenerateLine, SalesLine, PurchasesLine, DataLine;
    static const QString TurnoversLine, JournalLine, EntriesLine, ProgressTitle, SavedPrefix;

    // The whole dialogue; nothing is left open when it ends. Errors of the
    // server's list reach the caller.
    void Run();

    // The actions of a kind: the first writes the file, each later one
    // opens the view of its position (1, 2, 3).
    static QStringList Actions(const QString &Mode);
    // The proposed file name: first part, database, year, two-digit month
    // (of the period's start) and, for the kinds written one file each, the
    // warehouse, account or currency.
    static QString FileName(const QString &First, const QString &Database, TDateTime From,
                            const QString &Suffix = QString());
    // Writes Text as UTF-8, every line (the last included) ending in CR LF;
    // an existing file is overwritten. False when the file cannot be written.
    static bool WriteFile(const QString &Path, const QString &Text);
    // The purpose number proposed for a VAT records file of the month of
    // From: the highest stored one (0 with none); -1 when it cannot be read.
    static int StoredPurpose(const QString &Mode, TDateTime From);
    // The server's answer for a kind (the column of the text; empty when
    // the call failed).
    static QString Call(const TJpkKind &Kind, TDateTime From, TDateTime To, bool Report, const QString &Detail);
    // The verification view of a kind's position over the temporary tables
    // the last call filled; nullptr for a position the kind has none of.
    static std::unique_ptr<TJpkView> MakeView(const QString &Mode, int Position, const QString &Caption);
    // The JPK_V7 records the declaration editors filled: part 1 sales, 2 purchases.
    static std::unique_ptr<TJpkView> MakeV7View(const QString &Caption, int Part);

    // Opens a view modally; set by the windows library. Without it a view
    // is told to be unavailable.
    static std::function<void(TJpkView &)> &JpkViewWindow();

    // The choices the dialogue made, for the caller (tests read them).
    TJpkKind Kind;
    TDateTime From = 0, To = 0;
    QStringList Written;

private:
    bool choosePeriod();
    // The kinds written per warehouse, account or currency; false ends the loop.
    bool ownRoutine(bool generate);
    void showView(int position, const QString &caption);
    QString databaseName() const;
};

// The node's action: the dialogue for a user whose level on "JPK|Execute"
// is above 0 (the dispatcher checks it); errors are shown, not raised.
void RunJPKStatement();
// The JPK_V7 declaration editors' view of the records they filled.
void ShowJPKV7Verification(const QString &Caption, int Part);
