-- The cost order's kind ("ZL KO", 101): its own number series and mask and
-- the cost orders' rights key.
INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, RV_Id, rodzaj_op_numeracji, mask, mask_wewn, upr_optyp,
                            upr_rodzaj) VALUES
  (101, 'ZL KO', 'Zlecenie kosztowe', 7, 0, 101, 'ZL/%NNNNNN/%YYYY', '', 'slow_zlecenie|poziom', 'slow_zlecenie|poziom');
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('slow_zlecenie|poziom', 0, 'Zlecenia kosztowe i kontrakty',
   'Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie');
