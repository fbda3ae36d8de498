#pragma once
// The cash and bank register choice over the program's dictionaries: the
// cash desks of their place (whose rows carry the user's receipt and
// payment levels, upr_kp and upr_kw), the bank accounts of theirs, and the
// user's administrator flag. Several registers are offered through the
// place's list choice with the caption.

#include <QString>

// Group 6 (cash desks) or 9 (bank accounts): true and the register's "idn"
// in Number; Number is also the bank account the choice starts on.
bool ChooseCashBankRegister(int Group, const QString &Caption, int &Number);
