CREATE OR REPLACE PROCEDURE _trz_cena(IN p_kontr VARCHAR(38), IN p_towr VARCHAR(38), IN p_date DATE,
                                      OUT o_cena DECIMAL(19,4), OUT o_rabat DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The net price and discount of the goods p_towr on a customer's order
  -- (kind 27, in PLN) of the counterparty p_kontr due on p_date, as the
  -- price road gives it (zelto_ceny_tool with the counterparty's price
  -- class and discount): its first answer that needs no consent of the
  -- user; 0 and 0 without one.
  -- Internal: called by zelto_transze_tool; it writes nothing but the
  -- price road's own temporary tables.
BEGIN
  DECLARE v_klasa INT DEFAULT 0;
  DECLARE v_rabat_kontr DECIMAL(19,4) DEFAULT 0;
  SELECT IFNULL(klasacenowa, 0), IFNULL(rabat, 0) INTO v_klasa, v_rabat_kontr
    FROM @AUTH@.kontrah WHERE GUID = p_kontr ORDER BY idn LIMIT 1;
  SET o_cena = NULL, o_rabat = NULL;
  CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', p_kontr, 27, 1, _ceny_reg('RabatyHierarchiczne', 'Rabaty', 'I', 1) = 1,
                       DATE_FORMAT(p_date, '%Y-%m-%d'), '', '');
  CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_PO', p_towr, v_klasa, '0', v_rabat_kontr, 0, '', '');
  CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', '0', '', '1', 'TABLE', '', '', '');
  SELECT Cena, Rabat INTO o_cena, o_rabat FROM t_zelto_ceny_wynik WHERE AskExist = 0 ORDER BY lp LIMIT 1;
  DROP TEMPORARY TABLE IF EXISTS t_zelto_ceny_wynik;
  SET o_cena = IFNULL(o_cena, 0), o_rabat = IFNULL(o_rabat, 0);
END
