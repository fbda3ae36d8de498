#pragma once
// Document numbering: the counters of the server's series (numdok for
// document numbers, numwewn for internal numbers), the number masks of the
// operation kinds and the numbers written into a document once.
//
// A number is given on the server only to a document being saved: the save
// calls opng_number_draw in its transaction with the document's row and the
// number as the mask makes it but for the counter; the server takes the
// series' next number (per year where the mask holds the year), passes over
// a number another document carries, writes the number into the row and
// answers it. A rolled-back save gives its number back, so committed
// documents of one series are numbered 1, 2, 3 ... without duplicates or
// gaps; no transaction holds a series past its own statements. Without the
// lock flag the counter is only peeked at.
//
// A number field is a field of the record's dataset; the operations read and
// write its value as text. Errors of the server reach the caller.

#include "services/ServiceRegistry.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TField;

// The placeholder letters of a number mask; a letter's position is the index
// of its value in an expansion.
inline const QString NumberMaskLetters = QStringLiteral("NDMYAWOVGFU");
// Raised by a draw that is not a document's save.
inline const QString NumberOnlyOnSaveMessage =
    QStringLiteral("Numer dokumentu nadaje serwer przy zapisie dokumentu.");
// Shown by a fill operation on a kind without a mask.
inline const QString NoNumberMaskMessage =
    QStringLiteral("W konfiguracji nie nadano maski formatującej dla tego pola.");

// The texts and numbers a mask may hold besides the counter.
struct TNumberMaskValues {
    int Magazyn = 0;        // M: the warehouse
    QString A;              // A: the document warehouse's symbol
    QString O;              // O: the header's RodzajDowodu
    QString V;              // V: the VAT register's symbol (internal numbers)
    int G = 0;              // G: the target warehouse
    QString F;              // F: the target warehouse's symbol
    QString U;              // U: the user's surname
};

class INumDokSupport {
public:
    virtual ~INumDokSupport() = default;

    // Draws a document number for the record of Field and writes it (with
    // Assign into Field; always into the table row, only where the row has
    // none). The counter drawn, -1 when nothing was numbered (a kind of
    // groups 1, 4 or 9 but 104, no mask, no field, a field with a text, no
    // warehouse). With Lock the server gives and writes it (the table must
    // be opng and KeyField its GUID, the row this save holds); Lock false
    // peeks at the counter instead of drawing.
    virtual int DrawDocumentNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int Dzial,
                                   const QString &A, const QString &KeyField, int G, const QString &F, bool Lock,
                                   bool Assign, const QString &U, const QString &O) = 0;
    // The same for the internal number (kinds of groups 0, 1, 2, 4 and 16).
    virtual int DrawInternalNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int Dzial,
                                   const QString &A, const QString &O, const QString &V, const QString &KeyField,
                                   bool Lock, bool Assign) = 0;
    // The formats draw a counter only when Counter is negative on entry (and
    // leave the drawn value in it); 0 or more is formatted as given.
    virtual void PreviewNumber(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, bool Lock,
                               bool Internal, QString &Text) = 0;
    virtual void FormatNumber(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, int Month,
                              const QString &A, const QString &O, const QString &V, bool Lock, bool Internal,
                              QString &Text) = 0;
    virtual void FormatNumberFull(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, int Month,
                                  const QString &A, const QString &O, const QString &V, int G, const QString &F,
                                  bool Lock, bool Internal, const QString &U, QString &Text) = 0;
    // Fills an empty Field (kinds of groups 0, 1, 3, 4; internal: 0..4) and
    // posts its dataset; a Preset above 0 is formatted without drawing. The
    // counter used, -1 when nothing was filled; a kind without a mask shows
    // NoNumberMaskMessage.
    virtual int FillNumberField(TField *Field, int Rodzaj, int Magazyn, int Ignored, const QString &A,
                                const QString &O, const QString &V, bool Lock, int Preset) = 0;
    virtual int FillInternalNumberField(TField *Field, int Rodzaj, int Magazyn, int Ignored, const QString &A,
                                        const QString &O, const QString &V, bool Lock, int Preset) = 0;
    // Numbers LP of a document's positions by the sort mode of the kind's group.
    virtual void RenumberPositions(const QString &Table, const QString &LinkField, const QString &LinkValue,
                                   int Rodzaj) = 0;
    virtual void SetMonth(uint16_t Month) = 0;
    virtual void SetYear(uint16_t Year) = 0;
    [[nodiscard]] virtual uint16_t GetMonth() const = 0;
    [[nodiscard]] virtual uint16_t GetYear() const = 0;
    // No conflict is reported: Text is always empty.
    virtual void NumberConflictText(const QString &Guid, int Rodzaj, const QString &Table, const QString &Field,
                                    bool Flag, QString &Text) = 0;
    // Between BeginNumbers and EndNumbers the numbers the server gives (Lock)
    // are gathered, at most three of one document, and drawn together by
    // EndNumbers in one call; their fields get their texts then. With
    // Commit the same call commits the save's transaction, so the numbers
    // must be its last write. EndNumbers without a gathered number sends
    // nothing; an error of the call reaches the caller, the fields unchanged.
    // CancelNumbers forgets what was gathered and gathers no more.
    virtual void BeginNumbers() = 0;
    virtual void EndNumbers(bool Commit) = 0;
    virtual void CancelNumbers() = 0;
};

class TNumDokSupport : public INumDokSupport {
public:
    // The position sort mode of each kind group (1 by service, goods tree
    // node and symbol; 2 by service and symbol; others keep LP), loaded by
    // the operation-kinds data module.
    static std::array<int, 18> &PositionSortModes();

    int DrawDocumentNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int Dzial, const QString &A,
                           const QString &KeyField, int G, const QString &F, bool Lock, bool Assign,
                           const QString &U, const QString &O) override;
    int DrawInternalNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int Dzial, const QString &A,
                           const QString &O, const QString &V, const QString &KeyField, bool Lock,
                           bool Assign) override;
    void PreviewNumber(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, bool Lock, bool Internal,
                       QString &Text) override;
    void FormatNumber(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, int Month, const QString &A,
                      const QString &O, const QString &V, bool Lock, bool Internal, QString &Text) override;
    void FormatNumberFull(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, int Month, const QString &A,
                          const QString &O, const QString &V, int G, const QString &F, bool Lock, bool Internal,
                          const QString &U, QString &Text) override;
    int FillNumberField(TField *Field, int Rodzaj, int Magazyn, int Ignored, const QString &A, const QString &O,
                        const QString &V, bool Lock, int Preset) override;
    int FillInternalNumberField(TField *Field, int Rodzaj, int Magazyn, int Ignored, const QString &A,
                                const QString &O, const QString &V, bool Lock, int Preset) override;
    void RenumberPositions(const QString &Table, const QString &LinkField, const QString &LinkValue,
                           int Rodzaj) override;
    void SetMonth(uint16_t Month) override { m_month = Month; }
    void SetYear(uint16_t Year) override { m_year = Year; }
    [[nodiscard]] uint16_t GetMonth() const override;
    [[nodiscard]] uint16_t GetYear() const override;
    void NumberConflictText(const QString &, int, const QString &, const QString &, bool, QString &Text) override
    {
        Text.clear();
    }
    void BeginNumbers() override;
    void EndNumbers(bool Commit) override;
    void CancelNumbers() override;

    // The counter of a kind's series: the last number given this year (1
    // for a series without one). With Lock it is refused (numbers are given
    // to a saved document only: DrawDocumentNumber, DrawInternalNumber), but
    // for the contract kinds (group UM), whose counter it draws.
    static int NextNumber(int Rodzaj, int Magazyn, bool Lock, bool Internal);
    // The series' counter on the table numdok or numwewn (numdok_peek).
    static int DrawCounter(const QString &Table, int Rodzaj, int Magazyn, bool Lock);
    // The kind whose series numbers Rodzaj (rodzaj_op_numeracji, else itself).
    static int NumberingKindOf(int Rodzaj);
    // Writes Number into the row whose KeyField is KeyValue where NumberField
    // is empty; a number another station stored is kept. Errors reach the
    // caller (the drawn number must not be lost silently); the rows changed.
    static int WriteNumberIfEmpty(const QString &Table, const QString &KeyField, const QString &NumberField,
                                  const QString &KeyValue, const QString &Number);
    // The mask expanded with the counter, period and values.
    static QString ExpandMask(const QString &Mask, int Counter, int Year, int Month, const TNumberMaskValues &Values);
    // The same without the counter, for the server: each run of N stays
    // "%N..", every other percent sign is doubled.
    static QString ExpandMaskTemplate(const QString &Mask, int Year, int Month, const TNumberMaskValues &Values);

private:
    static QString expand(const QString &Mask, int Counter, int Year, int Month, const TNumberMaskValues &Values,
                          bool Template);
    int drawOnServer(TField *Field, const QString &Table, const QString &KeyField, const QString &Counters,
                     int Rodzaj, int Magazyn, const QString &Template, bool Assign);
    int fill(TField *Field, int Rodzaj, int Magazyn, const QString &A, const QString &O, const QString &V, bool Lock,
             int Preset, bool Internal);
    uint16_t m_month = 0;
    uint16_t m_year = 0;
    // The numbers gathered since BeginNumbers.
    struct TGathered {
        TField *Field;
        QString Counters;
        int Kind;
        int Magazyn;
        QString Template;
        bool Assign;
    };
    bool m_gathering = false;
    std::vector<TGathered> m_gathered;
};

// The program's numbering service; nullptr until the trade core installs it
// (Services::Install<INumDokSupport>).
inline INumDokSupport *NumDokSupport() { return Services::Get<INumDokSupport>(); }
