#pragma once
// TFKorektaLataOpng ("Korekta dokumentu z ubiegłego okresu"): the choice of
// the document a new correction corrects, among the documents of one
// counterparty (CorrectedDocuments): of a year ("Podaj okres:", "<bieżący>"
// the current tables, then the years whose archive tables exist), or, in
// the current-period mode ("Korekta dokumentu "), of the current tables
// narrowed by the correction's kind, where the kinds 25, 26 and 78 may be
// saved without a document ("Bez wskazywania dokumentu"). "&Kontrahent"
// chooses another counterparty in the counterparties' place, "Odśwież" (F5)
// reads the list again; the list is read whenever the year or the
// counterparty changes and when the window opens.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class TButton;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;

class TFKorektaLataOpng : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString YearCaption = QStringLiteral("Korekta dokumentu z ubiegłego okresu");
    static inline const QString NowCaption = QStringLiteral("Korekta dokumentu ");
    static inline const QString NoDocumentText = QStringLiteral("Bez wskazywania dokumentu");

    // Now: the current-period mode for a correction of CorrectionKind.
    TFKorektaLataOpng(bool Now, int CorrectionKind, const QString &KontrGuid, QWidget *owner = nullptr);
    ~TFKorektaLataOpng() override;

    QWidget *PanelOkres;
    QComboBox *CBOkres;
    QLabel *LKontrah;
    TButton *BKontrahent;
    TGridList *Grid = nullptr;   // over Rows()
    QCheckBox *CBBezDokumentu;
    QAction *ActionOdswiez;
    // OK is enabled with a selected document, or with "Bez wskazywania
    // dokumentu" ticked.

    // The documents listed (null when the list could not be read).
    [[nodiscard]] TDataSet *Rows() const;
    // Reads the list again for the year and the counterparty.
    void Reload();
    // The counterparty of the list, its box shown again and the list read.
    void SetKontrah(const QString &Guid);
    [[nodiscard]] QString KontrGuid() const { return m_kontr; }
    [[nodiscard]] int Year() const { return m_year; }
    // The GUID of the selected row; empty without one.
    [[nodiscard]] QString SelectedGuid() const;
    // "Bez wskazywania dokumentu" offered and ticked.
    [[nodiscard]] bool NoDocument() const;

private:
    void UpdateOk();
    bool m_now;
    bool m_mayNone;
    int m_kind;
    int m_year = 0;
    QString m_kontr;
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// The current-period choice for a correction of the kind: true on OK with
// the counterparty and the document (empty when "Bez wskazywania
// dokumentu" was ticked).
bool ChooseCorrectedDocumentNow(QString &KontrGuid, int CorrectionKind, QString &DocumentGuid);
// The choice among the years: true on OK with the year (0 the current
// tables), the counterparty and the document.
bool ChooseCorrectedDocumentOfYear(QString &KontrGuid, int &Year, QString &DocumentGuid);
