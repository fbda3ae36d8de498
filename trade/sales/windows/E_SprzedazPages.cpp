/*
 * Builds three pages of a document window over one header data set, reached through a shared
 * TDataSource: document data, remarks, and delivery terms. Bound controls edit header fields
 * directly; the buttons call methods that check that the header has a row, put it in edit state,
 * write and post. Choice dialogs sit in replaceable callbacks, and AfterCurrencyChange and
 * AfterPositionsRate let the owner follow changes made here. ApplyKind shows or hides rows by the
 * document's kind, the settings and the header's columns, so it has to run again when these
 * change. Free functions at the end supply user group and JPK choices.
 */
#include "trade/sales/windows/E_SprzedazPages.h"

#include "trade/documents/OperKinds.h"
#include "trade/sales/ClassicHeaderSave.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "connection/ConnectSupport.h"
#include "controls/DBKeyCombo.h"
#include "controls/DBMemo.h"
#include "controls/JDBControls.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/DBPlacesWaluty.h"
#include "dictionaries/slowniki/windows/DBPlacesMembers.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"
#include "core/DateTime.h"
#include "goods/prices/ExchangeRates.h"
#include "dictionaries/slownpierw/CatColNames.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"
#include "records/DBEdit.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ScreenMessages.h"
#include "settings/RegKelt.h"
#include "sorvan/FiscalYear.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Key and caption pairs read from the server ("k", "t" columns).
QList<QPair<QString, QString>> pageChoices(const QString &sql)
{
    // Without a connection the list stays empty, so a page can still be built; its combos then
    // offer just the entries their callers add. The query must name its columns k and t.
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto rows = work->OpenQueryOwned(sql);
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    return entries;
}

// The kinds whose header carries the VAT that may not be deducted.
bool nonDeductibleKind(int Kind)
{
    // Decides in ApplyKind whether the group of non-deductible VAT is shown; the header must also
    // have the paliwo column for that.
    for (int k : {5, 7, 8, 23, 24, 25, 26, 75, 78, 83})
        if (k == Kind)
            return true;
    return false;
}

// Falls back to Default when there is no settings store, so pages come up with the same rows as on
// a station where the setting was not made.
bool pageSetting(const QString &Key, bool Default, const QString &Path)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(Key, Default, Path) : Default;
}

}   // namespace

// The controller and the data source are kept as plain pointers and must outlive the page. The
// controls are made first and laid out afterwards, and ApplyKind comes last because it touches
// nearly all of them.
TESprzedazPages::TESprzedazPages(TINgPoCOMSprzed *Controller, TDataSource *Source, QWidget *parent)
    : QWidget(parent), m_ctrl(Controller), m_source(Source)
{
    setObjectName(u"TabDaneDokumentu"_s);
    // The default choice, which the owner may replace. currency goes in as the current number and
    // comes back as the chosen one; false means that nothing was chosen and the caller must leave
    // the document's currency alone.
    ChooseCurrency = [](int &currency, const QString &caption) {
        IDBPlacesWaluty *place = PlaceWaluty();
        if (!place) {
            ScreenMessage(NoCurrencyChoiceText);
            return false;
        }
        return place->GUI_ChoiceIdn(currency, caption);
    };
    const auto edit = [this](const char *name, const char *field) {
        auto *e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    // The size policy ties the combo's width to 20 characters instead of its longest entry, so
    // that a long job order description does not widen the whole page.
    const auto combo = [this](const char *name, const char *field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(this);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(m_source);
        c->SetDataField(QString::fromLatin1(field));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        c->SetEntries(entries);
        return c;
    };
    ESposobPlatn = combo("ESposobPlatn", "sposobplatn",
                         pageChoices(u"SELECT idn AS k, nazwa AS t FROM platnosc ORDER BY nazwa, idn"_s));
    EZlecenie = combo("EZlecenie", "zlecenieGUID",
                      pageChoices(u"SELECT GUID AS k, CONCAT(nr_zlecenia, ' ', opis) AS t FROM zlec "
                                  "ORDER BY nr_zlecenia"_s));
    // The document posting templates of the kind's group (or of every group).
    {
        // The position in this list is the group number that GrupaOfRodzaj returns: 0 gives ST, 2
        // gives MG, 17 gives NN. The order must therefore follow those numbers. A group outside
        // the list runs no query and leaves the combo with its blank entry.
        static const char *const groupCodes[] = {"ST", "ZT", "MG", "SI", "ZP", "WE", "KS", "ZM", "PR",
                                                 "BN", "KT", "RO", "SE", "KA", "ZG", "TS", "UM", "NN"};
        const int group = GrupaOfRodzaj(m_ctrl->GetRodzajNg());
        // The blank first entry lets the user take the template off the document again.
        QList<QPair<QString, QString>> templates{{QString(), QString()}};
        if (IConnectSupport *work = ConnectSupport(); work && group >= 0 && group < int(std::size(groupCodes))) {
            TParams p;
            p.CreateParam(ftString, u"c"_s).SetValue(QString::fromLatin1(groupCodes[group]));
            // A template with empty grupyoperacji fits any group. Grouping by symbol gives one
            // entry per symbol even where several templates share it, with MAX picking one of
            // their names.
            auto rows = work->OpenQueryOwned(
                u"SELECT symbol AS k, CONCAT(symbol, ' ', MAX(nazwa)) AS t FROM wzordekr WHERE rodzaj = 0 AND "
                "(grupyoperacji LIKE CONCAT('%', :c, '%') OR grupyoperacji = '') GROUP BY symbol ORDER BY symbol"_s,
                &p);
            for (rows->First(); !rows->Eof(); rows->Next())
                templates.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
        }
        EWzorDekr = combo("EWzorDekr", "wzordekr", templates);
        // Kept beside the combo because ChooseWzorDekr and TakeJobOrderTemplate may add a symbol
        // that this query did not return and then set the whole list again.
        m_templates = templates;
    }
    BtnSlownikWzorcow = new QPushButton(u"..."_s, this);
    BtnSlownikWzorcow->setObjectName(u"BtnSlownikWzorcow"_s);
    // Decided once, when the page is built: a template dictionary registered later does not enable
    // the button.
    BtnSlownikWzorcow->setEnabled(PlaceWzorceDek() != nullptr);
    connect(BtnSlownikWzorcow, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot through its event loop, so an error
        // from the choice or the database is caught here and shown.
        try {
            ChooseWzorDekr();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    ChooseTemplate = [](QString &symbol) {
        TDBPlacesWzorceDek *place = PlaceWzorceDek();
        TDataSet *list = place ? place->GetTemplatesDataSet() : nullptr;
        if (!list)
            return false;
        // Document templates only while the choice is open.
        const QString filter = list->Filter();
        const bool filtered = list->Filtered();
        // The list belongs to the dictionary, not to this choice. The guard puts back its filter
        // and the filter's switch on each way out, including a cancelled choice and an exception.
        auto back = qScopeGuard([&] {
            list->SetFilter(filter);
            list->SetFiltered(filtered);
        });
        list->SetFilter(u"rodzaj = 0"_s);
        list->SetFiltered(true);
        // Stays empty when the current symbol is blank or not on the filtered list; the choice
        // then opens without a preselected row.
        Variant key;
        if (list->Active() && !symbol.isEmpty() && list->Locate(u"symbol"_s, Variant(symbol)))
            key = list->FieldByName(u"GUID"_s)->AsVariant();
        // The choice answers with a GUID while the document keeps the symbol, so the chosen row is
        // looked up again. This has to happen before the guard restores the filter, and a row that
        // cannot be found counts as no choice.
        if (!place->GUI_Choice(key, TemplatesCaption) || !key.HasValue() || !list->Locate(u"GUID"_s, key))
            return false;
        symbol = list->FieldByName(u"symbol"_s)->AsString();
        return true;
    };
    EKurs = edit("EKurs", "kurs");
    EKorektaTytulem = edit("EKorektaTytulem", "korektatytulem");
    EKorektaTytulem->setMaxLength(250);
    EOpis = edit("EOpis", "opis");
    // A rate of 0 left in the field: told, and 1 put in its place.
    connect(EKurs, &QLineEdit::editingFinished, this, [this] {
        TDataSet *h = m_source->DataSet();
        TField *rate = h && h->Active() && !h->IsEmpty() ? h->FindField(u"kurs"_s) : nullptr;
        if (!rate)
            return;
        // A zero is replaced and posted before RateChanged runs, so that the positions are never
        // offered a rate of 0. With any other value this block is skipped and RateChanged alone
        // decides whether something changed.
        if (rate->AsFloat() == 0) {
            Screen().Messages().ShowInfoOnlineHelp(RateZeroText, TClassicHeaderSave::ZeroRateHelp, mtWarning);
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
            rate->SetAsFloat(1);
            h->Post();
        }
        try {
            RateChanged();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });

    m_form = new QFormLayout;
    m_form->addRow(u"Sposób &płatności:"_s, ESposobPlatn);
    BtnPobierzKurs = new QPushButton(u"&Pobierz kurs"_s, this);
    BtnPobierzKurs->setObjectName(u"BtnPobierzKurs"_s);
    connect(BtnPobierzKurs, &QPushButton::clicked, this, [this] {
        try {
            FetchRate();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    auto *rate = new QWidget(this);
    auto *rateRow = new QHBoxLayout(rate);
    rateRow->setContentsMargins(0, 0, 0, 0);
    rateRow->addWidget(EKurs, 1);
    rateRow->addWidget(BtnPobierzKurs);
    m_form->addRow(u"&Kurs:"_s, rate);
    // The row's field is a container holding the edit and the button, and a container takes no
    // typing. The label's buddy is pointed at the edit so that Alt+K lands there.
    if (QWidget *label = m_form->labelForField(rate); auto *buddy = qobject_cast<QLabel *>(label))
        buddy->setBuddy(EKurs);
    LKursDnia = new QLabel(this);
    LKursDnia->setObjectName(u"LKursDnia"_s);
    m_form->addRow(QString(), LKursDnia);
    // Key 0 with a blank caption stands for no table chosen; FetchRate likewise reads a missing or
    // null idn_tab_kurs as 0.
    EIdnTabKurs = combo("EIdnTabKurs", "idn_tab_kurs",
                        QList<QPair<QString, QString>>{{u"0"_s, QString()}} +
                            pageChoices(u"SELECT idn AS k, nazwa AS t FROM tabele_kursowe ORDER BY idn"_s));
    m_form->addRow(u"Tabela kursowa:"_s, EIdnTabKurs);
    BtnZlecenie = new QPushButton(u"..."_s, this);
    BtnZlecenie->setObjectName(u"BtnZlecenie"_s);
    connect(BtnZlecenie, &QPushButton::clicked, this, [this] {
        try {
            ChooseZlecenie();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    // A job order picked in the list brings its posting template too.
    connect(EZlecenie, &QComboBox::activated, this, [this] {
        try {
            TakeJobOrderTemplate();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    // The default job order choice: guid goes in as the order to stand on and comes back as the
    // chosen one. The result is read from the row on which the dialog left the data set, and an
    // empty list or a blank GUID counts as no choice.
    ChooseJobOrder = [](QString &guid, const QString &caption) {
        IConnectSupport *work = ConnectSupport();
        IDbGuiSupport *gui = DbGuiSupport();
        if (!work || !gui)
            return false;
        auto rows = work->OpenQueryOwned(u"SELECT GUID, nr_zlecenia, opis, data_zamkniecia FROM zlec "
                                         "ORDER BY nr_zlecenia, idn"_s);
        rows->FieldByName(u"GUID"_s)->SetVisible(false);
        rows->FieldByName(u"nr_zlecenia"_s)->SetDisplayLabel(u"Nr zlecenia"_s);
        rows->FieldByName(u"opis"_s)->SetDisplayLabel(u"Opis"_s);
        rows->FieldByName(u"data_zamkniecia"_s)->SetDisplayLabel(u"Data zamknięcia"_s);
        if (!guid.isEmpty())
            rows->Locate(u"GUID"_s, Variant(guid));
        if (!gui->ChoiceFromDataSetEx(caption, rows.get(), 600, 500, nullptr, QString()) || rows->IsEmpty())
            return false;
        guid = rows->FieldByName(u"GUID"_s)->AsString();
        return !guid.isEmpty();
    };
    auto *jobOrder = new QWidget(this);
    auto *jobOrderRow = new QHBoxLayout(jobOrder);
    jobOrderRow->setContentsMargins(0, 0, 0, 0);
    jobOrderRow->addWidget(EZlecenie, 1);
    jobOrderRow->addWidget(BtnZlecenie);
    m_form->addRow(u"&Zlecenie:"_s, jobOrder);
    if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(jobOrder)))
        label->setBuddy(EZlecenie);
    auto *templateRow = new QWidget(this);
    auto *templateLayout = new QHBoxLayout(templateRow);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->addWidget(EWzorDekr, 1);
    templateLayout->addWidget(BtnSlownikWzorcow);
    m_form->addRow(u"Wzór dekret:"_s, templateRow);
    m_form->addRow(u"Powód &korekty:"_s, EKorektaTytulem);
    ENrFVWewn = edit("ENrFVWewn", "NrFVWewn");
    ENrFVWewn->setMaxLength(50);
    BtnNrFVWewn = new QPushButton(u"…"_s, this);
    BtnNrFVWewn->setObjectName(u"BtnNrFVWewn"_s);
    connect(BtnNrFVWewn, &QPushButton::clicked, this, [this] {
        try {
            AssignNrFVWewn();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    auto *internalInvoice = new QWidget(this);
    auto *internalInvoiceRow = new QHBoxLayout(internalInvoice);
    internalInvoiceRow->setContentsMargins(0, 0, 0, 0);
    internalInvoiceRow->addWidget(ENrFVWewn, 1);
    internalInvoiceRow->addWidget(BtnNrFVWewn);
    m_form->addRow(u"Nr FV wewn."_s, internalInvoice);
    if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(internalInvoice)))
        label->setBuddy(ENrFVWewn);
    m_form->addRow(u"&Opis:"_s, EOpis);
    EUslugaCiagla = new TDBInstantCheckBox(u"Usługa ciągła"_s, this);
    EUslugaCiagla->setObjectName(u"EUslugaCiagla"_s);
    EUslugaCiagla->SetValueChecked(u"1"_s);
    EUslugaCiagla->SetValueUnchecked(u"0"_s);
    EUslugaCiagla->SetDataSource(m_source);
    EUslugaCiagla->SetDataField(u"usluga_ciagla"_s);
    m_form->addRow(QString(), EUslugaCiagla);
    EKancelariaKierunek = combo("EKancelariaKierunek", "kancelaria_kierunek",
                                {{u"0"_s, QString()},
                                 {u"1"_s, u"Dokument przychodzący"_s},
                                 {u"2"_s, u"Dokument wychodzący"_s},
                                 {u"3"_s, u"Umowa"_s}});
    m_form->addRow(u"Dok. kancelaryjny"_s, EKancelariaKierunek);
    EPrzeliczenieBN = new TDBInstantCheckBox(u"Brutto --> Netto"_s, this);
    EPrzeliczenieBN->setObjectName(u"EPrzeliczenieBN"_s);
    EPrzeliczenieBN->SetValueChecked(u"1"_s);
    EPrzeliczenieBN->SetValueUnchecked(u"0"_s);
    EPrzeliczenieBN->SetDataSource(m_source);
    EPrzeliczenieBN->SetDataField(u"Przeliczenie_B_N"_s);
    m_form->addRow(QString(), EPrzeliczenieBN);
    ERyczaltStawka = edit("ERyczaltStawka", "ryczalt_stawka");
    // The owner supplies RecalcVat, as the VAT table is not on this page. It runs each time
    // editing of the field finishes, whether or not the value differs.
    connect(ERyczaltStawka, &QLineEdit::editingFinished, this, [this] {
        if (!RecalcVat)
            return;
        try {
            RecalcVat();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    m_form->addRow(u"Stawka ryczałtu:"_s, ERyczaltStawka);
    {
        QList<QPair<QString, QString>> sides{{u"0"_s, u"Domyślna"_s}};
        // The entry's key is its index in SettlementSideNames, so the third name is stored as 2.
        // Index 0 is left out because it is already listed above as the default side.
        for (size_t i = 1; i < SettlementSideNames().size(); ++i)
            sides.append({QString::number(i), SettlementSideNames()[i]});
        EGrupaRozrachWymus = combo("EGrupaRozrachWymus", "gruparozrach_wymus", sides);
    }
    m_form->addRow(u"Grupa rozrach:"_s, EGrupaRozrachWymus);
    // The forwarding: its description beside the button that chooses it.
    LSpedycja = new QLabel(this);
    LSpedycja->setObjectName(u"LSpedycja"_s);
    LSpedycja->setWordWrap(true);
    BtnSpedycja = new QPushButton(u"&Spedycja..."_s, this);
    BtnSpedycja->setObjectName(u"BtnSpedycja"_s);
    connect(BtnSpedycja, &QPushButton::clicked, this, [this] {
        try {
            ChooseSpedycja();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    });
    auto *forwarding = new QWidget(this);
    auto *forwardingRow = new QHBoxLayout(forwarding);
    forwardingRow->setContentsMargins(0, 0, 0, 0);
    forwardingRow->addWidget(LSpedycja, 1);
    forwardingRow->addWidget(BtnSpedycja);
    m_form->addRow(u"Spedycja:"_s, forwarding);
    // The default forwarder choice. key may come in empty, and the caller checks it again
    // afterwards, since a confirmed dialog can still leave it without a value.
    ChooseForwarder = [](Variant &key, const QString &caption) {
        TDBPlacesSlowniki *place = PlaceSlowniki(TDBPlacesSpedycje::PlaceId);
        if (!place) {
            ScreenMessage(NoForwardersText);
            return false;
        }
        return place->GUI_Choice(key, caption);
    };

    const auto date = [this](const char *name, const char *field) {
        auto *e = new TJDBDateEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    EDataWystaw = date("EDataWystaw", "datawystaw");
    EDataSprzed = date("EDataSprzed", "datasprzed");
    EDataWplywu = date("EDataWplywu", "datawplywu");
    EDataPlatnosci = date("EDataPlatnosci", "dataplatnosci");
    EDataPlatnosciOczekiwana = date("EDataPlatnosciOczekiwana", "dataplatnosci_oczekiwana");
    // The shortcut context limits F4 to the time when the issue date or a control inside it has
    // the focus; elsewhere in the window the key keeps its other uses.
    auto *copyDate = new QShortcut(QKeySequence(Qt::Key_F4), EDataWystaw);
    copyDate->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyDate, &QShortcut::activated, this, [this] { CopyIssueDate(); });
    m_dates = new QFormLayout;
    m_dates->addRow(u"Da&ta wystaw."_s, EDataWystaw);
    m_dates->addRow(u"Data sprzedaży"_s, EDataSprzed);
    m_dates->addRow(u"Data wpływu"_s, EDataWplywu);
    m_dates->addRow(u"Term. pł&atn."_s, EDataPlatnosci);
    LPlatneDo = new QLabel(this);
    LPlatneDo->setObjectName(u"LPlatneDo"_s);
    m_dates->addRow(QString(), LPlatneDo);
    // The captions for the payment date and the exchange rate depend on several header fields, so
    // one link per field watches for changes. Each of them rewrites both captions; a new field
    // used by either caption needs a link here too.
    for (const char *field : {"dataplatnosci", "rodzaj", "kurs", "datawaluty", "WalutaSymbol"}) {
        auto link = std::make_unique<TFieldDataLink>();
        link->SetFieldName(QString::fromLatin1(field));
        link->OnDataChange = [this] { ShowPaymentCaptions(); };
        link->SetDataSource(m_source);
        m_captionLinks.push_back(std::move(link));
    }
    m_dates->addRow(u"Prognozowany termin płatności:"_s, EDataPlatnosciOczekiwana);
    EDataWplywuRzeczywista = date("EDataWplywuRzeczywista", "datawplywu_rzeczywista");
    EDataWplywuRzeczywista->SetReadOnly(true);
    m_dates->addRow(u"Data kancelarii: "_s, EDataWplywuRzeczywista);

    GroupVatBezOdliczen = new QGroupBox(u"VAT nie podlegający odliczeniu"_s, this);
    GroupVatBezOdliczen->setObjectName(u"GroupVatBezOdliczen"_s);
    auto *grid = new QGridLayout(GroupVatBezOdliczen);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, GroupVatBezOdliczen);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    EPoz57 = edit("EPoz57", "vat_bez_odliczenia_paliwo");
    EPoz58 = edit("EPoz58", "vat_bez_odliczenia_pojazd");
    BtnPoz57_wylicz = button("BtnPoz57_wylicz", u"Wylicz 50 % vat"_s);
    BtnPoz57_75_wylicz = button("BtnPoz57_75_wylicz", u"Wylicz 75 % vat"_s);
    BtnPoz57_25_wylicz = button("BtnPoz57_25_wylicz", u"Wylicz 25 % vat"_s);
    BtnPoz57_100_wylicz = button("BtnPoz57_100_wylicz", u"Wylicz 100 % vat"_s);
    BtnPoz57_wylicz_strukt = button("BtnPoz57_wylicz_strukt", u"Nalicz strukturę"_s);
    BtnPoz58_wylicz = button("BtnPoz58_wylicz", u"Wylicz 50 % vat"_s);
    BtnPoz58_75_wylicz = button("BtnPoz58_75_wylicz", u"Wylicz 75 % vat"_s);
    BtnPoz58_25_wylicz = button("BtnPoz58_25_wylicz", u"Wylicz 25 % vat"_s);
    BtnPoz58_100_wylicz = button("BtnPoz58_100_wylicz", u"Wylicz 100 % vat"_s);
    BtnPoz58_wylicz_strukt = button("BtnPoz58_wylicz_strukt", u"Nalicz strukturę"_s);
    // Row advances by 2 because each entry takes two grid rows: the label and the edit in Row, the
    // buttons in Row + 1. Entry 0 fills rows 0 and 1, entry 2 fills rows 2 and 3.
    const struct {
        int Row;
        const char *Caption;
        TDBEdit *Edit;
        QString Field;
        QPushButton *P50, *P75, *P25, *P100, *Structure;
    } rows[] = {
        {0, "VAT nie podlegajacy odliczaniu - paliwo (poz. 57)", EPoz57, u"vat_bez_odliczenia_paliwo"_s,
         BtnPoz57_wylicz, BtnPoz57_75_wylicz, BtnPoz57_25_wylicz, BtnPoz57_100_wylicz, BtnPoz57_wylicz_strukt},
        {2, "VAT nie podlegajacy odliczaniu - pojazdy (poz. 58)", EPoz58, u"vat_bez_odliczenia_pojazd"_s,
         BtnPoz58_wylicz, BtnPoz58_75_wylicz, BtnPoz58_25_wylicz, BtnPoz58_100_wylicz, BtnPoz58_wylicz_strukt},
    };
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf8(r.Caption), GroupVatBezOdliczen);
        label->setBuddy(r.Edit);
        grid->addWidget(label, r.Row, 0);
        grid->addWidget(r.Edit, r.Row, 1);
        auto *buttons = new QHBoxLayout;
        for (auto [b, percent] : {std::pair{r.P50, 50}, {r.P75, 75}, {r.P25, 25}, {r.P100, 100}}) {
            buttons->addWidget(b);
            // The field name and the percent are copied into the handler, as rows and the loop
            // variables are gone when a button is clicked.
            connect(b, &QPushButton::clicked, this, [this, field = r.Field, percent] { WriteByPercent(field, percent); });
        }
        buttons->addWidget(r.Structure);
        connect(r.Structure, &QPushButton::clicked, this, [this, field = r.Field] {
            try {
                WriteByStructure(field);
            } catch (const std::exception &e) {
                ScreenError(QString::fromUtf8(e.what()));
            }
        });
        buttons->addStretch(1);
        grid->addLayout(buttons, r.Row + 1, 0, 1, 2);
    }

    auto *page = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(m_form, 3);
    columns->addLayout(m_dates, 2);
    page->addLayout(columns);
    page->addWidget(GroupVatBezOdliczen);
    page->addStretch(1);
    ApplyKind();
}

void TESprzedazPages::ApplyKind()
{
    // The rate the header has now becomes the baseline for RateChanged. Without it, just leaving
    // the rate field of an opened document in a foreign currency would look like a new rate and
    // ask about the positions.
    if (TDataSet *shown = m_source->DataSet(); shown && shown->Active() && !shown->IsEmpty())
        if (TField *rate = shown->FindField(u"kurs"_s))
            m_shownRate = rate->AsFloat();
    const int kind = m_ctrl->GetRodzajNg();
    const bool positions = m_ctrl->HasPozycje;
    const bool jobOrders = pageSetting(u"wybor_nr_zlecenia_w_operacji"_s, false, TClassicHeaderSave::SettingsPath);
    const bool correction = IsKorektaRodzaj(kind);
    // The label is a widget of its own and would stay behind if only the field were hidden. Rows
    // added with an empty caption have no label, hence the null check.
    const auto show = [this](QWidget *w, bool on) {
        w->setVisible(on);
        if (QWidget *label = m_form->labelForField(w))
            label->setVisible(on);
    };
    // Rows with a button are shown and hidden through the container that holds both controls.
    // Hiding the combo alone would leave its button and label on the page.
    show(EZlecenie->parentWidget(), jobOrders);
    {
        TDataSet *shown = m_source->DataSet();
        QWidget *row = BtnSpedycja->parentWidget();
        // The column's presence in the open header is the test, so a database without it simply
        // has no such row. The other optional fields below are decided in the same way.
        const bool forwarding = shown && shown->Active() && shown->FindField(u"spedycja"_s);
        row->setVisible(forwarding);
        if (QWidget *label = m_form->labelForField(row))
            label->setVisible(forwarding);
        if (forwarding)
            ShowSpedycja();
    }
    show(EKorektaTytulem, correction);
    {
        TDataSet *shown = m_source->DataSet();
        const auto has = [shown](const char *field) {
            return shown && shown->Active() && shown->FindField(QString::fromLatin1(field));
        };
        show(EPrzeliczenieBN, has("Przeliczenie_B_N") && GrupaOfRodzaj(kind) == 0 &&
                                  pageSetting(u"Przeliczenie_B_N_Widoczne"_s, false, TClassicHeaderSave::SettingsPath));
        show(ERyczaltStawka, has("ryczalt_stawka"));
        show(EUslugaCiagla, has("usluga_ciagla") && GrupaOfRodzaj(kind) == 0);
        show(EKancelariaKierunek, has("kancelaria_kierunek"));
        show(EIdnTabKurs, has("idn_tab_kurs") && pageSetting(u"wiele_tabel_kursow"_s, false, QString()));
        // All three conditions must hold: the column exists, the kind is 33 or 35, and the setting
        // is on. InternalCounterSetting also decides whether the remarks page shows its counter
        // field.
        show(EGrupaRozrachWymus, has("gruparozrach_wymus") && (kind == 33 || kind == 35) &&
                                     pageSetting(InternalCounterSetting, false, QString()));
    }
    {
        // The internal invoice's number of an import or intra-EU purchase.
        TDataSet *shown = m_source->DataSet();
        QWidget *row = BtnNrFVWewn->parentWidget();
        const bool internalInvoice = (kind == 62 || kind == 81 || kind == 86) && shown && shown->Active() &&
                                     shown->FindField(u"NrFVWewn"_s);
        row->setVisible(internalInvoice);
        if (QWidget *label = m_form->labelForField(row))
            label->setVisible(internalInvoice);
    }
    TDataSet *h = m_source->DataSet();
    // A currency number of 0, or no such column, counts as the home currency: the rate, its button
    // and its caption are then hidden. A change of currency needs ApplyKind again to bring them
    // up.
    TField *currency = h && h->Active() ? h->FindField(u"waluta"_s) : nullptr;
    {
        // The rate's row: the field with its button.
        const bool foreign = currency && currency->AsInteger() != 0;
        QWidget *row = EKurs->parentWidget();
        row->setVisible(foreign);
        if (QWidget *label = m_form->labelForField(row))
            label->setVisible(foreign);
        LKursDnia->setVisible(foreign);
    }
    const bool warehouseKind = (kind >= 9 && kind <= 19) || kind == 102 || kind == 103;
    // With the setting on, which is also its default, a warehouse document shows one date. Kind 11
    // then hides the sale and receipt dates, while kind 20 lies outside the range and keeps them.
    const bool oneDate = warehouseKind && pageSetting(u"Jedna_data_na_dok_mag"_s, true, QString());
    const auto showDate = [this](QWidget *w, bool on) {
        w->setVisible(on);
        if (QWidget *label = m_dates->labelForField(w))
            label->setVisible(on);
    };
    showDate(EDataSprzed, !oneDate);
    showDate(EDataWplywu, !oneDate);
    showDate(EDataWplywuRzeczywista, h && h->Active() && h->FindField(u"datawplywu_rzeczywista"_s));
    showDate(EDataPlatnosciOczekiwana,
             pageSetting(u"prognozowany_termin_platn_widoczny"_s, true, TClassicHeaderSave::SettingsPath));
    GroupVatBezOdliczen->setVisible(nonDeductibleKind(kind) &&
                                    (h && h->Active() && h->FindField(u"vat_bez_odliczenia_paliwo"_s)));
    // A kind with positions counts from them: its 50 % button is "Nalicz".
    for (QPushButton *b : {BtnPoz57_75_wylicz, BtnPoz57_25_wylicz, BtnPoz57_100_wylicz, BtnPoz58_75_wylicz,
                           BtnPoz58_25_wylicz, BtnPoz58_100_wylicz})
        b->setVisible(!positions);
    // Just the caption changes. The handler was connected with 50 in the constructor and still
    // passes it to WriteByPercent, which hands the positions on for counting.
    BtnPoz57_wylicz->setText(positions ? u"Nalicz"_s : u"Wylicz 50 % vat"_s);
    BtnPoz58_wylicz->setText(positions ? u"Nalicz"_s : u"Wylicz 50 % vat"_s);
}

// Asks the server for the next number in the active fiscal year and writes it to the header. The
// document is changed only when a number came back, so a failed request leaves the field blank and
// the button can be pressed again.
void TESprzedazPages::AssignNrFVWewn()
{
    TDataSet *h = m_source->DataSet();
    TField *number = h && h->Active() && !h->IsEmpty() ? h->FindField(u"NrFVWewn"_s) : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!number || !work)
        return;
    // A number already given is never replaced: the user has to clear the field first. Spaces
    // alone count as empty.
    if (!number->AsString().trimmed().isEmpty()) {
        ScreenMessage(EmptyFieldOnlyText);
        return;
    }
    TParams p;
    p.CreateParam(ftString, u"n"_s).SetValue(number->AsString());
    p.CreateParam(ftInteger, u"y"_s).SetValue(ActiveFiscalYear());
    auto rows = work->OpenQueryOwned(u"CALL auto_num_tools('NRFVWEWN', :n, 0, 0, 0, 0, '', :y, 0, '', '', '', '', '', "
                                     "'', '', @e, @ET)"_s,
                                     &p);
    // The number comes back in the column numer. A result without rows, without this column or
    // with a blank value ends here, before the header is put into edit state.
    TField *given = rows && !rows->IsEmpty() ? rows->FindField(u"numer"_s) : nullptr;
    if (!given || given->AsString().isEmpty())
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    number->SetAsString(given->AsString());
    h->Post();
}

void TESprzedazPages::SetRateEnabled(bool On)
{
    EKurs->setEnabled(On);
    BtnPobierzKurs->setEnabled(On);
}

// Takes the rate of the document's currency and rate table for one day, writes it with the table's
// number, and lets RateChanged offer the new rate to the positions. Where no rate is found the
// header is not touched.
void TESprzedazPages::FetchRate()
{
    TDataSet *h = m_source->DataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    TDWaluty *currencies = DWaluty();
    if (!currencies) {
        ScreenMessage(NoCurrencyModuleText);
        return;
    }
    const auto intOf = [h](const char *name) {
        TField *f = h->FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    const int currency = intOf("waluta");
    const int table = intOf("idn_tab_kurs");
    TField *day = h->FindField(u"datawaluty"_s);
    // A date value below 1 is an empty date rather than a real day, so a datawaluty of 0 falls
    // through to the issue date just as a null one does.
    if (!day || day->IsNull() || double(day->AsDateTime()) < 1)
        day = h->FindField(u"datawystaw"_s);
    if (!day || day->IsNull())
        return;
    // The time of day is cut off because the query below compares data with the day for equality;
    // a value with hours would match no row.
    const TDateTime date = DateOf(day->AsDateTime());
    const std::optional<double> rate = currencies->GetKurs(currency, table, date);
    if (!rate)
        return;
    // Stays empty for currency 0 or when the day has no valid row. It is still written below, so
    // the number of an earlier rate does not stay beside the new one.
    QString number;
    if (IConnectSupport *work = ConnectSupport(); work && currency != 0) {
        TParams p;
        p.CreateParam(ftInteger, u"w"_s).SetValue(currency);
        p.CreateParam(ftDate, u"d"_s).SetValue(Variant::FromDateTime(date));
        p.CreateParam(ftInteger, u"t"_s).SetValue(table);
        work->GetString(u"SELECT numer_tab_kurs FROM kursy WHERE idnwaluty = :w AND data = :d AND idn_tab_kurs = :t "
                        "AND kurs_niewazny = 0"_s,
                        u"numer_tab_kurs"_s, number, &p);
    }
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName(u"kurs"_s)->SetAsFloat(*rate);
    // The text is cut to the column's length: with a size of 20, a number of 25 characters keeps
    // its first 20. A size of 0 is taken as no limit.
    if (TField *f = h->FindField(u"tabela_kursow"_s))
        f->SetAsString(number.left(f->Size() > 0 ? f->Size() : number.size()));
    h->Post();
    // Called after the post, because a rate set in code does not raise the edit's editingFinished,
    // which is otherwise what leads to this call.
    RateChanged();
}

namespace {

// A nonzero CRozliczone means that something is already settled against the document; both
// currency changes are then refused. A missing or null field counts as not settled.
bool salesPagesSettled(TDataSet *h)
{
    TField *f = h ? h->FindField(u"CRozliczone"_s) : nullptr;
    return f && !f->IsNull() && f->AsFloat() != 0;
}

}   // namespace

// Offers the dictionary of templates and stores the chosen symbol. The header goes into edit state
// only after a confirmed choice, so cancelling leaves the document without changes.
void TESprzedazPages::ChooseWzorDekr()
{
    TDataSet *h = m_source->DataSet();
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(u"wzordekr"_s) : nullptr;
    if (!f || !ChooseTemplate)
        return;
    QString symbol = f->AsString().trimmed();
    if (!ChooseTemplate(symbol) || symbol.isEmpty())
        return;
    // The dictionary can return a template of another group or one added since the page was built.
    // It is appended with its symbol as the caption, because otherwise the combo would have no
    // entry for the value stored next.
    if (std::none_of(m_templates.cbegin(), m_templates.cend(), [&](const auto &e) { return e.first == symbol; })) {
        m_templates.append({symbol, symbol});
        EWzorDekr->SetEntries(m_templates);
    }
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    f->SetAsString(symbol);
    h->Post();
}

// Returns true only when an order was chosen and written. The caller can thus tell a cancelled
// dialog from a made choice.
bool TESprzedazPages::ChooseZlecenie()
{
    TDataSet *h = m_source->DataSet();
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(u"zlecenieGUID"_s) : nullptr;
    if (!f || !ChooseJobOrder)
        return false;
    QString guid = f->AsString().trimmed();
    if (!ChooseJobOrder(guid, JobOrderCaption) || guid.isEmpty())
        return false;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    f->SetAsString(guid);
    // Runs while the header is still being edited, so it finds the new order in the field and
    // leaves posting to this method. The order and its template then reach the header in one post.
    TakeJobOrderTemplate();
    h->Post();
    return true;
}

void TESprzedazPages::TakeJobOrderTemplate()
{
    // The job order's template of the kind: RW, PW, -RW.
    const int kind = m_ctrl->GetRodzajNg();
    // Three kinds take a template from the job order: 11, 13 and 14, each from a column of its
    // own. For the rest the name stays empty and the method ends below without touching the
    // document.
    const QString column = kind == 11 ? u"wzordekrRW"_s : kind == 13 ? u"wzordekrPW"_s
                                                        : kind == 14 ? u"wzordekrZW"_s
                                                                     : QString();
    TDataSet *h = m_source->DataSet();
    TField *order = h && h->Active() && !h->IsEmpty() ? h->FindField(u"zlecenieGUID"_s) : nullptr;
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(u"wzordekr"_s) : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (column.isEmpty() || !order || !f || order->AsString().isEmpty() || !work)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(order->AsString());
    // A column name cannot be a query parameter, so it is put into the text; it is one of the
    // three constants above. The GUID, which comes from data, goes in as a parameter.
    auto rows = work->OpenQueryOwned(u"SELECT %1 AS w FROM zlec WHERE GUID = :g LIMIT 1"_s.arg(column), &p);
    if (!rows || rows->IsEmpty())
        return;
    // May be blank. It is then written all the same and clears the template of the order chosen
    // before, but it is not added to the combo's list, which already has a blank entry.
    const QString symbol = rows->FieldByName(u"w"_s)->AsString();
    if (!symbol.isEmpty() &&
        std::none_of(m_templates.cbegin(), m_templates.cend(), [&](const auto &e) { return e.first == symbol; })) {
        m_templates.append({symbol, symbol});
        EWzorDekr->SetEntries(m_templates);
    }
    // Post is left to whoever started the edit. Called from ChooseZlecenie the header stays open
    // for it; called from the combo on a header in browse state, this method opens and posts it
    // itself.
    const bool editing = h->State() == dsEdit || h->State() == dsInsert;
    if (!editing)
        h->Edit();
    f->SetAsString(symbol);
    if (!editing)
        h->Post();
}

void TESprzedazPages::ChooseSpedycja()
{
    TDataSet *h = m_source->DataSet();
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(u"spedycja"_s) : nullptr;
    if (!f || !ChooseForwarder)
        return;
    // The forwarding kept as its number's text; a blank one is no choice.
    const QString kept = f->AsString().trimmed();
    // The conversion tells a number from other text: "12" preselects forwarder 12, while a blank
    // or non-numeric value gives an empty key and opens the choice with nothing selected.
    bool numeric = false;
    const int idn = kept.toInt(&numeric);
    Variant key = numeric ? Variant(idn) : Variant();
    if (!ChooseForwarder(key, ForwarderCaption) || !key.HasValue())
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    f->SetAsString(key.ToString());
    h->Post();
    // The description is a plain label without a data link, so it has to be refreshed by hand
    // after the field changes.
    ShowSpedycja();
}

// Both captions are worked out by the controller from the header; with no row they are cleared, so
// nothing from an earlier document remains. Called by the links made in the constructor.
void TESprzedazPages::ShowPaymentCaptions()
{
    TDataSet *h = m_source->DataSet();
    const bool shown = h && h->Active() && !h->IsEmpty();
    LPlatneDo->setText(shown ? TINgPoCOMSprzed::PaymentDueCaption(h) : QString());
    LKursDnia->setText(shown ? TINgPoCOMSprzed::ExchangeRateCaption(h) : QString());
}

void TESprzedazPages::ShowSpedycja()
{
    TDataSet *h = m_source->DataSet();
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(u"spedycja"_s) : nullptr;
    QString text;
    if (f && !f->AsString().trimmed().isEmpty()) {
        // dynamic_cast of a null pointer gives null, so a missing dictionary and one of another
        // type end alike: the text stays empty and the number is shown instead, such as "nr 7".
        if (auto *place = dynamic_cast<IDBPlacesSpedycje *>(PlaceSlowniki(TDBPlacesSpedycje::PlaceId)))
            place->GetDeliveryText(Variant(f->AsString().trimmed().toInt()), text);
        if (text.isEmpty())
            text = u"nr %1"_s.arg(f->AsString().trimmed());
    }
    // The delivery text may hold several lines divided by carriage returns; they are joined with
    // semicolons to fit beside the button.
    LSpedycja->setText(text.replace(u'\r', u"; "_s));
}

// Refused for a settled document. Otherwise the order matters: pending edits are posted, the
// currency is chosen, its rate is looked up, the controller changes the document, and at the end
// the VAT table is counted and the owner is told.
void TESprzedazPages::ChangeCurrency()
{
    TDataSet *h = m_source->DataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    if (salesPagesSettled(h)) {
        ScreenWarning(SettledCurrencyText);
        return;
    }
    TField *waluta = h->FindField(u"waluta"_s);
    int currency = waluta && !waluta->IsNull() ? waluta->AsInteger() : 0;
    // What the user was typing is posted before the dialog opens, so the controller works on a
    // header in browse state with the current values.
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Post();
    if (ChooseCurrency && ChooseCurrency(currency, ChooseCurrencyCaption)) {
        // The currency's last rate before the issue date (a missing rate
        // refuses the change before anything is touched), then its table's
        // number and date.
        TField *issued = h->FindField(u"datawystaw"_s);
        TField *table = h->FindField(u"Idn_tab_kurs"_s);
        const Currency rate =
            GetLastKursBefore(currency, table && !table->IsNull() ? table->AsInteger() : 0,
                              issued && !issued->IsNull() ? issued->AsDateTime() : DateOf(Now()));
        m_ctrl->ChangeCurrency(currency, rate.ToDouble());
        if (waluta) {
            // OnWalutaChange is the controller's handler for the currency field and expects to
            // write to the header, so the row is opened around the call and posted after it.
            h->Edit();
            m_ctrl->OnWalutaChange(waluta);
            h->Post();
        }
    }
    // Runs after a cancelled choice too. Taking over the present rate keeps RateChanged quiet:
    // when the user next leaves the rate field, the rate brought by the currency is not mistaken
    // for one typed by hand.
    m_shownRate = h->FindField(u"kurs"_s) ? h->FieldByName(u"kurs"_s)->AsFloat() : 0;
    m_ctrl->RecalcVatTable();
    if (AfterCurrencyChange)
        AfterCurrencyChange();
}

// Changes the currency of settlements alone; the document's own currency and rate stay. A header
// without waluta_rozliczen ends the method at once, and a settled document is refused with a text
// of its own.
void TESprzedazPages::ChangeSettlementCurrency()
{
    TDataSet *h = m_source->DataSet();
    if (!h || !h->Active() || h->IsEmpty() || !h->FindField(u"waluta_rozliczen"_s))
        return;
    if (salesPagesSettled(h)) {
        ScreenWarning(SettledSettlementCurrencyText);
        return;
    }
    TField *current = h->FieldByName(u"waluta_rozliczen"_s);
    int currency = current->IsNull() ? 0 : current->AsInteger();
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Post();
    if (ChooseCurrency && ChooseCurrency(currency, ChooseCurrencyCaption))
        m_ctrl->SetSettlementCurrency(currency);
}

// Compares the header's rate with the last one seen and offers to apply a new one to the
// positions. Going from 4.25 to 4.30 asks; leaving the field at 4.30 again returns here.
void TESprzedazPages::RateChanged()
{
    TDataSet *h = m_source->DataSet();
    TField *rate = h && h->Active() && !h->IsEmpty() ? h->FindField(u"kurs"_s) : nullptr;
    if (!rate || rate->AsFloat() == m_shownRate)
        return;
    // Stored before the guards and the question, so one rate is asked about once: answering No, or
    // a repeated signal while the dialog is open, does not bring the question back.
    m_shownRate = rate->AsFloat();
    // Without positions there is nothing to value again. The two guards belong to the controller
    // and keep a rate written during its own work from starting another recalculation.
    if (!m_ctrl->HasPozycje || m_ctrl->RecalcGuard || m_ctrl->RateChangeGuard)
        return;
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Post();
    TDataSet *po = m_ctrl->GetPoDataSet();
    // The question stands last in the condition, so the user is asked only when there are
    // positions to change.
    if (!po || !po->Active() || po->IsEmpty() || !ScreenQuestion(KursQuestion, true))
        return;
    m_ctrl->ApplyRateToPozycje();
    if (AfterPositionsRate)
        AfterPositionsRate();
}

namespace {

// Writes one amount and posts at once. A column that the header lacks is skipped without a
// message, as it depends on the database whether it exists.
void writeHeaderMoney(TDataSet *h, const QString &Field, Currency Value)
{
    TField *f = h ? h->FindField(Field) : nullptr;
    if (!f)
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    f->SetAsFloat(Value.ToDouble());
    h->Post();
}

// A missing or null amount reads as zero, so the counts below need no check of their own.
Currency headerMoney(TDataSet *h, const QString &Field)
{
    TField *f = h ? h->FindField(Field) : nullptr;
    return f && !f->IsNull() ? Currency::FromDouble(f->AsFloat()) : Currency();
}

}   // namespace

void TESprzedazPages::WriteByPercent(const QString &Field, int Percent)
{
    TDataSet *h = m_source->DataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    const Currency vat = headerMoney(h, u"vat"_s);
    // At 100 percent no positions are passed, so the result comes from the header's VAT alone.
    // Other percents hand over the positions as well, with the flag saying whether this kind has
    // them.
    const Currency value = Percent == 100
        ? TClassicHeaderSave::ByPercent(nullptr, false, vat, 100)
        : TClassicHeaderSave::ByPercent(m_ctrl->GetPoDataSet(), m_ctrl->HasPozycje, vat, Percent);
    writeHeaderMoney(h, Field, value);
}

void TESprzedazPages::WriteByStructure(const QString &Field)
{
    TDataSet *h = m_source->DataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    IRegKelt *store = RegKelt();
    // The setting chooses who counts. With it on, the method ends inside this block even when the
    // server gives no answer: the field then keeps its value and the local count is not used in
    // its place.
    if (store && store->ReadBool(u"Rejestr_vat_struktura_naliczenie_by_call"_s, false)) {
        // The firm's structure counted by the server from the stored document.
        IConnectSupport *work = ConnectSupport();
        TField *guid = h->FindField(u"GUID"_s);
        if (!work || !guid)
            return;
        TParams p;
        p.CreateParam(ftString, u"f"_s).SetValue(Field);
        p.CreateParam(ftCurrency, u"v"_s).SetAsCurrency(headerMoney(h, u"vat"_s));
        p.CreateParam(ftCurrency, u"c"_s).SetAsCurrency(headerMoney(h, Field));
        p.CreateParam(ftString, u"g"_s).SetValue(guid->AsString());
        auto row = work->OpenQueryOwned(u"CALL zelto_vat_struktura('NALICZ', :f, :v, :c, :g, '', '', '')"_s, &p);
        // The answer is read from a column named like the field being filled, so the same call
        // serves both the paliwo and the pojazd amount.
        TField *answer = row && !row->IsEmpty() ? row->FindField(Field) : nullptr;
        if (answer)
            writeHeaderMoney(h, Field, Currency::FromDouble(answer->AsFloat()));
        return;
    }
    // Without a settings store, or with a setting not made, the coefficient is passed on as 0.
    const double pre = store ? store->ReadFloat(u"Rejestr_vat_struktura_pre_wspolczynnik"_s, 0) : 0;
    const double coefficient = store ? store->ReadFloat(u"Rejestr_vat_struktura_wspolczynnik"_s, 0) : 0;
    writeHeaderMoney(h, Field,
                     TClassicHeaderSave::ByStructure(m_ctrl->GetPoDataSet(), m_ctrl->HasPozycje,
                                                     headerMoney(h, u"vat"_s), headerMoney(h, Field), pre,
                                                     coefficient));
}

// Copies the issue date to the sale and receipt dates, also where those rows are hidden by
// ApplyKind. It does nothing when the issue date is read-only, so F4 cannot change a document
// opened for viewing.
void TESprzedazPages::CopyIssueDate()
{
    TDataSet *h = m_source->DataSet();
    TField *issued = h && h->Active() && !h->IsEmpty() ? h->FindField(u"datawystaw"_s) : nullptr;
    if (!issued || EDataWystaw->isReadOnly())
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // Taken as a Variant rather than a date, so an empty issue date is passed on as empty and not
    // turned into a day.
    const Variant value = issued->AsVariant();
    for (const QString &name : {u"datasprzed"_s, u"datawplywu"_s})
        if (TField *f = h->FindField(name))
            f->SetValue(value);
    h->Post();
}

void TESprzedazPages::AppendNumberToOpis()
{
    TDataSet *h = m_source->DataSet();
    TField *opis = h && h->Active() && !h->IsEmpty() ? h->FindField(u"opis"_s) : nullptr;
    TField *number = opis ? h->FindField(u"nrdokfin"_s) : nullptr;
    if (!number)
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // Adds to the text without looking for the number in it: "Dostawa" and "12/5" give "Dostawa
    // 12/5", and a second call appends the number once more.
    opis->SetAsString(opis->AsString() + u' ' + number->AsString());
    EOpis->setFocus();
    // Puts the cursor behind the number without selecting the text, so the next key continues the
    // description instead of replacing it.
    EOpis->end(false);
}

TESprzedazUwagi::TESprzedazUwagi(TDataSource *Source, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TabUwagi"_s);
    auto *form = new QFormLayout(this);
    const bool more = pageSetting(u"WidocznaEdycjaPolInfo3_6"_s, false, TClassicHeaderSave::SettingsPath);
    for (int i = 0; i < 6; ++i) {
        // All six editors are created and bound whatever the setting, so EInfo holds no null
        // pointers; the ones not wanted are hidden and stay out of the form.
        EInfo[i] = new TDBEdit(this);
        EInfo[i]->setObjectName(u"EInfo%1"_s.arg(i + 1));
        EInfo[i]->SetDataSource(Source);
        EInfo[i]->SetDataField(u"info%1"_s.arg(i + 1));
        // Two lines unless the firm edits all six.
        if (i < 2 || more)
            form->addRow(u"Informacja %1:"_s.arg(i + 1), EInfo[i]);
        else
            EInfo[i]->hide();
    }
    EDotyczy = new TDBEdit(this);
    EDotyczy->setObjectName(u"EDotyczy"_s);
    EDotyczy->SetDataSource(Source);
    EDotyczy->SetDataField(u"dotyczy"_s);
    form->addRow(u"&Dotyczy:"_s, EDotyczy);
    IDBPlacesKatColsName *names = CatColNames();
    for (int n = 0; n < 5; ++n) {
        // One list per category column, starting with key 0 and no caption for a category not set.
        // Without a connection this entry is all there is.
        QList<QPair<QString, QString>> values{{u"0"_s, QString()}};
        if (IConnectSupport *work = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftInteger, u"c"_s).SetValue(n + 1);
            auto rows = work->OpenQueryOwned(u"SELECT klucz AS k, CONCAT(valuex, ' ', descr) AS t FROM katcols "
                                             "WHERE typ = 0 AND colnr = :c ORDER BY valuex"_s,
                                             &p);
            for (rows->First(); !rows->Eof(); rows->Next())
                values.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
        }
        EKategoria[n] = new TDBKeyCombo(this);
        EKategoria[n]->setObjectName(u"EKategoria%1"_s.arg(n));
        EKategoria[n]->SetDataSource(Source);
        // The numbering differs by one between the field and the dictionary: for n = 0 the field
        // is KatCol0, while its values come from colnr 1 and its caption from category name 1.
        EKategoria[n]->SetDataField(u"KatCol%1"_s.arg(n));
        EKategoria[n]->SetEntries(values);
        // The firm's own name for the category is used when there is one; otherwise the caption is
        // built from the number, such as "Kategoria 1:".
        const QString name = names ? names->GetCatColName(0, n + 1) : QString();
        form->addRow(name.isEmpty() ? u"Kategoria %1:"_s.arg(n + 1) : name + u":"_s, EKategoria[n]);
    }
    EJezyk = new TDBKeyCombo(this);
    EJezyk->setObjectName(u"EJezyk"_s);
    EJezyk->SetDataSource(Source);
    EJezyk->SetDataField(u"lang_id"_s);
    EJezyk->SetEntries(QList<QPair<QString, QString>>{{QString(), QString()}} +
                       pageChoices(u"SELECT lang_id AS k, CONCAT(lang_id, ' ', name) AS t FROM languages "
                                   "WHERE active = 1 ORDER BY lang_id"_s));
    form->addRow(u"Język:"_s, EJezyk);
    EGrupa = new TDBKeyCombo(this);
    EGrupa->setObjectName(u"EGrupa"_s);
    EGrupa->SetDataSource(Source);
    EGrupa->SetDataField(u"ugrpGUID"_s);
    EGrupa->SetEntries(UserGroupEntries());
    form->addRow(u"Grupa upr."_s, EGrupa);
    ENrWewnInt = new TDBEdit(this);
    ENrWewnInt->setObjectName(u"ENrWewnInt"_s);
    ENrWewnInt->SetDataSource(Source);
    ENrWewnInt->SetDataField(u"nrwewn_int"_s);
    // The control exists in either case and is merely hidden when the setting is off, so code that
    // uses ENrWewnInt needs no null check.
    if (pageSetting(TESprzedazPages::InternalCounterSetting, false, QString()))
        form->addRow(u"Nr wewnętrzny (licznik) : "_s, ENrWewnInt);
    else
        ENrWewnInt->hide();
    EStatusEDI = new TDBInstantCheckBox(u"Dokument EDI wysłany "_s, this);
    EStatusEDI->setObjectName(u"EStatusEDI"_s);
    EStatusEDI->SetValueChecked(u"1"_s);
    EStatusEDI->SetValueUnchecked(u"0"_s);
    EStatusEDI->SetDataSource(Source);
    EStatusEDI->SetDataField(u"statusEDI"_s);
    form->addRow(QString(), EStatusEDI);
    EUwagi = new TDBMemo(this);
    EUwagi->setObjectName(u"EUwagi"_s);
    EUwagi->SetDataSource(Source);
    EUwagi->SetDataField(u"uwagi"_s);
    form->addRow(u"&Uwagi:"_s, EUwagi);
    EUwagi2 = new TDBMemo(this);
    EUwagi2->setObjectName(u"EUwagi2"_s);
    EUwagi2->SetDataSource(Source);
    EUwagi2->SetDataField(u"uwagi2"_s);
    form->addRow(u"Uwagi &2:"_s, EUwagi2);
}

// User groups as key and caption pairs, keyed by GUID as ugrpGUID stores them. The caption joins
// the login name and the user name; trimming removes the space left over when one of them is
// blank.
QList<QPair<QString, QString>> UserGroupEntries()
{
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto rows = work->OpenQueryOwned(u"CALL ostrel_tools('GET_GRUPY', '', '', '', '', '', '', '', '')"_s);
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"GUID"_s)->AsString(),
                        (rows->FieldByName(u"loginname"_s)->AsString() + u' ' +
                         rows->FieldByName(u"user_name"_s)->AsString())
                            .trimmed()});
    return entries;
}

TESprzedazWarunki::TESprzedazWarunki(TDataSource *Source, QWidget *parent) : QWidget(parent), m_source(Source)
{
    setObjectName(u"TabWarunkiDostawy"_s);
    auto *form = new QFormLayout(this);
    EWarunki = new TDBMemo(this);
    EWarunki->setObjectName(u"EWarunki"_s);
    EWarunki->SetDataSource(Source);
    EWarunki->SetDataField(u"warunki_dostawy"_s);
    form->addRow(u"Warunki dostawy:"_s, EWarunki);
    EWarunki2 = new TDBMemo(this);
    EWarunki2->setObjectName(u"EWarunki2"_s);
    EWarunki2->SetDataSource(Source);
    EWarunki2->SetDataField(u"warunki_dostawy_2"_s);
    form->addRow(u"Warunki dostawy 2:"_s, EWarunki2);
    Button5 = new QPushButton(u"Uwagi zgodne z językiem"_s, this);
    Button5->setObjectName(u"Button5"_s);
    form->addRow(QString(), Button5);
    connect(Button5, &QPushButton::clicked, this, [this] { TermsInLanguage(); });
}

// Replaces the second delivery terms with the firm's standard text in the document's language. The
// user is asked first, since whatever was typed there is overwritten.
void TESprzedazWarunki::TermsInLanguage()
{
    TDataSet *h = m_source ? m_source->DataSet() : nullptr;
    TField *terms = h && h->Active() && !h->IsEmpty() ? h->FindField(u"warunki_dostawy_2"_s) : nullptr;
    if (!terms || !ScreenQuestion(AgainQuestion, true))
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    IRegKelt *store = RegKelt();
    const QString general = store ? store->ReadString(TermsKey, QString(), TermsPath) : QString();
    // A general text of one character or none counts as not set, and the terms then stay as they
    // are. The same test ensures that store is not null in the read below.
    if (general.size() > 1) {
        TField *lang = h->FindField(u"lang_id"_s);
        const QString language = lang ? lang->AsString().trimmed() : QString();
        // The language is appended to the key: with "EN" the text under TermsKey followed by EN is
        // read, and the general text serves where that one is missing. A blank language reads the
        // general text itself.
        terms->SetAsString(store->ReadString(TermsKey + language, general, TermsPath));
    }
    h->Post();
}

// Choices of the JPK type for a header, headed by key 0 for none. The header may be null or
// closed: its group then counts as 0.
QList<QPair<QString, QString>> JpkTypeEntries(TDataSet *Header, int Kind)
{
    QList<QPair<QString, QString>> types{{u"0"_s, QString()}};
    TField *group = Header && Header->Active() ? Header->FindField(u"grupaoper"_s) : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return types;
    TParams p;
    p.CreateParam(ftInteger, u"g"_s).SetValue(group ? group->AsInteger() : 0);
    p.CreateParam(ftInteger, u"r"_s).SetValue(Kind);
    // Groups 1 and 4 get the list JPK_TYP_Z and other groups JPK_TYP_S; kinds 83 and 84 skip this
    // condition and get every row of the view. Kind 5 in group 1 is thus offered the Z list alone.
    auto rows = work->OpenQueryOwned(u"SELECT `Value` AS k, DisplayValue AS t FROM v_jpk_typ WHERE :r IN (83, 84) OR "
                                     "Slownik_GUID = IF(:g IN (1, 4), 'JPK_TYP_Z', 'JPK_TYP_S') "
                                     "ORDER BY Slownik_GUID, `Value`"_s,
                                     &p);
    for (rows->First(); !rows->Eof(); rows->Next())
        types.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    return types;
}

// Lets the user tick the transaction codes of the document's group and keeps them in jpkflags.
// False means a cancelled dialog, a header without a row or that field, or no dictionary module.
bool EditJpkFlags(TDataSet *Header)
{
    TField *flags = Header && Header->Active() && !Header->IsEmpty() ? Header->FindField(u"jpkflags"_s) : nullptr;
    TDSlowniki *dictionaries = DSlowniki();
    if (!flags || !dictionaries)
        return false;
    TField *group = Header->FindField(u"grupaoper"_s);
    // The list of codes belongs to the shared dictionary module. It is reopened with -1 on each
    // way out, so the next user of the list does not find it narrowed to this document's group.
    auto reset = qScopeGuard([dictionaries] { dictionaries->OpenJPKFlags(-1); });
    const bool ok = ExecuteMultiCheckedDlg(flags, dictionaries->OpenJPKFlags(group ? group->AsInteger() : 0));
    // Posts only after a confirmed dialog and only if the header is being edited; a header in
    // browse state has nothing to post.
    if (ok && Header->State() != dsBrowse)
        Header->Post();
    return ok;
}
