#pragma once
// TGeoAdrTypesBox: the address types of an address as a drop-down of check
// boxes; the box shows the captions of the checked types joined by " / ",
// or "Brak kategorii" when none is checked. Clicking a type in the list
// checks or unchecks it and leaves the list open.

#include <QComboBox>
#include <functional>

class QStandardItemModel;

class TGeoAdrTypesBox : public QComboBox {
    Q_OBJECT
public:
    static const QString EmptyText;
    static const QString Separator;

    explicit TGeoAdrTypesBox(QWidget *parent = nullptr);

    void ClearTypes();
    void AddType(const QString &value, const QString &caption, bool checked);
    int TypeCount() const;
    QString TypeValue(int index) const;
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    QStringList CheckedValues() const;
    // The text the box shows.
    QString DisplayText() const;

    // A type was checked or unchecked (by the user or SetChecked).
    std::function<void()> OnChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateText();

    QStandardItemModel *m_model;
};
