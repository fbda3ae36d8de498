#pragma once
// The icons of the address kinds: "PHONE" (telephone and mobile), "FAX",
// "SMTP" (e-mail) and "WWW" (web page), each in 16 and 32 pixels
// ("PHONE16", "FAX32"), drawn by the program so that they need no files.

#include <QPixmap>
#include <QString>

class TImageList;

// The icon name's base of the kind ("PHONE" for akTelephone); empty for any other kind.
QString AddressKindIconBase(int Kind);
// The picture of a name such as "PHONE16" or "WWW32"; a null picture for
// any other name.
QPixmap AddressKindPixmap(const QString &Name);
// The program's list of the six 16-pixel icons in kind order (the sixth
// empty), so that a menu item's image index is its kind. Made on first use;
// freed when the application object goes.
TImageList *AddressKindImages();
