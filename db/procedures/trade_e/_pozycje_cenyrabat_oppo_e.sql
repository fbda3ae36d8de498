CREATE OR REPLACE PROCEDURE _pozycje_cenyrabat_oppo_e(IN p_mode VARCHAR(30), IN p_guid VARCHAR(38), IN p3 BOOLEAN,
                                                      IN p_price_list_only BOOLEAN, IN p5 VARCHAR(255),
                                                      IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Prices of this session's copy again: 'dla.IdnOper' every position of
  -- the document p_guid, else (empty mode) the position p_guid. A position
  -- whose goods changed (p_price_list_only false) first takes the goods'
  -- data (symbol, name, unit's name, VAT rate, service mark). Every
  -- position then takes the price, discount and price class the price road gives for its goods
  -- (zelto_ceny_tool: the header's counterparty, kind, currency and sale
  -- date, the position's price class or else the counterparty's, the
  -- counterparty's discount): the first answer that needs no consent of the
  -- user (nobody is asked here); without one the position keeps its price.
  -- Each is recalculated, then the VAT table and totals.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_rodzaj, v_waluta, v_klasa_kontr, v_hier, v_klasa, v_sale, v_new_klasa, v_rt INT DEFAULT 0;
  DECLARE v_data DATE;
  DECLARE v_rabat_kontr, v_cena, v_rabat DECIMAL(19,4);
  DECLARE v_pos, v_towr VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_pos CURSOR FOR
    SELECT GUID, IdnTowr, idncennik FROM @AUTH@.oppo_e
     WHERE IdnOper_e = v_doc AND IdnTowr <> '' AND (p_mode = 'dla.IdnOper' OR GUID = p_guid)
     ORDER BY lp, GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_mode = 'dla.IdnOper' THEN
    SET v_doc = p_guid;
  ELSE
    SELECT IdnOper_e INTO v_doc FROM @AUTH@.oppo_e WHERE GUID = p_guid;
  END IF;
  CALL _ng_e_own(v_doc, '');
  IF NOT p_price_list_only THEN
    UPDATE @AUTH@.oppo_e e JOIN @AUTH@.TowrNg t ON t.GUID = e.IdnTowr
      LEFT JOIN @AUTH@.Jednostki j ON j.idn = t.jednostka
       SET e.towrsymb = LEFT(t.symbol, 50), e.towrnazwa = LEFT(t.nazwa, 250), e.idnvat = t.vat, e.usluga = t.usluga,
           e.jednostka = IFNULL(LEFT(j.Nazwa, 10), '')
     WHERE e.IdnOper_e = v_doc AND (p_mode = 'dla.IdnOper' OR e.GUID = p_guid);
  END IF;

  SELECT kontrGUID, rodzaj, GREATEST(waluta, 0), kontrklasacenowa, kontrrabat,
         IFNULL(DATE(datasprzed), DATE(_sys_now()))
    INTO v_kontr, v_rodzaj, v_waluta, v_klasa_kontr, v_rabat_kontr, v_data
    FROM @AUTH@.opng_e WHERE GUID = v_doc;
  SET v_hier = _ceny_reg('RabatyHierarchiczne', 'Rabaty', 'I', 1) = 1;
  SET v_done = 0;
  OPEN c_pos;
  positions: LOOP
    FETCH c_pos INTO v_pos, v_towr, v_klasa;
    IF v_done THEN
      LEAVE positions;
    END IF;
    IF v_klasa = 0 THEN
      SET v_klasa = v_klasa_kontr;
    END IF;
    -- Sale prices for issues and orders of customers; internal issues only
    -- with a price class; receipts (but the goods return) price from the
    -- purchase prices.
    SET v_sale = CASE
      WHEN v_rodzaj IN (11, 14, 15) THEN v_klasa <> 0
      WHEN v_rodzaj IN (27, 28, 52, 73, 74, 87, 91, 98, 101, 106, 107, 108, 109, 110) THEN v_rodzaj IN (27, 52, 87)
      WHEN v_rodzaj IN (3, 4, 5, 6, 12, 13, 14, 16, 19, 46, 51, 62, 66, 67, 81, 85, 90, 102, 105) THEN 0
      ELSE 1 END;
    CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', v_kontr, v_rodzaj, v_sale, v_hier, DATE_FORMAT(v_data, '%Y-%m-%d'),
                         '', '');
    CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_PO', v_towr, v_klasa, '0', v_rabat_kontr, v_waluta, '', '');
    CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', '0', '', IF(v_rodzaj = 12, '0', '1'), 'TABLE', '', '', '');
    SET v_cena = NULL;
    SELECT Cena, Rabat, KlasaCenowa, RabatType INTO v_cena, v_rabat, v_new_klasa, v_rt
      FROM t_zelto_ceny_wynik WHERE AskExist = 0 ORDER BY lp LIMIT 1;
    SET v_done = 0;
    DROP TEMPORARY TABLE IF EXISTS t_zelto_ceny_wynik;
    IF v_cena IS NOT NULL THEN
      UPDATE @AUTH@.oppo_e
         SET cenanet = v_cena, rabat = v_rabat,
             idncennik = IF(v_rt = 8, idncennik, IF(v_rodzaj = 12, 0, v_new_klasa)),
             Rodzaj_Przeliczenia = IF(Rodzaj_Przeliczenia = 3, 3, 0)
       WHERE GUID = v_pos;
    END IF;
  END LOOP;
  CLOSE c_pos;
  UPDATE @AUTH@.oppo_e SET ng_e_dirty = 1 WHERE IdnOper_e = v_doc AND (p_mode = 'dla.IdnOper' OR GUID = p_guid);
  CALL _po_e_recalc(v_doc, '');
  CALL _ng_e_totals(v_doc, 0);
END
