#pragma once
// TFEditNgBottom: the summary frame of a document header ("Podsumowanie"):
// the five summary lines LabelInfo1..LabelInfo5 of the host's header
// dataset, top-aligned on an information-coloured panel. It has no
// behaviour of its own: the host binds the dataset (the edit copy's state
// row, whose lines the server writes) and the frame follows its rows.

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class TDataSet;
class TDataSource;

class TFEditNgBottom : public QWidget {
    Q_OBJECT
public:
    explicit TFEditNgBottom(QWidget *parent = nullptr);
    ~TFEditNgBottom() override;

    // The dataset whose current row the lines show (not owned; nullptr
    // clears them). The lines follow its opens and scrolls.
    void SetDataSet(TDataSet *DSNg);
    // Reads the lines again from the bound dataset's current row.
    void Refresh();

    std::array<QLabel *, 5> LabelInfo{};

private:
    std::unique_ptr<TDataSource> m_source;
};
