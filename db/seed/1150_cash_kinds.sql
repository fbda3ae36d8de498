-- The cash and bank kinds in the program's kinds table, numbered per cash
-- desk (%MM the desk): KP and KW by their own series, kind 22's mask also
-- numbering the cash reports. Bank statement lines carry the statement's
-- number the user gives.
INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, RV_Id, rodzaj_op_numeracji, mask, mask_wewn, upr_optyp,
                            upr_rodzaj) VALUES
  (20, 'KS KP', 'Kasa przyjmie', 6, 0, 20, 'KP %MM/%NNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|KS', 'opng|rodzaj|KS|KP'),
  (21, 'KS KW', 'Kasa wyda', 6, 0, 21, 'KW %MM/%NNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|KS', 'opng|rodzaj|KS|KW'),
  (22, 'KS BO', 'Bilans otwarcia kasy', 6, 0, 22, 'RK %MM/%NNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|KS', 'opng|rodzaj|KS|BO'),
  (36, 'BN WN', 'Wpływ na rachunek', 9, 0, 36, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|BN', 'opng|rodzaj|BN|WN'),
  (37, 'BN MA', 'Wypływ z rachunku', 9, 0, 37, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|BN', 'opng|rodzaj|BN|MA'),
  (38, 'BN BO', 'Bilans otwarcia rachunku', 9, 0, 38, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|BN', 'opng|rodzaj|BN|BO'),
  (63, 'BN BM', 'Bilans otwarcia rachunku MA', 9, 0, 63, '%NNNNNN/%YYYY', '%NNNNNN/%YYYY', 'opng|rodzaj|BN', 'opng|rodzaj|BN|BM');

-- Closing a cash report: a right of its own, refused unless granted.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('KS_Zamkniecie_RK', 0, 'Zamknięcie raportu kasowego', 'Nieaktywana\r\nZamykanie raportów kasowych');
