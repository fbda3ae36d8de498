#pragma once
// Language drivers that write a money amount out in words (English here).
// The currency words come from the country's international telephone code.

#include <QString>
#include <cstdint>

class TNumWordsLangDriver {
public:
    // Raises EConvertError "NumWords - Country Not Supported" for a code
    // without currency words.
    explicit TNumWordsLangDriver(int countryCode);
    virtual ~TNumWordsLangDriver() = default;

    virtual bool IsSupported() const = 0;
    virtual QString IntToWords(int64_t n) const = 0;
    virtual QString AmountToWords(int64_t units, int64_t cents, bool useEuro) const = 0;

    // All four currency and minor-unit words become the text.
    void SetCurrencyName(const QString &name);
    // The value as "0.00" under the program's settings, split at the decimal
    // separator into units and cents.
    QString AmountToWordsFloat(double value, bool useEuro) const;

    QString CurrencySingular() const { return m_currencySingular; }
    QString CurrencyPlural() const { return m_currencyPlural; }
    QString MinorSingular() const { return m_minorSingular; }
    QString MinorPlural() const { return m_minorPlural; }
    bool SlashCents() const { return m_slashCents; }

protected:
    QString m_currencySingular;
    QString m_currencyPlural;
    QString m_minorSingular;
    QString m_minorPlural;
    bool m_slashCents = true;   // the minor unit is always written "/100"
};

class TNumWordsEnglish : public TNumWordsLangDriver {
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    bool IsSupported() const override { return false; }
    // Raises "Can't express more than 999,999,999 in words" above that.
    QString IntToWords(int64_t n) const override;
    QString AmountToWords(int64_t units, int64_t cents, bool useEuro) const override;

private:
    QString GroupToWords(int n) const;
};
