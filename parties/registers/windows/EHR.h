#pragma once
// TEHR: the record editor of one person, "Dane osobowe", over the person
// edit shell of the persons module (place 1010). The general tab holds the
// names (TFRDaneHR in its short form) and the login; " Dodatkowe " the
// card's flags, priority and correspondence, the company representative,
// the scope of tasks, the rate, the position, the departments and the
// counterparty (TFRKontrGUID); "Kontakty" the person's contact media, for
// users with "HR_SECURE_DATA_ACCESS" only. The address tabs are made but
// stay hidden; addresses are entered in the new-person wizard.
//
// The person is imported from and exported to a vCard file (the file menu,
// the main window's Load and Save As, or a file dropped on the pages). Each
// import or export starts from an empty card. Closing the editor
// broadcasts "OSOBARECCHANGED". "Załącznik" says that attachments wait for
// the documents module.

#include "bases/EData.h"

#include "parties/persons/VCard.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TDBEdit;
class TDBInstantCheckBox;
class TFRAdres;
class TFRDaneHR;
class TFRKontrGUID;
class TFROsobyInfo;
class TFRPimAdr;
class TDBMemo;
class TShellEHR;

class TEHR : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Dane osobowe");
    static inline const QString InvisibleRight = QStringLiteral("Możliwość oglądania \"niewidocznych\" osób w HR");
    static inline const QString SecureDataRight = QStringLiteral("HR_SECURE_DATA_ACCESS");
    static inline const QString VCardFilter = QStringLiteral("Pliki VCF|*.vcf|Wszystkie pliki|*.*");
    static constexpr int PlaceId = 1010;
    static inline const QString AttachUnavailableMessage =
        QStringLiteral("Załączniki do osób obsługuje moduł dokumentów, którego ten program jeszcze nie ma.");

    explicit TEHR(QWidget *owner = nullptr);
    ~TEHR() override;

    // The card of a file into the person after the question; false when the
    // file is no card (said so) or the user declined.
    bool ImportVCard(const QString &FileName);
    // The person into a card file; false when the file cannot be written (said so).
    bool ExportVCard(const QString &FileName);
    [[nodiscard]] const TVCardRec &Card() const { return m_card; }

    TFRDaneHR *FRDaneHR;
    TFRKontrGUID *FRKontrGUID;
    TFROsobyInfo *FROsobyInfo;
    TFRPimAdr *FRPimAdr;
    TFRAdres *FFRAdres, *FFRAdresZam, *FFRAdresMel, *FFRAdresKor;
    QWidget *TabDodatkowe, *TabKontakty, *TabKontaktyOsobiste, *TabKontaktySluzbowe, *TabDaneAdresowe, *TabAdresy;
    QGroupBox *BoxAntropometria;
    TDBEdit *ENik, *EPriorytet, *EStawka, *EStanowisko, *EDzial, *ENazwaDzialu;
    TDBInstantCheckBox *CBNieaktywny, *CBNiewidoczna, *CBPracownik, *CBKorespondencja, *CBReprezentant;
    TDBMemo *MUwagi;
    QPushButton *BtnDzial;
    QAction *ActionLoadVCard, *ActionSaveVCard, *ActionAttach;
    QString OpenFileName, SaveFileName = QStringLiteral("nowy.vcf");

    void PrepareData(const Variant &Key, int Mode) override;
    void BindData() override;
    bool ApplyUpdates() override;
    void ExecutePresent(QObject *Sender, TGUIPresentType Type) override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TShellEHR *personShell() const;
    void updatePriority();
    void attach();
    void loadVCard();
    void saveVCard();
    TVCardRec m_card;
};

// Opens the person editor on the person shell's current row (mode 18);
// true when the person was saved.
bool ExecutePersonEditor(TShellEHR *Shell, const Variant &Key);
