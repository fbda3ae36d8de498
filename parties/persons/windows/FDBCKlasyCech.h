#pragma once
// TFDBCKlasyCech: the window of the classes of person features (place
// 5052). New and Edit open the class editor through the place; Delete
// refuses the system classes (key 2 or less) and otherwise deletes through
// the place after its question.

#include "places/FDBCRegister.h"

class TFDBCKlasyCech : public TFDBCRegister {
    Q_OBJECT
public:
    static constexpr int LastSystemClass = 2;
    static inline const QString SystemClassMessage = QStringLiteral("Nie można usunąć tej klasy!");
    static inline const QString SystemClassDetail = QStringLiteral("Jest to klasa systemowa");

    // The place is not owned; it outlives the window.
    explicit TFDBCKlasyCech(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;

private:
    IDBPlacesPersistant *m_classesPlace;
};
