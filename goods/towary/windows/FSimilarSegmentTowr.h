#pragma once
// TFSimilarSegmentTowr: "Podaj szukany wzorzec" composed of the goods'
// name segments: segments 1 to 5 chosen from the values the cards hold
// (the goods module's segment lists, loaded when the dialog is made and
// again by "O&dśwież segm."), segment 6 typed; every change composes the
// pattern anew, which stays editable.

#include "dialogs/E_OkCancelDlg.h"

#include <QList>

class QLineEdit;
class TButton;
class TDBTextCombo;

class TFSimilarSegmentTowr : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TFSimilarSegmentTowr(QWidget *owner = nullptr);
    ~TFSimilarSegmentTowr() override;

    // The dialog run modally; true on OK with the pattern.
    static bool ShowSegmentPatternDialog(QString &pattern);

    void RefreshSegments();
    // Composes the pattern of the segments.
    void SetPattern();
    [[nodiscard]] QString Pattern() const;
    [[nodiscard]] QStringList SegmentTexts() const;

    QLineEdit *EditWzorzec;
    QList<TDBTextCombo *> Segments;
    QLineEdit *EditSegment6;
    TButton *ButtonOdswiez;
    TButton *ButtonUstawNazwe;
};
