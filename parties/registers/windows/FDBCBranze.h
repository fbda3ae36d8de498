#pragma once
// TFDBCBranze: the window "Lista branż kontrahenta" (10500) over the
// branches of one counterparty (the branches place's shell), with the sum
// of their shares in the grid's footer. Once shown its caption names the
// counterparty ("Branże kontrahenta :  <name>", the name from the
// counterparty place). New, Edit and Delete go through the branches place
// (modes 3, 2 and 1); afterwards the place's shell drops whatever is still
// pending and reads the branches again.

#include "bases/F_DBChild.h"

class IDBPlacesPersistant;

class TFDBCBranze : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int WindowKey = 10500;
    static inline const QString WindowTitle = QStringLiteral("Lista branż kontrahenta");
    static inline const QString CaptionPattern = QStringLiteral("Branże kontrahenta :  %1");

    // place: the branches place (not owned; outlives the window).
    explicit TFDBCBranze(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    // The caption for the shell's counterparty.
    [[nodiscard]] QString KontrahCaption() const;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void Activated() override;

private:
    void editThroughPlace(int mode);

    IDBPlacesPersistant *m_place;
};
