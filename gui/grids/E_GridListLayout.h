#pragma once
// TEGridListLayout: the dialog "Ustawienia wyglądu przeglądarki" in which the
// user sets the presentation of one grid list frame (colours, font, lines,
// row graphics, row numbers) on its TGridListLayout, with every change shown
// at once on a small sample grid. The layout changes only on OK.

#include "dialogs/E_OkCancelDlg.h"

#include <QColor>
#include <QPushButton>
#include <memory>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QTabWidget;
class TClientDataSet;
class TDataSource;
class TGridList;
class TGridListLayout;

// A button that shows and chooses a colour.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget *parent = nullptr);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
signals:
    void ColorChanged(const QColor &color);

private:
    QColor m_color = Qt::white;
};

class TEGridListLayout : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEGridListLayout(QWidget *owner = nullptr);
    ~TEGridListLayout() override;

    // The layout edited (not owned): its values into the controls.
    void SetLayout(TGridListLayout *layout);
    // The controls into the layout.
    void WriteBack();
    // The sample takes the controls' state.
    void RefreshSample();
    // What a check-box click does: the font colour into the dialog font, then
    // the sample.
    void SettingsClicked();

    TColorButton *FColorBtn_Color, *FColorBtn_ColorTag, *FColorBtn_FontColor, *FColorBtn_ColorStatus;
    QFontComboBox *CBFont;
    QPushButton *BtnFint;
    QCheckBox *CBVLines, *CBHLines, *CBShowGraphic, *CBShowLP, *CBShowTitles;
    TGridList *GL;
    TClientDataSet *SampleDataSet() const { return m_cds.get(); }
    const QFont &WorkingFont() const { return m_font; }
    const QColor &WorkingFontColor() const { return m_fontColor; }

private:
    TGridListLayout *m_layout = nullptr;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    std::unique_ptr<TClientDataSet> m_cds;
    std::unique_ptr<TDataSource> m_ds;
    QPixmap m_image;
};

// Edits the layout in the dialog; true when OK was chosen (the layout then
// holds the new values).
bool ExecuteGridListLayout(TGridListLayout *layout);
