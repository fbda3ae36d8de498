CREATE OR REPLACE PROCEDURE _pozycje_cenyrabat_zmpo_e(IN p_mode VARCHAR(30), IN p_guid VARCHAR(38), IN p3 BOOLEAN,
                                                      IN p_price_list_only BOOLEAN, IN p5 VARCHAR(255),
                                                      IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Prices of this session's order copy again: 'dla.IdnOper' every position
  -- of the order p_guid, else (empty mode) the position p_guid. A position
  -- whose goods changed (p_price_list_only false) first takes the goods'
  -- data (symbol, name, unit, VAT rate, service mark). Every position then
  -- takes the price and discount the price road gives for its goods
  -- (zelto_ceny_tool, as a document's copy: the header's counterparty,
  -- kind, currency and due date, its price class and discount; sale prices
  -- for customer orders and offers, purchase prices for the rest): the
  -- first answer that needs no consent of the user (nobody is asked here);
  -- without one the position keeps its price. The copy is counted again.
BEGIN
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_rodzaj, v_waluta, v_klasa, v_hier, v_sale, v_new_klasa, v_rt INT DEFAULT 0;
  DECLARE v_data DATE;
  DECLARE v_rabat_kontr, v_cena, v_rabat DECIMAL(19,4);
  DECLARE v_pos, v_towr VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_pos CURSOR FOR
    SELECT GUID, idntowr FROM @AUTH@.zmpo_e
     WHERE idnng = v_doc AND idntowr <> '' AND (p_mode = 'dla.IdnOper' OR GUID = p_guid)
     ORDER BY lp, GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_mode = 'dla.IdnOper' THEN
    SET v_doc = p_guid;
  ELSE
    SELECT idnng INTO v_doc FROM @AUTH@.zmpo_e WHERE GUID = p_guid;
  END IF;
  SET v_done = 0;
  CALL _ng_e_own(v_doc, 'OWN');
  IF NOT p_price_list_only THEN
    UPDATE @AUTH@.zmpo_e e JOIN @AUTH@.TowrNg t ON t.GUID = e.idntowr
       SET e.towrsymb = LEFT(t.symbol, 50), e.towrnazwa = LEFT(t.nazwa, 150), e.idnvat = t.vat, e.usluga = t.usluga,
           e.jednostka = t.jednostka
     WHERE e.idnng = v_doc AND (p_mode = 'dla.IdnOper' OR e.GUID = p_guid);
  END IF;
  SELECT kontrGUID, rodzaj, GREATEST(waluta, 0), klasacenowa, Rabat,
         IFNULL(terminrealizacji, IFNULL(datawystaw, DATE(_sys_now())))
    INTO v_kontr, v_rodzaj, v_waluta, v_klasa, v_rabat_kontr, v_data
    FROM @AUTH@.zmng_e WHERE GUID = v_doc;
  SET v_hier = _ceny_reg('RabatyHierarchiczne', 'Rabaty', 'I', 1) = 1;
  SET v_sale = v_rodzaj IN (27, 52, 87);
  SET v_done = 0;
  OPEN c_pos;
  positions: LOOP
    FETCH c_pos INTO v_pos, v_towr;
    IF v_done THEN
      LEAVE positions;
    END IF;
    CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', v_kontr, v_rodzaj, v_sale, v_hier, DATE_FORMAT(v_data, '%Y-%m-%d'),
                         '', '');
    CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_PO', v_towr, v_klasa, '0', v_rabat_kontr, v_waluta, '', '');
    CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', '0', '', '1', 'TABLE', '', '', '');
    SET v_cena = NULL;
    SELECT Cena, Rabat, KlasaCenowa, RabatType INTO v_cena, v_rabat, v_new_klasa, v_rt
      FROM t_zelto_ceny_wynik WHERE AskExist = 0 ORDER BY lp LIMIT 1;
    SET v_done = 0;
    DROP TEMPORARY TABLE IF EXISTS t_zelto_ceny_wynik;
    IF v_cena IS NOT NULL THEN
      UPDATE @AUTH@.zmpo_e SET cenanet = v_cena, rabat = v_rabat WHERE GUID = v_pos;
    END IF;
  END LOOP;
  CLOSE c_pos;
  CALL _zmng_e_recalc(v_doc);
END
