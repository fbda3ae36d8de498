#pragma once
// TFDBCSlownikiHR: the window of the HR dictionaries that are edited in
// place: employee categories, parent groups, the position classification,
// position feature classes and position features, and the GUS workplaces.
// New, Edit and Delete run one dispatcher by the dictionary shown:
// - position feature classes: the name asked in a one-line input; a system
//   class (systemowa = 1) is never deleted;
// - position features: the class chosen (place 5016), then the description,
//   the content and the two parameters asked; a cancel leaves nothing;
// - positions and GUS workplaces: through their places' editors; a GUS
//   workplace that employees use is not deleted;
// - any other: the one-record editor over the dictionary's row.
// Every answer that adds or changes a row posts it, applies it and reads
// the dictionary again; a cancelled input leaves no new or half-edited row.

#include "places/FDBCRegister.h"

class TFDBCSlownikiHR : public TFDBCRegister {
    Q_OBJECT
public:
    static inline const QString ClassCaption = QStringLiteral("Klasy cech stanowisk");
    static inline const QString ClassNewPrompt = QStringLiteral("Wprowadź nazwę klasy : ");
    static inline const QString ClassEditPrompt = QStringLiteral("Nowa nazwa klasy : ");
    static inline const QString SystemClassMessage = QStringLiteral("Klasa systemowa nie może zostać usunięta");
    static inline const QString FeatureClassChoice =
        QStringLiteral("wybierz klasę do której należy tworzona cecha");
    static inline const QString FeatureNewCaption = QStringLiteral("Cechy stanowisk");
    static inline const QString FeatureNewPrompt = QStringLiteral("Wprowadź opis cechy : ");
    static inline const QString FeatureEditCaption = QStringLiteral("Cechy HR");
    static inline const QString FeatureEditPrompt = QStringLiteral("Nowy opis cechy : ");
    static inline const QString ContentCaption = QStringLiteral("Treść cechy");
    static inline const QString WorkplaceInUseMessage = QStringLiteral("To miejsce zatrudnienia jest używane");

    // The place is not owned; it outlives the window.
    explicit TFDBCSlownikiHR(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;

    // The dispatcher: mode 3 new, 2 edit, 1 delete; true when a row was
    // stored or deleted.
    bool RunHRAction(int Mode);

private:
    bool positionClass(int Mode);
    bool positionFeature(int Mode);
    bool gusWorkplace(int Mode);
    bool otherDictionary(int Mode);
    // Asks the delete question, then deletes, applies and refreshes.
    bool deleteCurrent();
    // Post, apply and, when the shell asks for it, a refresh on the row.
    bool store();
    // Drops the row being added or edited.
    void discard();

    IDBPlacesPersistant *m_hrPlace;
};
