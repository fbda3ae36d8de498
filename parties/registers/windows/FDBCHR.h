#pragma once
// TFDBCHR: the register of persons and groups ("Zasoby ludzkie"), the
// window of the persons node (1010), merged into the main window or shown
// modally by the persons place. It lists the rows of the persons browse with
// the current person's contacts in a panel below ("Kontakty"), a choice of
// the view (all persons, the own firm's, or one counterparty's), the search
// by login, nick or name in the list and the similar search on the server
// (PIM_Tools 'SEARCH_OSOBY_LIKE', the typed text bound as a parameter).
//
// New, Edit and Delete go through the persons place after the right
// "HR_KD_NDE": adding needs level 2, editing level 4, deleting level 5 or an
// administrator. The home-address columns (AZAM_*) stay hidden, whatever
// the layout, for a user without "HR_SECURE_DATA_ACCESS"; the persons
// browse then does not read them either.
//
// Files dropped on the list: a vCard file among them offers to import the
// card into the current person or as a new person; other files are attached
// to the current person. Groups are drawn bold, persons invisible in HR grey.

#include "bases/F_DBChild.h"

#include <QPointer>

class QComboBox;
class QLabel;
class TDBPlacesHR;
class TFRDetalPim;
class TSplitterInner;

class TFDBCHR : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1010;
    static constexpr int DetalPimHeight = 170;
    static inline const QString WindowCaption = QStringLiteral("Zasoby ludzkie");
    static inline const QString FilteredCaption = QStringLiteral("Osoby (grupy) dla :  %1");
    static inline const QString RightKey = QStringLiteral("HR_KD_NDE");
    static inline const QString SecureDataRight = QStringLiteral("HR_SECURE_DATA_ACCESS");
    static inline const QString NewRefused = QStringLiteral("Brak uprawnienia do wprowadzania dokumentu (\"%1\").");
    static inline const QString EditRefused = QStringLiteral("Brak uprawnienia do edycji dokumentu (\"%1\").");
    static inline const QString DeleteRefused = QStringLiteral("Brak uprawnienia do usuwania dokumentu (\"%1\").");
    static inline const QString SimilarSearchSQL =
        QStringLiteral("CALL PIM_Tools('SEARCH_OSOBY_LIKE', :tekst, '', '', '', '', '', '')");
    static inline const QString PlannerMissingMessage =
        QStringLiteral("Planer zasobów nie jest dostępny w tej wersji programu.");
    static inline const QString VCardQuestion = QStringLiteral("Czy chcesz importować kartę VCF?");
    static inline const QString VCardImportedMessage = QStringLiteral("Karta VCF została zaimportowana.");
    // The four home-address columns.
    static const QStringList SecureColumns;

    // The place is not owned; it outlives the window. Binds its persons browse.
    explicit TFDBCHR(TDBPlacesHR *place, QWidget *owner = nullptr);
    ~TFDBCHR() override;

    QLabel *LabelWidok;   // "Dotyczy kontrahentów"
    QComboBox *ComboWidok;
    QWidget *PanelDetalPim;
    TSplitterInner *SplitterDetalPim;
    TFRDetalPim *FRDetalPim;
    QAction *ActionNowaGrupaKorespondencji, *ActionZaznaczZasob, *ActionOdznaczZasob, *ActionDokumenty,
        *ActionWymiaryOsoby, *ActionKontrahentOsoby, *ActionImportVCFDoOsoby, *ActionImportVCFNowaOsoba, *ActionZapiszZalacznik;
    QMenu *PopupDrop;
    // The vCard file of the last drop (empty when it held none).
    QString DroppedFile;

    // The right checks of the three commands; false shows the refusal.
    bool CanAdd();
    bool CanEdit();
    bool CanDelete();
    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;

    // The secure columns hidden from a user without the right.
    void ApplySecureColumns();
    // The caption of the view (FilteredCaption for a counterparty).
    void UpdateViewCaption();
    // Fills the view choice and sets it to the shell's view. The
    // counterparties come from the shell's list, which is read here only for
    // all (the choice's first use) or when the view is a counterparty's;
    // until then the choice holds the two general views.
    void LoadViews(bool all);
    // A drop's files: see above. Not 0 when taken.
    int HandleDrop(const QMimeData *dropped, Qt::DropAction action, const QPoint &point) override;
    // Offers the import entries for a vCard file, attaches any other files.
    void DropFiles(const QStringList &Files);
    // The vCard file into the current person (after the card's question) or
    // into a new person; true when saved.
    bool ImportVCard(const QString &FileName, bool AsNewPerson);

    void Activated() override;

protected:
    void ShellChanged() override;

private:
    void setupSearch();
    void attachFiles(const QStringList &Files);
    TDBPlacesHR *m_place;
    // The shell's list version that the view choice holds, and whether it
    // holds the list (not only the two general views).
    int m_viewsVersion = -1;
    bool m_viewsFull = false;
};
