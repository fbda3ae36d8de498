/*
 * Lets a user choose or build a display format over two in-memory datasets, the kinds and their
 * formats, which BeforeExecute refills from constant tables. Scrolling the kinds posts a pending
 * edit and filters the formats; a change of the current format row then flows into the controls
 * through the data source events. The other way, a control writes its field through editField, and
 * postEdit posts the row, where beforePost rebuilds the pattern and the examples. The shared flag
 * m_reading keeps these two directions from feeding each other. On OK, ApplyResult posts once more
 * and takes the row's DisplayFormat.
 */
#include "gridviews/E_DisplayFormat.h"

#include "grids/JDBGrid.h"

#include "dates/Durations.h"
#include "text/NumberText.h"
#include "calc/VqDisplayFormat.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QAction>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSampleFirm = QStringLiteral("Przedsiębiorstwo Handlowe \"Żuraw\" Sp. z o.o.");

// The texts are UTF-8 where they reach the user. The type is matched with the type of kKinds, and
// custom shows the panel of controls for the row; for number field types it also lets beforePost
// rebuild the first section.
struct TFormatRow {
    const char *id, *type;
    bool custom;
    const char *name;
    int fieldType;
    const char *format;
};

// The ready formats. IDs are only the rows' own keys; every format text is
// what a stored display format may hold.
const TFormatRow kFormats[] = {
    {"1  ", "TEXT", true, "Ogólny", 1, ""},
    {"1.1", "TEXT", false, "Formatowany", 1, "Firma: %s"},
    {"2  ", "FLOAT", true, "Ogólny", 6, "##0.#"},
    {"2.1", "FLOAT", false, "Liczby prec. 0", 6, "##0"},
    {"2.2", "FLOAT", false, "Liczby prec. 0,0", 6, "##0.0#"},
    {"2.3", "FLOAT", false, "Liczby prec. 0,00", 6, "##0.00#"},
    {"2.4", "FLOAT", false, "Liczby prec. 0,0000", 6, "##0.0000#"},
    {"2.5", "FLOAT", false, "Liczby (sep) 1 234,0", 6, "#,##0.0#"},
    {"2.6", "FLOAT", false, "Liczby (sep) 1 234,00", 6, "#,##0.00#"},
    {"2.7", "FLOAT", false, "Liczby (sep) 1 234,0000", 6, "#,##0.0000#"},
    {"2.8", "FLOAT", false, "Liczby (sep) 1 234,0 (-1 234,0) (brak)", 6, "#,##0.0#;-#,##0.0#;\"brak\""},
    {"2.9", "FLOAT", false, "Liczby (sep) 1 234,00 (-1 234,00) (brak)", 6, "#,##0.00#;-#,##0.00#;\"brak\""},
    {"2.10", "FLOAT", false, "Liczby (sep) 1 234,0000 (-1 234,0000) (brak)", 6,
     "#,##0.0000#;-#,##0.0000#;\"brak\""},
    {"3  ", "INTEGER", true, "Ogólny", 3, "##0.#"},
    {"3.1", "INTEGER", false, "Liczby 0", 3, "#,##0"},
    {"4  ", "FINANCE", true, "Ogólny", 6, "#,##0.00"},
    {"4.1", "FINANCE", false, "Księgowy (0  \"brak\")", 6, "#,##0.00;-#,##0.00;\"<brak>\""},
    {"4.2", "FINANCE", false, "Księgowy (0  -)", 6, "#,##0.00;-#,##0.00;\"-\""},
    {"4.3", "FINANCE", false, "Księgowy (0  pusty)", 6, "#,##0.00;-#,##0.00;\"\""},
    {"7  ", "PROCENT", true, "Ogólny", 6, "#0\"%\""},
    {"7.1", "PROCENT", false, "Z ułamkiem #0.#\"%\"", 6, "#0.#\"%\""},
    {"7.2", "PROCENT", false, "Część ułamkowa #0.00\"%\"", 6, "#0.00\"%\""},
    {"7.4", "PROCENT", false, "Część ułamkowa sep. #,##0.00\"%\"", 6, "#,##0.00\"%\""},
    {"5  ", "DATE", true, "Ogólny yyyy-mm-dd", 11, "yyyy-mm-dd"},
    {"5.1", "DATE", false, "dzień mies. rok dd-mm-yyyy", 11, "dd-mm-yyyy"},
    {"5.2", "DATE", false, "dzień mies. rok dd-mmm-yy", 11, "dd-mmm-yy"},
    {"5.3", "DATE", false, "dzień mies. rok dd-mm-yy", 11, "dd-mm-yy"},
    {"5.4", "DATE", false, "dzień mies. rok d mmmmm yyyy", 11, "d mmmmm yyyy"},
    {"5.5", "DATE", false, "dzień tyg. dzień mies. rok ddd d mmmmm yyyy", 11, "ddd d mmmmm yyyy"},
    {"5.6", "DATE", false, "tydzień roku", 11, "w\"t.\" yyyy"},
    {"5.7", "DATE", false, "tydzień roku pełny", 11, "w\"tydz.\" yyyy\"r.\""},
    {"5.8", "DATE", false, "dzień tygodnia", 11, "e\"d\" w\"t.\" i"},
    {"5.9", "DATE", false, "dzień roku", 11, "f\"d\" i"},
    {"6  ", "DATETIME", true, "Ogólny yyyy-mm-dd hh:nn", 11, "yyyy-mm-dd hh:nn"},
    {"6.1", "DATETIME", false, "dd-mm-yyyy hh:nn", 11, "dd-mm-yyyy hh:nn"},
    {"6.2", "DATETIME", false, "hh:nn", 11, "hh:nn"},
    {"6.3", "DATETIME", false, "hh:nn:ss", 11, "hh:nn:ss"},
    {"8  ", "DURATION", true, "Ogólny godzinny [TH]", 6, "TH#d"},
    {"8.1", "DURATION", true, "Ogólny minutowy [TM]", 6, "TM#d"},
    {"8.2", "DURATION", false, "24h/dzień z dniami", 6, "TH#d#pd24"},
    {"8.3", "DURATION", false, "8h/dzień z dniami", 6, "TH#d#pd8\"brak\""},
    {"8.4", "DURATION", false, "7dni/tyd. z dniami", 6, "TH#w#d#pd24#pw7"},
    {"8.5", "DURATION", false, "5dni/tyd. z dniami", 6, "TH#w#d#pd8#pw5\"brak\""},
    {"8.6", "DURATION", false, "#Fmt0 - domyślny format pełny", 6, "#Fmt0"},
    {"8.7", "DURATION", false, "#Fmt1 - format okrojony", 6, "#Fmt1"},
    {"8.8", "DURATION", false, "#Fmt2 - format z kropką np 2dni 3godz = 2.3", 6, "#Fmt2"},
};

// The type ties a kind to its formats, not the id: DURATION is 9 here while its formats are
// numbered 8. The id only orders the list, compared as text, so a two-digit id such as 10 would
// sort before 2.
const struct {
    const char *id, *type, *opis;
} kKinds[] = {
    {"1", "TEXT", "Ogólny tekstowy"},  {"2", "FLOAT", "Liczbowy"},         {"3", "INTEGER", "Liczby całkowite"},
    {"4", "FINANCE", "Finansowy (księgowy)"}, {"5", "PROCENT", "Procentowy"}, {"6", "DATE", "Data"},
    {"7", "DATETIME", "Data, czas"},   {"9", "DURATION", "Czas - trwanie"},
};

// Field types for which beforePost may build a decimal mask; text and date types must stay out, as
// their formats are not number patterns.
bool isNumberFieldType(int t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftFloat || t == ftCurrency || t == ftAutoInc ||
           t == ftFMTBcd;
}

// The sections of a format; a ";" inside double quotes belongs to its text.
// A trailing empty section (the format ended with ";") is not one.
QStringList splitSections(const QString &format)
{
    // Scans once, keeping the quotes in the pieces. The format #,##0.0#;-#,##0.0#;"brak" gives
    // three sections, the last with its quotes, while "a;b" written in quotes stays one. An empty
    // section in the middle is kept, so that the later ones do not change their place.
    QStringList out;
    if (format.isEmpty())
        return out;
    QString current;
    bool quoted = false;
    for (const QChar ch : format) {
        // The quote only flips the state here and is still appended below. After a quote that is
        // never closed, the rest of the format is one section.
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        if (ch == QLatin1Char(';') && !quoted) {
            out << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    // Text after the last separator is a section of its own; with nothing after it, ##0.0; gives
    // one section and not two.
    if (!current.isEmpty())
        out << current;
    return out;
}

QString numberText(const QString &format, double value) { return FormatFloatEx(format, value); }

QString durationText(const QString &format, double hours) { return FormatDurationValue(format, hours); }

} // namespace

QString TEDisplayFormat::ReplaceFirstSection(const QString &format, const QString &pattern)
{
    // Since splitSections drops the trailing empty section, repeated calls do not lengthen the
    // format: ##0.# with the pattern ##0.00 becomes ##0.00; and a second call gives the same text
    // again. In #,##0.00;-#,##0.00;"-" only the positive part changes, and the negative and zero
    // parts stay as they were.
    QStringList sections = splitSections(format);
    if (sections.isEmpty())
        sections << pattern;
    else
        sections[0] = pattern;
    QString out;
    for (const QString &s : sections)
        out += s + QLatin1Char(';');
    return out;
}

QStringList TEDisplayFormat::ExampleLines(const QString &type, const QString &f)
{
    // The type picks the sample values, and a type not listed here gives no lines. The number
    // kinds include zero to show a third section, and FINANCE adds a negative value to show the
    // second one.
    QStringList lines;
    if (type == QLatin1String("TEXT")) {
        lines << ApplyTextPattern(f, kSampleFirm);
    } else if (type == QLatin1String("FLOAT")) {
        lines << numberText(f, 87656.51) << QStringLiteral("ułamek ") + numberText(f, 0.3671)
              << QStringLiteral("0 jako ") + numberText(f, 0);
    } else if (type == QLatin1String("INTEGER")) {
        lines << numberText(f, 87656) << numberText(f, 21) << QStringLiteral("0 jako:   ") + numberText(f, 0);
    } else if (type == QLatin1String("FINANCE")) {
        lines << numberText(f, 87656.51) << QStringLiteral("ujemna:   ") + numberText(f, -2345.1)
              << QStringLiteral("0 jako:   ") + numberText(f, 0);
    } else if (type == QLatin1String("PROCENT")) {
        lines << numberText(f, 96.51) << numberText(f, 87.3671) << QStringLiteral("0 jako:   ") + numberText(f, 0);
    } else if (type == QLatin1String("DATE")) {
        // The two dates lie 141 days apart, so they fall in different months whatever the current
        // day is, and a month pattern shows two different values.
        lines << FormatDateWithMonthName(f, Date() - 134) << FormatDateWithMonthName(f, Date() + 7);
    } else if (type == QLatin1String("DATETIME")) {
        lines << FormatDateWithMonthName(f, Now() - 134) << FormatDateWithMonthName(f, Now() + 7);
    } else if (type == QLatin1String("DURATION")) {
        const double first = 6.5;
        // A format with weeks gets a longer sample: TH#w#d#pd8#pw5"brak" has #w at position 2, so
        // 136 hours are shown, which is 17 days of 8 hours, or three 5-day weeks and two days.
        // Without #w, 66 hours are enough to show days.
        const double second = f.indexOf(QLatin1String("#w"), 1) > 0 ? 136 : 66;
        // Each line pairs a plain rendering with the chosen one, so the user sees which duration
        // is being formatted. A format containing TM is compared with the TM form of the plain
        // one, the others with #Fmt0.
        const QString plain = f.contains(QLatin1String("TM")) ? QStringLiteral("TM#Fmt0") : QStringLiteral("#Fmt0");
        lines << durationText(plain, first) + QStringLiteral(" - ") + durationText(f, first)
              << durationText(plain, second) + QStringLiteral(" - ") + durationText(f, second)
              << QStringLiteral("0 jako ") + durationText(f, 0);
    }
    // A formatter may answer an empty text, for instance for an empty section; such a line is
    // dropped so the joined example has no blank rows. Lines with a fixed lead text are never
    // empty and stay.
    lines.removeAll(QString());
    return lines;
}

TEDisplayFormat::TEDisplayFormat(QWidget *owner)
    : TEOkCancelDlg(owner), m_lista(std::make_unique<TClientDataSet>()), m_format(std::make_unique<TClientDataSet>()),
      m_dsLista(std::make_unique<TDataSource>()), m_dsFormat(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EDisplayFormat"));
    SetCaption(QStringLiteral("Edycja formatu danych"));
    // The fields must exist before the datasets are attached to the grids' data sources at the end
    // of this constructor.
    createDataSets();

    QWidget *area = ContentArea();
    auto *kinds = new QGroupBox(QStringLiteral("Rodzaj  "), area);
    GLLista = new TGridList(kinds);
    GLLista->SetOptions(dgTitles | dgIndicator | dgRowSelect | dgRowLines | dgTabs);
    GLLista->SetSearchOnTyping(false);
    GLLista->SetDataSource(m_dsLista.get());
    auto *kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(GLLista);

    auto *formats = new QGroupBox(QStringLiteral("Format  "), area);
    GLDSFormat = new TGridList(formats);
    GLDSFormat->SetOptions(dgTitles | dgIndicator | dgRowSelect | dgRowLines | dgColLines | dgTabs | dgColumnResize);
    GLDSFormat->SetSearchOnTyping(false);
    GLDSFormat->SetDataSource(m_dsFormat.get());

    PanelFormat = new QWidget(formats);
    PanelFormat->setObjectName(QStringLiteral("PanelFormat"));
    CBPrecision = new QComboBox(PanelFormat);
    // The item's index is the number of decimals, from 0 to 6. It goes straight into Prec, and
    // readControls clamps to the same range, so a new item needs both places changed.
    CBPrecision->addItems({QStringLiteral("0 "), QStringLiteral("0,0"), QStringLiteral("0,00"), QStringLiteral("0,000"),
                           QStringLiteral("0,0000"), QStringLiteral("0,00000"), QStringLiteral("0,000000")});
    CBSeparator = new QCheckBox(QStringLiteral("&Użyj Separatora 1000 ( )"), PanelFormat);
    EPrefix = new QLineEdit(PanelFormat);
    ESuffix = new QLineEdit(PanelFormat);
    CBWaluta = new QComboBox(PanelFormat);
    CBWaluta->addItems({QStringLiteral("zł"), QStringLiteral("€"), QStringLiteral("$")});
    CBWaluta->hide();
    auto *precisionLabel = new QLabel(QStringLiteral("&Miejsca dziesiętne:"), PanelFormat);
    precisionLabel->setBuddy(CBPrecision);
    auto *panelGrid = new QGridLayout(PanelFormat);
    panelGrid->setContentsMargins(0, 0, 0, 0);
    panelGrid->addWidget(precisionLabel, 0, 0);
    panelGrid->addWidget(CBPrecision, 0, 1);
    panelGrid->addWidget(CBSeparator, 1, 0, 1, 2);
    panelGrid->addWidget(new QLabel(QStringLiteral("Dodatkowy format przed:"), PanelFormat), 2, 0);
    panelGrid->addWidget(EPrefix, 2, 1);
    panelGrid->addWidget(new QLabel(QStringLiteral("Dodatkowy format za:"), PanelFormat), 3, 0);
    panelGrid->addWidget(ESuffix, 3, 1);

    EDisplayFormat = new QLineEdit(formats);
    ActionApplyChange = new QAction(QStringLiteral("Zastosuj"), this);
    auto *applyButton = new QPushButton(ActionApplyChange->text(), formats);
    connect(applyButton, &QPushButton::clicked, ActionApplyChange, &QAction::trigger);
    // The button is not bound to the action by itself, so its enabled state is copied on each
    // change of the action. Both start enabled and therefore agree before the first change.
    connect(ActionApplyChange, &QAction::changed, applyButton,
            [this, applyButton] { applyButton->setEnabled(ActionApplyChange->isEnabled()); });
    connect(ActionApplyChange, &QAction::triggered, this, [this] { postEdit(); });
    auto *typedRow = new QHBoxLayout;
    typedRow->addWidget(EDisplayFormat, 1);
    typedRow->addWidget(applyButton);
    auto *formatsLayout = new QVBoxLayout(formats);
    formatsLayout->addWidget(GLDSFormat, 1);
    formatsLayout->addWidget(PanelFormat);
    formatsLayout->addWidget(new QLabel(QStringLiteral("Ustaw ręcznie format..."), formats));
    formatsLayout->addLayout(typedRow);

    PanelExampleFmt = new QLabel(area);
    PanelExampleFmt->setObjectName(QStringLiteral("PanelExampleFmt"));
    PanelExampleFmt->setAutoFillBackground(true);
    PanelExampleFmt->setStyleSheet(
        QStringLiteral("QLabel#PanelExampleFmt { background: #ffffc0; color: black; border: 1px solid #c0c080; }"));
    PanelExampleFmt->setMargin(6);
    // Room for three lines, the most that ExampleLines gives, so the panel does not jump between
    // kinds. The 14 pixels are the margin of 6 and the border of 1, each counted twice.
    PanelExampleFmt->setMinimumHeight(PanelExampleFmt->fontMetrics().height() * 3 + 14);
    PanelExampleFmt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *top = new QHBoxLayout;
    top->addWidget(kinds, 2);
    top->addWidget(formats, 3);
    auto *column = new QVBoxLayout(area);
    column->addLayout(top, 1);
    column->addWidget(PanelExampleFmt);
    const int em = fontMetrics().averageCharWidth();
    resize(em * 100, fontMetrics().height() * 30);

    // Editing the custom format: each control writes its field; leaving it
    // posts the row, which rebuilds the format and its example.
    connect(CBPrecision, &QComboBox::activated, this, [this](int i) { editField(QStringLiteral("Prec"), i); });
    // Unlike textEdited and activated, toggled also fires when readControls sets the box from the
    // row; m_reading makes editField ignore that case.
    connect(CBSeparator, &QCheckBox::toggled, this, [this](bool on) { editField(QStringLiteral("Separator"), on); });
    connect(EPrefix, &QLineEdit::textEdited, this, [this](const QString &t) { editField(QStringLiteral("Prefix"), t); });
    connect(ESuffix, &QLineEdit::textEdited, this, [this](const QString &t) { editField(QStringLiteral("Suffix"), t); });
    connect(EDisplayFormat, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typing marks the text as the user's own, so the next post keeps it instead of rebuilding
        // it from the decimals, separator, prefix and suffix.
        editField(QStringLiteral("DisplayFormat"), t);
        m_formatTyped = true;
    });
    connect(EPrefix, &QLineEdit::editingFinished, this, [this] { postEdit(); });
    connect(ESuffix, &QLineEdit::editingFinished, this, [this] { postEdit(); });
    connect(EDisplayFormat, &QLineEdit::editingFinished, this, [this] { postEdit(); });
    // A click emits toggled before clicked, so the Separator field is already written when the row
    // is posted here.
    connect(CBSeparator, &QCheckBox::clicked, this, [this] { postEdit(); });
    // This second connection to the same signal must stay after the one that writes Prec: slots
    // run in the order they were connected, and the post needs the new value.
    connect(CBPrecision, &QComboBox::activated, this, [this] { postEdit(); });

    // The datasets and handlers are attached last because the handlers use the panel, the edits
    // and the action, all of which must exist by then.
    m_dsLista->SetDataSet(m_lista.get());
    m_dsFormat->SetDataSet(m_format.get());
    m_lista->AfterScroll = [this](TDataSet *) { listScrolled(); };
    m_dsFormat->OnDataChange = [this](TDataSource *, TField *) { formatChanged(); };
    m_dsFormat->OnStateChange = [this](TDataSource *) { updateApplyAction(); };
    // Brings the action, and through it the button, in line with the dataset's state before the
    // user has changed anything.
    updateApplyAction();
}

TEDisplayFormat::~TEDisplayFormat()
{
    // The datasets and data sources are members and go before the child widgets, which the base
    // class deletes later. Clearing these handlers keeps late events from reaching a
    // half-destroyed dialog, and detaching the grids keeps them from holding pointers to destroyed
    // sources.
    m_lista->AfterScroll = nullptr;
    m_dsFormat->OnDataChange = nullptr;
    m_dsFormat->OnStateChange = nullptr;
    GLLista->SetDataSource(nullptr);
    GLDSFormat->SetDataSource(nullptr);
}

void TEDisplayFormat::createDataSets()
{
    m_lista->FieldDefs().Add(QStringLiteral("ID"), ftString, 20);
    m_lista->FieldDefs().Add(QStringLiteral("Type"), ftString, 20);
    m_lista->FieldDefs().Add(QStringLiteral("Opis"), ftString, 120);
    m_lista->CreateDataSet();
    // Orders the kinds by id. The formats get no such index and keep the order of kFormats, as
    // text order would put 2.10 before 2.2.
    m_lista->SetIndexFieldNames(QStringLiteral("ID"));
    m_lista->FieldByName(QStringLiteral("ID"))->SetVisible(false);
    m_lista->FieldByName(QStringLiteral("Type"))->SetVisible(false);
    m_lista->FieldByName(QStringLiteral("Opis"))->SetDisplayLabel(QStringLiteral("Rodzaj formatu"));
    m_lista->FieldByName(QStringLiteral("Opis"))->SetDisplayWidth(24);

    struct Def {
        const char *name;
        TFieldType type;
        int size;
    } defs[] = {{"ID", ftString, 20},       {"Type", ftString, 20},         {"Custom", ftBoolean, 0},
                {"Name", ftString, 50},     {"FieldType", ftInteger, 0},    {"DisplayFormat", ftString, 50},
                {"Prec", ftInteger, 0},     {"Separator", ftBoolean, 0},    {"Prefix", ftString, 50},
                {"Suffix", ftString, 50},   {"Example", ftString, 150},     {"ExampleBig", ftString, 150}};
    for (const Def &d : defs)
        m_format->FieldDefs().Add(QString::fromLatin1(d.name), d.type, d.size);
    m_format->CreateDataSet();
    // The grid is to show only the name and the one-line example, so all fields are hidden first
    // and these two switched on again; a field added to the table above stays hidden.
    for (TField *f : m_format->Fields())
        f->SetVisible(false);
    TField *name = m_format->FieldByName(QStringLiteral("Name"));
    name->SetVisible(true);
    name->SetDisplayLabel(QStringLiteral("Nazwa"));
    name->SetDisplayWidth(15);
    TField *example = m_format->FieldByName(QStringLiteral("Example"));
    example->SetVisible(true);
    example->SetDisplayLabel(QStringLiteral("Pole"));
    example->SetDisplayWidth(15);
    // Prec and Separator have no column in kFormats, so rows appended by fillDataSets start with
    // two decimals and no separator. A custom row with a number field type is built from these
    // values when it is posted.
    m_format->OnNewRecord = [this](TDataSet *) {
        m_format->FieldByName(QStringLiteral("Prec"))->SetAsInteger(2);
        m_format->FieldByName(QStringLiteral("Separator"))->SetAsBoolean(false);
    };
    // Every post of a format row passes here, those of fillDataSets included, which is how the
    // ready formats get their examples.
    m_format->BeforePost = [this](TDataSet *) { beforePost(); };
}

void TEDisplayFormat::fillDataSets()
{
    m_lista->DisableControls();
    m_format->DisableControls();
    m_lista->EmptyDataSet();
    // The filter of the last chosen kind goes off first, so that the emptying meets the whole
    // table and not one kind's rows.
    m_format->SetFiltered(false);
    m_format->EmptyDataSet();
    for (const auto &k : kKinds) {
        m_lista->Append();
        m_lista->FieldByName(QStringLiteral("ID"))->SetAsString(QString::fromLatin1(k.id));
        m_lista->FieldByName(QStringLiteral("Type"))->SetAsString(QString::fromLatin1(k.type));
        m_lista->FieldByName(QStringLiteral("Opis"))->SetAsString(QString::fromUtf8(k.opis));
        m_lista->Post();
    }
    for (const TFormatRow &r : kFormats) {
        m_format->Append();
        m_format->FieldByName(QStringLiteral("ID"))->SetAsString(QString::fromLatin1(r.id));
        m_format->FieldByName(QStringLiteral("Type"))->SetAsString(QString::fromLatin1(r.type));
        m_format->FieldByName(QStringLiteral("Custom"))->SetAsBoolean(r.custom);
        m_format->FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(r.name));
        m_format->FieldByName(QStringLiteral("FieldType"))->SetAsInteger(r.fieldType);
        m_format->FieldByName(QStringLiteral("DisplayFormat"))->SetAsString(QString::fromUtf8(r.format));
        m_format->Post();
    }
    m_format->EnableControls();
    m_lista->EnableControls();
    m_lista->First();
    // Called directly so that the filter and the controls match the first kind even if First
    // raises no scroll event. The formats must be loaded by now, since this selects a row among
    // them.
    listScrolled();
}

bool TEDisplayFormat::BeforeExecute()
{
    // A dialog run again starts from the ready formats; edits from an earlier run are dropped.
    fillDataSets();
    return true;
}

bool TEDisplayFormat::ApplyResult()
{
    // An edit may still be pending when OK is chosen. It has to be posted before the format is
    // read, because beforePost is what puts the controls' values into DisplayFormat.
    DataSetPostEdit(m_format.get());
    Format = m_format->FieldByName(QStringLiteral("DisplayFormat"))->AsString();
    return true;
}

void TEDisplayFormat::beforePost()
{
    // The fields written here do not go back into the controls one by one.
    const bool reading = m_reading;
    m_reading = true;
    // The earlier value is put back rather than false, so a caller that already holds the flag
    // keeps it after the post.
    const auto restore = qScopeGuard([this, reading] { m_reading = reading; });
    TClientDataSet *ds = m_format.get();
    const QString type = ds->FieldByName(QStringLiteral("Type"))->AsString();
    const int fieldType = ds->FieldByName(QStringLiteral("FieldType"))->AsInteger();
    TField *format = ds->FieldByName(QStringLiteral("DisplayFormat"));
    // Three cases keep the format as it stands: a text just typed by hand, a ready row, and a row
    // without a number field type. DURATION is excluded by name because its patterns, such as
    // TH#d, are not decimal masks and would be overwritten by one.
    if (!m_formatTyped && ds->FieldByName(QStringLiteral("Custom"))->AsBoolean() && isNumberFieldType(fieldType) &&
        type != QLatin1String("DURATION")) {
        // Integer types get no decimals whatever Prec holds; with the default of 2 they still get
        // a mask for 0.
        const bool withDecimals = fieldType == ftFloat || fieldType == ftCurrency || fieldType == ftFMTBcd;
        const int decimals = withDecimals ? ds->FieldByName(QStringLiteral("Prec"))->AsInteger() : 0;
        QString pattern =
            DecimalFormatMask(decimals, ds->FieldByName(QStringLiteral("Separator"))->AsBoolean());
        const QString prefix = ds->FieldByName(QStringLiteral("Prefix"))->AsString();
        const QString suffix = ds->FieldByName(QStringLiteral("Suffix"))->AsString();
        // The quotes make the text literal and also hide a semicolon in it from splitSections. A
        // prefix of ca. and a suffix of kg around a mask ##0.00 give "ca."##0.00"kg" as the first
        // section.
        if (!prefix.isEmpty())
            pattern = QLatin1Char('"') + prefix + QLatin1Char('"') + pattern;
        if (!suffix.isEmpty())
            pattern += QLatin1Char('"') + suffix + QLatin1Char('"');
        format->SetAsString(ReplaceFirstSection(format->AsString(), pattern));
    }
    // The typed mark covers one post only. A later change of the decimals, the separator, the
    // prefix or the suffix builds the first section anew, replacing the typed one.
    m_formatTyped = false;
    // Must follow the rebuild above, as the examples show the final format. The panel gets one
    // example per line, and the grid gets the same lines in one cell, joined by a slash.
    const QString big = ExampleLines(type, format->AsString()).join(QLatin1Char('\n'));
    ds->FieldByName(QStringLiteral("ExampleBig"))->SetAsString(big);
    ds->FieldByName(QStringLiteral("Example"))->SetAsString(QString(big).replace(QLatin1Char('\n'), QStringLiteral(" / ")));
}

void TEDisplayFormat::listScrolled()
{
    if (m_lista->RecordCount() == 0)
        return;
    // The edit is posted while its row is still current; the filter set below may hide that row.
    DataSetPostEdit(m_format.get());
    m_format->SetFilter(QStringLiteral("Type = '%1'").arg(m_lista->FieldByName(QStringLiteral("Type"))->AsString()));
    m_format->SetFiltered(true);
    // Lands on the kind's custom row, which kFormats lists first within each type.
    m_format->First();
    formatChanged();
}

void TEDisplayFormat::formatChanged()
{
    // While editField writes, a change event arrives here with m_reading set: the controls are
    // left alone but the action is still updated.
    readControls();
    updateApplyAction();
}

// The current row into the controls, without writing back.
void TEDisplayFormat::readControls()
{
    if (m_reading)
        return;
    // Setting the controls raises their signals, and hiding the panel can take the focus from an
    // edit and so end its editing. With the flag set, editField and postEdit ignore both.
    m_reading = true;
    TClientDataSet *ds = m_format.get();
    const bool any = ds->Active() && ds->RecordCount() > 0;
    PanelFormat->setVisible(any && ds->FieldByName(QStringLiteral("Custom"))->AsBoolean());
    if (any) {
        // A number outside the list is drawn to its nearest end, so -1 shows no decimals and 9
        // shows six; the field itself is not changed.
        CBPrecision->setCurrentIndex(std::clamp(ds->FieldByName(QStringLiteral("Prec"))->AsInteger(), 0, 6));
        CBSeparator->setChecked(ds->FieldByName(QStringLiteral("Separator"))->AsBoolean());
        // Setting the text of a line edit moves its cursor to the end, so an equal text is left
        // untouched.
        auto setText = [](QLineEdit *edit, const QString &text) {
            if (edit->text() != text)
                edit->setText(text);
        };
        setText(EPrefix, ds->FieldByName(QStringLiteral("Prefix"))->AsString());
        setText(ESuffix, ds->FieldByName(QStringLiteral("Suffix"))->AsString());
        setText(EDisplayFormat, ds->FieldByName(QStringLiteral("DisplayFormat"))->AsString());
        PanelExampleFmt->setText(ds->FieldByName(QStringLiteral("ExampleBig"))->AsString());
    } else {
        PanelExampleFmt->clear();
    }
    m_reading = false;
}

void TEDisplayFormat::editField(const QString &name, const QVariant &value)
{
    // Ignores signals caused by readControls itself, and controls used while there is no row to
    // write to.
    if (m_reading || !m_format->Active() || m_format->RecordCount() == 0)
        return;
    // Held during the write so that the resulting change event does not load the row back into the
    // control being used. The row is only put into edit mode here; the pattern and examples wait
    // for the post.
    m_reading = true;
    DataSetEnsureEdit(m_format.get());
    TField *f = m_format->FieldByName(name);
    // The type of the value decides how the field is set, so callers must pass a bool for
    // Separator and an int for Prec; everything else is written as text.
    if (value.typeId() == QMetaType::Bool)
        f->SetAsBoolean(value.toBool());
    else if (value.typeId() == QMetaType::Int)
        f->SetAsInteger(value.toInt());
    else
        f->SetAsString(value.toString());
    m_reading = false;
    updateApplyAction();
}

void TEDisplayFormat::postEdit()
{
    if (m_reading)
        return;
    DataSetPostEdit(m_format.get());
    // beforePost changed the format and the examples with m_reading set, so they are brought into
    // the controls now that the row is posted.
    readControls();
    updateApplyAction();
}

void TEDisplayFormat::updateApplyAction()
{
    // Applying makes sense only while an edit is pending, and a posted row turns the action off
    // again.
    const TDataSetState s = m_format->State();
    ActionApplyChange->setEnabled(s == dsEdit || s == dsInsert);
}

bool ExecuteDisplayFormatEditor(QString &format, uint8_t fieldType)
{
    Q_UNUSED(fieldType)
    TEDisplayFormat dialog;
    dialog.Format = format;
    // On cancel the caller's format is left exactly as it was passed in.
    if (!dialog.Execute())
        return false;
    format = dialog.Format;
    return true;
}
