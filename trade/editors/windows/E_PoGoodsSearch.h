#pragma once
// TEPoGoodsSearch ("Wybór towaru"): the goods choice that starts when the
// user types into the goods symbol of a position. The typed text goes to
// the server as a parameter of erp_search_similar_('SEARCH_TOWAR_LIKE.MULTI')
// (never into the statement's text); each change of the text reads the
// list again. Enter or OK takes the current card.

#include "ui/Form.h"

#include <memory>

class QLineEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEPoGoodsSearch : public TDialogForm {
    Q_OBJECT
public:
    explicit TEPoGoodsSearch(const QString &Text, QWidget *owner = nullptr);
    ~TEPoGoodsSearch() override;

    QLineEdit *EditText;
    TGridList *GridTowary;
    // Reads the cards the text finds.
    void Search();
    // The current card's GUID (empty without rows).
    [[nodiscard]] QString Chosen() const;

    // Runs the dialog from the typed text; true and the card in Goods when
    // one was chosen.
    static bool Execute(const QString &Text, QString &Goods);

private:
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};
