-- The order kinds' rows of the operation kinds' table: their names, group 7,
-- their own number series and masks and their rights keys.
INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, RV_Id, rodzaj_op_numeracji, mask, mask_wewn, upr_optyp,
                            upr_rodzaj) VALUES
  (27, 'ZM OO', 'Zamówienie od odbiorcy', 7, 0, 27, 'ZO/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|OO'),
  (28, 'ZM DD', 'Zamówienie do dostawcy', 7, 0, 28, 'ZD/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|DD'),
  (52, 'ZM EX', 'Zamówienie eksportowe', 7, 0, 52, 'ZE/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|EX'),
  (73, 'ZM ZP', 'Zlecenie produkcyjne', 7, 0, 73, 'ZP/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|ZP'),
  (74, 'ZM IM', 'Zamówienie importowe', 7, 0, 74, 'ZI/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|IM'),
  (87, 'ZM OF', 'Oferta', 7, 0, 87, 'OF/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|OF'),
  (91, 'ZM WE', 'Zamówienie wewnętrzne', 7, 0, 91, 'ZW/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|WE'),
  (108, 'ZM ZA', 'Zapotrzebowanie', 7, 0, 108, 'ZA/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|poziom'),
  (109, 'ZM PN', 'Planowanie sprzed.', 7, 0, 109, 'PN/%NNNNNN/%YYYY', '', 'zmng|poziom', 'zmng|rodzaj|PN');
