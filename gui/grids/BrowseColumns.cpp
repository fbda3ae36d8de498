/*
 * Turns raw column names of a dataset into what a browse grid shows, by changing the visibility
 * and the display label of its fields in place. PresentBrowseColumns walks the fields once: one
 * that already has its own label or is hidden is passed over, an unkept technical or binary one is
 * hidden, and the rest get a title from BrowseColumnTitle. That title comes from a fixed table
 * first and from the words of the name otherwise. The tables are built on first use and only read
 * afterwards.
 */
#include "grids/BrowseColumns.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Titles of column names met in the registers' statements (lower case).
const QHash<QString, QString> &knownTitles()
{
    // Keys must be written in lower case, because BrowseColumnTitle lowers the name before looking
    // it up; a key with a capital would not be found.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("idn_kraju"), QStringLiteral("Kod kraju")},
        {QStringLiteral("codeiso"), QStringLiteral("Kod ISO")},
        {QStringLiteral("nazwa_2"), QStringLiteral("Nazwa (2)")},
        {QStringLiteral("typ_medium"), QStringLiteral("Rodzaj")},
        {QStringLiteral("kod_pocztowy"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("kodpocztowy"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("miasto"), QStringLiteral("Miejscowość")},
        {QStringLiteral("email"), QStringLiteral("E-mail")},
        {QStringLiteral("www"), QStringLiteral("Strona WWW")},
        {QStringLiteral("lang_id"), QStringLiteral("Kod języka")},
        {QStringLiteral("opis"), QStringLiteral("Opis")},
        {QStringLiteral("uwagi"), QStringLiteral("Uwagi")},
        {QStringLiteral("skrot"), QStringLiteral("Skrót")},
        {QStringLiteral("wojewodztwo"), QStringLiteral("Województwo")},
        {QStringLiteral("panstwo"), QStringLiteral("Państwo")},
        {QStringLiteral("kraj"), QStringLiteral("Kraj")},
        {QStringLiteral("nrdomu"), QStringLiteral("Nr domu")},
        {QStringLiteral("nrlokalu"), QStringLiteral("Nr lokalu")},
        {QStringLiteral("data_od"), QStringLiteral("Data od")},
        {QStringLiteral("data_do"), QStringLiteral("Data do")},
    };
    return titles;
}

// Words written in capitals whatever the column name's case.
const QStringList &acronyms()
{
    static const QStringList words = {QStringLiteral("NIP"),  QStringLiteral("REGON"), QStringLiteral("PESEL"),
                                      QStringLiteral("ISO"),  QStringLiteral("VAT"),   QStringLiteral("KRS"),
                                      QStringLiteral("IBAN"), QStringLiteral("SWIFT"), QStringLiteral("BIC"),
                                      QStringLiteral("PKD"),  QStringLiteral("GUS"),   QStringLiteral("WWW"),
                                      QStringLiteral("US"),   QStringLiteral("NBP"),   QStringLiteral("EAN"),
                                      QStringLiteral("PKWiU"), QStringLiteral("CN")};
    return words;
}

} // namespace

// The pattern is anchored at both ends, so "deleted" matches but "deleted_by" does not. "guid"
// needs its own entry because ".+_?guid" asks for at least one character before it, as in
// "firma_guid" or "FIRMAGUID".
bool IsTechnicalColumn(const QString &fieldName)
{
    static const QRegularExpression technical(
        QStringLiteral("^(idn|guid|.+_?guid|checked|deleted|localtime|timestamp|lastchange|poziom_upr|changed|"
                       "modified|tmp_.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return technical.match(fieldName).hasMatch();
}

QString BrowseColumnTitle(const QString &fieldName)
{
    if (const auto it = knownTitles().constFind(fieldName.toLower()); it != knownTitles().constEnd())
        return it.value();
    QStringList words;
    // The name is copied first because replace works in place. Skipping empty parts drops leading,
    // trailing and doubled underscores.
    for (const QString &word : QString(fieldName).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts)) {
        bool acronym = false;
        // Whole words are compared, so "STATUS" is not taken for "US". "NIP_PLATNIKA" gives "NIP"
        // from the list and "platnika" from the lowering below, hence "NIP platnika"; a word of
        // mixed case stays as written.
        for (const QString &a : acronyms())
            if (word.compare(a, Qt::CaseInsensitive) == 0) {
                words << a;
                acronym = true;
                break;
            }
        if (!acronym)
            words << (word == word.toUpper() ? word.toLower() : word);
    }
    QString title = words.join(u' ');
    // A name made only of underscores leaves no words, and an empty string has no first character
    // to raise.
    if (!title.isEmpty())
        title[0] = title.at(0).toUpper();
    return title;
}

void PresentBrowseColumns(TDataSet *dataSet, const QStringList &keepVisible)
{
    if (!dataSet)
        return;
    for (TField *f : dataSet->Fields()) {
        const QString name = f->FieldName();
        // Titled or hidden by the register itself: as it is.
        if (f->DisplayLabel() != name || !f->Visible())
            continue;
        // Being kept only prevents hiding: such a field still gets a title below.
        const bool kept = keepVisible.contains(name, Qt::CaseInsensitive);
        const bool binary = f->DataType() == ftBlob || f->DataType() == ftGraphic || f->DataType() == ftBytes ||
            f->DataType() == ftVarBytes;
        // An "idn" of text is a code the user types, not a counter.
        const bool typedCode = name.compare(QStringLiteral("idn"), Qt::CaseInsensitive) == 0 &&
            (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftFixedChar);
        // Must come before the technical test, which matches "idn" whatever its type and would
        // hide the typed code.
        if (typedCode) {
            f->SetDisplayLabel(QStringLiteral("Kod"));
            continue;
        }
        if (!kept && (binary || IsTechnicalColumn(name))) {
            f->SetVisible(false);
            // A grid with a column list of its own still shows a counter:
            // as the record's number.
            if (name.compare(QStringLiteral("idn"), Qt::CaseInsensitive) == 0)
                f->SetDisplayLabel(QStringLiteral("Nr"));
            continue;
        }
        const QString title = BrowseColumnTitle(name);
        if (title != name)
            f->SetDisplayLabel(title);
    }
}
