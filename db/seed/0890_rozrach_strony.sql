-- Documents stored before the server derived their settlement group and
-- debit side take them now (opng_rozrach_bu recomputes both on the change).
UPDATE opng
   SET gruparozrach = MOD(_rozrach_strona(rodzaj, gruparozrach_wymus, brutto), 128)
 WHERE gruparozrach <> MOD(_rozrach_strona(rodzaj, gruparozrach_wymus, brutto), 128)
    OR CWN <> _rozrach_cwn(rodzaj, MOD(_rozrach_strona(rodzaj, gruparozrach_wymus, brutto), 128));
