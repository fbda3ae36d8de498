#pragma once
// TFRGV_zmpo_e: the grid of an order copy's positions inside the positions
// editor, with the validation texts of the current position above it
// (errors before warnings). Per row it decides which columns may be typed
// (TZmpoEActions::ColumnEditable: a closed position, Status 32, none), tints
// ticked rows grey and rows not fully editable navy, and shows the
// currency symbol after the amounts.

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TGridList;

class TFRGV_zmpo_e : public QWidget {
    Q_OBJECT
public:
    explicit TFRGV_zmpo_e(QWidget *parent = nullptr);
    ~TFRGV_zmpo_e() override;

    TGridList *Grid;
    QPlainTextEdit *c_valid;

    // The positions to show (not owned); nullptr unbinds.
    void Bind(TDataSet *Positions, const QString &WalutaSymbol);
    [[nodiscard]] TDataSource *Source() const { return m_source.get(); }
    // The current row's editable columns and validation texts.
    void RowChanged();

private:
    void setupColumns(TDataSet *Positions);
    std::unique_ptr<TDataSource> m_source;
    QString m_waluta;
};
