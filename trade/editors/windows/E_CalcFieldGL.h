#pragma once
// TECalcFieldGL: a borderless popup over the grid cell being edited that
// lists the goods' unit converters (Opis, numerator ilosc_L "Licznik",
// denominator ilosc_M "Mianownik"), lets the user edit them in place and
// pick one. The converter used so far is drawn in bold blue and takes the
// caller's numerator and denominator when the popup opens. Enter closes
// with OK (a pending edit posted), Esc cancels; the caller reads the
// result from the converters' dataset.

#include "core/Currency.h"
#include "ui/Form.h"

#include <QRect>
#include <memory>

class QLabel;
class TDataSet;
class TDataSource;
class TGridList;

class TECalcFieldGL : public TDialogForm {
    Q_OBJECT
public:
    explicit TECalcFieldGL(QWidget *owner = nullptr);
    ~TECalcFieldGL() override;
    // The caption, the place over the cell (left 0: where the window system
    // puts it), the converters and what the caller had.
    void Prepare(const QString &Caption, const QRect &Cell, TDataSet *Converters, Currency Licznik, Currency Mianownik,
                 const QString &Key);
    QLabel *PanelLablel;
    TGridList *GL;

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    TDataSet *m_converters = nullptr;
    QString m_key;
    std::unique_ptr<TDataSource> m_ds;
};

// True when the user confirmed (Enter).
bool ExecuteCalcFieldGL(const QString &Caption, const QRect &Cell, TDataSet *Converters, Currency Licznik,
                        Currency Mianownik, const QString &Key);
