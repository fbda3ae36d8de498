#pragma once
// Control digits of Polish identification numbers: the tax number (NIP),
// the personal number (PESEL) and a bank account in its IBAN form. Stateless;
// no settings, no database. The checks neither strip separators nor check
// lengths: callers pass the bare digits and check the length first.

#include <QString>

// True when the tenth character is the weighted sum (6 5 7 2 3 4 5 6 7) of
// the first nine digits modulo 11; a sum leaving 10 never matches. Each of
// the ten characters read goes through StrToInt, so a non-digit (or a text
// shorter than ten) raises EConvertError; characters past the tenth are ignored.
bool IsValidNip(const QString &Nip);

// True when the eleventh character is the control value of the first ten
// digits (weights 1 3 7 9 1 3 7 9 1 3; 10 minus the sum modulo 10, 10 read
// as 0) and the first six are a real birth date (YYMMDD, the month raised by
// 80, 20, 40 or 60 for the 1800s, 2000s, 2100s and 2200s). Raises
// EConvertError as IsValidNip does.
bool IsValidPesel(const QString &Pesel);

// True for a REGON of 9 digits (a firm: weights 8 9 2 3 4 5 6 7) or of 14
// (a local unit: its first nine are its firm's REGON, then weights
// 2 4 8 5 0 9 7 3 6 1 2 4 8), each closed by its check digit, the weighted
// sum modulo 11 (10 read as 0). Anything else, separators included, is
// false; never raises.
bool IsValidRegon(const QString &Regon);

// Modes of IbanRemainder.
enum TIbanMode : int {
    ibanValidate = 0,       // the national number with its check digits: 1 when correct
    ibanCheckDigits = 1,    // the account without check digits: 98 minus the result are the check digits
};
// The answer of IbanRemainder in mode ibanCheckDigits for input that is not an account number.
constexpr int IbanInvalidInput = -1;

// The modulus-97 remainder of the Polish account number (country code "PL"
// not included; "IBAN" anywhere in it dropped once; lower-case letters read
// as upper-case): 0..96. Input that is empty or holds a character that is
// neither a digit nor a letter A..Z answers 0 in mode ibanValidate (which
// reads as invalid) and IbanInvalidInput in mode ibanCheckDigits, so that no
// check digits are made for it. Never raises.
int IbanRemainder(const QString &Number, TIbanMode Mode);

// The two check digits of the 24-digit account without them ("96" for
// 123456780000000000000001), or an empty text when the input is not an
// account number.
QString IbanCheckDigits(const QString &Account);

// The text with every upper-case letter A..Z replaced by its number (A = 10
// up to Z = 35); every other character left as it is.
QString IbanLettersToDigits(const QString &Text);
