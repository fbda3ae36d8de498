/*
 * Builds the text of the forms file and the values that go into it. Text lays out the forms in
 * list order and Encoded turns that text into bytes; the static helpers hold no state and write
 * amounts and account numbers as field text.
 */
#include "settlements/statements/FormsFile.h"

#include "parties/numbers/NumberChecks.h"

#include "settlements/statements/AccountNumber.h"

#include <QStringEncoder>
#include <stdexcept>

using namespace Qt::StringLiterals;

QString TFormsFile::Text() const
{
    QStringList lines{u"[Formularze]"_s, u"Count=%1"_s.arg(Forms.size()), QString()};
    for (size_t i = 0; i < Forms.size(); ++i) {
        const TFilledForm &f = Forms[i];
        lines << u"[Form_%1]"_s.arg(i + 1) << u"Symbol="_s + TAccountNumber::WithoutControls(f.Symbol)
              << u"name="_s + TAccountNumber::WithoutControls(f.Name) << u"edit=1"_s
              << (f.Calc ? u"calc=1"_s : u"calc=0"_s);
        for (const TFilledFormField &p : f.Fields)
            lines << u"p%1=%2"_s.arg(p.Number).arg(TAccountNumber::WithoutControls(p.Value));
        // The join puts CR LF only between entries, so an empty last entry ends the file with one;
        // without it the return adds that ending.
        if (BlankLineAfterEachForm)
            lines << QString();
    }
    return lines.join(u"\r\n"_s) + (BlankLineAfterEachForm ? QString() : u"\r\n"_s);
}

QByteArray TFormsFile::Encoded() const
{
    QStringEncoder cp("windows-1250");
    return cp.isValid() ? QByteArray(cp.encode(Text())) : Text().toLatin1();
}

QString TFormsFile::Amount(Currency Value)
{
    const int64_t raw = Value.Raw();
    const int64_t a = raw < 0 ? -raw : raw;
    // Whole hundredths, half away from zero.
    const int64_t cents = (a + 50) / 100;
    // Raw 123450 gives 12.35; raw -49 rounds to zero cents and drops its minus, so -0.00 is never
    // written.
    return u"%1%2.%3"_s.arg(raw < 0 && cents ? u"-"_s : QString()).arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
}

QString TFormsFile::StripAccountSeparators(const QString &Text)
{
    QString s = Text;
    s.remove(u' ').remove(u'.').remove(u'-');
    return s;
}

QString TFormsFile::AccountCheckDigit1379(const QString &Digits)
{
    static const int weights[] = {1, 3, 7, 9};
    int sum = 0;
    for (int i = 0; i < 15 && i < Digits.size(); ++i) {
        const QChar c = Digits.at(i);
        // isDigit also accepts digits of other scripts, whose code minus '0' is not their value.
        if (!c.isDigit() || c.unicode() > 127)
            throw std::runtime_error(u"'%1' nie jest poprawną liczbą"_s.arg(Digits).toStdString());
        sum += (c.unicode() - '0') * weights[i % 4];
    }
    return Digits + QString::number(sum % 10);
}

QString TFormsFile::IndividualAccountNumber(const QString &Base, int Number, bool WithCheckDigit)
{
    const QString base = StripAccountSeparators(Base);
    const QString bank = base.left(8), branch = base.mid(8, 4);
    const auto padded = [](int n, int width) {
        const QString s = QString::number(n).rightJustified(width, u'0');
        return s.right(width);
    };
    // Branch and padded number make exactly the 15 digits to be weighted: branch 1234 and number 1
    // sum to 71, so 1 is appended. For a 12-digit base both forms have 24 characters before the
    // check digits.
    const QString bban = WithCheckDigit ? bank + AccountCheckDigit1379(branch + padded(Number, 11))
                                        : bank + branch + padded(Number, 12);
    return (IbanCheckDigits(bban) + bban).left(26);
}
