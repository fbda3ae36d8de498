#pragma once
// TEDisplayFormat: the dialog "Edycja formatu danych" where a user picks or
// composes the display format of a field. On the left the kinds of format
// (text, number, integer, finance, percent, date, date-time, duration), on
// the right the ready formats of the chosen kind with a live example; the
// custom row of a number kind builds its first section from the decimals,
// the thousands separator and the texts before and after the number; the
// format can also be typed by hand. Both lists are in-memory datasets shown
// by the data grid; nothing is stored.

#include "dialogs/E_OkCancelDlg.h"

#include "core/DateTime.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TClientDataSet;
class TDataSource;
class TGridList;
class TPanel;

class TEDisplayFormat : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEDisplayFormat(QWidget *owner = nullptr);
    ~TEDisplayFormat() override;

    // The format handed in (kept, not used to choose a row) and the one
    // returned on OK.
    QString Format;

    // The text of a format built from its sections: the first section is
    // replaced by Pattern (or becomes the only one of an empty format), every
    // section is followed by ";". A ";" inside double quotes does not split.
    static QString ReplaceFirstSection(const QString &format, const QString &pattern);
    // The example lines of a format of that kind (Type of the kinds' list).
    static QStringList ExampleLines(const QString &type, const QString &format);

    TGridList *GLLista;
    TGridList *GLDSFormat;
    QWidget *PanelFormat;
    QComboBox *CBPrecision;
    QCheckBox *CBSeparator;
    QLineEdit *EPrefix;
    QLineEdit *ESuffix;
    QComboBox *CBWaluta;   // hidden: nothing reads it
    QLineEdit *EDisplayFormat;
    QAction *ActionApplyChange;
    QLabel *PanelExampleFmt;

    TClientDataSet *Lista() const { return m_lista.get(); }
    TClientDataSet *Formats() const { return m_format.get(); }
    bool FormatTyped() const { return m_formatTyped; }

protected:
    bool BeforeExecute() override;
    bool ApplyResult() override;

private:
    void createDataSets();
    void fillDataSets();
    void beforePost();
    void listScrolled();
    void formatChanged();
    void readControls();
    void editField(const QString &name, const QVariant &value);
    void postEdit();
    void updateApplyAction();

    std::unique_ptr<TClientDataSet> m_lista, m_format;
    std::unique_ptr<TDataSource> m_dsLista, m_dsFormat;
    bool m_formatTyped = false;
    bool m_reading = false;
};

// Runs the dialog on Format; on OK Format takes the chosen one. The byte is
// the caller's field type hint and is not used. Answers whether OK was chosen.
bool ExecuteDisplayFormatEditor(QString &format, uint8_t fieldType = 0);
