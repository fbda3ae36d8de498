/*
 * Builds one dialog in four modes and runs the year task behind it. The constructor creates only
 * the widgets its mode needs, fills the year lists from m_tasks and decides whether the task is
 * possible; the pointers to other modes' widgets stay null. A click on BRun leads to run, which
 * reads the widgets back, calls m_tasks and writes the answers to LResult, setting m_changed on
 * success. On the edit page showYear loads the chosen year into the fields, and their change
 * signals lead to showRange. The year lists carry the idn as item data, so their texts serve
 * display only.
 */
#include "ledger/years/windows/EOkresObrachunkowyZadania.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives for example "2026 (2026-01-01 - 2026-12-31), kont: 6"; with an empty count the comma goes
// too. One arg call fills in all the strings, so a year's name that holds "%2" is left as typed.
QString yearText(const TYearCount &y, const QString &counted)
{
    return u"%1 (%2 - %3)%4"_s.arg(y.Year.Nazwa, y.Year.DataBO.toString(u"yyyy-MM-dd"_s), y.Year.DataBZ.toString(u"yyyy-MM-dd"_s),
                                   counted.isEmpty() ? QString() : u", "_s + counted);
}

QComboBox *yearsCombo(QWidget *parent, const char *name, const QList<TYearCount> &years, const std::function<QString(const TYearCount &)> &count)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const TYearCount &y : years)
        combo->addItem(yearText(y, count ? count(y) : QString()), y.Year.Idn);
    // Selects the last year of the list; for an empty list this is -1, no selection, which run
    // later reads as year 0.
    combo->setCurrentIndex(int(years.size()) - 1);
    return combo;
}

}   // namespace

TEOkresObrachunkowyZadania::TEOkresObrachunkowyZadania(TSQLConnection *Connection, TMode Mode, QWidget *owner)
    : TDialogForm(owner), m_tasks(Connection), m_mode(Mode)
{
    setObjectName(QStringLiteral("EOkresObrachunkowyZadania"));
    SetCaption(CaptionText);
    auto *layout = new QVBoxLayout(this);
    LTitle = new QLabel(this);
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    layout->addWidget(LTitle);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const auto accounts = [](const TYearCount &y) { return u"kont: %1"_s.arg(y.Ile); };
    const auto patterns = [](const TYearCount &y) { return u"wzorców: %1, alokacji: %2"_s.arg(y.Ile).arg(y.AlokIle); };
    const auto categories = [](const TYearCount &y) { return u"pozycji: %1"_s.arg(y.Ile); };
    // Each branch settles these two for the shared part below. The new year page leaves impossible
    // empty, as its LProposal already gives the reason.
    bool possible = true;
    QString impossible;
    if (Mode == ymModify) {
        LTitle->setText(u"Modyfikacja okresu obrachunkowego"_s);
        m_years = m_tasks.Years();
        ComboYear = new QComboBox(this);
        ComboYear->setObjectName(QStringLiteral("ComboYear"));
        // The items keep the order of m_years, so showYear can use the list index directly as an
        // index into m_years.
        for (const TFiscalYear &y : m_years)
            ComboYear->addItem(u"%1 (ID okresu: %2)"_s.arg(y.Nazwa).arg(y.Idn), y.Idn);
        form->addRow(u"&Okres:"_s, ComboYear);
        EditNazwa = new QLineEdit(this);
        EditNazwa->setObjectName(QStringLiteral("EditNazwa"));
        EditNazwa->setMaxLength(50);
        form->addRow(u"Nazwa okresu: "_s, EditNazwa);
        const auto dateEdit = [this](const char *name) {
            auto *e = new QDateEdit(this);
            e->setObjectName(QString::fromLatin1(name));
            e->setDisplayFormat(u"yyyy-MM-dd"_s);
            e->setCalendarPopup(true);
            connect(e, &QDateEdit::dateChanged, this, [this] { showRange(); });
            return e;
        };
        EditDataBO = dateEdit("EditDataBO");
        form->addRow(u"Data BO: "_s, EditDataBO);
        EditDataZamkniecia = dateEdit("EditDataZamkniecia");
        form->addRow(u"Data zamknięcia:"_s, EditDataZamkniecia);
        EditDataBZ = dateEdit("EditDataBZ");
        form->addRow(u"Data BZ:"_s, EditDataBZ);
        ComboMonths = new QComboBox(this);
        ComboMonths->setObjectName(QStringLiteral("ComboMonths"));
        for (int m = 1; m <= 12; ++m)
            ComboMonths->addItem(TFiscalYears::MiesiaceOtwarteText(m), m);
        connect(ComboMonths, &QComboBox::currentIndexChanged, this, [this] { showRange(); });
        form->addRow(u"Liczba m-cy dost.:"_s, ComboMonths);
        auto *note = new QLabel(u"Do daty zamknięcia wszystkie dekrety są niedostępne do modyfikacji, po dacie BZ także. Przez "
                                u"tyle miesięcy od daty zamknięcia można wprowadzać dekrety; liczba miesięcy obowiązuje dla "
                                u"wszystkich okresów i zmienia ją tylko administrator."_s,
                                this);
        note->setWordWrap(true);
        layout->addWidget(note);
        LZakresMod = new QLabel(this);
        LZakresMod->setObjectName(QStringLiteral("LZakresMod"));
        form->addRow(u"Zakres modyfikacji: "_s, LZakresMod);
        connect(ComboYear, &QComboBox::currentIndexChanged, this, [this] { showYear(); });
        ComboYear->setCurrentIndex(int(m_years.size()) - 1);
        // Needed beside the signal: with a single year the list already stands at index 0,
        // setCurrentIndex(0) changes nothing and no signal would load the fields.
        showYear();
        possible = !m_years.isEmpty();
        impossible = u"Nie ma żadnego okresu obrachunkowego."_s;
    } else if (Mode == ymCreate) {
        LTitle->setText(u"Nowy okres obrachunkowy"_s);
        // An Idn of 0 means there is no year to propose: the name shows "?", the label says why
        // and BRun gets hidden. run later sends only the name; the dates here are for reading.
        const TFiscalYear p = m_tasks.Proposal();
        EditNazwa = new QLineEdit(p.Idn ? p.Nazwa : u"?"_s, this);
        EditNazwa->setObjectName(QStringLiteral("EditNazwa"));
        EditNazwa->setMaxLength(50);
        form->addRow(u"Podaj &nazwę nowego okresu: "_s, EditNazwa);
        LProposal = new QLabel(p.Idn ? u"%1 (zamknięty do %2, koniec %3)"_s.arg(p.DataBO.toString(u"yyyy-MM-dd"_s),
                                                                               p.DataZamkniecia.toString(u"yyyy-MM-dd"_s),
                                                                               p.DataBZ.toString(u"yyyy-MM-dd"_s))
                                     : u"brak okresu, po którym można założyć następny"_s,
                               this);
        form->addRow(u"Okres obowiązuje od...: "_s, LProposal);
        m_sources = m_tasks.YearsWithChart();
        m_templateSources = m_tasks.YearsWithTemplates();
        CheckPlan = new QCheckBox(u"Kreuj &plan kont z ..."_s, this);
        CheckPlan->setObjectName(QStringLiteral("CheckPlan"));
        ComboSource = yearsCombo(this, "ComboPlan", m_sources, accounts);
        // Without a source year the box is unchecked and disabled and its list hidden, so run
        // cannot start this copy. The other two copies follow the same pattern.
        CheckPlan->setChecked(!m_sources.isEmpty());
        CheckPlan->setEnabled(!m_sources.isEmpty());
        ComboSource->setVisible(!m_sources.isEmpty());
        form->addRow(CheckPlan, ComboSource);
        CheckWzorce = new QCheckBox(u"Kreuj &wzorce dekretacji z ..."_s, this);
        CheckWzorce->setObjectName(QStringLiteral("CheckWzorce"));
        ComboWzorce = yearsCombo(this, "ComboWzorce", m_templateSources, patterns);
        CheckWzorce->setChecked(!m_templateSources.isEmpty());
        CheckWzorce->setEnabled(!m_templateSources.isEmpty());
        ComboWzorce->setVisible(!m_templateSources.isEmpty());
        form->addRow(CheckWzorce, ComboWzorce);
        // Off unless asked: a new year usually starts its categories anew.
        m_categorySources = m_tasks.YearsWithCategories();
        CheckKatcols = new QCheckBox(u"Kreuj &kategorie kolumnowe z ..."_s, this);
        CheckKatcols->setObjectName(QStringLiteral("CheckKatcols"));
        ComboKatcols = yearsCombo(this, "ComboKatcols", m_categorySources, categories);
        CheckKatcols->setEnabled(!m_categorySources.isEmpty());
        ComboKatcols->setVisible(!m_categorySources.isEmpty());
        form->addRow(CheckKatcols, ComboKatcols);
        possible = p.Idn != 0;
    } else {
        // Each label above its list, so that neither is cut.
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        const bool chart = Mode == ymCopyChart;
        LTitle->setText(chart ? u"Kopiowanie planu kont"_s : u"Kopiowanie wzorców dekretacji/alokacji"_s);
        m_sources = chart ? m_tasks.YearsWithChart() : m_tasks.YearsWithTemplates();
        m_targets = chart ? m_tasks.YearsWithoutChart() : m_tasks.YearsLackingTemplates();
        ComboSource = yearsCombo(this, "ComboSource", m_sources, chart ? std::function<QString(const TYearCount &)>(accounts) : patterns);
        // Chart targets have no accounts to count, hence the empty function. Template targets show
        // both counts, since a year may have one kind already and that kind is skipped.
        ComboTarget = yearsCombo(this, "ComboTarget", m_targets, chart ? nullptr : std::function<QString(const TYearCount &)>(patterns));
        const auto wrapped = [this](const QString &text) {
            auto *label = new QLabel(text, this);
            label->setWordWrap(true);
            return label;
        };
        form->addRow(wrapped(chart ? u"Z istniejącego planu kont..."_s : u"Z istniejących wzorców dekretacji/alokacji..."_s),
                     ComboSource);
        form->addRow(wrapped(chart ? u"... tworzysz plan na okres (są to okresy nie posiadające planu kont)"_s
                                   : u"... tworzysz wzorce na okres (są to okresy nie posiadające wzorców dekretacji/alokacji)"_s),
                     ComboTarget);
        possible = !m_targets.isEmpty() && !m_sources.isEmpty();
        ComboSource->setEnabled(possible);
        ComboTarget->setEnabled(possible);
        impossible = chart ? u"Założenie planu kont nie jest możliwe.\nDla wszystkich okresów są już zdefiniowane plany kont."_s
                           : u"Założenie wzorców dekretacji nie jest możliwe.\nDla wszystkich okresów są już zdefiniowane wzorce dekretacji."_s;
        if (!chart) {
            auto *note = new QLabel(u"Przed kopiowaniem danego rodzaju wzorców (dekretacji, alokacji) program sprawdza, czy dla "
                                    u"wybranego roku docelowego są już utworzone wzorce - jeśli tak, to kopiowanie tego rodzaju "
                                    u"wzorców będzie pominięte."_s,
                                    this);
            note->setWordWrap(true);
            layout->addWidget(note);
        }
    }
    LResult = new QLabel(possible ? QString() : impossible, this);
    LResult->setObjectName(QStringLiteral("LResult"));
    LResult->setWordWrap(true);
    LResult->setMinimumHeight(LResult->fontMetrics().lineSpacing() * 3);
    LResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(LResult, 1);
    auto *buttons = new QDialogButtonBox(this);
    // ActionRole keeps the dialog open after the click, so the outcome can be read; the box itself
    // closes the page only through the reject role.
    BRun = buttons->addButton(Mode == ymModify ? u"Zastosuj"_s : Mode == ymCreate ? u"Kreuj"_s : u"Kopiuj"_s,
                              QDialogButtonBox::ActionRole);
    BRun->setObjectName(QStringLiteral("BRun"));
    BClose = buttons->addButton(u"Anuluj"_s, QDialogButtonBox::RejectRole);
    BRun->setVisible(possible);
    BRun->setDefault(true);
    layout->addWidget(buttons);
    connect(BRun, &QPushButton::clicked, this, [this] { run(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(sizeHint().expandedTo(QSize(640, 300)));
}

void TEOkresObrachunkowyZadania::showYear()
{
    const int at = ComboYear->currentIndex();
    // The index is -1 when there are no years, and the fields then stay as they were built.
    if (at < 0 || at >= m_years.size())
        return;
    const TFiscalYear &y = m_years[at];
    EditNazwa->setText(y.Nazwa);
    EditDataBO->setDate(y.DataBO);
    EditDataZamkniecia->setDate(y.DataZamkniecia);
    EditDataBZ->setDate(y.DataBZ);
    // A stored value outside 1 to 12 is brought into range first: 0 becomes 1 and index 0, 14
    // becomes 12 and index 11. Applying the page then saves the value shown.
    ComboMonths->setCurrentIndex(std::clamp(y.MiesiaceOtwarte, 1, 12) - 1);
    // The setters above may have called showRange while the fields still mixed two years, or not
    // at all if nothing changed; this call settles the label.
    showRange();
}

void TEOkresObrachunkowyZadania::showRange()
{
    // The date boxes and the months list are connected before LZakresMod is made, so a signal
    // during building would find it null.
    if (!LZakresMod || !ComboMonths)
        return;
    LZakresMod->setText(TFiscalYears::ZakresModText(
        TFiscalYears::ComputeOpenRange(ComboMonths->currentData().toInt(), EditDataZamkniecia->date(), EditDataBZ->date())));
}

// Runs on each click of BRun, collecting the lines for LResult. Throughout, a Wynik of 0 means
// success; if the main task fails the button stays, so the user can correct the input and try
// again.
void TEOkresObrachunkowyZadania::run()
{
    QStringList lines;
    // Answers 0 for a list that is missing or has no selection; the create branch takes 0 as
    // nothing to copy.
    const auto selected = [](QComboBox *c) { return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0; };
    if (m_mode == ymModify) {
        TFiscalYear y;
        y.Idn = selected(ComboYear);
        y.Nazwa = EditNazwa->text();
        y.DataBO = EditDataBO->date();
        y.DataZamkniecia = EditDataZamkniecia->date();
        y.DataBZ = EditDataBZ->date();
        y.MiesiaceOtwarte = selected(ComboMonths);
        const TYearTaskResult r = m_tasks.ModifyYear(y);
        lines << r.Info;
        if (r.Wynik == 0) {
            m_changed = true;
            // Read again so that choosing another year shows saved values; the page's note says
            // the number of months holds for all periods, so other years may have changed as well.
            m_years = m_tasks.Years();
        }
    } else if (m_mode == ymCreate) {
        lines << u"Zakładam nowy okres obrachunkowy!"_s;
        TFiscalYear made;
        // made receives the new year, and its Idn is the target of the copies below, so they run
        // only after this succeeds.
        const TYearTaskResult r = m_tasks.CreateYear(EditNazwa->text(), &made);
        lines << r.Info;
        if (r.Wynik == 0) {
            m_changed = true;
            // The copies are independent: one that fails adds its reason and the next still runs,
            // with m_changed staying true because the year exists.
            if (CheckPlan->isChecked() && selected(ComboSource)) {
                lines << u"Tworzenie planu kont... proszę czekać..."_s;
                const TYearTaskResult c = m_tasks.CopyChart(selected(ComboSource), made.Idn);
                lines << (c.Wynik == 0 ? TFiscalYearTasks::ChartResultText(0) : c.Info);
            }
            if (CheckWzorce->isChecked() && selected(ComboWzorce)) {
                lines << u"Tworzenie wzorców dekretacji... proszę czekać..."_s;
                const TYearTaskResult c = m_tasks.CopyTemplates(selected(ComboWzorce), made.Idn);
                // Info comes first here, with the counts of copied templates, and the closing line
                // follows on success; the null string of a failure is dropped below.
                lines << c.Info << (c.Wynik == 0 ? TFiscalYearTasks::TemplatesResultText(0) : QString());
            }
            if (CheckKatcols->isChecked() && selected(ComboKatcols)) {
                lines << u"Tworzenie kategorii kolumnowych... proszę czekać..."_s;
                const TYearTaskResult c = m_tasks.CopyCategories(selected(ComboKatcols), made.Idn);
                lines << (c.Wynik == 0 ? c.Info : c.Info + u'\n' + TFiscalYearTasks::CategoriesResultText(c.Wynik));
            }
            // Hidden even if a copy failed: the year is made, and a further click would ask for
            // yet another one.
            BRun->setVisible(false);
        }
    } else {
        const bool chart = m_mode == ymCopyChart;
        lines << (chart ? u"Tworzenie planu kont... proszę czekać..."_s : u"Tworzenie wzorców dekretacji... proszę czekać..."_s);
        const TYearTaskResult r = chart ? m_tasks.CopyChart(selected(ComboSource), selected(ComboTarget))
                                        : m_tasks.CopyTemplates(selected(ComboSource), selected(ComboTarget));
        lines << r.Info;
        // A chart copy that succeeds shows Info alone; a failed one, and a template copy either
        // way, also get the text for the result code.
        if (r.Wynik != 0 || !chart)
            lines << (chart ? TFiscalYearTasks::ChartResultText(r.Wynik) : TFiscalYearTasks::TemplatesResultText(r.Wynik));
        if (r.Wynik == 0) {
            m_changed = true;
            BRun->setVisible(false);
        }
    }
    lines.removeAll(QString());
    LResult->setText(lines.join(u'\n').replace(u'\r', u'\n'));
    // Only the caption changes; the button still rejects the dialog, so callers must ask Changed()
    // rather than the result of exec.
    BClose->setText(u"Zakończ"_s);
    // Grows to fit the longer text but never shrinks a page the user enlarged.
    resize(size().expandedTo(sizeHint()));
}
