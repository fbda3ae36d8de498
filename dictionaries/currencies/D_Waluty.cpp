/*
 * Keeps the currency list, the rates of one currency in one table, the rate history and the flags,
 * and answers rates to the rest of the program. The constructor prepares datasets, fields and
 * handlers; AssignDBWaluty then opens the data. The current row of the currency list steers the
 * rest: OpenRates, OpenHistory and each new rate take their currency from it. A lookup in GetKurs
 * may ask the user to enter a missing rate, which goes through the same datasets and the installed
 * windows.
 */
#include "dictionaries/currencies/D_Waluty.h"

#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/currencies/CurrencyWindows.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "dictionaries/common/DataModuleFields_p.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>

namespace {
const QString ListStatement = QStringLiteral("Select * from waluty");
const QString LocalListFile = QStringLiteral("WALUTY.CDS");

// The ISO day for a statement, such as 2026-04-06; the time of day is left out.
QString dayText(TDateTime day) { return DateTimeToQDate(day).toString(Qt::ISODate); }

using dictionaries_detail::addField;

std::unique_ptr<TDescribedShell> currencyShell(const QString &className)
{
    // Registered here because the shells are made in the constructor's initialiser list, before
    // its body could do it. Repeated calls are harmless.
    RegisterCurrencyShells();
    return MakeDescribedShell(className);
}

// Flags the countries dictionary has no picture of, drawn at its size
// (18 x 12): the European Union's (twelve stars as dots in a circle on
// blue), and simplified ones of the United States (stripes and the blue
// canton) and of the United Kingdom (the crosses on blue).
QPixmap drawnFlag(const QString &code)
{
    QPixmap flag(18, 12);
    QPainter p(&flag);
    if (code == QLatin1String("EU")) {
        flag.fill(QColor(0x00, 0x33, 0x99));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xCC, 0x00));
        // Twelve dots 30 degrees apart on a circle of radius 3.6 around the centre (9, 6); i = 3,
        // for example, lands on (9, 9.6).
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.drawEllipse(QPointF(9 + 3.6 * std::cos(a), 6 + 3.6 * std::sin(a)), 0.8, 0.8);
        }
    } else if (code == QLatin1String("US")) {
        flag.fill(Qt::white);
        for (int y = 0; y < 12; y += 2)
            p.fillRect(0, y, 18, 1, QColor(0xB2, 0x22, 0x34));
        // Painted after the stripes, since it covers their left part in the upper six rows.
        p.fillRect(0, 0, 8, 6, QColor(0x3C, 0x3B, 0x6E));
    } else if (code == QLatin1String("GB")) {
        flag.fill(QColor(0x01, 0x21, 0x69));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 18, 12);
        p.drawLine(0, 12, 18, 0);
        // The thin red line goes over the wide white one, so white is left on both sides of it.
        p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 1));
        p.drawLine(0, 0, 18, 12);
        p.drawLine(0, 12, 18, 0);
        p.fillRect(7, 0, 4, 12, Qt::white);
        p.fillRect(0, 4, 18, 4, Qt::white);
        // Narrower than the white bar by one pixel on each side: white takes columns 7 to 10, red
        // only 8 and 9. The horizontal bar below does the same with rows 4 to 7 and 5 to 6.
        p.fillRect(8, 0, 2, 12, QColor(0xC8, 0x10, 0x2E));
        p.fillRect(0, 5, 18, 2, QColor(0xC8, 0x10, 0x2E));
    } else {
        // No drawing for the other codes: the null picture leaves the flag cell blank.
        return {};
    }
    return flag;
}
}   // namespace

// The order is part of the stored data: the list's Flaga field holds a place counted from 1, so 1
// is PL and 4 is GB. Moving or removing an entry gives existing currencies another flag; new ones
// belong at the end.
const QStringList TDWaluty::FlagCountries = {
    QStringLiteral("PL"), QStringLiteral("EU"), QStringLiteral("US"), QStringLiteral("GB"), QStringLiteral("CH"),
    QStringLiteral("CZ"), QStringLiteral("DK"), QStringLiteral("SE"), QStringLiteral("NO"), QStringLiteral("HU"),
    QStringLiteral("JP"), QStringLiteral("CA"), QStringLiteral("AU"), QStringLiteral("RU"), QStringLiteral("UA"),
    QStringLiteral("CN"), QStringLiteral("BG"), QStringLiteral("RO"), QStringLiteral("HR"), QStringLiteral("IS"),
    QStringLiteral("TR"), QStringLiteral("IL"), QStringLiteral("IN"), QStringLiteral("KR"), QStringLiteral("BR")};

// Handed out by reference, because readBaseCurrency writes the database's symbol into it. Until
// then, or when the database gives none, the built-in value stands.
QString &BaseCurrencySymbol()
{
    static QString symbol = QStringLiteral("PLN");
    return symbol;
}

QString &BaseCurrencyName()
{
    static QString name = QStringLiteral("złoty polski");
    return name;
}

TDWaluty::TDWaluty(TComponent *Owner)
    : TDataModule(Owner),
      m_waluty(std::make_unique<TJSQLClientDataSet>()),
      m_ewaluty(std::make_unique<TJSQLClientDataSet>()),
      m_kurs(std::make_unique<TJSQLClientDataSet>()),
      m_subKursy(std::make_unique<TJSQLClientDataSet>()),
      m_tabele(std::make_unique<TJSQLClientDataSet>()),
      m_shlWaluty(currencyShell(ShlWalutyClass)),
      m_shlTabele(currencyShell(ShlTabelaKursowClass))
{
    setObjectName(QStringLiteral("DWaluty"));
    // The module asks this function for the current day and not the clock directly, so replacing
    // it moves all the days worked out from it.
    Today = [] { return Date(); };
    NewRateDay = Today();
    // A day is 1.0 in TDateTime, so this is yesterday: new rates are dated today, but the rate
    // proposed by default is the previous day's.
    DefaultRateDay = NewRateDay - 1;
    m_waluty->SetName(QStringLiteral("cdsWaluty"));
    m_ewaluty->SetName(QStringLiteral("cdsEWaluty"));
    m_kurs->SetName(QStringLiteral("cdsKurs"));
    m_subKursy->SetName(QStringLiteral("qrSubKursy"));
    m_tabele->SetName(QStringLiteral("cdsTabeleKursowe"));
    m_flagBitmap = QPixmap(FlagWidth, FlagHeight);
    m_flagBitmap.fill(Qt::white);
    // The fields have to exist before the dataset is first opened, so that the opening uses them
    // with their formats and labels.
    defineRateFields();
    // A new rate belongs to the current currency and table, on the day for new rates.
    m_kurs->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("idnwaluty"))->SetAsInteger(currentCurrency());
        ds->FieldByName(QStringLiteral("idn_tab_kurs"))->SetAsInteger(currentTable());
        // Read when the record is made and not when the handler is set; GetKurs relies on this
        // when it changes the day before opening the editor.
        ds->FieldByName(QStringLiteral("data"))->SetAsDateTime(NewRateDay);
    };
    // The range is worked out from the loaded rows, so a posted rate can move either end of it.
    m_kurs->AfterPost = [this](TDataSet *) { RecomputeRateRange(); };
    // A rate of 0 or below is never stored: the base currency's rate is 1.0
    // and another currency without a rate has none (the server refuses it
    // too).
    m_kurs->BeforePost = [](TDataSet *ds) {
        const double rate = ds->FieldByName(QStringLiteral("kurs"))->AsFloat();
        if (rate > 0)
            return;
        ScreenError(rate < 0 ? NegativeRateMessage : ZeroRateMessage, ZeroRateHelp);
        // The message has been shown already; the silent exception only stops the post, and the
        // record stays open for correction.
        Abort();
    };
    // The history shows the day, the rate and the table's number.
    m_subKursy->AfterOpen = [](TDataSet *ds) {
        // All columns are hidden first and three shown again, so a column added to the table later
        // does not appear in the history by itself.
        for (TField *f : ds->Fields())
            f->SetVisible(false);
        if (auto *day = qobject_cast<TDateTimeField *>(ds->FindField(QStringLiteral("data")))) {
            // The quoted part is literal text: the cell reads "na dzień 06-04-2026".
            day->SetDisplayFormat(QStringLiteral("'na dzień' dd-mm-yyyy"));
            day->SetDisplayLabel(QStringLiteral("Data"));
            day->SetDisplayWidth(24);
            day->SetVisible(true);
        }
        if (auto *rate = qobject_cast<TNumericField *>(ds->FindField(QStringLiteral("kurs")))) {
            rate->SetDisplayFormat(QStringLiteral("0.0000"));
            rate->SetDisplayLabel(QStringLiteral("Kurs"));
            rate->SetDisplayWidth(10);
            rate->SetVisible(true);
        }
        if (TField *number = ds->FindField(QStringLiteral("numer_tab_kurs"))) {
            number->SetDisplayLabel(QStringLiteral("Numer tabeli kursowej"));
            number->SetDisplayWidth(18);
            number->SetVisible(true);
        }
    };
    m_tabele->AfterOpen = [](TDataSet *ds) {
        if (TField *name = ds->FindField(QStringLiteral("nazwa"))) {
            name->SetDisplayLabel(QStringLiteral("Nazwa"));
            name->SetDisplayWidth(60);
        }
        // The table's key is the program's own, as in the other registers.
        if (TField *idn = ds->FindField(QStringLiteral("idn"))) {
            idn->SetDisplayLabel(QStringLiteral("Nr"));
            idn->SetVisible(false);
        }
    };
    // The currency list with its labels; the flag is the grid's picture.
    m_waluty->AfterOpen = [](TDataSet *ds) {
        const auto label = [ds](const char *name, const QString &text, int width) {
            // Looked up by name and passed over when missing, so a list with fewer columns still
            // opens.
            if (TField *f = ds->FindField(QString::fromLatin1(name))) {
                f->SetDisplayLabel(text);
                f->SetDisplayWidth(width);
            }
        };
        label("IDN", QStringLiteral("Symb. Cyf. Wal."), 6);
        label("Symbol", QStringLiteral("Symbol"), 6);
        label("NazwaWaluty", QStringLiteral("Waluta"), 18);
        label("Opis", QStringLiteral("Nazwa Waluty"), 18);
        label("Factor", QStringLiteral("Prze- licznik"), 6);
        // Hidden from the grid but still needed: GetFlagGraphic reads Flaga to choose the picture.
        for (const char *hidden : {"Flaga", "Data"})
            if (TField *f = ds->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
    };
    EditNewRate = [this] {
        ICurrencyWindows *windows = CurrencyWindows();
        // With no windows installed the answer is false, which callers take as "no rate was
        // saved".
        return windows && windows->AddRate(this);
    };
    readBaseCurrency();
}

void TDWaluty::defineRateFields()
{
    TDataSet *k = m_kurs.get();
    // Marks the key column, by which the provider finds the row when it writes a change.
    addField(k, ftInteger, QStringLiteral("idn"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addField(k, ftInteger, QStringLiteral("idnwaluty"));
    addField(k, ftDate, QStringLiteral("data"), 0, fkData, QStringLiteral("Data"))->SetDisplayWidth(13);
    auto *rate = qobject_cast<TNumericField *>(addField(k, ftFloat, QStringLiteral("kurs"), 0, fkData,
                                                        QStringLiteral("Kurs")));
    rate->SetDisplayFormat(QStringLiteral("###,##0.0000"));
    // Editing shows more places than the four displayed, so opening a cell does not cut a finer
    // rate down.
    rate->SetEditFormat(QStringLiteral("0.###############"));
    addField(k, ftFloat, QStringLiteral("currkurs"))->SetVisible(false);
    addField(k, ftInteger, QStringLiteral("idn_tab_kurs"), 0, fkData, QStringLiteral("Domyślna tabela kursowa"))
        ->SetVisible(false);
    addField(k, ftString, QStringLiteral("numer_tab_kurs"), 38, fkData, QStringLiteral("Numer tabeli kursowej"));
    // The rate history grid draws the rate's bar in this column.
    addField(k, ftString, QStringLiteral("Factor"), 1, fkCalculated, QStringLiteral(" "))->SetDisplayWidth(20);
    k->FieldByName(QStringLiteral("idn"))->SetVisible(false);
    k->FieldByName(QStringLiteral("idnwaluty"))->SetVisible(false);
}

TDWaluty::~TDWaluty() = default;

// The currency numbered 0 is the base currency, the same rule GetKurs and currentCurrency follow.
// Without a connection, or with an empty answer, the built-in symbol and name are kept.
void TDWaluty::readBaseCurrency()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    QString value;
    if (work->GetString(QStringLiteral("SELECT Symbol FROM waluty WHERE Idn = 0"), QStringLiteral("Symbol"), value) &&
        !value.isEmpty())
        BaseCurrencySymbol() = value;
    // Starts the second read from an empty text, so the symbol cannot end up as the name.
    value.clear();
    if (work->GetString(QStringLiteral("SELECT Opis FROM waluty WHERE Idn = 0"), QStringLiteral("Opis"), value) &&
        !value.isEmpty())
        BaseCurrencyName() = value;
}

void TDWaluty::AssignDBWaluty()
{
    // The order matters: the tables and the list come first, because the history and the rates are
    // selected by their current rows. An exception in one step is shown and skips the steps after
    // it.
    try {
        m_tabele->SetSQLConnection(WorkConnection());
        m_shlTabele->Setup(m_tabele.get(), m_tabele->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                           QStringLiteral("idn"));
        m_shlTabele->OpenIfClosed(false);
        readFlags();
        openList();
        OpenHistory();
        // Set again on each call, since the day may have changed since the module was made.
        DefaultRateDay = Today() - 1;
        OpenRates();
    } catch (const Exception &e) {
        ScreenMessageBox(QStringLiteral("AssignDBWaluty"), e.Message(), mbkError);
    }
}

void TDWaluty::openList()
{
    // Two copies of one statement: the first stays in the server's order and takes the rows of
    // StoreLocalList, the second is the list that is shown, sorted and moved through.
    for (TJSQLClientDataSet *ds : {m_ewaluty.get(), m_waluty.get()}) {
        ds->Close();
        ds->SetSQLConnection(WorkConnection());
        ds->SetCommandText(ListStatement);
        ds->Open();
    }
    // A local list from an earlier call is dropped, so that one is kept only while the server's
    // list is empty.
    m_local.reset();
    if (m_waluty->IsEmpty()) {
        // No currencies on the server: the list of the local file, or none.
        const QString file = QDir(LocalListFolder.isEmpty() ? QDir::currentPath() : LocalListFolder).filePath(LocalListFile);
        m_local = std::make_unique<TClientDataSet>();
        if (QFileInfo::exists(file))
            m_local->LoadFromFile(file);
        else
            m_local->CreateDataSet();
        return;
    }
    m_waluty->SetIndexFieldNames(QStringLiteral("Symbol"));
}

// Builds one picture for each place of FlagCountries: the countries dictionary's when it has a
// readable one, otherwise a drawn one, otherwise none.
void TDWaluty::readFlags()
{
    m_flags = QVector<QPixmap>(FlagCountries.size());
    QStringList codes;
    for (const QString &code : FlagCountries)
        codes << u'\'' + code + u'\'';
    auto rows = ConnectSupport()->OpenQueryOwned(
        QStringLiteral("SELECT idn_kraju, Flag FROM Kraje WHERE Flag IS NOT NULL AND idn_kraju IN (%1)").arg(codes.join(u',')));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Compared in upper case, as the codes are held; a code outside the list gives -1 and its
        // row is ignored.
        const int at = FlagCountries.indexOf(rows->FieldByName(QStringLiteral("idn_kraju"))->AsString().toUpper());
        QPixmap flag;
        // The field carries the PNG's bytes as characters, and Latin-1 turns each back into one
        // byte; another encoding would damage the picture. One that cannot be loaded leaves the
        // place free for the drawn flag.
        if (at >= 0 && flag.loadFromData(rows->FieldByName(QStringLiteral("Flag"))->AsString().toLatin1(), "PNG"))
            m_flags[at] = flag;
    }
    for (int i = 0; i < m_flags.size(); ++i)
        if (m_flags[i].isNull())
            m_flags[i] = drawnFlag(FlagCountries[i]);
}

void TDWaluty::GetFlagGraphic(int Column, QPixmap &Graphic) const
{
    Graphic = QPixmap();
    // Only this column has a picture; the others get a null one, which differs from the white
    // bitmap given for an unknown flag.
    if (Column != 1)
        return;
    TClientDataSet *list = ShownList();
    const TField *flag = list && list->Active() ? list->FindField(QStringLiteral("Flaga")) : nullptr;
    // Flaga counts from 1: 3 becomes index 2, the US. An empty field or 0 gives -1 and with it a
    // blank cell.
    const int index = flag ? flag->AsInteger() - 1 : -1;
    // One bitmap serves all rows, so it is wiped each time; otherwise a currency without a flag
    // would show that of the row drawn before it.
    m_flagBitmap.fill(Qt::white);
    if (index >= 0 && index < m_flags.size() && !m_flags[index].isNull()) {
        // The painter lives only in this block, so it has finished with the bitmap before the
        // bitmap is handed out.
        QPainter p(&m_flagBitmap);
        p.drawPixmap(0, 1, m_flags[index]);
    }
    Graphic = m_flagBitmap;
}

// The local list is given only when the server's list is open and was found empty. A closed server
// list is still returned as it is, so callers check Active themselves.
TClientDataSet *TDWaluty::ShownList() const
{
    if (m_local && m_waluty->Active() && m_waluty->IsEmpty())
        return m_local.get();
    return m_waluty.get();
}

// The day of the last rate recorded in kursybiez for the currency and table of the current rate
// row. With no rates loaded, no such record or an empty day, DefaultRateDay is the answer.
TDateTime TDWaluty::LatestRateDay() const
{
    TDateTime day = DefaultRateDay;
    if (!m_kurs->Active() || m_kurs->IsEmpty())
        return day;
    const int currency = m_kurs->FieldByName(QStringLiteral("idnwaluty"))->AsInteger();
    const int table = m_kurs->FieldByName(QStringLiteral("idn_tab_kurs"))->AsInteger();
    Variant latest;
    if (ConnectSupport()->GetValue(
            QStringLiteral("select ostdata from kursybiez where idnwaluty = %1 and idn_tab_kurs = %2 ").arg(currency).arg(table),
            QStringLiteral("ostdata"), latest) &&
        latest.HasValue())
        day = latest.ToDateTime();
    return day;
}

bool TDWaluty::ChooseKursToFields(int Currency, TField *DayField, TField *NumberField, TField *RateField)
{
    // The window starts from what the fields hold now. The choice goes into local variables, so a
    // cancelled window leaves the record untouched.
    TDateTime day = DayField->IsNull() ? DefaultRateDay : DayField->AsDateTime();
    double rate = RateField->AsFloat();
    QString number = NumberField ? NumberField->AsString() : QString();
    ICurrencyWindows *windows = CurrencyWindows();
    if (!windows || !windows->ChooseRate(Currency, day, rate, number, this))
        return false;
    // The fields may belong to one dataset or to several. Each is put into edit just once, since
    // after the first Edit the state test passes over the others. NumberField may be null; the
    // other two are required.
    for (TField *f : {DayField, NumberField, RateField})
        if (f && f->DataSet()->State() != dsEdit && f->DataSet()->State() != dsInsert)
            f->DataSet()->Edit();
    DayField->SetAsDateTime(day);
    if (NumberField)
        NumberField->SetAsString(number);
    RateField->SetAsFloat(rate);
    return true;
}

int TDWaluty::currentCurrency() const
{
    // With a closed or empty list the answer is 0, which is also the number of the base currency.
    return m_waluty->Active() && !m_waluty->IsEmpty() ? m_waluty->FieldByName(QStringLiteral("IDN"))->AsInteger() : 0;
}

void TDWaluty::OpenRates()
{
    // Loads the rates of one pair only, the current currency and the current table, so it has to
    // be called again after either changes.
    const int currency = currentCurrency();
    m_kurs->Close();
    m_kurs->SetSQLConnection(WorkConnection());
    m_kurs->SetCommandText(
        QStringLiteral("Select * from kursy WHERE idnwaluty = %1 and idn_tab_kurs = %2").arg(currency).arg(currentTable()));
    m_kurs->Open();
    // Sorted on the client by day; the statement itself asks for no order.
    m_kurs->SetIndexFieldNames(QStringLiteral("data"));
    RecomputeRateRange();
}

void TDWaluty::OpenHistory()
{
    const int currency = currentCurrency();
    m_subKursy->Close();
    m_subKursy->SetSQLConnection(WorkConnection());
    // Unlike the rates, the history takes in all the tables of the currency, newest day first.
    m_subKursy->SetCommandText(QStringLiteral("Select * from kursy WHERE idnwaluty = %1 ORDER BY data DESC").arg(currency));
    m_subKursy->Open();
}

void TDWaluty::RecomputeRateRange()
{
    // Larger than any real rate, so the first positive one replaces it. Rates of 4.20, 0 and 4.35
    // give a range from 4.20 to 4.35.
    LowestRate = 1e16;
    HighestRate = 0;
    if (m_kurs->Active()) {
        // The walk moves the current row, so the place is remembered and the controls are held
        // still; the row is set back before they are released, and the user sees no jump.
        const int keep = m_kurs->RecNo();
        m_kurs->DisableControls();
        for (m_kurs->First(); !m_kurs->Eof(); m_kurs->Next()) {
            const double rate = m_kurs->FieldByName(QStringLiteral("kurs"))->AsFloat();
            if (rate <= 0)
                continue;   // a marked rate of an older database is no rate
            LowestRate = std::min(LowestRate, rate);
            HighestRate = std::max(HighestRate, rate);
        }
        if (keep > 0)
            m_kurs->SetRecNo(keep);
        m_kurs->EnableControls();
    }
    // Keeps the upper end above zero when there is no usable rate; the lower end then stays at its
    // large starting value.
    if (HighestRate == 0)
        HighestRate = 1.0;
}

std::optional<double> TDWaluty::findRate(int Currency, int Table, TDateTime Day)
{
    Variant value;
    // Only an exact match counts: this day, this table and not marked invalid. An earlier day's
    // rate is not taken in its place.
    if (ConnectSupport()->GetValue(QStringLiteral("Select * from kursy WHERE (idnwaluty = %1) and (data = '%2') and "
                                                  "(Idn_tab_kurs = %3) and (kurs_niewazny = 0)")
                                       .arg(Currency)
                                       .arg(dayText(Day))
                                       .arg(Table),
                                   QStringLiteral("kurs"), value) &&
        value.HasValue() && value.ToDouble() > 0)
        return value.ToDouble();
    // A rate of 0 or below (stored before the server refused it, and marked
    // kurs_niewazny since) is no rate: taken as one it would turn amounts
    // into 0 zł.
    return std::nullopt;
}

std::optional<double> TDWaluty::GetKurs(int Currency, int Table, TDateTime Day)
{
    // Answered without the database: the user is told that the base currency's rate is fixed, and
    // 1.0 is returned.
    if (Currency == 0) {
        ScreenMessageBox(QStringLiteral("Dla waluty %1 kurs zawsze jest równy 1,0000").arg(BaseCurrencySymbol()),
                         QStringLiteral("gdyż jest to waluta podstawowa tego systemu."), mbkInformation);
        return 1.0;
    }
    // Locate also moves the list to this currency, and the steps below need that: OpenRates and
    // the new record both read it from the current row.
    if (!m_waluty->Active() || !m_waluty->Locate(QStringLiteral("IDN"), Variant(Currency)))
        return std::nullopt;
    // The usual way out; the user is asked only when the rate is missing.
    if (const auto rate = findRate(Currency, Table, Day))
        return rate;
    const QString question =
        QStringLiteral("Brak zdefiniowanego kursu\rna dzień %1\rdla waluty \"%2\"\r\rCzy chcesz teraz uzupełnić dane ?")
            .arg(DateToStr(DateOf(Day)), m_waluty->FieldByName(QStringLiteral("NazwaWaluty"))->AsString());
    if (ScreenMessageBox(QStringLiteral("Błąd w słowniku walut!"), question, mbkQuestion) != idYes)
        return std::nullopt;
    // The rates must have been opened before and an editor must be set; otherwise agreeing to
    // enter a rate still ends without one.
    if (!m_kurs->Active() || !EditNewRate)
        return std::nullopt;
    // Makes the editor's new record start on the day asked for; the time of day is cut off.
    NewRateDay = DateOf(Day);
    bool saved = false;
    try {
        OpenRates();
        saved = EditNewRate();
    } catch (...) {
        // Puts the day back on a failure too, or later new rates would go on being dated to the
        // day of this question.
        NewRateDay = Today();
        throw;
    }
    NewRateDay = Today();
    OpenHistory();
    // Looks the rate up again instead of taking the editor's word: one saved for another day or
    // table still gives no rate here.
    return saved ? findRate(Currency, Table, Day) : std::nullopt;
}

// The calendar day before, whatever day of the week it is; like GetKurs it may ask the user for
// the rate.
std::optional<double> TDWaluty::GetKursYesterday(int Currency, int Table) { return GetKurs(Currency, Table, Today() - 1); }

void TDWaluty::GetSymbol(int Currency, QString &Symbol)
{
    Symbol.clear();
    // Lookup leaves the current row alone, unlike the Locate in GetKurs. An unknown currency or a
    // closed list gives an empty symbol.
    if (m_waluty->Active())
        Symbol = VarToStr(m_waluty->Lookup(QStringLiteral("IDN"), Variant(Currency), QStringLiteral("Symbol")));
}

bool TDWaluty::LocateYesterdayRate()
{
    // True leaves the rates on yesterday's row. False means either that they are closed or that a
    // new row has been started for yesterday, which the caller still has to post or cancel.
    const TDateTime yesterday = Today() - 1;
    if (m_kurs->Active() && m_kurs->Locate(QStringLiteral("data"), Variant::FromDateTime(yesterday)))
        return true;
    if (!m_kurs->Active())
        return false;
    m_kurs->Append();
    // Replaces the day that the new-record handler has just put in from NewRateDay.
    m_kurs->FieldByName(QStringLiteral("data"))->SetAsDateTime(yesterday);
    return false;
}

int TDWaluty::StoreLocalList()
{
    // Runs only when a local list is in use and the server's list is open and empty, so a second
    // call cannot add the currencies twice.
    if (!m_local || !m_ewaluty->Active() || !m_ewaluty->IsEmpty())
        return 0;
    int stored = 0;
    for (m_local->First(); !m_local->Eof(); m_local->Next()) {
        m_ewaluty->Append();
        for (int i = 0; i < m_local->FieldCount(); ++i) {
            TField *from = m_local->Fields()[i];
            // Fields are matched by name, so the two lists may differ in columns; read-only ones
            // and the Data column are left out.
            if (TField *to = m_ewaluty->FindField(from->FieldName()); to && !to->ReadOnly() &&
                                                                      from->FieldName().compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0)
                to->SetValue(from->Value());
        }
        m_ewaluty->Post();
        ++stored;
    }
    // A limit of -1 lets the apply go on past refused rows instead of stopping at the first.
    m_ewaluty->ApplyUpdates(-1);
    // Has to follow the loop, because it destroys the local list being read; the currencies shown
    // afterwards come from the server.
    openList();
    return stored;
}

TDWaluty *DWaluty() { return ModuleReference<TDWaluty>(QStringLiteral("DWaluty")); }

