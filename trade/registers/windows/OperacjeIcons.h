#pragma once
// The pictures of the operations register: the kind icons (TDOperacje's
// TKindIcon: plain, invoice to goods notes, correction, delivery difference
// report, not invoiced) and the status icons (TDOperacje::GetStatusIcon),
// drawn once each and kept.

#include <QPixmap>

QPixmap OperacjeKindPixmap(int Index);
QPixmap OperacjeStatusPixmap(int Index);
