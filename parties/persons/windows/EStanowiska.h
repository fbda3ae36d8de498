#pragma once
// TEStanowiska: the editor of a position ("Nazwa stanowiska :", "Kod ZUS :",
// "Określenie stanwiska:") with the list of its features. Its shell is the
// features of the position (TShellEStanowiskaPo), whose apply saves the
// position first. New adds a feature chosen from the position features
// (place 5021): a feature of a class the position already has replaces that
// row after a question when the feature has no content text, and is added
// beside it when it has one.

#include "bases/EData.h"

class TDataSource;
class TDBEdit;
class TDBMemo;
class TGridList;

class TEStanowiska : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Stanowisko");
    static inline const QString ReplaceQuestion =
        QStringLiteral("Te stanowisko posiada już cechę z wybranej klasy. Zastąpić ?");

    explicit TEStanowiska(QWidget *owner = nullptr);

    TDataSource *DSPosition;   // the position row
    TDBEdit *EditNazwa, *EditKodZUS;
    TDBMemo *MemoOkreslenie;
    TGridList *GridCechy;

    // The feature choice above; true when a row was added or replaced.
    bool AddFeature();
    void ExecuteNew() override;

protected:
    void BeforeShowData() override;
    // The position's fields as well as the feature row being edited.
    void PostData() override;
};
